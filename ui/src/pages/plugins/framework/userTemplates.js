// The user's own templates of a workbench editor, kept in local storage, newest first.
import { storageJson, storageSet } from '../../../state/storage.js';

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

// Words, file names and the action flows of the template picker. No React here: the
// questions, dialogs and files come in as functions, so the flows run in Node.
const two = (n) => String(n).padStart(2, '0');

export function templateStamp(ms, withTime = false) {
  const d = new Date(ms);
  const day = `${two(d.getDate())}.${two(d.getMonth() + 1)}`;
  return withTime ? `${day} ${two(d.getHours())}:${two(d.getMinutes())}` : day;
}

// An editor's words; `noun` is the genitive in "plik szablonu <noun>", `replaced` the sentence
// of the load question that says what is replaced. Every entry can be given as is.
export function templateWords({ noun, nameExample, namePrefix, replaced, ...own }) {
  return {
    savePrompt: `Nazwa szablonu (np. „${nameExample}”):`,
    defaultName: (now) => `${namePrefix} ${templateStamp(now)}`,
    quickName: (now) => `${namePrefix} ${templateStamp(now, true)}`,
    savedText: (name) => `Zapisano szablon „${name}” - jest w oknie „Szablon” (Twoje). Plik na komputer pobierzesz strzałką przy szablonie.`,
    loadQuestion: (label) => `Wczytać szablon „${label}”? ${replaced} Na serwerze nic się nie zmieni, dopóki nie wyślesz.`,
    loadedText: (label) => `Wczytano szablon „${label}”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.`,
    badFile: `To nie jest plik szablonu ${noun} - wybierz plik pobrany strzałką „Pobierz” przy szablonie.`,
    fileKind: `Szablon ${noun}`,
    fileSuffix: ` - szablon ${noun}`,
    ...own,
  };
}

export const loadTemplateTitle = 'Wczytać szablon?';
export const exportDialogTitle = 'Gdzie zapisać szablon?';
export const renamePrompt = 'Nowa nazwa szablonu:';
export const removeQuestion = (name) => `Usunąć „${name}”? Jeśli nie masz go pobranego jako plik, zniknie na dobre.`;
export const exportedText = (name, path) => `Pobrano szablon „${name}”: ${path}`;
export const exportFailedText = (err) => `Nie udało się zapisać pliku: ${err}`;

