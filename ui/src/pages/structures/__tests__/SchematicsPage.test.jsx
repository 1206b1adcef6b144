import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import { DirtyProvider } from '../../../state/DirtyContext.jsx';
import { ProfilesProvider } from '../../../state/ProfilesContext.jsx';
import { AskDialogHost } from '../../../widgets/ask.jsx';
import { installFakeContexts, stillHeld } from '../../../widgets/viewport/__tests__/heldViews.js';
import { BlockVolume } from '../lib/blockVolume.js';
import StructureEditor from '../editor/StructureEditor.jsx';
import SchematicsPage from '../SchematicsPage.jsx';

let core;
function start(answers) {
  core = installFakeCore((cmd, args) => {
    if (!answers[cmd]) throw `Command ${cmd} not found`;
    return answers[cmd](args);
  });
}
beforeEach(() => localStorage.clear());
afterEach(() => { cleanup(); removeFakeCore(); });

const lib = {
  blockNames: ['oak_planks', 'stone'],
  defaultState: (n) => n,
  properties: () => ({}),
  icon: () => '',
  isFull: () => true,
  has: () => true,
};

it('an unprepared version shows the block-list failure and opens no editor', async () => {
  start({
    list_profiles: () => [],
    rp_list_mc_versions: () => [{ id: '1.21', version_type: 'release' }, { id: '1.12.2', version_type: 'release' }],
    st_list: () => [],
    rp_prepare_version: () => ({}),
    st_block_list: () => { throw 'Brak definicji bloków tej wersji'; },
  });
  render(<DirtyProvider><ProfilesProvider><AskDialogHost /><SchematicsPage /></ProfilesProvider></DirtyProvider>);
  await waitFor(() => expect(screen.getByRole('combobox').value).toBe('1.21'));
  expect(screen.getByText('Jeszcze nic - zacznij od nowej albo otwórz przykład poniżej.')).toBeTruthy();
  fireEvent.click(screen.getByText('Nowa budowla'));
  await screen.findByText('Brak definicji bloków tej wersji');
  expect(document.querySelector('.structure-editor')).toBeNull();
  expect(core.calls.map((c) => c.cmd)).toContain('st_block_list');
  expect(localStorage.getItem('structures.version')).toBe(null);
});

// A schematic of one stone block, as the library hands it over (base64 of the gzip-compressed file).
const oneStone = () => {
  const P = createRequire(import.meta.url)('prismarine-nbt');
  const nbt = P.writeUncompressed(P.comp({ Schematic: P.comp({
    Version: P.int(3), Width: P.short(1), Height: P.short(1), Length: P.short(1),
    Blocks: P.comp({ Palette: P.comp({ 'minecraft:stone': P.int(0) }), Data: P.byteArray([0]) }),
  }) }, ''));
  return gzipSync(nbt).toString('base64');
};

// The version's blocks load while the file is read: a failed read shows its own text whatever the
// version does, a failed version after a good read shows the version's.
it.each([
  ['an unreadable file', () => btoa('abc'), 'dom: To nie jest plik NBT (brak głównego zestawu).'],
  ['a good file', oneStone, 'Brak definicji bloków tej wersji'],
])('opening %s while the version fails shows one failure and no editor', async (_, bytes, message) => {
  start({
    list_profiles: () => [],
    rp_list_mc_versions: () => [{ id: '1.21', version_type: 'release' }],
    st_list: () => [{ name: 'dom.schem', size: 10, modified: 0 }],
    st_read: () => bytes(),
    rp_prepare_version: () => ({}),
    // Failing after the file is read.
    st_block_list: () => new Promise((_, reject) => { setTimeout(() => reject('Brak definicji bloków tej wersji'), 100); }),
  });
  render(<DirtyProvider><ProfilesProvider><AskDialogHost /><SchematicsPage /></ProfilesProvider></DirtyProvider>);
  await waitFor(() => expect(document.querySelector('.schematic-card[data-file="dom.schem"]')).toBeTruthy());
  fireEvent.click(screen.getByText('Edytuj'));
  await screen.findByText(message);
  // Once the version's loading has ended too, the failure shown is still the same one.
  await waitFor(() => expect(core.calls.map((c) => c.cmd)).toContain('st_block_list'));
  await waitFor(() => expect(document.querySelector('.schematics-progress')).toBeNull());
  expect([...document.querySelectorAll('[data-outcome]')].map((e) => e.textContent)).toEqual([message]);
  expect(document.querySelector('.structure-editor')).toBeNull();
});

