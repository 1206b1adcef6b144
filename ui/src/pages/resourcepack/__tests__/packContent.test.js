import { describe, expect, it } from 'vitest';
import {
  customAscent, fontFileText, glyphChar, glyphIdError, itemDefinitionText, itemIdError, itemModelText, menuHeight, menuTitlePrefix,
  nextFreeCode, parseGlyphRegistry, registryUpsert, spaceString, writeGlyphRegistry, yamlForm,
} from '../packContent.js';
import { greyPixels, kindForSlot, modeAfterKind, modesFor, outlinePixels, slotOutlines, templateList } from '../wizardLogic.js';

const cps = (s) => [...s].map((c) => c.codePointAt(0).toString(16).toUpperCase());

describe('glyph codes and spaces', () => {
  it('gives E100 first, fills a gap, reuses a deleted code', () => {
    expect(nextFreeCode([])).toBe('E100');
    expect(nextFreeCode([{ code: 'E100' }, { code: 'E102' }])).toBe('E101');
    expect(nextFreeCode([{ code: 'E101' }])).toBe('E100');
  });
  it.each([
    [-8, ['F804']],
    [-169, ['F808', 'F806', 'F804', 'F801']],
    [3, ['F822', 'F821']],
    [0, []],
  ])('spaces for %d', (n, out) => expect(cps(spaceString(n))).toEqual(out));
  it('builds the menu title prefix of a 176-wide menu and the YAML form', () => {
    const g = { code: 'E100', width: 176 };
    expect(cps(menuTitlePrefix(g))).toEqual(['F804', 'E100', 'F808', 'F806', 'F804', 'F801']);
    expect(yamlForm(glyphChar('E100'))).toBe('\\uE100');
    expect(yamlForm(`a${glyphChar('E101')}ż`)).toBe('a\\uE101ż');
    expect(menuHeight(3)).toBe(167);
    expect(customAscent(32)).toBe(26);
  });
});

describe('the font file', () => {
  const foreign = { type: 'bitmap', file: 'other:font/x.png', ascent: 7, height: 8, chars: ['\uE000'] };
  const oldOwn = [{ type: 'bitmap', file: 'tessarin:font/gone.png', ascent: 1, height: 8, chars: ['\uE105'] },
    { type: 'space', advances: { '\uF801': -1 } }];
  it('keeps other providers, rebuilds its own, and caps the ascent at the height', () => {
    const out = JSON.parse(fontFileText(JSON.stringify({ providers: [foreign, ...oldOwn] }), [{ id: 'coin', code: 'E100', width: 8, height: 8, ascent: 12 }]));
    expect(out.providers[0]).toEqual(foreign);
    expect(out.providers[1].type).toBe('space');
    expect(Object.keys(out.providers[1].advances)).toHaveLength(18);
    expect(out.providers.slice(2)).toEqual([{ type: 'bitmap', file: 'tessarin:font/coin.png', ascent: 8, height: 8, chars: ['\uE100'] }]);
  });
  it.each([[null], ['not json'], ['{"providers": 3}']])('starts from no providers when the file is %s', (text) => {
    expect(JSON.parse(fontFileText(text, [])).providers.map((p) => p.type)).toEqual(['space']);
  });
  it('writes the registry first, then the font', async () => {
    const writes = [];
    const api = { rpWriteTextFile: async (d, p, t) => writes.push([p, t]), rpReadTextFile: async () => { throw 'missing'; } };
    await writeGlyphRegistry(api, '/p', [{ id: 'a', code: 'E100', kind: 'chat', width: 8, height: 8, ascent: 7 }]);
    expect(writes.map((w) => w[0])).toEqual(['assets/tessarin/glyphs.json', 'assets/minecraft/font/default.json']);
    expect(writes[0][1]).toBe('{\n  "version": 1,\n  "glyphs": [\n    {\n      "id": "a",\n      "code": "E100",\n      "kind": "chat",\n      "width": 8,\n      "height": 8,\n      "ascent": 7\n    }\n  ]\n}\n');
  });
  it.each([
    [null, 0, false], ['{"glyphs": {}}', 0, false], ['{"glyphs": [{"id":"a"}]}', 1, false], ['{oops', 0, true],
  ])('reads the registry %s', (text, n, broken) => {
    expect(parseGlyphRegistry(text)).toEqual({ glyphs: Array(n).fill({ id: 'a' }), broken });
  });
});

