// The number fields of list rows, tabs and dialogs hold their bounds in the file a send writes:
// one table of fields, each typed below, at and above its bounds, as 1e9, 2.5, "abc" and emptied.
import { afterEach, describe, expect, it } from 'vitest';
import { act, screen } from '@testing-library/react';
import { loadYaml } from '../../framework/yamlIo.js';
import { holdNumber } from '../../../../kits/heldNumber.js';
import CratesPage from '../crates/CratesPage.jsx';
import { editCratesYaml } from '../crates/crateTemplates.js';
import QuestsPage from '../quests/QuestsPage.jsx';
import { editQuestsYaml } from '../quests/questTemplates.js';
import IslandsPage from '../IslandsPage.jsx';
import EvolvingToolsPage from '../EvolvingToolsPage.jsx';
import { evolvingDefaultText } from '../evolvingDefaults.js';
import GeneratorsPage from '../GeneratorsPage.jsx';
import HudPage from '../HudPage.jsx';
import { button, fakeServer, fireEvent, showPage, stopServer, typeInto, waitFor } from './pageHarness.jsx';

const core = { '/srv/plugins/TessarinCore/config.yml': 'language: pl\n' };
const cratesPath = '/srv/plugins/TessarinCrates/crates.yml';
const questsPath = '/srv/plugins/TessarinQuests/quests.yml';
const islandsDir = '/srv/plugins/TessarinSkyblock';
const evolvingPath = '/srv/plugins/TessarinTools/ewoluujace-narzedzia.yml';
const generatorsPath = '/srv/plugins/TessarinGenerators/generatory.yml';
const hudPath = '/srv/plugins/TessarinHUD/hud-config.yml';

const at = (doc, path) => path.reduce((o, k) => o?.[k], doc);
const yamlAt = (path, absent) => (text) => at(loadYaml(text), path) ?? absent;
const inCard = (selector, text) => [...document.querySelectorAll(selector)].find((c) => c.textContent.includes(text));
// The number input of the field labelled `label`.
const numberIn = (label, within = document) =>
  [...within.querySelectorAll('.field')].find((f) => f.querySelector('.field-label')?.textContent === label)?.querySelector('input[type=number]');
const labelled = (label) => () => document.querySelector(`input[aria-label="${label}"]`);
const evolvingCard = (id) => [...document.querySelectorAll('.tool-card')].find((c) => c.querySelector('strong').textContent === id);
const openTool = (id) => () => fireEvent.click(button('Edytuj', evolvingCard(id)));
const saveTool = () => fireEvent.click(button('Zapisz narzędzie (lokalnie - pamiętaj o "Wyślij na serwer")'));
// A tool of the evolving file as written: its first enchantment's thresholds and its first stat.
const toolOf = (text, id) => loadYaml(text).narzedzia[id];
const pickQuest = (type) => () => {
  fireEvent.click(screen.getByTitle('Zadanie #1'));
  fireEvent.change(screen.getByLabelText('Wymóg'), { target: { value: type } });
};
const cratePrize = (name) => () => fireEvent.click(inCard('.ci-list-row', name));
const cooldownRow = 'tworzenie-wyspy:\n  cooldown-prob:\n    - {od-proby: 2, sekundy: 60}\n';
// A field of the islands settings tab over a settings file of `seed`.
const islands = (seed, row) => ({
  Page: IslandsPage, path: `${islandsDir}/wyspy-config.yml`, seed, also: { [`${islandsDir}/wyspy-gui.yml`]: '' },
  open: () => fireEvent.click(button('Konfiguracja')),
  ...row,
});
// A field of the form of the evolving tool KILOF_START, saved into the list after typing.
const pickaxe = (row) => ({ Page: EvolvingToolsPage, path: evolvingPath, seed: evolvingDefaultText, open: openTool('KILOF_START'), after: saveTool, ...row });
// A field of a bonus drop of the generator GENERATOR_BRUK_T2 in the default file.
const bonusDrop = (placeholder, row) => ({
  Page: GeneratorsPage, path: generatorsPath, seed: null,
  open: () => fireEvent.click(button('Edytuj', inCard('.card', 'GENERATOR_BRUK_T2'))),
  field: () => inCard('.drop-list', 'Bonus').querySelector(`input[placeholder="${placeholder}"]`),
  after: () => fireEvent.click(button('Zapisz generator (lokalnie - pamiętaj o "Wyślij na serwer")')),
  ...row,
});

