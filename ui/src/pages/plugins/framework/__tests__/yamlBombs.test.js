// @vitest-environment node
// Small hostile files through every editor's read and write: each is refused (or read as nothing)
// quickly and without building the expanded document.
import { describe, expect, it } from 'vitest';
import { ALIAS_EXPANSION_LIMIT, ALIAS_TEXT_LIMIT, WRITE_LIMIT, aliasBombText, dumpYaml, loadYaml, workbenchDumpOptions, writeTooLargeText } from '../yamlIo.js';
import { readForm } from '../formEditor.js';
import { flattenLangYaml, patchLangYaml } from '../langTexts.js';
import { parseCratesYaml, serializeCratesYaml } from '../../editors/crates/cratesModel.js';
import { parseQuestsYaml, serializeQuestsYaml } from '../../editors/quests/questsModel.js';
import { parseShopCategory, parseShopYaml, writeShopCategory, writeShopYaml } from '../../editors/shop/shopModel.js';
import { sendShopFiles } from '../../editors/shop/shopIo.js';
import { fakeIo } from '../../editors/__tests__/fakeIo.js';
import { parseMarketYaml, writeMarketYaml } from '../../editors/market/marketModel.js';
import { parseServerMenu, writeServerMenu } from '../../editors/serverMenuModel.js';
import { readCommands, writeCommands } from '../../editors/coreModel.js';
import { writeServerText } from '../serverIo.js';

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