describe('custom items', () => {
  it.each([
    ['block', { parent: 'minecraft:block/cube_all', textures: { all: 'tessarin:item/ruby' } }],
    ['handheld', { parent: 'minecraft:item/handheld', textures: { layer0: 'tessarin:item/ruby' } }],
    ['generated', { parent: 'minecraft:item/generated', textures: { layer0: 'tessarin:item/ruby' } }],
  ])('model of a %s item', (kind, doc) => expect(itemModelText(kind, 'ruby')).toBe(`${JSON.stringify(doc, null, 2)}\n`));
  it('writes the item definition', () => {
    expect(JSON.parse(itemDefinitionText('ruby'))).toEqual({ model: { type: 'minecraft:model', model: 'tessarin:item/ruby' } });
  });
  it.each([
    ['', 'Podaj id itemu.'], ['Ruby', 'Tylko małe litery, cyfry i _ (wymóg Minecrafta).'], ['ruby', 'Item o takim id już jest w paczce.'], ['ruby_2', null],
  ])('item id %s', (id, err) => expect(itemIdError(id, ['ruby'])).toBe(err));
  it('names a glyph id error', () => expect(glyphIdError('a-b', [])).toBe('Tylko małe litery, cyfry i _.'));
  it('updates the registry entry of the same id in another file, keeping its name when none is typed', () => {
    const list = [{ id: 'RUBY', file: 'gems.yml', material: 'PAPER', name: '&cRubin', lore: ['x'] }, { id: 'B', file: 'my-items.yml' }];
    const r = registryUpsert(list, { registryId: 'ruby', name: ' ', material: 'DIAMOND_SWORD', itemId: 'ruby' });
    expect(r.updated).toBe(true);
    expect(r.entry).toEqual({ id: 'RUBY', file: 'gems.yml', material: 'DIAMOND_SWORD', name: '&cRubin', lore: ['x'], model: 'tessarin:ruby' });
    const n = registryUpsert(list, { registryId: 'SAPPHIRE', name: ' Szafir ', material: 'PAPER', itemId: 'sapphire' });
    expect(n.entry).toEqual({ id: 'SAPPHIRE', file: 'my-items.yml', material: 'PAPER', name: 'Szafir', lore: [], model: 'tessarin:sapphire', glint: false, enchants: [], unbreakable: false });
  });
});

describe('new-texture wizard', () => {
  const e = (name) => ({ name, x: 0, y: 0, width: 16, height: 16, animated: false });
  it('offers no outline for blocks and switches an outline choice to a copy', () => {
    expect(modesFor('block').map((m) => m.id)).toEqual(['copy', 'grey']);
    expect(modeAfterKind('block', 'outline')).toBe('copy');
    expect(modeAfterKind('handheld', 'outline')).toBe('outline');
  });
  it('suggests templates the index has, and searches display names, at most 64', () => {
    const indexes = { item: { entries: [e('apple'), e('diamond'), ...Array.from({ length: 70 }, (_, i) => e(`gem_${i}`))] } };
    expect(templateList('generated', indexes, {}, '').map((t) => t.entry.name)).toEqual(['diamond', 'apple']);
    expect(templateList('generated', indexes, { apple: 'Jabłko' }, 'jabł').map((t) => t.label)).toEqual(['Jabłko']);
    expect(templateList('generated', indexes, {}, 'gem')).toHaveLength(64);
    expect(templateList('block', indexes, {}, '')).toBe(null);
  });
  it('finds slot outlines in the GUI, else the older items; a sword slot makes a handheld item', () => {
    expect(slotOutlines({ gui: { entries: [e('sprites/container/slot/sword'), e('x')] } }).map((s) => s.key)).toEqual(['sword']);
    expect(slotOutlines({ gui: { entries: [] }, item: { entries: [e('empty_armor_slot_helmet'), e('empty_slot_ingot')] } }).map((s) => s.key)).toEqual(['helmet', 'ingot']);
    expect(kindForSlot('sword', 'generated')).toBe('handheld');
    expect(kindForSlot('ingot', 'generated')).toBe('generated');
  });
  it('greys opaque pixels keeping alpha; outlines only border pixels', () => {
    expect([...greyPixels(new Uint8ClampedArray([255, 0, 0, 128, 9, 9, 9, 0]))]).toEqual([76, 76, 76, 128, 0, 0, 0, 0]);
    // A 4×4 square of opaque pixels inside a 6×6 transparent picture: a ring of 12, the middle 4 empty.
    const w = 6;
    const rgba = new Uint8ClampedArray(w * w * 4);
    for (let y = 1; y < 5; y++) for (let x = 1; x < 5; x++) rgba[(y * w + x) * 4 + 3] = 255;
    const out = outlinePixels(rgba, w, w);
    const ring = [];
    for (let y = 0; y < w; y++) for (let x = 0; x < w; x++) if (out[(y * w + x) * 4 + 3]) ring.push(`${x},${y}`);
    expect(ring).toHaveLength(12);
    expect(ring).not.toContain('2,2');
    expect([...out.subarray((1 * w + 1) * 4, (1 * w + 1) * 4 + 4)]).toEqual([28, 28, 32, 255]);
  });
});

describe('copying a text', async () => {
  const { copyText } = await import('../copyText.js');
  const fakeDoc = (copyOk) => {
    const made = [];
    return {
      made,
      body: { appendChild: (el) => made.push(el) },
      createElement: () => ({ style: {}, setAttribute() {}, select() {}, remove() { this.removed = true; } }),
      execCommand: () => copyOk,
    };
  };
  it('uses the clipboard, falls back to the selection copy, and reports when both refuse', async () => {
    const written = [];
    await copyText('a', fakeDoc(false), { clipboard: { writeText: async (t) => written.push(t) } });
    expect(written).toEqual(['a']);
    const refused = { clipboard: { writeText: async () => { throw new Error('not allowed'); } } };
    const doc = fakeDoc(true);
    await copyText('b', doc, refused);
    expect(doc.made[0].value).toBe('b');
    expect(doc.made[0].removed).toBe(true);
    await expect(copyText('c', fakeDoc(false), refused)).rejects.toThrow('not allowed');
  });
});
