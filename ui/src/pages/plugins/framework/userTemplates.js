// The user's own templates of a workbench editor, kept in local storage, newest first.
import { storageJson, storageSet } from '../../../app/storage.js';

export function uniqueTemplateName(name, taken) {
  if (!taken.includes(name)) return name;
  for (let n = 2; ; n++) if (!taken.includes(`${name} (${n})`)) return `${name} (${n})`;
}

const newId = (now) => `${now}-${Math.random().toString(36).slice(2, 7)}`;

export function userTemplatesStore(key, templateOk) {
  const load = () => {
    const list = storageJson(key);
    if (!Array.isArray(list)) return [];
    return list.filter((e) => e && typeof e === 'object' && typeof e.name === 'string' && templateOk(e.template));
  };
  const store = (list) => {
    storageSet(key, JSON.stringify(list));
    return list;
  };
  return {
    load,
    add(name, template) {
      const list = load();
      const now = Date.now();
      const entry = { id: newId(now), name: uniqueTemplateName(name, list.map((e) => e.name)), savedAt: now, template };
      return store([entry, ...list]);
    },
    rename(id, name) {
      const list = load();
      const others = list.filter((e) => e.id !== id).map((e) => e.name);
      return store(list.map((e) => (e.id === id ? { ...e, name: uniqueTemplateName(name, others) } : e)));
    },
    remove(id) {
      return store(load().filter((e) => e.id !== id));
    },
  };
}