it.each([
  ['a failed save is shown and the structure stays unsaved', () => Promise.reject('Brak miejsca na dysku'), 'Nie udało się zapisać: Brak miejsca na dysku', 'Zapisz'],
  ['a declined overwrite keeps it unsaved without a message', () => Promise.resolve(false), null, 'Zapisz'],
  ['a save completes', () => Promise.resolve(true), null, 'Zapisano'],
])('%s', async (_, onSave, message, label) => {
  const initial = new BlockVolume();
  initial.set(0, 0, 0, 'stone');
  const dirty = [];
  const calls = [];
  render(<StructureEditor lib={lib} names={{}} initial={initial} name="  " onSave={(...a) => { calls.push(a); return onSave(); }}
    onSend={() => {}} onExport={() => {}} onClose={() => {}} onDirtyChange={(d) => dirty.push(d)} />);
  fireEvent.change(document.querySelector('.se-name'), { target: { value: '   ' } });
  expect(document.querySelector('.se-save').textContent.trim()).toBe('Zapisz');
  fireEvent.click(document.querySelector('.se-save'));
  await waitFor(() => expect(document.querySelector('.se-save').textContent.trim()).toBe(label));
  expect(calls[0][1]).toBe('budowla');
  expect(document.querySelector('.se-save-error')?.textContent ?? null).toBe(message);
  expect(dirty.at(-1)).toBe(label === 'Zapisz');
});

// The core of a prepared version with one block and an empty library.
const preparedVersion = {
  list_profiles: () => [],
  rp_list_mc_versions: () => [{ id: '1.21.4', version_type: 'release' }],
  st_list: () => [],
  rp_prepare_version: () => ({}),
  st_block_list: () => ({ blocks: ['stone'], data_version: 4189 }),
  st_block_assets: () => ({ blockstates: { stone: { variants: { '': { model: 'block/stone' } } } }, models: {}, textures: {} }),
  rp_lang_names: () => ({}),
};

it('a version\'s blocks are loaded once: a later visit of the page opens the editor on the same blocks', async () => {
  const restore = installFakeContexts();
  try {
    start(preparedVersion);
    const page = () => <DirtyProvider><ProfilesProvider><AskDialogHost /><SchematicsPage /></ProfilesProvider></DirtyProvider>;
    for (let visit = 0; visit < 2; visit++) {
      const view = render(page());
      await waitFor(() => expect(screen.getByRole('combobox').value).toBe('1.21.4'));
      fireEvent.click(screen.getByText('Nowa budowla'));
      await waitFor(() => expect(document.querySelector('.structure-editor')).toBeTruthy());
      view.unmount();
    }
    expect(core.commands('st_block_assets')).toHaveLength(1);
  } finally {
    restore();
  }
});

it('the palette shows at once and its icons come in turns of the page, each drawn once', async () => {
  const names = Array.from({ length: 100 }, (_, i) => `block_${i}`);
  const drawn = [];
  // Each icon takes a millisecond: a turn of 25 ms draws a part of them.
  const slowLib = { ...lib, blockNames: names, icon: (id) => { drawn.push(id); const end = performance.now() + 1; while (performance.now() < end); return `data:,${id}`; } };
  render(<StructureEditor lib={slowLib} names={{}} initial={new BlockVolume()} name="x" onSave={() => {}}
    onSend={() => {}} onExport={() => {}} onClose={() => {}} onDirtyChange={() => {}} />);
  const shown = () => [...document.querySelectorAll('.se-block')].filter((b) => b.querySelector('img').getAttribute('src') === `data:,${b.dataset.block}`).length;
  expect([document.querySelectorAll('.se-block').length, shown()]).toEqual([100, 0]);
  await waitFor(() => expect(shown()).toBe(100));
  expect([...drawn].sort()).toEqual([...names].sort());
});

// The volume the open editor works on, found through the editor's component.
function openVolume() {
  const el = document.querySelector('.structure-editor');
  let fiber = el[Object.keys(el).find((k) => k.startsWith('__reactFiber'))];
  while (fiber && !(fiber.memoizedProps?.initial instanceof BlockVolume)) fiber = fiber.return;
  return fiber.memoizedProps.initial;
}