// page, the file it writes with its first contents, what to do before typing (open a row or a tab)
// and after it (a button that uses the value), the field, its bounds, and what the file holds.
// `counted` maps the held value to what the file holds when it is not the value itself.
const fields = [
  {
    name: 'crates: the prize "Ikona" amount',
    Page: CratesPage, path: cratesPath, seed: editCratesYaml,
    open: cratePrize('Diamenty'),
    field: () => numberIn('Ikona', document.querySelector('.crate-editor')),
    min: 1, max: 64, whole: true, fallback: 1,
    written: yamlAt(['crates', 'skrzynka', 'prizes', 1, 'icon', 'amount'], 1),
  },
  {
    name: 'crates: a prize reward amount',
    Page: CratesPage, path: cratesPath, seed: editCratesYaml,
    open: cratePrize('Diamenty'),
    field: () => document.querySelector('.crate-editor .reward-card input[title="Ilość"]'),
    min: 1, max: 64, whole: true, fallback: 1,
    written: yamlAt(['crates', 'skrzynka', 'prizes', 1, 'rewards', 0, 'amount'], 1),
  },
  {
    name: 'quests: the amount of an item to have',
    Page: QuestsPage, path: questsPath, seed: editQuestsYaml,
    open: pickQuest('have-item'),
    field: () => document.querySelector('.item-stack-field input[type=number]'),
    min: 1, max: 2304, whole: true, fallback: 1,
    written: yamlAt(['categories', 'main_path', 'quests', 0, 'requirement', 'amount'], 1),
  },
  {
    name: 'quests: the amount of an item to hand in',
    Page: QuestsPage, path: questsPath, seed: editQuestsYaml,
    open: pickQuest('items'),
    field: () => document.querySelector('.item-stack-field input[type=number]'),
    min: 1, max: 2304, whole: true, fallback: 1,
    written: yamlAt(['categories', 'main_path', 'quests', 0, 'requirement', 'items', 0, 'amount'], 1),
  },
  {
    name: 'quests: the money to pay',
    Page: QuestsPage, path: questsPath, seed: editQuestsYaml,
    open: pickQuest('money'),
    field: () => numberIn('Kwota'),
    min: 1, max: null, whole: false, fallback: 1,
    written: yamlAt(['categories', 'main_path', 'quests', 0, 'requirement', 'amount']),
  },
  islands('tworzenie-wyspy:\n  domyslny-rozmiar: 50\n', {
    name: 'islands: "Domyślny rozmiar"',
    field: () => numberIn('Domyślny rozmiar'),
    min: 1, max: 100000, whole: true, fallback: 50,
    written: yamlAt(['tworzenie-wyspy', 'domyslny-rozmiar']),
  }),
  islands(cooldownRow, {
    name: 'islands: a cooldown row\'s seconds',
    field: labelled('Sekundy'),
    min: 0, max: 31536000, whole: true, fallback: 0,
    written: yamlAt(['tworzenie-wyspy', 'cooldown-prob', 0, 'sekundy']),
  }),
  islands(cooldownRow, {
    name: 'islands: a cooldown row\'s attempt',
    field: labelled('Od próby'),
    min: 1, max: 1000, whole: true, fallback: 1,
    written: yamlAt(['tworzenie-wyspy', 'cooldown-prob', 0, 'od-proby']),
  }),
  islands('wartosci-blokow:\n  DIAMOND_BLOCK: 800\n', {
    name: 'islands: a block value',
    field: labelled('Wartość DIAMOND_BLOCK'),
    min: 0, max: null, whole: false, fallback: 0,
    written: yamlAt(['wartosci-blokow', 'DIAMOND_BLOCK']),
  }),
  pickaxe({
    name: 'evolving tools: "Wygeneruj z formuły - ile progów"',
    field: () => numberIn('Wygeneruj z formuły - ile progów', inCard('.effect-card', 'Szansa bazowa')),
    after: () => {
      fireEvent.click(button('Wygeneruj z formuły liniowej (do poziomu 30)', inCard('.effect-card', 'Szansa bazowa')));
      saveTool();
    },
    min: 1, max: 1000, whole: true, fallback: 4,
    // Points on the tool's 30 levels: one per level at most.
    counted: (n) => Math.min(n, 30),
    written: (text) => {
      const effect = [...Object.values(toolOf(text, 'KILOF_START')['kamienie-milowe'] ?? {}).flat(), ...(toolOf(text, 'KILOF_START').pasywne ?? [])].find((e) => e['szansa-progresja']);
      return Object.keys(effect?.['szansa-progresja'] ?? {}).length;
    },
  }),
  pickaxe({
    name: 'evolving tools: "Wylicz automatycznie - maks. poziom enczantu"',
    field: () => numberIn('Wylicz automatycznie - maks. poziom enczantu', document.querySelector('.enchant-threshold')),
    after: () => {
      fireEvent.click(button('Rozłóż równomiernie do poziomu 30', document.querySelector('.enchant-threshold')));
      saveTool();
    },
    min: 1, max: 255, whole: true, fallback: 4,
    counted: (n) => Math.min(n, 30),
    written: (text) => Object.keys(toolOf(text, 'KILOF_START').enchanty[0].progresja ?? {}).length,
  }),
  pickaxe({
    name: 'evolving tools: a stat\'s "max"',
    field: () => document.querySelector('.stat-row input[placeholder="max"]'),
    min: null, max: null, whole: false, fallback: 100,
    written: (text) => toolOf(text, 'KILOF_START').staty[0].max,
  }),
  bonusDrop('ilość min', {
    name: 'generators: a bonus drop\'s least amount',
    min: 1, max: 64, whole: true, fallback: 1,
    written: (text) => loadYaml(text).generatory.GENERATOR_BRUK_T2['bonus-dropy'][0]['ilosc-min'],
  }),
  bonusDrop('szansa %', {
    name: 'generators: a bonus drop\'s chance',
    min: 0, max: 100, whole: false, fallback: null,
    written: (text) => loadYaml(text).generatory.GENERATOR_BRUK_T2['bonus-dropy'][0]['szansa-procent'] ?? null,
  }),
  {
    name: 'hud: a sample island\'s size',
    Page: HudPage, path: hudPath, seed: null,
    field: () => numberIn('rozmiar'),
    min: 0, max: 100000, whole: true, fallback: 0,
    written: yamlAt(['fake-top-wysp', 0, 'rozmiar']),
  },
  {
    name: 'hud: "Szerokość pro tipu (znaki)"',
    Page: HudPage, path: hudPath, seed: null,
    field: () => numberIn('Szerokość pro tipu (znaki)'),
    min: 1, max: 256, whole: true, fallback: 32,
    written: yamlAt(['ustawienia', 'szerokosc-pro-tipu']),
  },
];

