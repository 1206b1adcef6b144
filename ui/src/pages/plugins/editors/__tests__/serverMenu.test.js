// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  addMenuButton,
  changeSlotButtons,
  defaultServerMenuText,
  detectInstalledPlugins,
  emptyServerMenu,
  fitMenuToSize,
  loadServerMenu,
  menuGridContent,
  parseServerMenu,
  pluginChoicesFor,
  presetButton,
  sendServerMenu,
  serverMenuLang,
  serverMenuTemplate,
  serverMenuWarnings,
  sizeLabel,
  swapMenuSlots,
  templateMenu,
  writeServerMenu,
} from '../serverMenuModel.js';

const header = '# Główne menu serwera - zarządzane przez aplikację. Po zmianach: /@reloadmenu.\n';
const btn = (slot, extra = {}) => ({ slot, item: 'STONE', name: '', lore: [], command: 'x', requires: '', ...extra });
const menu = (buttons, size = 27) => ({ ...emptyServerMenu(), size, buttons });

describe('menu.yml: reading', () => {
  it.each([
    ['an empty file', '', { size: 27, background: 'GRAY_STAINED_GLASS_PANE', buttons: [] }],
    ['a size of 20', 'size: 20\n', { size: 27 }],
    ['a quoted size', 'size: "54"\n', { size: 27 }],
    ['a good size and an empty background', "size: 54\nbackground: ''\n", { size: 54, background: '' }],
    ['a background that is not a text', 'background: 5\n', { background: 'GRAY_STAINED_GLASS_PANE' }],
    ['buttons that are not a list', 'buttons: {a: 1}\n', { buttons: [] }],
  ])('%s', (_n, text, want) => expect(parseServerMenu(text)).toMatchObject(want));

  it('drops buttons without a numeric slot and reads each field by its rule', () => {
    const m = parseServerMenu('buttons:\n  - slot: 4\n    item: 7\n    name: 12\n    lore: ["&7a", null]\n    command: null\n  - {item: X}\n  - slot: "5"\n  - text\n  - slot: 1\n    lore: x\n    requires: TessarinShop\n');
    expect(m.buttons).toEqual([
      { slot: 4, item: 'STONE', name: '12', lore: ['&7a', ''], command: '', requires: '' },
      { slot: 1, item: 'STONE', name: '', lore: [], command: '', requires: 'TessarinShop' },
    ]);
  });

  it.each([
    ['broken YAML', 'size: [\n', /unexpected end of the stream/],
    ['a list root', '- 1\n', /mapy YAML/],
    ['a text root', 'menu\n', /mapy YAML/],
  ])('%s is refused, never read as an empty menu', (_n, text, want) => expect(() => parseServerMenu(text)).toThrow(want));
});

describe('menu.yml: writing', () => {
  it('golden: header, sorted buttons, lore in brackets, requires only when set, slash removed', () => {
    const m = menu([btn(12, { item: 'BOOK', name: '&eB', lore: ['&7x', 'y'], command: ' /zadania zmenu ', requires: 'TessarinQuests' }), btn(3, { name: "it's", command: '/komendy' })], 9);
    expect(writeServerMenu(m)).toBe(
      `${header}size: 9\nbackground: GRAY_STAINED_GLASS_PANE\nbuttons:\n` +
        "  - slot: 3\n    item: STONE\n    name: it's\n    lore: []\n    command: komendy\n" +
        "  - slot: 12\n    item: BOOK\n    name: '&eB'\n    lore: ['&7x', 'y']\n    command: zadania zmenu\n    requires: TessarinQuests\n",
    );
  });

  it('keeps keys it does not model in their places and appends the missing ones', () => {
    const m = parseServerMenu('# old comment\ntitle-sound: click\nbuttons: []\nextra:\n  a: [1, 2]\n');
    const text = writeServerMenu({ ...m, size: 18 });
    expect(text).toBe(`${header}title-sound: click\nbuttons: []\nextra:\n  a:\n    - 1\n    - 2\nsize: 18\nbackground: GRAY_STAINED_GLASS_PANE\n`);
    expect(parseServerMenu(text).raw.extra).toEqual({ a: [1, 2] });
  });

  it('the default file and the templates read back as their menus', () => {
    const ready = parseServerMenu(defaultServerMenuText());
    expect(defaultServerMenuText().split('\n').slice(0, 6).every((l) => l.startsWith('#'))).toBe(true);
    expect(defaultServerMenuText()).toContain("\nsize: 27\nbackground: GRAY_STAINED_GLASS_PANE\nbuttons:\n  - slot: 10\n    item: EMERALD\n    name: '&a&lSklep'\n    lore: ['&7Kupuj i sprzedawaj u serwera.']\n    command: sklep zmenu\n    requires: TessarinShop\n");
    expect(ready.buttons.map((b) => b.slot)).toEqual([10, 11, 12, 13, 14, 15, 22]);
    expect(ready.buttons[4].lore).toEqual(['&7Sprzedaj wszystko z ekwipunku', '&7jednym kliknięciem.']);
    expect(templateMenu(serverMenuTemplate('edit')).buttons.map((b) => [b.slot, b.item])).toEqual([[10, 'EMERALD'], [12, 'GOLD_INGOT'], [14, 'BOOK'], [16, 'PAPER']]);
    expect(serverMenuTemplate('empty')['menu.yml']).toBe(`${header}size: 27\nbackground: GRAY_STAINED_GLASS_PANE\nbuttons: []\n`);
    expect(templateMenu({ 'menu.yml': 'a: [' })).toBeNull();
    expect(templateMenu({ other: '' })).toBeNull();
  });
});

