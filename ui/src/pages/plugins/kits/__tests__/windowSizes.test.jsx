// A window size read from a file sizes no grid past the game's 54 slots, and the page says when
// the file held a size the game does not take.
import { afterEach, describe, expect, it } from 'vitest';
import { useState } from 'react';
import { cleanup, render } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeCore, removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import IslandsPage from '../../editors/IslandsPage.jsx';
import ServerMenuPage from '../../editors/ServerMenuPage.jsx';
import { ShopMenuTab } from '../../editors/shop/ShopMenuTab.jsx';
import { parseShopCategory, parseShopYaml, writeShopYaml } from '../../editors/shop/shopModel.js';
import { MarketWindowEditor } from '../../editors/market/MarketWindowEditor.jsx';
import { parseMarketYaml, writeMarketYaml } from '../../editors/market/marketModel.js';
import { parseCratesYaml } from '../../editors/crates/cratesModel.js';
import { rewardsWindow } from '../../editors/crates/cratesPage.js';
import { parseQuestsYaml } from '../../editors/quests/questsModel.js';
import { layoutCells } from '../../editors/quests/questsPage.js';
import { islandGuiFromYaml, islandGuiToYaml } from '../../editors/islandsGuiModel.js';
import { parseServerMenu, writeServerMenu } from '../../editors/serverMenuModel.js';
import { loadYaml } from '../../framework/yamlIo.js';
import { SlotGrid } from '../SlotGrid.jsx';
import { button, fakeServer, fireEvent, showPage, stopServer, waitFor } from '../../editors/__tests__/pageHarness.jsx';
import MarketPage from '../../editors/market/MarketPage.jsx';
import ItemsPage from '../../editors/shop/ItemsPage.jsx';
import { readWindowSize, sizeLabel, windowSizes } from '../windowSize.js';

const badSizes = [1000000000000, -9, 54.5, '"x"'];
const note = () => document.querySelector('.window-size-note')?.textContent ?? null;
const cells = () => document.querySelectorAll('.slot-cell').length;

function inFakeCore(node) {
  installFakeCore((cmd) => {
    throw `Command ${cmd} not found`;
  });
  return render(<MemoryRouter>{node}</MemoryRouter>);
}
function Holder({ Tab, initial, ...rest }) {
  const [state, setState] = useState(initial);
  return <Tab state={state} setState={(f) => setState((s) => f(s))} {...rest} />;
}
const catalogue = { currency: '$', customIds: [], customMaterials: {}, customNames: {}, spawnersInstalled: false, customItemIds: new Set() };

// [editor, render the editor over a file whose window size is `size`, the size a send writes or null]
const editors = [
  [
    'islands',
    async (size) => {
      const srv = fakeServer();
      srv.files['/srv/plugins/TessarinSkyblock/wyspy-gui.yml'] = `panel-wyspy:\n  size: ${size}\n  przyciski:\n    - {slot: 10, akcja: TELEPORT, nazwa: Dom}\n`;
      srv.files['/srv/plugins/TessarinSkyblock/wyspy-config.yml'] = '';
      showPage(IslandsPage);
      await waitFor(() => expect(cells()).toBeGreaterThan(0));
    },
    (size) => islandGuiToYaml(islandGuiFromYaml(loadYaml(`panel-wyspy:\n  size: ${size}\n`)))['panel-wyspy'].size,
  ],
  [
    'shop',
    (size) => {
      const settings = parseShopYaml(`categories: [a]\nmenus:\n  main-menu:\n    size: ${size}\n    layout: [{slot: 0, role: CATEGORY_SLOT}]\n`);
      inFakeCore(<Holder Tab={ShopMenuTab} initial={{ settings, cats: [parseShopCategory('a', 'name: Alfa')], texts: {} }} picks={{}} catalogue={catalogue} onHelp={() => {}} unsaved={false} onRevert={() => {}} />);
    },
    (size) => loadYaml(writeShopYaml(parseShopYaml(`menus:\n  main-menu:\n    size: ${size}\n`))).menus['main-menu'].size,
  ],
  [
    'market',
    (size) => {
      const config = parseMarketYaml(`menu:\n  size: ${size}\n`);
      inFakeCore(<Holder Tab={({ state, setState }) => <MarketWindowEditor config={state} setConfig={setState} texts={{}} currency="$" onHelp={() => {}} />} initial={config} />);
    },
    (size) => loadYaml(writeMarketYaml(parseMarketYaml(`menu:\n  size: ${size}\n`))).menu.size,
  ],
  [
    'crates',
    (size) => {
      const file = parseCratesYaml(`crates:\n  a:\n    size: ${size}\n    prizes: [{name: P, weight: 1}]\n`);
      const w = rewardsWindow(file.crates[0], {});
      inFakeCore(<SlotGrid plain content={w.content} size={w.size} />);
    },
    null,
  ],
  [
    'quests',
    (size) => {
      const file = parseQuestsYaml(`main-menu:\n  size: ${size}\n  layout: [{slot: 1000000000000, role: CATEGORY_SLOT}, {slot: 3, role: CATEGORY_SLOT}]\ncategories:\n  a: {name: Alfa}\n`);
      inFakeCore(<SlotGrid content={layoutCells(file, file.mainMenu, 'main', null, null)} size={54} />);
    },
    null,
  ],
  [
    'menu',
    async (size) => {
      const srv = fakeServer({ extra: (cmd) => (cmd === 'sftp_list_dir' ? [{ name: 'TessarinShop', is_dir: true }] : undefined) });
      localStorage.setItem('gantrix.activeProfileId', 'p');
      srv.files['/srv/plugins/TessarinCore/config.yml'] = 'language: pl\n';
      srv.files['/srv/plugins/TessarinMenu/menu.yml'] = `size: ${size}\nbuttons:\n  - {slot: 4, item: EMERALD, name: Sklep, command: sklep}\n`;
      showPage(ServerMenuPage);
      await waitFor(() => expect(cells()).toBeGreaterThan(0));
    },
    (size) => loadYaml(writeServerMenu(parseServerMenu(`size: ${size}\n`))).size,
  ],
];