// One long text aliased many times under a key the editors read: small files that are hundreds of
// megabytes once written out.
const textAliases = (size, count) => `t: &t ${'x'.repeat(size)}\nbuttons: [${Array(count).fill('*t').join(', ')}]\n`;
const textBombs = [
  ['one 64 KB text aliased 10,000 times (105 KB)', textAliases(65536, 10_000)],
  ['one 4 KB text aliased 60,000 times (244 KB)', textAliases(4096, 60_000)],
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

  describe.each(textBombs)('%s', (_name, text) => {
    it('is refused by the reader with the file named', () => {
      expect(() => loadYaml(text, 'menu.yml')).toThrow(aliasBombText('menu.yml'));
    });
    it.each(editors)('is refused by the %s, or read as nothing', async (_editor, readWrite) => {
      let value;
      try {
        value = await readWrite(text);
      } catch (err) {
        expect(err.message).toContain('aliasy YAML');
        return;
      }
      expect(String(value).length).toBeLessThanOrEqual(text.length);
    });
  });

  it('a file sharing its texts within the bound reads and writes in full; a little more is refused', () => {
    const lore = 'x'.repeat(1000);
    const file = (count) => `lore: &l ${lore}\nbuttons: [${Array(count).fill('*l').join(', ')}]\n`;
    const within = Math.floor(ALIAS_TEXT_LIMIT / lore.length) - 50;
    const doc = loadYaml(file(within));
    expect(loadYaml(dumpYaml(doc, workbenchDumpOptions)).buttons).toEqual(Array(within).fill(lore));
    expect(() => loadYaml(file(within + 100))).toThrow(aliasBombText());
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

// The workbench writers, each from a model that holds `value` where the file's unknown keys go.
const holding = (parse) => (value) => {
  const model = parse('zzextra: 1\n');
  const find = (v) => (v && typeof v === 'object' ? ('zzextra' in v ? v : Object.values(v).map(find).find(Boolean)) : null);
  find(model).zzextra = value;
  return model;
};
const writers = [
  ['crates.yml', holding(parseCratesYaml), serializeCratesYaml, parseCratesYaml],
  ['quests.yml', holding(parseQuestsYaml), serializeQuestsYaml, parseQuestsYaml],
  ['shop.yml', holding(parseShopYaml), writeShopYaml, parseShopYaml],
  ['categories/a.yml', holding((t) => parseShopCategory('a', t)), writeShopCategory, (t) => parseShopCategory('a', t)],
  ['market.yml', holding(parseMarketYaml), writeMarketYaml, parseMarketYaml],
  ['menu.yml', holding(parseServerMenu), writeServerMenu, parseServerMenu],
];

describe('the writers\' size limit', () => {
  // 60,000 copies of one 4 KB text: 246 MB once written out.
  const huge = Array(60_000).fill('x'.repeat(4096));

  it.each(writers)('%s is refused before it is made', (name, withValue, write) => {
    expect(() => write(withValue(huge))).toThrow(writeTooLargeText(name));
  });

  // Letters of two UTF-8 bytes: within the limit counted in characters, past it in bytes.
  const wide = 'ż'.repeat(WRITE_LIMIT / 2 + 1);
  it.each(writers)('%s of many non-ASCII letters is refused with the file named', (name, withValue, write) => {
    expect(() => write(withValue(wide))).toThrow(writeTooLargeText(name));
  });

  it('commands.yml is refused before it is made', () => {
    const commands = Array(60_000).fill({ command: 'a', name: 'x'.repeat(4096), aliases: [], enabled: true });
    expect(() => writeCommands(commands)).toThrow(writeTooLargeText('commands.yml'));
  });

  it('a text past the limit is refused however it was made, and one within it is given back', () => {
    expect(() => dumpYaml({ a: 'ą'.repeat(WRITE_LIMIT / 2 + 1) })).toThrow(writeTooLargeText());
    expect(dumpYaml({ a: 'x'.repeat(1000) })).toBe(`a: ${'x'.repeat(1000)}\n`);
  });

  it.each(writers)('%s with a few shared item stacks reads and writes in full', (_name, _withValue, write, parse) => {
    const text = 'zzstack: &s {item: DIAMOND, amount: 3, lore: &l ["&7Rzadki", "&7Do wymiany"]}\nzzshared: [*s, *s, *s, {item: STONE, lore: *l}]\n';
    const again = loadYaml(write(parse(text)));
    expect(again.zzshared).toEqual([...Array(3).fill(loadYaml(text).zzstack), { item: 'STONE', lore: ['&7Rzadki', '&7Do wymiany'] }]);
  });

  it('a large menu whose 54 buttons share their lore reads and writes in full', () => {
    const lore = Array.from({ length: 12 }, (_, i) => `"&7Linia opisu numer ${i} przycisku w menu serwera"`);
    const lines = [`shared: &lore [${lore.join(', ')}]`, 'size: 54', 'buttons:'];
    for (let slot = 0; slot < 54; slot++) lines.push(`  - {slot: ${slot}, item: DIAMOND_SWORD, name: "&bPrzycisk ${slot}", lore: *lore, command: "warp s${slot}"}`);
    const text = `${lines.join('\n')}\n`;
    const menu = parseServerMenu(text);
    expect(menu.buttons).toHaveLength(54);
    const again = parseServerMenu(writeServerMenu(menu));
    expect(again.buttons.map((b) => b.lore)).toEqual(Array(54).fill(loadYaml(text).shared));
  });

  it('a send whose category is refused writes nothing', async () => {
    const files = { '/srv/plugins/TessarinShop/shop.yml': 'categories: [a, b]\n' };
    const io = fakeIo(files);
    const small = parseShopCategory('a', 'name: A\n');
    const big = { ...holding((t) => parseShopCategory('b', t))(huge), id: 'b' };
    const state = { settings: parseShopYaml(''), cats: [small, big], texts: {} };
    await expect(sendShopFiles(io, '/srv/plugins', { state, server: state, serverCategoryIds: ['a', 'b'], language: 'en' })).rejects.toThrow(writeTooLargeText('categories/b.yml'));
    expect(io.log).toEqual([]);
  });

  it('a server write past the limit is refused before anything is sent', async () => {
    await expect(writeServerText('p', '/srv/plugins/x/big.yml', 'x'.repeat(WRITE_LIMIT + 1))).rejects.toThrow(writeTooLargeText('big.yml'));
  });
});