describe('menu window operations', () => {
  it.each([
    ['27 to 9 with four buttons', [10, 12, 14, 16], 9, [8, 7, 6, 5]],
    ['27 to 9 with ten buttons: the tenth stays outside', [10, 11, 12, 13, 14, 15, 16, 17, 18, 19], 9, [8, 7, 6, 5, 4, 3, 2, 1, 0, 19]],
    ['slots below the size stay taken', [8, 20], 9, [8, 7]],
    ['growing moves nothing', [3, 26], 54, [3, 26]],
  ])('fitting %s', (_n, slots, size, want) => {
    const m = fitMenuToSize(menu(slots.map((s) => btn(s))), size);
    expect(m.size).toBe(size);
    expect(m.buttons.map((b) => b.slot)).toEqual(want);
  });

  it('warns about buttons outside, doubled slots and blank commands', () => {
    const m = menu([btn(3, { name: '&aA' }), btn(3), btn(30, { name: '&lZa', command: ' / ' })], 27);
    expect(serverMenuWarnings(m)).toEqual(['Dwa przyciski na polu 4 - pokaże się tylko pierwszy.', 'Przycisk „Za” stoi poza oknem - nie pokaże się.', 'Przycisk „Za” nic nie robi - nie ma komendy.']);
    expect(serverMenuWarnings(fitMenuToSize(menu([10, 11, 12, 13, 14, 15, 16, 17, 18, 19].map((s) => btn(s))), 9))).toEqual(['Przycisk „pole 20” stoi poza oknem - nie pokaże się.']);
  });

  it('swaps, adds, removes and changes every button of a slot', () => {
    let m = menu([btn(1, { name: 'a' }), btn(1, { name: 'b' }), btn(5, { name: 'c' })]);
    m = swapMenuSlots(m, 1, 5);
    expect(m.buttons.map((b) => [b.name, b.slot])).toEqual([['a', 5], ['b', 5], ['c', 1]]);
    m = changeSlotButtons(m, 5, { item: 'DIAMOND' });
    expect(m.buttons.map((b) => b.item)).toEqual(['DIAMOND', 'DIAMOND', 'STONE']);
    m = addMenuButton(m, 5, 'market');
    expect(m.buttons).toEqual([btn(1, { name: 'c' }), presetButton('market', 5)]);
    expect(addMenuButton(m, 2, 'own').buttons[2]).toEqual({ slot: 2, item: 'PAPER', name: '&f&lNowy przycisk', lore: ['&7Opis przycisku.'], command: '', requires: '' });
  });

  it('the grid: background cells, buttons without colours, missing plugins dimmed', () => {
    const installed = detectInstalledPlugins([{ name: 'tessarin-shop-1.0-SNAPSHOT.jar', is_dir: false }, { name: 'TessarinMarket', is_dir: true }, { name: 'Tessarin-Quests.JAR', is_dir: false }]);
    expect([...installed]).toEqual(['TessarinShop', 'TessarinQuests']);
    const m = menu([btn(0, { name: '&a&lSklep', requires: 'TessarinShop' }), btn(1, { requires: 'TessarinMarket' }), btn(40)], 9);
    const c = menuGridContent(m, { selected: 0, installed });
    expect(Object.keys(c)).toHaveLength(9);
    expect(c[0]).toMatchObject({ kind: 'nav', label: 'Sklep', material: 'STONE', highlighted: true, dim: false });
    expect(c[1]).toMatchObject({ label: 'Przycisk (nie pokaże się - brak pluginu na serwerze)', dim: true });
    expect(c[2]).toMatchObject({ kind: 'filler', label: 'Tło (kliknij, żeby dodać przycisk)', material: 'GRAY_STAINED_GLASS_PANE' });
    expect(menuGridContent(m, { showBackground: false })[2]).toEqual(expect.objectContaining({ label: 'Wolne pole (kliknij, żeby dodać przycisk)' }));
    expect(menuGridContent(m, { showBackground: false })[2].material).toBeUndefined();
    expect(menuGridContent(m)[1].dim).toBe(false);
    expect(detectInstalledPlugins(undefined)).toBeNull();
  });

  it('texts of the page', () => {
    expect([9, 18, 54].map(sizeLabel)).toEqual(['1 rząd (9 pól)', '2 rzędy (18 pól)', '6 rzędów (54 pola)']);
    expect(pluginChoicesFor('TessarinShop')).toHaveLength(9);
    expect(pluginChoicesFor('Other').at(-1)).toEqual(['Other', 'Other']);
    expect(serverMenuLang.defaults('pl')).toEqual({ 'menu.title': '&6&lMenu serwera', 'admin.players-only': '&cMenu może otworzyć tylko gracz.', 'admin.reloaded': '&aMenu wczytane od nowa ({buttons} przycisków).' });
    expect(serverMenuLang.defaults('en')['menu.title']).toBe('&6&lServer menu');
  });
});

