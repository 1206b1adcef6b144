// Rules of game-texture editing: pack and game paths, the .mcmeta writer, series frames, titles.

export const packTexturePath = (category, name) => `assets/minecraft/textures/${category}/${name}.png`;
export const gameTextureFile = (assetsDir, category, name) => `${assetsDir}/minecraft/textures/${category}/${name}.png`;
export const gameMcmetaRel = (category, name) => `minecraft/textures/${category}/${name}.png.mcmeta`;

const MISSING_FILE = /No such file|\bENOENT\b/;
// A game texture as a data URL. A failure names the texture; a missing one (the prepared version has
// no such texture) is marked `missing`.
export async function readGameTexture(api, assetsDir, category, name) {
  try {
    return await api.rpReadPngDataUrl(gameTextureFile(assetsDir, category, name));
  } catch (err) {
    const raw = String(err?.message ?? err);
    const missing = MISSING_FILE.test(raw);
    const file = `${category}/${name}.png`;
    // A missing texture is said in Polish alone: the system's text would only repeat it.
    const e = new Error(missing ? `Przygotowana wersja gry nie ma tekstury ${file}` : `Nie udało się wczytać tekstury gry ${file}: ${raw}`);
    e.missing = missing;
    throw e;
  }
}

// The .mcmeta to write for a saved texture: the loaded file with "animation" replaced or removed.
// Answers the text to write, or null when nothing is left (the file is then removed).
export function mcmetaAfterSave(loadedText, animation) {
  let doc = {};
  try {
    const parsed = JSON.parse(loadedText ?? '');
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) doc = parsed;
  } catch {
    doc = {};
  }
  if (animation) doc.animation = animation;
  else delete doc.animation;
  return Object.keys(doc).length ? `${JSON.stringify(doc, null, 2)}\n` : null;
}

// The frame of a series member: the top square of an animated strip.
export function seriesFrameSize(width, height) {
  return { width, height: width === height ? height : Math.min(height, width) };
}

export const seriesMcmeta = (w, h) => JSON.stringify({ animation: { frametime: 2, width: w, height: h } });

export const CUBE_MODEL = {
  elements: [{
    from: [0, 0, 0], to: [16, 16, 16],
    faces: Object.fromEntries(['north', 'south', 'east', 'west', 'up', 'down'].map((f) => [f, { texture: '#all' }])),
  }],
  textures: { all: 'custom' },
};

// The painter's key: a new key remounts it.
export function editorKey(packId, sel) {
  if (!sel) return `${packId}:`;
  const k = {
    item: () => `item:${sel.id}`,
    vanilla: () => `v:${sel.category}:${sel.entry.name}`,
    sequence: () => `seq:${sel.category}:${sel.base}`,
    glyph: () => `glyph:${sel.id}`,
    newGlyph: () => `newGlyph:${sel.start?.nonce ?? 0}`,
    new: () => `new:${sel.template?.nonce ?? 0}`,
  }[sel.kind];
  return `${packId}:${k ? k() : sel.kind}`;
}

// Face textures of a block model, up first, then sides, then the rest, with their labels.
const SIDES = ['north', 'south', 'east', 'west'];
export function faceTextures(model) {
  const found = new Map();
  for (const el of model?.elements ?? []) {
    for (const [face, f] of Object.entries(el.faces ?? {})) {
      let tex = f?.texture;
      let ref = null;
      if (typeof tex !== 'string') continue;
      if (tex.startsWith('#')) {
        ref = tex.slice(1);
        tex = model.textures?.[ref];
        if (typeof tex !== 'string') continue;
      }
      tex = tex.replace(/^minecraft:/, '');
      if (!tex.startsWith('block/')) continue;
      if (!found.has(tex)) found.set(tex, { texture: tex, faces: new Set(), refs: new Set() });
      found.get(tex).faces.add(face);
      if (ref) found.get(tex).refs.add(ref);
    }
  }
  const rank = (t) => (t.faces.has('up') ? 0 : SIDES.some((s) => t.faces.has(s)) ? 1 : 2);
  return [...found.values()].sort((a, b) => rank(a) - rank(b)).map((t) => ({ texture: t.texture, label: faceLabel(t) }));
}

function faceLabel({ faces, refs }) {
  if (refs.has('overlay')) return 'Nakładka';
  if (refs.has('front')) return 'Przód';
  const up = faces.has('up');
  const down = faces.has('down');
  const sides = SIDES.filter((s) => faces.has(s)).length;
  if (up && down && sides === 4) return 'Wszystkie ściany';
  if (up && down && !sides) return 'Góra i dół';
  if (up && !down && !sides) return 'Góra';
  if (down && !up && !sides) return 'Dół';
  if (!up && !down && sides) return sides === 4 ? 'Boki' : 'Bok';
  const t = [up && 'góra', sides && 'boki', down && 'dół'].filter(Boolean).join(', ');
  return t.charAt(0).toUpperCase() + t.slice(1);
}
