// A working copy whose file would be past the write bound still shows its page: the template
// picker makes the text only for a template action, and the writer's refusal is the error status.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { button, fakeServer, fireEvent, showPage, status, stopServer, typeInto, waitFor } from './pageHarness.jsx';
import CratesPage from '../crates/CratesPage.jsx';
import QuestsPage from '../quests/QuestsPage.jsx';
import MarketPage from '../market/MarketPage.jsx';
import ServerMenuPage from '../ServerMenuPage.jsx';
import ItemsPage from '../shop/ItemsPage.jsx';
import { WRITE_LIMIT } from '../../../../kits/yamlIo.js';

const HUGE = 'A'.repeat(WRITE_LIMIT + 1);
const firstTextField = () => [...document.querySelectorAll('input, textarea')].find((i) => !i.type || ['text', 'textarea'].includes(i.type));

let server;
beforeEach(() => {
  server = fakeServer();
  localStorage.setItem('gantrix.activeProfileId', 'p');
});
afterEach(stopServer);

// [the file refused (the shop's first category holds the field), the page, how to reach a text of its working copy]
describe.each([
  ['crates.yml', CratesPage, firstTextField],
  ['quests.yml', QuestsPage, firstTextField],
  ['market.yml', MarketPage, () => {
    fireEvent.click(button('+ Dodaj rangę'));
    return firstTextField();
  }],
  ['menu.yml', ServerMenuPage, firstTextField],
  ['categories/blocks.yml', ItemsPage, firstTextField],
])('%s', (file, Page, field) => {
  it('renders a working copy past the bound and refuses to save it as a template', async () => {
    showPage(Page);
    await waitFor(() => expect(status()).toMatch(/^Na serwerze nie ma jeszcze/));
    typeInto(field(), HUGE);
    await waitFor(() => expect(document.querySelector('.template-picker b').textContent).toBe('własny'));
    fireEvent.click(document.querySelector('.template-picker button[title^="Zapisz obecne ustawienia jako szablon"]'));
    await waitFor(() => expect(status()).toMatch(new RegExp(`^Plik ${file.replace(/\./g, '\\.')} po zapisaniu miałby ponad 16 MB`)));
    expect(document.querySelector('.status').dataset.outcome).toBe('error');
    expect(localStorage.length).toBe(1);
    expect(server.writes()).toEqual([]);
  });
});
