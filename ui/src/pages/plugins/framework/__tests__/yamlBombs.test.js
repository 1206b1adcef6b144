// @vitest-environment node
// Small hostile files through every editor's read and write: each is refused (or read as nothing)
// quickly and without building the expanded document.
import { describe, expect, it } from 'vitest';
import { ALIAS_EXPANSION_LIMIT, aliasBombText, dumpYaml, loadYaml, workbenchDumpOptions } from '../yamlIo.js';
import { readForm } from '../formEditor.js';
import { flattenLangYaml, patchLangYaml } from '../langTexts.js';
import { parseCratesYaml, serializeCratesYaml } from '../../editors/crates/cratesModel.js';
import { parseQuestsYaml, serializeQuestsYaml } from '../../editors/quests/questsModel.js';
import { parseShopYaml, writeShopYaml } from '../../editors/shop/shopModel.js';
import { parseMarketYaml, writeMarketYaml } from '../../editors/market/marketModel.js';
import { parseServerMenu, writeServerMenu } from '../../editors/serverMenuModel.js';
import { readCommands, writeCommands } from '../../editors/coreModel.js';

// Nine levels of nine aliases each: 9^9 (387 million) leaves once expanded, 520-odd bytes written.
function laughs(top) {
  const lines = ['a0: &a0 [lol, lol, lol, lol, lol, lol, lol, lol, lol]'];
  for (let i = 1; i < 9; i += 1) {
    const prev = `*a${i - 1}`;
    lines.push(`a${i}: &a${i} [${Array(9).fill(prev).join(', ')}]`);
  }
  lines.push(`${top}: *a8`);
  return `${lines.join('\n')}\n`;
}

const bombs = [
  ['nested sequences of aliases at the top', laughs('menu')],
  ['the same under a key every editor reads', laughs('buttons')],
  ['aliases of mappings', `${Array.from({ length: 9 }, (_, i) => (i === 0 ? 'm0: &m0 {a: x, b: x, c: x, d: x, e: x, f: x, g: x, h: x, i: x}' : `m${i}: &m${i} {a: *m${i - 1}, b: *m${i - 1}, c: *m${i - 1}, d: *m${i - 1}, e: *m${i - 1}, f: *m${i - 1}, g: *m${i - 1}, h: *m${i - 1}, i: *m${i - 1}}`)).join('\n')}\nsettings: *m8\n`],
  ['a mapping that holds itself', 'settings: &s\n  name: x\n  self: *s\n'],
  ['a sequence that holds itself', 'buttons: &b [1, *b]\n'],
];

// Each editor's read, then its write of what was read (the write is where aliases got expanded).
const editors = [
  ['form editor read', (t) => readForm(async () => t, { fromYaml: (d) => d, writeDefaults: false }).then((r) => dumpYaml(r.model))],
  ['crates', (t) => serializeCratesYaml(parseCratesYaml(t))],
  ['quests', (t) => serializeQuestsYaml(parseQuestsYaml(t))],
  ['shop', (t) => writeShopYaml(parseShopYaml(t))],
  ['market', (t) => writeMarketYaml(parseMarketYaml(t))],
  ['server menu', (t) => writeServerMenu(parseServerMenu(t))],
  ['core commands', (t) => writeCommands(readCommands(t))],
  ['language texts', (t) => patchLangYaml(t, flattenLangYaml(t))],
];

const budget = async (fn) => {
  const heap = process.memoryUsage().heapUsed;
  const start = performance.now();
  let outcome;
  try {
    outcome = { value: await fn() };
  } catch (err) {
    outcome = { error: err };
  }
  return { ...outcome, ms: performance.now() - start, grew: process.memoryUsage().heapUsed - heap };
};

describe('YAML alias bombs', () => {
  it.each(bombs)('the reader refuses %s with the file named', (_name, text) => {
    expect(() => loadYaml(text, 'menu.yml')).toThrow(aliasBombText('menu.yml'));
    expect(aliasBombText('menu.yml')).toContain('menu.yml');
  });

  describe.each(editors)('%s', (_editor, readWrite) => {
    it.each(bombs)('%s: refused or read as nothing, fast and small', async (_name, text) => {
      const r = await budget(() => readWrite(text));
      expect(r.ms).toBeLessThan(2000);
      expect(r.grew).toBeLessThan(64 * 1024 * 1024);
      if (r.error) expect(r.error.message).toContain('aliasy YAML');
      else expect(String(r.value).length).toBeLessThan(4096);
    });
  });

  it('a file sharing its parts within the bound reads and writes in full', () => {
    const each = Math.floor(ALIAS_EXPANSION_LIMIT / 2 / 3);
    const text = `shared: &s {material: STONE, amount: 1}\nitems: [${Array(each).fill('*s').join(', ')}]\n`;
    const doc = loadYaml(text);
    expect(doc.items).toHaveLength(each);
    expect(loadYaml(dumpYaml(doc, workbenchDumpOptions)).items[each - 1]).toEqual({ material: 'STONE', amount: 1 });
  });

  it('a large file without aliases is not counted against the bound', () => {
    const text = `${Array.from({ length: 3 * ALIAS_EXPANSION_LIMIT / 10 }, (_, i) => `k${i}: [a, b, c, d, e, f, g, h]`).join('\n')}\n`;
    expect(Object.keys(loadYaml(text))).toHaveLength(3 * ALIAS_EXPANSION_LIMIT / 10);
  });

  it.each([
    ['unclosed flow', 'a: [1, 2\n'],
    ['tab indentation', 'a:\n\t- b\n'],
    ['binary junk', '\u0000\u0001\u0002: ]['],
    ['deep nesting', `${'['.repeat(3000)}${']'.repeat(3000)}`],
  ])('junk (%s) is a clear error or a value, never a freeze', async (_name, text) => {
    for (const [, readWrite] of editors) {
      const r = await budget(() => readWrite(text));
      expect(r.ms).toBeLessThan(2000);
      if (r.error) expect(typeof r.error.message).toBe('string');
    }
  });
});