describe('menu files on the server', () => {
  const P = '/srv/plugins/';
  const io = (files) => {
    const written = [];
    const sent = [];
    const read = async (p) => {
      const f = files[p];
      if (f === undefined) throw 'No such file: No such file';
      if (f instanceof Error) throw f.message;
      return f;
    };
    return { written, sent, read, readCore: () => read('/srv/plugins/TessarinCore/config.yml'), write: async (p, t) => written.push([p, t]), rcon: async (c) => sent.push(c) && '' };
  };

  it('a missing menu.yml gives the ready menu with the texts of the language', async () => {
    const x = io({ '/srv/plugins/TessarinCore/config.yml': 'language: pl\n', '/srv/plugins/TessarinMenu/lang/pl.yml': 'menu:\n  title: "&cMoje"\n' });
    const r = await loadServerMenu({ pluginsPath: P, ...x });
    expect(r).toMatchObject({ language: 'pl', fromServer: false, status: 'Na serwerze nie ma jeszcze nowego menu - pokazano gotowe. Kliknij „Wyślij na serwer”, żeby je tam zapisać.' });
    expect(r.texts['menu.title']).toBe('&cMoje');
    expect(r.data.buttons).toHaveLength(7);
    expect(x.written).toEqual([]);
  });

  it.each([
    ['a failed read', new Error('Permission denied'), /^Nie udało się wczytać \/srv\/plugins\/TessarinMenu\/menu\.yml: Permission denied/],
    ['broken YAML', 'buttons: [\n', /ma błąd YAML - nic nie zostało zapisane/],
  ])('%s is an error', async (_n, file, want) => {
    await expect(loadServerMenu({ pluginsPath: P, ...io({ '/srv/plugins/TessarinMenu/menu.yml': file }) })).rejects.toThrow(want);
  });

  it('sends menu.yml, the changed texts and both reloads', async () => {
    const x = io({ '/srv/plugins/TessarinMenu/lang/en.yml': '# mine\nmenu:\n  title: "&6&lServer menu"\n' });
    const copy = { data: menu([btn(0)]), texts: { ...serverMenuLang.defaults('en'), 'menu.title': '&bHi' } };
    const r = await sendServerMenu({ pluginsPath: P, copy, server: null, language: 'en', ...x });
    expect(r.status).toBe('Wysłano na serwer. Menu na serwerze wczytane od nowa - zmiany już działają.');
    expect(x.written).toEqual([
      ['/srv/plugins/TessarinMenu/menu.yml', writeServerMenu(copy.data)],
      ['/srv/plugins/TessarinMenu/lang/en.yml', '# mine\nmenu:\n  title: "&bHi"\n'],
    ]);
    expect(x.sent).toEqual(['@reloadmenu', '@reloadlang']);
  });
});
