// The template flows of a workbench editor: built-in and user templates, save, quick save,
// loading from a file, export, rename and remove, with the editor's own wording.
import { useMemo, useState } from 'react';
import { rpReadTextFile, rpWriteTextFile } from '../../../api/commands.js';
import { open as openDialog, save as saveDialog } from '../../../api/dialog.js';
import { desktopDir, join } from '../../../api/path.js';
import { ask } from '../../../widgets/ask.jsx';
import { askText } from '../../../widgets/askText.jsx';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { failed } from '../../../widgets/outcome.js';

const splitPath = (p) => {
  const cut = Math.max(p.lastIndexOf('/'), p.lastIndexOf('\\'));
  return [p.slice(0, cut), p.slice(cut + 1)];
};

// A text made on the first call and kept, or the refusal of its writer, thrown again on each call.
export function lazyText(make) {
  let made = null;
  return () => {
    if (!made) {
      try {
        made = { text: make() };
      } catch (err) {
        made = { err };
      }
    }
    if (made.err) throw made.err;
    return made.text;
  };
}

// words: {loadQuestion(label), savePrompt, defaultName(date, withTime), fileFilter, badFile,
// nameFromFile(fileName), fileName(name), savedText(name) when the editor words it itself}; store: userTemplatesStore; apply(template, label) -> bool.
// currentText(): the working copy's text (null without one), made only when a template is compared
// or saved; toTemplate() makes the template of the working copy. Either may throw the writer's
// refusal (a file past the write bound): no template is then current, and a save reports it.
export function useEditorTemplates({ store, builtIns, words, currentText, same, apply, setStatus, toTemplate }) {
  const [userTemplates, setUserTemplates] = useState(() => store.load());
  const [chosen, setChosen] = useState(null);

  const current = useMemo(() => {
    const all = [...builtIns.map((b) => [b.id, b.template]), ...userTemplates.map((u) => [`user:${u.id}`, u.template])];
    if (!all.length) return null;
    let text;
    try {
      text = currentText();
    } catch {
      return null;
    }
    const last = all.find(([id]) => id === chosen);
    if (last && same(last[1], text)) return last[0];
    return all.find(([, t]) => same(t, text))?.[0] ?? null;
  }, [builtIns, userTemplates, chosen, currentText, same]);

  const load = async (id, label, template) => {
    if (!(await ask(words.loadQuestion(label), { title: 'Wczytać szablon?', kind: 'warning' }))) return false;
    if (!apply(template, label)) return false;
    setChosen(id);
    setStatus(`Wczytano szablon „${label}”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.`);
    return true;
  };
  const save = async (quick) => {
    let template;
    try {
      template = toTemplate();
    } catch (err) {
      setStatus(failed(err));
      return;
    }
    const now = new Date();
    const name = quick ? words.defaultName(now, true) : (await askText(words.savePrompt, words.defaultName(now)))?.trim();
    if (!name) return;
    const list = store.add(name, template);
    setUserTemplates(list);
    setChosen(`user:${list[0].id}`);
    setStatus(words.savedText ? words.savedText(list[0].name) : `Zapisano szablon „${list[0].name}” - jest w oknie „Szablon” (Twoje). Plik na komputer pobierzesz strzałką przy szablonie.`);
  };
  const fromFile = async () => {
    let picked;
    try {
      picked = await openDialog({ multiple: false, filters: [{ name: words.fileFilter, extensions: ['txt', 'json'] }] });
    } catch (err) {
      setStatus(failed(err));
      return;
    }
    if (typeof picked !== 'string' || !picked) return;
    const [dir, fileName] = splitPath(picked);
    let t = null;
    try {
      t = words.parseFile(await rpReadTextFile(dir, fileName));
    } catch {
      t = null;
    }
    if (!t) {
      setStatus(words.badFile);
      return;
    }
    const name = words.nameFromFile(fileName);
    if (await load(null, name, t)) {
      const next = store.add(name, t);
      setUserTemplates(next);
      setChosen(`user:${next[0].id}`);
    }
  };
  const exportUser = async (id) => {
    const u = userTemplates.find((x) => x.id === id);
    if (!u) return;
    let target;
    try {
      target = await saveDialog({ title: 'Gdzie zapisać szablon?', defaultPath: await join(await desktopDir(), words.fileName(u.name)), filters: [{ name: words.fileFilter, extensions: ['txt'] }] });
    } catch (err) {
      setStatus(`Nie udało się zapisać pliku: ${errorText(err)}`);
      return;
    }
    if (typeof target !== 'string' || !target) return;
    const [dir, fileName] = splitPath(target);
    try {
      await rpWriteTextFile(dir, fileName, JSON.stringify(u.template, null, 2));
      setStatus(`Pobrano szablon „${u.name}”: ${target}`);
    } catch (err) {
      setStatus(`Nie udało się zapisać pliku: ${errorText(err)}`);
    }
  };
  const renameUser = async (id) => {
    const u = userTemplates.find((x) => x.id === id);
    const name = (await askText('Nowa nazwa szablonu:', u?.name ?? ''))?.trim();
    if (!u || !name || name === u.name) return;
    setUserTemplates(store.rename(id, name));
  };
  const removeUser = async (id) => {
    const u = userTemplates.find((x) => x.id === id);
    if (!u) return;
    if (await ask(`Usunąć „${u.name}”? Jeśli nie masz go pobranego jako plik, zniknie na dobre.`, { title: 'Usunąć szablon?', okLabel: 'Usuń', danger: true })) setUserTemplates(store.remove(id));
  };
  const pick = (choice) => {
    if (choice === 'save') return save(false);
    if (choice === 'file') return fromFile();
    if (choice.startsWith('user:')) {
      const u = userTemplates.find((x) => `user:${x.id}` === choice);
      return u && load(choice, u.name, u.template);
    }
    const b = builtIns.find((x) => x.id === choice);
    return b && load(b.id, b.label, b.template);
  };
  return { userTemplates, current, pick, quickSave: () => save(true), exportUser, renameUser, removeUser };
}
