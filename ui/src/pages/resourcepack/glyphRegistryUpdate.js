// The glyph registry and the font file, which two windows or programs may change at once: each write
// names the text it was made from, the core refuses it when the file changed since, and the change
// is then made again on what is there now.
import { FONT_FILE, GLYPH_REGISTRY, fontFileText, glyphRegistryText, nextFreeCode, parseGlyphRegistry } from './packContent.js';

export const TEXT_FILE_CHANGED =
  'Plik paczki zmienił się od odczytu (zapisało go inne okno lub program) - nic nie zapisano. Odczytaj go ponownie.';
export const GLYPHS_BROKEN = 'Plik assets/tessarin/glyphs.json nie daje się odczytać - popraw go albo usuń. Do tego czasu elementy HUD / GUI nie są zapisywane, żeby znaki użyte na serwerze nie straciły obrazków.';
export const WRITE_ATTEMPTS = 8;

const isChanged = (err) => (err instanceof Error ? err.message : String(err)) === TEXT_FILE_CHANGED;

// Reads the file, makes its new text from what was read (null: no file) and writes it naming that
// text; a refusal starts again, up to WRITE_ATTEMPTS times.
async function compareAndWrite(api, packDir, relPath, make) {
  for (let attempt = 1; ; attempt++) {
    const before = await api.rpReadTextFile(packDir, relPath);
    const text = await make(before);
    try {
      await api.rpWriteTextFile(packDir, relPath, text, before ?? '');
      return;
    } catch (err) {
      if (!isChanged(err) || attempt >= WRITE_ATTEMPTS) throw err;
    }
  }
}

const currentGlyphs = (text) => {
  const reg = parseGlyphRegistry(text);
  if (reg.broken) throw GLYPHS_BROKEN;
  return reg.glyphs;
};

// Applies `change` (the registry's entries as they are now -> the new entries) to the registry,
// then rebuilds the font's own providers from the registry as read after the font. Answers the
// entries written.
export async function updateGlyphRegistry(api, packDir, change) {
  let glyphs = [];
  await compareAndWrite(api, packDir, GLYPH_REGISTRY, (text) => {
    glyphs = change(currentGlyphs(text));
    return glyphRegistryText(glyphs);
  });
  await compareAndWrite(api, packDir, FONT_FILE, async (font) =>
    fontFileText(font, currentGlyphs(await api.rpReadTextFile(packDir, GLYPH_REGISTRY))));
  return glyphs;
}

// The entry put into the registry's entries: one of its id keeps its code and its other fields; a
// new one whose code another writer took meanwhile gets the next free code.
export function putGlyph(glyphs, entry) {
  const at = glyphs.findIndex((g) => g.id === entry.id);
  if (at >= 0) return glyphs.map((g, i) => (i === at ? { ...g, ...entry, code: g.code } : g));
  const taken = glyphs.some((g) => parseInt(g.code, 16) === parseInt(entry.code, 16));
  return [...glyphs, taken ? { ...entry, code: nextFreeCode(glyphs) } : entry];
}

export const removeGlyph = (glyphs, id) => glyphs.filter((g) => g.id !== id);
