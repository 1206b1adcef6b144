// Entries of a list keyed by id, saved from a form.
import { ask } from '../../../widgets/ask.jsx';

const plainId = (e) => e.id;

// Whether saving under `id` would replace another entry than the one being edited.
export const replacesOther = (list, id, editedId, idOf = plainId) => id !== editedId && list.some((e) => idOf(e) === id);

// The list after such a save, with the saved entry once, in the first place an entry of that id held.
export function withOneOf(next, before, id, idOf = plainId) {
  const saved = next.find((e) => idOf(e) === id && !before.includes(e));
  if (!saved) return next;
  let placed = false;
  const out = [];
  for (const e of next) {
    if (idOf(e) !== id) out.push(e);
    else if (!placed) {
      out.push(saved);
      placed = true;
    }
  }
  return out;
}

// The question before an entry is replaced by one saved under its id.
export const replaceQuestion = (noun, id) => `${noun} „${id}” już istnieje. Zastąpić?`;
export const askReplace = (noun, id) => ask(replaceQuestion(noun, id), { title: 'Zastąpić?', kind: 'warning', okLabel: 'Zastąp', danger: true });