export const safeFileName = (name) => String(name).replace(/[\\/:*?"<>|]+/g, '-');
export const exportFileName = (name, suffix) => `${safeFileName(name)}${suffix}.txt`;

// A path split at its last slash or backslash; a file at the root keeps "/" as its folder.
export function splitPath(path) {
  const i = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  if (i < 0) return { folder: '', file: path };
  return { folder: i === 0 ? path[0] : path.slice(0, i), file: path.slice(i + 1) };
}

export const joinPath = (folder, file) => (!folder ? file : /[\\/]$/.test(folder) ? `${folder}${file}` : `${folder}/${file}`);

// The label of a template file (its name, or a path to it): the name less the extension (".txt"
// or ".json", any case) and the editor's suffix; a name that would be left empty keeps what it has.
export function templateFileLabel(path, suffix) {
  const fileName = splitPath(path).file;
  const bare = fileName.replace(/\.(txt|json)$/i, '');
  const label = bare.endsWith(suffix) ? bare.slice(0, bare.length - suffix.length) : bare;
  return label.trim() ? label : bare.trim() ? bare : fileName;
}

// The template object of a file's text, or null when it is not JSON of an object that passes the check.
export function parseTemplateFile(text, check) {
  if (typeof text !== 'string') return null;
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (!value || typeof value !== 'object' || Array.isArray(value)) return null;
  try {
    return check(value) ? value : null;
  } catch {
    return null;
  }
}

export const templateFileText = (template) => JSON.stringify(template, null, 2);

// The template the picker marks: the last chosen one while its text equals the working copy's,
// else the first built-in and then user template that does, else null ("własny").
export function markedTemplate({ chosen, builtins = [], userTemplates = [], textOf, current }) {
  if (current === null || current === undefined) return null;
  const all = [...builtins.map((b) => [b.id, b.template]), ...userTemplates.map((u) => [`user:${u.id}`, u.template])];
  const same = (template) => {
    try {
      return textOf(template) === current;
    } catch {
      return false;
    }
  };
  const last = all.find(([id]) => id === chosen);
  if (last && same(last[1])) return chosen;
  return all.find(([, t]) => same(t))?.[0] ?? null;
}

const errText = (err) => (err instanceof Error ? err.message : String(err));

// The picker's actions of one editor. deps: words, store (userTemplatesStore), builtins
// [{id, label, template}], check (a template read from a file), getTemplate () -> the template of
// the working copy, apply (template, label) -> put it into the working copy (may throw),
// getChosen, setChosen, setUserTemplates, setStatus, now, and the outside world: ask, askText,
// openDialog, saveDialog, desktopDir, readTextFile (folder, file), writeTextFile (folder, file, text).
export function createTemplateActions(deps) {
  const { store } = deps;
  const now = () => (deps.now ? deps.now() : Date.now());
  const userEntry = (id) => store.load().find((e) => e.id === id) ?? null;

  const saveAs = (name) => {
    const list = store.add(name, deps.getTemplate());
    deps.setUserTemplates(list);
    deps.setChosen(`user:${list[0].id}`);
    deps.setStatus(deps.words.savedText(list[0].name));
  };

  // Asks, then puts the template in; true when it went in.
  const offer = async (template, label) => {
    const yes = await deps.ask(deps.words.loadQuestion(label), { title: loadTemplateTitle, kind: 'warning' });
    if (!yes) return false;
    try {
      deps.apply(template, label);
    } catch (err) {
      deps.setStatus(errText(err));
      return false;
    }
    return true;
  };

  const fromFile = async () => {
    let picked;
    try {
      picked = await deps.openDialog({ multiple: false, directory: false, filters: [{ name: deps.words.fileKind, extensions: ['txt', 'json'] }] });
    } catch (err) {
      deps.setStatus(errText(err));
      return;
    }
    if (Array.isArray(picked)) picked = picked[0];
    if (typeof picked !== 'string' || !picked) return;
    const { folder, file } = splitPath(picked);
    let text;
    try {
      text = await deps.readTextFile(folder, file);
    } catch (err) {
      deps.setStatus(errText(err));
      return;
    }
    const template = parseTemplateFile(text, deps.check);
    if (!template) {
      deps.setStatus(deps.words.badFile);
      return;
    }
    const label = templateFileLabel(file, deps.words.fileSuffix);
    if (!(await offer(template, label))) return;
    const list = store.add(label, template);
    deps.setUserTemplates(list);
    deps.setChosen(`user:${list[0].id}`);
    deps.setStatus(deps.words.loadedText(label));
  };

  return {
    async pick(choice) {
      if (choice === 'save') {
        const answer = await deps.askText(deps.words.savePrompt, deps.words.defaultName(now()));
        const name = typeof answer === 'string' ? answer.trim() : '';
        if (name) saveAs(name);
        return;
      }
      if (choice === 'file') {
        await fromFile();
        return;
      }
      let found = null;
      if (typeof choice === 'string' && choice.startsWith('user:')) {
        const e = userEntry(choice.slice(5));
        if (e) found = { label: e.name, template: e.template };
      } else {
        const b = (deps.builtins ?? []).find((t) => t.id === choice);
        if (b) found = { label: b.label, template: b.template };
      }
      if (!found) return;
      if (!(await offer(found.template, found.label))) return;
      deps.setChosen(choice);
      deps.setStatus(deps.words.loadedText(found.label));
    },

    quickSave() {
      saveAs(deps.words.quickName(now()));
    },

    async exportUser(id) {
      const e = userEntry(id);
      if (!e) return;
      let desktop = null;
      try {
        desktop = await deps.desktopDir();
      } catch {
        desktop = null;
      }
      const name = exportFileName(e.name, deps.words.fileSuffix);
      try {
        const path = await deps.saveDialog({ title: exportDialogTitle, defaultPath: joinPath(desktop, name), filters: [{ name: deps.words.fileKind, extensions: ['txt'] }] });
        if (typeof path !== 'string' || !path) return;
        const { folder, file } = splitPath(path);
        await deps.writeTextFile(folder, file, templateFileText(e.template));
        deps.setStatus(exportedText(e.name, path));
      } catch (err) {
        deps.setStatus(exportFailedText(errText(err)));
      }
    },

    async renameUser(id) {
      const e = userEntry(id);
      if (!e) return;
      const answer = await deps.askText(renamePrompt, e.name);
      const name = typeof answer === 'string' ? answer.trim() : '';
      if (!name || name === e.name) return;
      deps.setUserTemplates(store.rename(id, name));
    },

    async removeUser(id) {
      const e = userEntry(id);
      if (!e) return;
      const yes = await deps.ask(removeQuestion(e.name), { title: 'Usunąć szablon?', okLabel: 'Usuń', danger: true });
      if (!yes) return;
      deps.setUserTemplates(store.remove(id));
      if (deps.getChosen?.() === `user:${id}`) deps.setChosen(null);
    },
  };
}

// A template of one file: its JSON form {"<file>": "<text>"}. parseFile gives the template when the
// text is such a JSON whose file `check` accepts (check throws otherwise), else null.
export function singleFileTemplate(file, check) {
  const isTemplate = (t) => t !== null && typeof t === 'object' && !Array.isArray(t) && typeof t[file] === 'string';
  const parseFile = (text) => {
    try {
      const v = JSON.parse(text);
      if (!isTemplate(v)) return null;
      check(v[file]);
      return { [file]: v[file] };
    } catch {
      return null;
    }
  };
  return { parseFile, isTemplate };
}
