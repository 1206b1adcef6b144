import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { FONT_FILE, GLYPH_REGISTRY, glyphRegistryText } from '../packContent.js';
import {
  GLYPHS_BROKEN, TEXT_FILE_CHANGED, WRITE_ATTEMPTS, putGlyph, removeGlyph, updateGlyphRegistry,
} from '../glyphRegistryUpdate.js';

// The core's pack files: a write naming a text is refused when the file holds another. `between`
// runs before each write is checked, as another window would.
function fakeCore(files = {}, between = () => {}) {
  const texts = new Map(Object.entries(files));
  const writes = [];
  const api = {
    rpReadTextFile: async (dir, rel) => { await null; return texts.has(rel) ? texts.get(rel) : null; },
    rpWriteTextFile: async (dir, rel, text, expected) => {
      await null;
      await between(rel, texts);
      if (expected !== undefined && (texts.get(rel) ?? '') !== expected) throw TEXT_FILE_CHANGED;
      texts.set(rel, text);
      writes.push(rel);
    },
  };
  return { api, texts, writes };
}

const glyph = (id, code = 'E100') => ({ id, code, kind: 'chat', width: 8, height: 8, ascent: 7 });
const ids = (text) => JSON.parse(text).glyphs.map((g) => g.id);
const fontFiles = (text) => JSON.parse(text).providers.filter((p) => p.type === 'bitmap').map((p) => p.file);

describe('glyph registry written beside another writer', () => {
  it('two windows adding 40 glyphs each at once lose none, and the font has them all', async () => {
    const { api, texts } = fakeCore();
    const add = async (who) => {
      for (let i = 0; i < 40; i++) {
        await updateGlyphRegistry(api, '/p', (now) => putGlyph(now, glyph(`${who}${i}`)));
      }
    };
    await Promise.all([add('a'), add('b')]);
    const reg = JSON.parse(texts.get(GLYPH_REGISTRY)).glyphs;
    expect(reg).toHaveLength(80);
    expect(new Set(reg.map((g) => g.code)).size).toBe(80);
    expect(new Set(fontFiles(texts.get(FONT_FILE))).size).toBe(80);
  });

  it('puts its glyph on top of one saved meanwhile, with the next free code', async () => {
    let once = true;
    const { api, texts, writes } = fakeCore({}, (rel, files) => {
      if (rel === GLYPH_REGISTRY && once) {
        once = false;
        files.set(GLYPH_REGISTRY, glyphRegistryText([glyph('other', 'E100')]));
      }
    });
    const written = await updateGlyphRegistry(api, '/p', (now) => putGlyph(now, glyph('mine', 'E100')));
    expect(written.map((g) => [g.id, g.code])).toEqual([['other', 'E100'], ['mine', 'E101']]);
    expect(ids(texts.get(GLYPH_REGISTRY))).toEqual(['other', 'mine']);
    expect(fontFiles(texts.get(FONT_FILE))).toEqual(['tessarin:font/other.png', 'tessarin:font/mine.png']);
    expect(writes).toEqual([GLYPH_REGISTRY, FONT_FILE]);
  });

  it('rebuilds the font from the registry as it is when the font is written', async () => {
    let once = true;
    const { api, texts } = fakeCore({}, (rel, files) => {
      if (rel === FONT_FILE && once) {
        once = false;
        files.set(GLYPH_REGISTRY, glyphRegistryText([...JSON.parse(files.get(GLYPH_REGISTRY)).glyphs, glyph('late', 'E105')]));
        files.set(FONT_FILE, '{"providers": []}');
      }
    });
    await updateGlyphRegistry(api, '/p', (now) => putGlyph(now, glyph('mine')));
    expect(fontFiles(texts.get(FONT_FILE))).toEqual(['tessarin:font/mine.png', 'tessarin:font/late.png']);
  });

  it.each([
    ['a file that keeps changing', () => TEXT_FILE_CHANGED, WRITE_ATTEMPTS, TEXT_FILE_CHANGED],
    ['another failure', () => 'Brak miejsca na dysku', 1, 'Brak miejsca na dysku'],
  ])('gives up on %s with its text and writes nothing', async (_, failure, attempts, text) => {
    const { api, texts } = fakeCore({ [GLYPH_REGISTRY]: glyphRegistryText([glyph('old')]) });
    let tries = 0;
    api.rpWriteTextFile = async () => { tries++; throw failure(); };
    await expect(updateGlyphRegistry(api, '/p', (now) => putGlyph(now, glyph('new', 'E101')))).rejects.toBe(text);
    expect(tries).toBe(attempts);
    expect(ids(texts.get(GLYPH_REGISTRY))).toEqual(['old']);
  });

  it('writes nothing over a registry that became unreadable meanwhile', async () => {
    const { api, texts, writes } = fakeCore({}, (rel, files) => files.set(GLYPH_REGISTRY, '{oops'));
    await expect(updateGlyphRegistry(api, '/p', (now) => putGlyph(now, glyph('a')))).rejects.toBe(GLYPHS_BROKEN);
    expect(texts.get(GLYPH_REGISTRY)).toBe('{oops');
    expect(writes).toEqual([]);
  });

  it('edits keep the code and unknown fields of the entry on disk; removal drops only its id', () => {
    const now = [{ ...glyph('a', 'E100'), note: 'x' }, glyph('b', 'E101')];
    expect(putGlyph(now, { ...glyph('a', 'E1FF'), width: 16 })[0]).toEqual({ ...glyph('a', 'E100'), width: 16, note: 'x' });
    expect(putGlyph(now, glyph('c', 'E105')).map((g) => g.code)).toEqual(['E100', 'E101', 'E105']);
    expect(removeGlyph(now, 'a').map((g) => g.id)).toEqual(['b']);
  });

  it('recognises the refusal by the core text', () => {
    const header = readFileSync(path.resolve(process.cwd(), '../src/resourcepack/pack_files.hpp'), 'utf8');
    expect(header).toContain(`"${TEXT_FILE_CHANGED}"`);
  });
});