const cases = editors.flatMap(([name, show, written]) => badSizes.map((size) => [name, size, show, written]));

describe('a window size from a file', () => {
  afterEach(() => {
    stopServer();
    cleanup();
    removeFakeCore();
  });

  it.each(cases)('%s with size %s: at most 54 cells, the page answers and says so', async (name, size, show, written) => {
    await show(size);
    expect(cells()).toBeGreaterThan(0);
    expect(cells()).toBeLessThanOrEqual(54);
    if (written) {
      const sent = written(size);
      expect(windowSizes).toContain(sent);
      // The note names what the file held and the size the send writes, which is the one shown.
      await waitFor(() => expect(note()).toContain(sizeLabel(sent)));
      expect(note()).toContain(String(size).replaceAll('"', ''));
      expect(cells()).toBe(sent);
    }
  }, 60000);

  it.each([
    [27, { size: 27, outside: false }],
    [undefined, { size: 54, outside: false }],
    ['27', { size: 54, outside: true }],
    [Infinity, { size: 54, outside: true }],
    [{ a: 1 }, { size: 54, outside: true }],
  ])('reads %j as %j', (value, want) => expect(readWindowSize(value, 54)).toEqual(want));

  it('says a size in the Polish plural on every grid', () => {
    expect(windowSizes.map(sizeLabel)).toEqual(['1 rząd (9 pól)', '2 rzędy (18 pól)', '3 rzędy (27 pól)', '4 rzędy (36 pól)', '5 rzędów (45 pól)', '6 rzędów (54 pola)']);
  });
});

// A size the page corrected from the file is a change of its own: it can be sent at once, the
// file then holds the size shown, and the note is gone with the old value.
describe('a corrected window size is sent', () => {
  afterEach(stopServer);
  const yamlAt = (srv, path) => loadYaml(srv.files[path]);
  it.each([
    ['islands', IslandsPage, '/srv/plugins/TessarinSkyblock/wyspy-gui.yml', (size) => `panel-wyspy:\n  size: ${size}\n  przyciski: []\n`, (doc) => doc['panel-wyspy'].size, 54, null],
    ['menu', ServerMenuPage, '/srv/plugins/TessarinMenu/menu.yml', (size) => `size: ${size}\nbuttons: []\n`, (doc) => doc.size, 27, null],
    ['market', MarketPage, '/srv/plugins/TessarinMarket/market.yml', (size) => `menu:\n  size: ${size}\n`, (doc) => doc.menu.size, 54, 'Wygląd okna'],
    ['shop', ItemsPage, '/srv/plugins/TessarinShop/shop.yml', (size) => `categories: []\nmenus:\n  main-menu:\n    size: ${size}\n    layout: []\n`, (doc) => doc.menus['main-menu'].size, 54, 'Wygląd menu'],
  ])('%s', async (_name, Page, path, fileText, sizeOf, shown, tab) => {
    const srv = fakeServer({ extra: (cmd) => (cmd === 'sftp_list_dir' ? [] : undefined) });
    localStorage.setItem('gantrix.activeProfileId', 'p');
    srv.files['/srv/plugins/TessarinCore/config.yml'] = 'language: pl\n';
    srv.files['/srv/plugins/TessarinSkyblock/wyspy-config.yml'] = '';
    srv.files[path] = fileText(1000);
    showPage(Page);
    if (tab) {
      await waitFor(() => expect(button(tab)).toBeTruthy());
      fireEvent.click(button(tab));
    }
    await waitFor(() => expect(note()).toContain('W pliku rozmiar okna to 1000'));
    const send = () => button('Wyślij na serwer');
    expect(send().disabled).toBe(false);
    fireEvent.click(send());
    // Every question before the send is answered yes.
    await waitFor(() => {
      const ok = [...document.querySelectorAll('.ask-modal button')].find((b) => !/Anuluj|Nie\b|Zostań/.test(b.textContent));
      if (ok) fireEvent.click(ok);
      expect(sizeOf(yamlAt(srv, path))).toBe(shown);
    });
    await waitFor(() => expect(note()).toBeNull());
    expect(send().disabled).toBe(true);
    expect(cells()).toBe(shown);
  }, 60000);
});
