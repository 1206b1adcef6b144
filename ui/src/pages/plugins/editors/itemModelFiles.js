// Writes the model files of a custom item into one of the user's texture packs: the item
// definition, the item model and, when the pack has none yet, a blank 16x16 texture.
import { rpMakeTransparent, rpTextureStatus, rpWriteTextFile } from '../../../api/commands.js';

export const choosePackText = 'Wybierz paczkę tekstur (zakładka Texture Pack), do której mają trafić pliki modelu.';
export const modelFormatText = (example) => `Pole "model" musi być w formacie namespace:sciezka, np. ${example}.`;

const NAMESPACE = /^[a-z0-9_.-]+$/;
const PATH = /^[a-z0-9_.\-/]+$/;

// The namespace and path of a model reference, or null when it does not name a resource
// inside the pack (other characters, empty, "." or ".." segments, a leading or doubled "/").
export function splitModelReference(reference) {
  const [ns = '', path = ''] = String(reference ?? '').trim().split(':');
  if (!NAMESPACE.test(ns) || !PATH.test(path)) return null;
  if (ns === '.' || ns === '..') return null;
  if (path.split('/').some((seg) => seg === '' || seg === '.' || seg === '..')) return null;
  return { ns, path };
}

export const itemModelFiles = (ns, path) => ({
  definition: [`assets/${ns}/items/${path}.json`, `${JSON.stringify({ model: { type: 'minecraft:model', model: `${ns}:item/${path}` } }, null, 2)}`],
  model: [`assets/${ns}/models/item/${path}.json`, `${JSON.stringify({ parent: 'minecraft:item/generated', textures: { layer0: `${ns}:item/${path}` } }, null, 2)}`],
  texture: `assets/${ns}/textures/item/${path}.png`,
});

const defaultCommands = { writeText: rpWriteTextFile, textureStatus: rpTextureStatus, makeTransparent: rpMakeTransparent };

// {status} to show, or {skip: true} for a blank reference. `run` wraps the work (busy on and
// off); a failure is thrown: a failed look at the texture before any write, a failed write with
// what was written before it left in place.
export async function generateItemModelFiles({ reference, packs, packId, example }, run = (work) => work(), commands = defaultCommands) {
  if (String(reference ?? '').trim() === '') return { skip: true };
  const pack = (packs ?? []).find((p) => p.id === packId);
  if (!pack) return { status: choosePackText };
  const ref = splitModelReference(reference);
  if (!ref) return { status: modelFormatText(example) };
  const files = itemModelFiles(ref.ns, ref.path);
  let status;
  await run(async () => {
    // The pack's texture is looked at before anything is written: a texture that cannot be read
    // (not a PNG) stops the whole job with the pack untouched.
    const tex = await commands.textureStatus(pack.local_path, files.texture);
    await commands.writeText(pack.local_path, ...files.definition);
    await commands.writeText(pack.local_path, ...files.model);
    if (!tex?.overridden) await commands.makeTransparent(pack.local_path, files.texture, 16, 16);
    status = `Wygenerowano pliki modelu w paczce "${pack.name}". Otwórz Texture Pack → "${pack.name}" → Wszystkie tekstury, żeby narysować ${ref.path}.png.`;
  });
  return { status };
}
