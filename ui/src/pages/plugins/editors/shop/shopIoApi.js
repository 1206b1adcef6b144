// The shop page's file and console calls for one profile, and local template files.
import { rconSendCommand, rpReadTextFile, rpWriteTextFile, sftpDeleteFile, sftpListDir, sftpReadFile, sftpWriteFile } from '../../../../api/commands.js';

export const profileIo = (profileId) => ({
  read: (p) => sftpReadFile(profileId, p),
  write: (p, t) => sftpWriteFile(profileId, p, t),
  list: (p) => sftpListDir(profileId, p),
  remove: (p) => sftpDeleteFile(profileId, p),
  rcon: (c) => rconSendCommand(profileId, c),
});

const splitPath = (path) => {
  const s = String(path);
  const i = Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'));
  return i < 0 ? ['.', s] : [s.slice(0, i) || '/', s.slice(i + 1)];
};
export const fileBaseName = (path) => splitPath(path)[1];
export const readLocalText = (path) => rpReadTextFile(...splitPath(path));
export const writeLocalText = (path, text) => rpWriteTextFile(...splitPath(path), text);

// The label of a template file: its name less the suffix and a .txt or .json extension.
export function templateFileLabel(path, suffix) {
  let name = fileBaseName(path).replace(/\.(txt|json)$/i, '');
  if (name.endsWith(suffix)) name = name.slice(0, -suffix.length);
  return name;
}

const two = (n) => String(n).padStart(2, '0');
export const dayMonth = (d) => `${two(d.getDate())}.${two(d.getMonth() + 1)}`;
export const dayMonthTime = (d) => `${dayMonth(d)} ${two(d.getHours())}:${two(d.getMinutes())}`;
