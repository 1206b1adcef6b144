// Every number field of the form editors holds its bounds in what it writes: a value typed below
// the minimum (above the maximum, between whole numbers) shows and sends as the bound.
import { afterEach, describe, expect, it } from 'vitest';
import { act } from '@testing-library/react';
import { loadYaml } from '../../framework/yamlIo.js';
import ChatFilterPage from '../ChatFilterPage.jsx';
import DungeonsPage from '../DungeonsPage.jsx';
import EvolvingToolsPage from '../EvolvingToolsPage.jsx';
import FarmingPage from '../FarmingPage.jsx';
import FishingPage from '../FishingPage.jsx';
import GeneratorsPage from '../GeneratorsPage.jsx';
import HudPage from '../HudPage.jsx';
import SpawnersPage from '../SpawnersPage.jsx';
import { button, fakeServer, fireEvent, showPage, stopServer, typeInto, waitFor } from './pageHarness.jsx';

const pages = [
  ['chat filter', ChatFilterPage],
  ['dungeons', DungeonsPage],
  ['evolving tools', EvolvingToolsPage],
  ['farming', FarmingPage],
  ['fishing', FishingPage],
  ['generators', GeneratorsPage],
  ['hud', HudPage],
  ['spawners', SpawnersPage],
];

// The number fields on screen, each with its label and bounds as the field gives them.
const numberFields = () =>
  [...document.querySelectorAll('.field')]
    .map((f) => [f.querySelector('.field-label')?.textContent ?? '', f.querySelector('input[type=number]')])
    .filter(([, input]) => input);
const bound = (input, name) => (input.getAttribute(name) === null || input.getAttribute(name) === '' ? null : Number(input.getAttribute(name)));

// The cases of one field: [what, typed text, the value it stands for].
function casesOf(input) {
  const min = bound(input, 'min');
  const max = bound(input, 'max');
  const out = [];
  if (min !== null) out.push(['below the minimum', String(min - 5), min], ['at the minimum', String(min), min]);
  if (max !== null) out.push(['above the maximum', String(max + 5), max], ['at the maximum', String(max), max]);
  if (input.getAttribute('step') === '1' && min !== null) out.push(['between whole numbers', String(min + 1.4), min + 1]);
  return out;
}

// Types `typed` into field `index`, leaves it and sends when there is something to send; gives
// what the field shows then and the file on the server after it.
async function sendTyped(srv, index, typed) {
  const input = numberFields()[index][1];
  fireEvent.focus(input);
  typeInto(input, typed);
  fireEvent.blur(input);
  const shown = input.value;
  const send = button('Wyślij na serwer');
  if (send && !send.disabled) {
    const before = srv.writes().length;
    fireEvent.click(send);
    await waitFor(() => expect(srv.writes().length).toBeGreaterThan(before));
    await act(async () => {});
  }
  const writes = srv.writes();
  return { shown, text: writes.length ? srv.files[writes[writes.length - 1].path] : null };
}

describe('number fields hold their bounds', () => {
  afterEach(stopServer);

  it.each(pages)('%s: every field, below, at and above its bounds', async (_, Page) => {
    const srv = fakeServer();
    showPage(Page);
    await waitFor(() => expect(numberFields().length).toBeGreaterThan(0));
    await act(async () => {});
    const fields = numberFields().map(([label, input]) => [label, casesOf(input)]);
    let walked = 0;
    for (const [index, [label, cases]] of fields.entries()) {
      for (let i = 0; i < cases.length; i += 2) {
        const [what, outside, value] = cases[i];
        const atBound = cases[i + 1] ? cases[i + 1][1] : String(value);
        // The file written with the value outside, then with the bound itself: the same file.
        const typed = await sendTyped(srv, index, outside);
        const exact = await sendTyped(srv, index, atBound);
        expect(typed.shown, `${label}: ${what}, on leaving`).toBe(String(value));
        expect(typed.text, `${label}: ${what}, in the written file`).toBe(exact.text);
        walked += 1;
      }
    }
    expect(walked).toBeGreaterThan(0);
  }, 300000);

  // The bounds stated for the fields where a plugin loops or throws on a value below them.
  it.each([
    ['Sekund na slajd', HudPage, ['ustawienia', 'sekund-na-slajd'], 1],
    ['Co który slajd rynkowy', HudPage, ['ustawienia', 'co-ktory-slajd-rynkowy'], 1],
    ['Szerokość pro tipu (znaki)', HudPage, ['ustawienia', 'szerokosc-pro-tipu'], 1],
    ['Szerokość pad gracza (znaki)', HudPage, ['ustawienia', 'szerokosc-pad-gracza'], 1],
    ['Max pozycji w topkach', HudPage, ['ustawienia', 'max-top'], 1],
    ['Cooldown (sekundy)', ChatFilterPage, ['anti-spam', 'cooldown-sekundy'], 0],
  ])('"%s" typed as -5 is written as its minimum', async (label, Page, path, min) => {
    const srv = fakeServer();
    showPage(Page);
    await waitFor(() => expect(numberFields().some(([l]) => l === label)).toBe(true));
    await act(async () => {});
    const input = numberFields().find(([l]) => l === label)[1];
    expect(bound(input, 'min')).toBe(min);
    // A different value first, so that the send has something to write.
    fireEvent.focus(input);
    typeInto(input, '7');
    typeInto(input, '-5');
    fireEvent.blur(input);
    expect(input.value).toBe(String(min));
    const before = srv.writes().length;
    fireEvent.click(button('Wyślij na serwer'));
    await waitFor(() => expect(srv.writes().length).toBeGreaterThan(before));
    const doc = loadYaml(srv.writes()[srv.writes().length - 1].contents);
    expect(path.reduce((o, k) => o?.[k], doc)).toBe(min);
  });
});