it('leaving the editor back to the list, for a new structure or for another page lets go of its volume', async () => {
  const restore = installFakeContexts();
  try {
    start(preparedVersion);
    const kept = [];
    const openNew = async (label) => {
      fireEvent.click(screen.getByText('Nowa budowla'));
      await waitFor(() => expect(document.querySelector('.structure-editor')).toBeTruthy());
      kept.push({ label, ref: new WeakRef(openVolume()) });
    };
    const view = render(<DirtyProvider><ProfilesProvider><AskDialogHost /><SchematicsPage /></ProfilesProvider></DirtyProvider>);
    await waitFor(() => expect(screen.getByRole('combobox').value).toBe('1.21.4'));
    await openNew('back to the list');
    fireEvent.click(document.querySelector('button[title="Wróć do listy budowli"]'));
    await waitFor(() => expect(document.querySelector('.structure-editor')).toBeNull());
    expect(await stillHeld(kept)).toEqual([]);
    await openNew('left for a new structure');
    fireEvent.click(document.querySelector('button[title="Wróć do listy budowli"]'));
    await waitFor(() => expect(document.querySelector('.structure-editor')).toBeNull());
    await openNew('left for another page');
    expect(await stillHeld(kept)).toEqual(['left for another page']);
    view.unmount();
    expect(await stillHeld(kept)).toEqual([]);
  } finally {
    restore();
  }
});

it.each([
  ['every block known', ['stone', 'stone'], null],
  ['some blocks unknown', ['stone', 'mystery_block', 'mystery_block', 'odd_block'], 'Wersja Minecrafta 1.20.1 nie zna 3 z 4 bloków tej budowli - widok 3D ich nie pokaże.'],
  ['no block known', ['mystery_block', 'odd_block'], 'Wersja Minecrafta 1.20.1 nie zna żadnego z bloków tej budowli (2 bloki) - widok 3D ich nie pokaże.'],
])('a structure with %s says so over the view', async (_, blocks, text) => {
  const restore = installFakeContexts();
  try {
    const world = new BlockVolume();
    blocks.forEach((b, i) => world.set(i, 0, 0, b));
    const known = { ...lib, atlas: document.createElement('canvas'), has: (n) => n === 'stone' || n === 'oak_planks' };
    render(<StructureEditor lib={known} names={{}} initial={world} owned name="x" version="1.20.1" onSave={() => {}} onSend={() => {}}
      onExport={() => {}} onClose={() => {}} />);
    const note = document.querySelector('.se-view .se-unknown');
    if (!text) { expect(note).toBeNull(); return; }
    expect(note.textContent).toBe(`${text} Przygotuj nowszą wersję gry: wybierz ją w polu „Wersja MC” na liście budowli i otwórz budowlę ponownie.`);
  } finally {
    restore();
  }
});

// The status of one structure's file stays with it: the next one opened starts without it.
it.each([
  ['a new structure', () => fireEvent.click(screen.getByText('Nowa budowla'))],
  ['another structure of the library', () => fireEvent.click(screen.getAllByText('Edytuj')[1])],
])('after "Plik" on one structure, %s opens without its status', async (_, openNext) => {
  const restore = installFakeContexts();
  try {
    start({
      ...preparedVersion,
      st_list: () => [{ name: 'dom.schem', size: 10, modified: 0 }, { name: 'wieza.schem', size: 10, modified: 0 }],
      st_read: () => oneStone(),
      'plugin:dialog|save': () => '/home/u/dom.schem',
      st_write_path: () => null,
    });
    render(<DirtyProvider><ProfilesProvider><AskDialogHost /><SchematicsPage /></ProfilesProvider></DirtyProvider>);
    await waitFor(() => expect(document.querySelector('.schematic-card[data-file="wieza.schem"]')).toBeTruthy());
    fireEvent.click(screen.getAllByText('Edytuj')[0]);
    await waitFor(() => expect(document.querySelector('.structure-editor')).toBeTruthy());
    fireEvent.click(document.querySelector('button[title="Zapisz plik na dysku (.schem albo .nbt)"]'));
    await screen.findByText('Zapisano plik: /home/u/dom.schem');
    fireEvent.click(document.querySelector('button[title="Wróć do listy budowli"]'));
    await waitFor(() => expect(document.querySelector('.structure-editor')).toBeNull());
    openNext();
    await waitFor(() => expect(document.querySelector('.structure-editor')).toBeTruthy());
    expect([...document.querySelectorAll('[data-outcome]')].map((e) => e.textContent)).toEqual([]);
  } finally {
    restore();
  }
});