// [what, typed text, the value it stands for] for a field of the table.
function casesOf({ min, max, whole, fallback }) {
  const held = (n) => holdNumber(n, { min: min ?? undefined, max: max ?? undefined, whole });
  const out = [];
  if (min !== null) out.push(['below the minimum', String(min - 5), min], ['at the minimum', String(min), min]);
  if (max !== null) out.push(['at the maximum', String(max), max], ['above the maximum', String(max + 5), max]);
  out.push(['1e9', '1e9', held(1e9)], ['2.5', '2.5', held(2.5)], ['abc', 'abc', fallback], ['an emptied field', '', fallback]);
  return out;
}

// Sends what the page holds, answering its question when it asks; gives the file then.
async function send(srv, path) {
  const before = srv.writes().length;
  const sendButton = button('Wyślij na serwer');
  if (sendButton && !sendButton.disabled) {
    fireEvent.click(sendButton);
    for (;;) {
      await act(async () => {});
      if (srv.writes().length > before) break;
      const dialog = document.querySelector('[role=alertdialog]');
      const yes = dialog && [...dialog.querySelectorAll('button')].find((b) => ['Wyślij', 'Tak'].includes(b.textContent));
      if (yes) fireEvent.click(yes);
      else await waitFor(() => expect(srv.writes().length > before || !!document.querySelector('[role=alertdialog]')).toBe(true));
    }
    await act(async () => {});
  }
  return srv.files[path];
}

describe('number fields of rows, tabs and dialogs', () => {
  afterEach(stopServer);

  it.each(fields.map((f) => [f.name, f]))('%s', async (_, f) => {
    const srv = fakeServer({ extra: (cmd) => (['sftp_list_dir', 'list_texture_packs'].includes(cmd) ? [] : undefined) });
    localStorage.setItem('gantrix.activeProfileId', 'p');
    Object.assign(srv.files, core, f.also ?? {});
    if (f.seed !== null) srv.files[f.path] = f.seed;
    showPage(f.Page);
    await waitFor(() => expect(button('Wyślij na serwer')).toBeTruthy());
    await act(async () => {});
    // A page that writes its defaults for a missing file has done so by now.
    if (f.seed === null) await waitFor(() => expect(srv.files[f.path]).toBeTruthy());
    for (const [what, typed, value] of casesOf(f)) {
      f.open?.();
      const input = await waitFor(() => {
        const found = f.field();
        if (!found) throw new Error(`${f.name}: no field`);
        return found;
      });
      // Select all, Backspace, then the text key by key: the field shows what is typed.
      fireEvent.focus(input);
      typeInto(input, '');
      expect(input.value, `${what}: emptied`).toBe('');
      let text = '';
      for (const ch of typed) {
        text += ch;
        typeInto(input, text);
      }
      if (typed !== 'abc') expect(input.value, `${what}: while typing`).toBe(typed);
      fireEvent.blur(input);
      const shown = value === null ? '' : String(value);
      expect(input.value, `${what}: on leaving`).toBe(shown);
      f.after?.();
      const file = await send(srv, f.path);
      expect(f.written(file), `${what}: in the file`).toBe(f.counted && value !== null ? f.counted(value) : value);
    }
  }, 120000);
});
