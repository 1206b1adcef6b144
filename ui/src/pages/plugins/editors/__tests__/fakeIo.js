// A plugin folder in memory behind the editors' file and console API ({read, write, remove, list,
// rcon}), logging every write, delete and command. files: path -> text (an Error fails the read).
export function fakeIo(files, { rcon = () => '', listFails = false } = {}) {
  const log = [];
  return {
    files,
    log,
    read: async (p) => {
      if (!(p in files)) throw 'No such file: No such file';
      if (files[p] instanceof Error) throw files[p].message;
      return files[p];
    },
    write: async (p, t) => {
      log.push(`write ${p}`);
      files[p] = t;
    },
    remove: async (p) => {
      log.push(`delete ${p}`);
      delete files[p];
    },
    list: async (dir) => {
      if (listFails) throw 'No such file';
      return Object.keys(files)
        .filter((p) => p.startsWith(`${dir}/`) && !p.slice(dir.length + 1).includes('/'))
        .map((p) => ({ name: p.slice(dir.length + 1), is_dir: false }));
    },
    rcon: async (c) => {
      log.push(`rcon ${c}`);
      return rcon(c);
    },
  };
}
