import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import { ProfilesProvider } from '../../../state/ProfilesContext.jsx';
import { AskDialogHost } from '../../../widgets/ask.jsx';
import ResourcePackPage from '../ResourcePackPage.jsx';
import { sampleMobs, sampleTextures } from '../../../assets/samples/catalogue.js';
import { lodowyGolemMob } from '../../../assets/samples/lodowyGolem.js';

// The mob editor stands in as a small form over the props the page gives it.
vi.mock('../../../widgets/mobs/editor/MobEditor.jsx', async () => {
  const { useState } = await import('react');
  let mounts = 0;
  return {
    default: function FakeMobEditor({ initial, isNew, existingIds, particleDefs, onSave, onDirtyChange, leaveQuestion }) {
      const [msg, setMsg] = useState('');
      if (leaveQuestion) leaveQuestion.current = () => `Mob „${initial.mob.name}” ma niezapisane zmiany modelu. Porzucić je?`;
      const [mount] = useState(() => ++mounts);
      const save = (extra) => onSave({ ...initial.mob, id: initial.mob.id || 'nowy_mob', ...extra }, 'UE5H').then(() => setMsg('ok'), (t) => setMsg(`błąd: ${t}`));
      return (
        <div className="fake-mob-editor" data-mount={mount} data-new={String(isNew)} data-id={initial.mob.id} data-existing={existingIds.join(',')}
          data-texture={initial.textureUrl ?? ''} data-particles={particleDefs.length}>
          <span className="fake-name">{initial.mob.name}</span>
          <button type="button" onClick={() => onDirtyChange(true)}>zmień</button>
          <button type="button" onClick={() => save({})}>Zapisz moba</button>
          <button type="button" onClick={() => save({ name: 'Płomyk' })}>Zapisz jako Płomyk</button>
          <span className="fake-msg">{msg}</span>
        </div>
      );
    },
  };
});

// The 3D preview stands in as a list of the emitters it is given.
vi.mock('../../../widgets/models/ModelViewer.jsx', () => ({
  default: function FakeModelViewer({ particles = [], editedPath, entity = null, extrude = false }) {
    return <div className="fake-viewer" data-edited={editedPath} data-particles={particles.map((p) => `${p.id}:${p.frames.join('+')}`).join(',')}
      data-entity={entity?.id ?? ''} data-extrude={String(extrude)} />;
  },
}));

const profile = { id: 'p1', name: 'Lobby', kind: 'Remote', remote_plugins_path: '/srv/plugins', rcon_host: '' };
const modern = { id: 'a-1', name: 'Alfa', local_path: '/d/texture-packs/a-1', base_version: '1.21.4' };
const second = { id: 'b-1', name: 'Beta', local_path: '/d/texture-packs/b-1', base_version: '1.21.4' };
const legacy = { id: 'old', name: 'Stara', local_path: '/home/u/stara', base_version: null };

let core;
function start(packs, extra = () => undefined) {
  // A pack's listing as the page asks for it: the PNG files, and with withLinks its links too.
  const listing = (r, args) => (args?.withLinks && Array.isArray(r) ? { textures: r, links: [] } : r);
  core = installFakeCore((cmd, args) => {
    const r = extra(cmd, args);
    if (r !== undefined) return cmd === 'rp_list_all_textures' ? listing(r, args) : r;
    switch (cmd) {
      case 'list_profiles': return [profile];
      case 'list_texture_packs': return packs;
      case 'rp_list_mc_versions': return [{ id: '1.21.4', version_type: 'release' }, { id: '25w02a', version_type: 'snapshot' }];
      case 'rp_prepare_version': return { version: args.version, pack_format: 46, pack_format_minor: null, item_definitions: true, assets_dir: '/m/assets' };
      case 'rp_lang_names': return {};
      case 'rp_texture_categories': return [{ id: 'block', count: 2 }];
      case 'rp_particles': throw 'no particles';
      case 'rp_texture_index': return { atlas_path: '/m/_atlas_block_v2.png', atlas_width: 1024, atlas_height: 32, cell: 32, entries: [
        { name: 'stone', x: 0, y: 0, width: 16, height: 16, animated: false }, { name: 'dirt', x: 32, y: 0, width: 16, height: 16, animated: false }] };
      case 'rp_read_png_data_url': return 'data:image/png;base64,iVBORw0KGgo=';
      case 'rp_list_all_textures': return listing(['assets/minecraft/textures/block/stone.png'], args);
      default: return null;
    }
  });
  return render(
    <ProfilesProvider>
      <AskDialogHost />
      <ResourcePackPage />
    </ProfilesProvider>,
  );
}

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('gantrix.activeProfileId', 'p1');
  globalThis.URL.createObjectURL ??= () => 'blob:x';
  globalThis.URL.revokeObjectURL ??= () => {};
  globalThis.fetch = async () => ({ blob: async () => new Blob([]) });
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('resource-pack page', () => {
  it('with no packs shows only the first-pack card with the form', async () => {
    start([]);
    await screen.findByText(/Stwórz pierwszą paczkę zasobów/);
    expect(document.querySelector('[data-tour="tp-empty"]')).not.toBeNull();
    expect(document.querySelector('.tpb-side')).toBeNull();
    await waitFor(() => expect(screen.getByRole('option', { name: '1.21.4' })).toBeTruthy());
    expect(screen.queryByRole('option', { name: /25w02a/ })).toBeNull();
  });

  it('opens the first pack when the stored one is gone, loads its categories and counts', async () => {
    localStorage.setItem('gantrix.texturepack.last', 'gone');
    start([modern, second]);
    await waitFor(() => expect(document.querySelectorAll('.tpg-card:not(.tpg-new)').length).toBe(2));
    expect(localStorage.getItem('gantrix.texturepack.last')).toBe('a-1');
    expect(screen.getByText('format 46')).toBeTruthy();
    expect(document.querySelector('.tpg-card[data-key="block|stone"] .tpg-badge.changed').textContent).toBe('zmieniona');
    // A failing particle list still loads; the effects count stays blank.
    const effects = screen.getByRole('button', { name: /Efekty cząsteczek/ });
    expect(effects.querySelector('.tpb-cat-count').textContent).toBe('');
    expect(screen.getByRole('button', { name: /Wszystkie tekstury/ }).querySelector('.tpb-cat-count').textContent).toBe('2');
  });

  it('shows the legacy panel for a pack outside the program folder, and never prepares it', async () => {
    start([legacy]);
    await screen.findByText('Paczka ze starej wersji Creatora');
    expect(core.commands('rp_prepare_version')).toEqual([]);
    expect(core.commands('rp_list_all_textures')).toEqual([]);
    expect(screen.getByRole('button', { name: /Wyślij na serwer/ }).disabled).toBe(true);
    // Deleting it asks the legacy question and leaves its folder.
    fireEvent.click(screen.getByRole('button', { name: /Usuń paczkę/ }));
    await screen.findByText(/Pliki w jej starym folderze \(\/home\/u\/stara\) zostaną nietknięte/);
    fireEvent.click(screen.getByRole('button', { name: 'Tak' }));
    await waitFor(() => expect(core.commands('delete_texture_pack')).toHaveLength(1));
    expect(core.commands('rp_remove_pack_dir')).toEqual([]);
  });

  it('sends the pack to a profile without RCON and tells how to reload', async () => {
    start([modern]);
    const send = await screen.findByRole('button', { name: /Wyślij na serwer/ });
    await waitFor(() => expect(send.disabled).toBe(false));
    fireEvent.click(send);
    await screen.findByText(/Paczka wgrana na "Lobby"\. Wpisz na serwerze \/@reloadresourcepack/);
    expect(core.commands('sftp_upload_local_file')[0].args).toEqual({
      profileId: 'p1', localPath: '/d/texture-packs/a-1.upload.zip', remotePath: '/srv/plugins/TessarinCore/resourcepack/pack.zip',
    });
    expect(core.commands('rp_write_pack_meta')[0].args).toEqual({ packDir: '/d/texture-packs/a-1', description: 'Alfa', packFormat: 46, packFormatMinor: null });
  });

  it('exports through the save dialog and shows the server.properties lines', async () => {
    start([modern], (cmd) => {
      if (cmd === 'plugin:dialog|save') return '/out/alfa.zip';
      if (cmd === 'rp_export_zip') return 'deadbeef';
      return undefined;
    });
    const exp = await screen.findByRole('button', { name: /Eksportuj \.zip/ });
    await waitFor(() => expect(exp.disabled).toBe(false));
    fireEvent.click(exp);
    await screen.findByText('Paczka wyeksportowana');
    expect(core.commands('plugin:dialog|save')[0].args.defaultPath).toBe('alfa.zip');
    expect(document.querySelector('.tp-snippet').textContent).toMatch(/resource-pack-sha1=deadbeef$/);
  });

  it('opens a card in the editing view and goes back without a question while clean', async () => {
    start([modern, second]);
    await waitFor(() => expect(document.querySelector('.tpg-card[data-key="block|dirt"]')).not.toBeNull());
    fireEvent.click(document.querySelector('.tpg-card[data-key="block|dirt"]'));
    await screen.findByText('Alfa · MC 1.21.4');
    expect(document.querySelector('.tpw-title').textContent).toBe('Dirt');
    expect(core.commands('rp_read_png_data_url').some((c) => c.args.path === '/m/assets/minecraft/textures/block/dirt.png')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: /Wszystkie tekstury/ }));
    await waitFor(() => expect(document.querySelector('.tpb-side')).not.toBeNull());
    expect(screen.queryByText('Niezapisane zmiany')).toBeNull();
  });

  it('says on opening that a texture is a link, and its card shows the refusal instead of the game picture', async () => {
    const refusal = "W paczce jest dowiązanie symboliczne 'assets/minecraft/textures/block/dirt.png' - nic nie zrobiono.";
    start([modern], (cmd, args) => (cmd === 'rp_list_all_textures' && args.withLinks
      ? { textures: ['assets/minecraft/textures/block/stone.png'], links: [{ path: 'assets/minecraft/textures/block/dirt.png', refusal }] }
      : undefined));
    await screen.findByText(refusal);
    const dirt = await waitFor(() => {
      const el = document.querySelector('.tpg-card[data-key="block|dirt"]');
      expect(el).not.toBeNull();
      return el;
    });
    expect(dirt.getAttribute('title')).toBe(refusal);
    expect(dirt.querySelector('.tpg-badge.refused').textContent).toBe('dowiązanie');
    expect(document.querySelector('.tpg-card[data-key="block|stone"]').getAttribute('title')).toBe('minecraft:block/stone');
    fireEvent.click(dirt);
    await screen.findByText('Alfa · MC 1.21.4');
    expect(screen.getByRole('alert').textContent).toBe(refusal);
    expect(screen.queryByText('Oryginał')).toBeNull();
    expect(core.commands('rp_read_png_data_url').some((c) => c.args.path.endsWith('/block/dirt.png'))).toBe(false);
    expect(core.commands('rp_texture_status').some((c) => c.args.relPath.endsWith('/block/dirt.png'))).toBe(false);
  });

  it('lists the glyphs of the registry and reports a registry that does not parse', async () => {
    const registry = JSON.stringify({ version: 1, glyphs: [{ id: 'coin', code: 'E100', kind: 'chat', width: 8, height: 8, ascent: 7 }] });
    start([modern], (cmd, args) => (cmd === 'rp_read_text_file' && args.relPath === 'assets/tessarin/glyphs.json' ? registry : undefined));
    const hud = await screen.findByRole('button', { name: /HUD i GUI \(własne\)/ });
    await waitFor(() => expect(hud.querySelector('.tpb-cat-count').textContent).toBe('1'));
    fireEvent.click(hud);
    const card = await waitFor(() => document.querySelector('.tpg-card[data-key="glyph|coin"]'));
    expect(card.title).toBe('Ikona w tekście · 8×8 · U+E100');
    expect(screen.getByText('Nowy element HUD / GUI')).toBeTruthy();
    cleanup();
    removeFakeCore();
    start([modern], (cmd, args) => (cmd === 'rp_read_text_file' && args.relPath === 'assets/tessarin/glyphs.json' ? '{"glyphs": [' : undefined));
    await screen.findByText(/glyphs\.json nie daje się odczytać/);
  });

  it('opens the wizard for a new custom item with the templates the version has', async () => {
    start([modern], (cmd, args) => {
      if (cmd === 'rp_texture_categories') return [{ id: 'item', count: 2 }];
      if (cmd === 'rp_texture_index') return { atlas_path: '/m/i.png', atlas_width: 1024, atlas_height: 32, cell: 32, entries: [
        { name: 'apple', x: 0, y: 0, width: 16, height: 16, animated: false }, { name: 'diamond_sword', x: 32, y: 0, width: 16, height: 16, animated: false }] };
      return undefined;
    });
    const tool = await screen.findByRole('button', { name: /Nowy custom item/ });
    await waitFor(() => expect(tool.disabled).toBe(false));
    fireEvent.click(tool);
    await screen.findByText('Wybierz, czym ma być, i od czego zaczynasz rysować.');
    expect([...document.querySelectorAll('.tpt-card:not(.tpt-blank)')].map((c) => c.title)).toEqual(['apple']);
    fireEvent.click(screen.getByRole('button', { name: /Narzędzie \/ broń/ }));
    expect([...document.querySelectorAll('.tpt-card:not(.tpt-blank)')].map((c) => c.title)).toEqual(['diamond_sword']);
    expect(screen.getByRole('button', { name: 'Kontur' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /^Blok/ }));
    expect(screen.queryByRole('button', { name: 'Kontur' })).toBeNull();
  });

  it.each([
    ['Narzędzie / broń', 'handheld', 'Narzędzie / broń', 'minecraft:item/handheld'],
    ['Przedmiot', 'generated', 'Zwykły item', 'minecraft:item/generated'],
  ])('keeps the kind %s chosen in the wizard through a blank start and saving', async (button, kind, shown, parent) => {
    start([modern], (cmd) => {
      if (cmd === 'rp_texture_categories') return [{ id: 'item', count: 1 }];
      if (cmd === 'rp_texture_index') return { atlas_path: '/m/i.png', atlas_width: 1024, atlas_height: 32, cell: 32, entries: [
        { name: 'diamond_sword', x: 0, y: 0, width: 16, height: 16, animated: false }] };
      return undefined;
    });
    const tool = await screen.findByRole('button', { name: /Nowy custom item/ });
    await waitFor(() => expect(tool.disabled).toBe(false));
    fireEvent.click(tool);
    fireEvent.click(await screen.findByRole('button', { name: new RegExp(`^${button}`) }));
    fireEvent.click(screen.getByRole('button', { name: /Pusta 16×16/ }));
    await waitFor(() => expect(document.querySelector('.tpw-inspector select')).not.toBeNull());
    const select = document.querySelector('.tpw-inspector select');
    expect(select.value).toBe(kind);
    expect(select.selectedOptions[0].textContent).toBe(shown);
    fireEvent.change(screen.getByPlaceholderText('np. rubinowy_miecz'), { target: { value: 'miecz' } });
    const canvas = document.querySelector('canvas.px-canvas');
    canvas.getBoundingClientRect = () => ({ left: 0, top: 0, width: 160, height: 160, right: 160, bottom: 160 });
    fireEvent.pointerDown(canvas, { clientX: 5, clientY: 5, button: 0, pointerId: 1 });
    fireEvent.pointerUp(canvas, { clientX: 5, clientY: 5, button: 0, pointerId: 1 });
    fireEvent.click(screen.getByRole('button', { name: 'Zapisz item' }));
    await waitFor(() => expect(core.commands('rp_write_text_file').some((c) => c.args.relPath === 'assets/tessarin/models/item/miecz.json')).toBe(true));
    const model = core.commands('rp_write_text_file').find((c) => c.args.relPath === 'assets/tessarin/models/item/miecz.json');
    expect(JSON.parse(model.args.contents).parent).toBe(parent);
  });

  it.each([
    ['entity', 'zombie/zombie', 64, 64, { entity: 'zombie#main', extrude: 'false' }, true],
    ['item', 'apple', 16, 16, { entity: '', extrude: 'true' }, false],
  ])('opens a game %s texture with its 3D preview', async (category, name, w, h, viewer, uv) => {
    start([modern], (cmd) => {
      if (cmd === 'rp_texture_categories') return [{ id: category, count: 1 }];
      if (cmd === 'rp_texture_index') return { atlas_path: '/m/x.png', atlas_width: 1024, atlas_height: 32, cell: 32, entries: [
        { name, x: 0, y: 0, width: w, height: h, animated: false }] };
      return undefined;
    });
    await waitFor(() => expect(document.querySelector(`.tpg-card[data-key="${category}|${name}"]`)).not.toBeNull());
    fireEvent.click(document.querySelector(`.tpg-card[data-key="${category}|${name}"]`));
    const v = await waitFor(() => {
      const el = document.querySelector('.px-3d .fake-viewer');
      expect(el).not.toBeNull();
      return el;
    });
    expect({ entity: v.dataset.entity, extrude: v.dataset.extrude, edited: v.dataset.edited }).toEqual({ ...viewer, edited: 'custom' });
    expect(!!screen.queryByTitle(/^Wykrojka modelu/)).toBe(uv);
  });

  describe('block particles', () => {
    const torchModel = { model: 'torch', elements: [{ from: [7, 0, 7], to: [9, 10, 9], faces: { up: { texture: '#torch' } } }], textures: { torch: 'block/torch' } };
    const entry = (name, x) => ({ name, x, y: 0, width: 8, height: 8, animated: false });
    function torchPack(types, listed = []) {
      return start([modern], (cmd, args) => {
        switch (cmd) {
          case 'rp_texture_categories': return [{ id: 'block', count: 2 }, { id: 'particle', count: 4 }];
          case 'rp_texture_index': return args.category === 'particle'
            ? { atlas_path: '/m/p.png', atlas_width: 256, atlas_height: 32, cell: 32, entries: [entry('flame', 0), entry('generic_0', 32), entry('generic_1', 64), entry('generic_2', 96)] }
            : { atlas_path: '/m/b.png', atlas_width: 256, atlas_height: 32, cell: 32, entries: [entry('torch', 0), entry('stone', 32)] };
          case 'rp_particles': return types;
          case 'rp_block_model': return args.texture === 'torch' ? torchModel : null;
          case 'rp_list_all_textures': return listed;
          case 'rp_texture_status': return { overridden: true, width: 8, height: 8, preview_data_url: 'data:image/png;base64,iVBORw0KGgo=' };
          default: return undefined;
        }
      });
    }
    const SMOKE = { id: 'smoke', textures: ['generic_0', 'generic_1', 'generic_2'] };
    const openTorch = async () => {
      const c = await waitFor(() => {
        const el = document.querySelector('.tpg-card[data-key="block|torch"]');
        expect(el).not.toBeNull();
        return el;
      });
      fireEvent.click(c);
      await screen.findByText('Cząsteczki bloku');
    };
    const parts = () => [...document.querySelectorAll('.tpw-parts .tpw-part')];

    it('lists the flame and the smoke of a torch, and hands them to the 3D preview', async () => {
      torchPack([{ id: 'flame', textures: ['flame'] }, SMOKE, { id: 'poof', textures: ['generic_0'] }], ['assets/minecraft/textures/particle/generic_1.png']);
      await openTorch();
      expect(parts().map((b) => [b.querySelector('.tpw-part-label').textContent, b.title, b.querySelector('.tpw-part-count')?.textContent ?? null,
        b.querySelector('.tpw-part-dot')?.title ?? null])).toEqual([
        ['Płomień', '1 tekstura - otwórz do edycji', null, null],
        ['Dym', '3 klatki - otwórz do edycji', '3 kl.', 'Zmieniona w paczce'],
      ]);
      expect(parts()[1].querySelector('.tpw-cell').dataset.cell).toBe('32,0');
      const viewer = await waitFor(() => {
        const v = document.querySelector('.fake-viewer');
        expect(v).not.toBeNull();
        return v;
      });
      expect(viewer.dataset).toMatchObject({
        edited: 'block/torch', particles: 'flame:particle/flame,smoke:particle/generic_0+particle/generic_1+particle/generic_2',
      });
    });

    it('shows only the types the version has, and no section for a block without rules', async () => {
      torchPack([SMOKE]);
      await openTorch();
      expect(parts().map((b) => b.querySelector('.tpw-part-label').textContent)).toEqual(['Dym']);
      cleanup();
      removeFakeCore();
      torchPack([{ id: 'flame', textures: ['flame'] }, SMOKE]);
      await waitFor(() => expect(document.querySelector('.tpg-card[data-key="block|stone"]')).not.toBeNull());
      fireEvent.click(document.querySelector('.tpg-card[data-key="block|stone"]'));
      await waitFor(() => expect(document.querySelector('.tpw-title')?.textContent).toBe('Stone'));
      await waitFor(() => expect(document.querySelector('.tpw-inspector')).not.toBeNull());
      expect(screen.queryByText('Cząsteczki bloku')).toBeNull();
    });

    it('opens a particle from the torch, asking first when the painting is unsaved', async () => {
      torchPack([{ id: 'flame', textures: ['flame'] }, SMOKE]);
      await openTorch();
      // A stroke on the canvas leaves unsaved changes.
      const canvas = document.querySelector('canvas.px-canvas');
      canvas.getBoundingClientRect = () => ({ left: 0, top: 0, width: 160, height: 160, right: 160, bottom: 160 });
      fireEvent.pointerDown(canvas, { clientX: 5, clientY: 5, button: 0, pointerId: 1 });
      fireEvent.pointerUp(canvas, { clientX: 5, clientY: 5, button: 0, pointerId: 1 });
      await screen.findByText('niezapisane');
      fireEvent.click(parts()[1]);
      await screen.findByText('Tekstura ma niezapisane zmiany. Porzucić je?');
      fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
      await waitFor(() => expect(screen.queryByText('Tekstura ma niezapisane zmiany. Porzucić je?')).toBeNull());
      expect(document.querySelector('.tpw-title').textContent).toBe('Torch');
      fireEvent.click(parts()[1]);
      fireEvent.click(await screen.findByRole('button', { name: 'Tak' }));
      await waitFor(() => expect(document.querySelector('.tpw-title').textContent).toBe('Dym · 3 klatki'));
      expect(screen.queryByText('niezapisane')).toBeNull();
      // One texture opens alone, with no question while clean.
      fireEvent.click(screen.getByRole('button', { name: /Wszystkie tekstury/ }));
      await openTorch();
      fireEvent.click(parts()[0]);
      await waitFor(() => expect(document.querySelector('.tpw-title').textContent).toBe('Flame'));
      // The title follows the selection at once; the texture is read after it.
      await waitFor(() => expect(core.commands('rp_read_png_data_url').some((c) => c.args.path === '/m/assets/minecraft/textures/particle/flame.png')).toBe(true));
    });
  });

  describe('mobs', () => {
    const script = (id) => `assets/tessarin/mobs/${id}.json`;
    const tex = (id) => `assets/tessarin/textures/entity/${id}.png`;
    // A pack that remembers the PNG and text files written into it.
    function mobPack(files = {}) {
      const texts = new Map(Object.entries(files).filter(([p]) => !p.endsWith('.png')));
      const pngs = new Map(Object.entries(files).filter(([p]) => p.endsWith('.png')));
      start([modern], (cmd, args) => {
        switch (cmd) {
          case 'rp_list_all_textures': return ['assets/minecraft/textures/block/stone.png', ...pngs.keys()].sort();
          case 'rp_read_text_file': return texts.has(args.relPath) ? texts.get(args.relPath) : null;
          case 'rp_write_text_file': texts.set(args.relPath, args.contents); return null;
          case 'rp_save_png_bytes': pngs.set(args.relPath, args.pngBase64); return null;
          case 'rp_texture_status': return pngs.has(args.relPath)
            ? { overridden: true, width: 1, height: 1, preview_data_url: `data:image/png;base64,${pngs.get(args.relPath)}` }
            : { overridden: false, width: null, height: null, preview_data_url: null };
          case 'rp_particles': return [{ id: 'flame', textures: ['flame'] }];
          default: return undefined;
        }
      });
      return core;
    }
    const golemText = (extra) => JSON.stringify({ ...lodowyGolemMob, ...extra });
    const tool = async (name) => {
      const b = await screen.findByRole('button', { name });
      await waitFor(() => expect(b.disabled).toBe(false));
      fireEvent.click(b);
      return b;
    };
    const card = (key) => waitFor(() => {
      const c = document.querySelector(`.tpg-card[data-key="${key}"]`);
      expect(c).not.toBeNull();
      return c;
    });
    const editor = () => waitFor(() => {
      const e = document.querySelector('.fake-mob-editor');
      expect(e).not.toBeNull();
      return e;
    });

    it('lists the pack mobs and starts a new one from the picker', async () => {
      mobPack({ [tex('ognik')]: 'T0c=', [script('ognik')]: golemText({ id: 'ognik', name: 'Ognik' }) });
      const creator = await tool(/Kreator mobów/);
      await waitFor(() => expect(creator.querySelector('.tpb-tool-count').textContent).toBe('1'));
      const c = await card('mob|ognik');
      expect(c.textContent).toContain('Ognik');
      expect(c.title).toBe('ognik');
      expect(c.querySelector('img').getAttribute('src')).toBe('data:image/png;base64,T0c=');
      expect(document.querySelector('.tpb-count').textContent).toMatch(/^1 mob($|\s)/);
      fireEvent.click(screen.getByRole('button', { name: /Nowy mob/ }));
      await screen.findByRole('heading', { name: 'Nowy mob' });
      expect(document.querySelector('.tpw-title').textContent).toBe('Nowy mob');
      await waitFor(() => expect(document.querySelector('.tpt-card[data-entity="iron_golem/iron_golem"]')).not.toBeNull());
      fireEvent.click(screen.getByRole('button', { name: /Pusty model/ }));
      const e = await editor();
      expect(e.dataset).toMatchObject({ new: 'true', id: '', existing: 'ognik', texture: '', particles: '1' });
      expect(e.querySelector('.fake-name').textContent).toBe('nowy mob');
    });

    it('opens a sample mob as a new one with its id, and saves it into the pack', async () => {
      const core = mobPack();
      const samples = await tool(/Testowe/);
      expect(samples.querySelector('.tpb-tool-count').textContent).toBe(String(sampleMobs.length + sampleTextures.length));
      await screen.findByText(/Przykłady do wypróbowania\. Kliknij, żeby otworzyć/);
      const c = await card('sample|lodowy_golem');
      expect(c.querySelector('.tpg-badge').textContent).toBe('mob · test');
      await waitFor(() => expect(document.querySelector('.tpg-card[data-key="sample|lodowy_golem"] img')).not.toBeNull());
      fireEvent.click(document.querySelector('.tpg-card[data-key="sample|lodowy_golem"]'));
      let e = await editor();
      expect(e.dataset).toMatchObject({ new: 'true', id: 'lodowy_golem' });
      expect(e.dataset.texture).toMatch(/^data:image\/png;base64,/);
      expect(document.querySelector('.tpw-title').textContent).toBe('Mob: Lodowy Golem');
      fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
      await screen.findByText('Zapisano moba "Lodowy Golem" (lodowy_golem).');
      expect(core.commands('rp_save_png_bytes').map((x) => x.args)).toEqual([
        { packDir: '/d/texture-packs/a-1', relPath: tex('lodowy_golem'), pngBase64: 'UE5H' },
        { packDir: '/d/texture-packs/a-1', relPath: 'assets/tessarin/textures/item/mob/lodowy_golem.png', pngBase64: 'UE5H' },
      ]);
      const written = core.commands('rp_write_text_file').find((x) => x.args.relPath === script('lodowy_golem'));
      expect(JSON.parse(written.args.contents)).toMatchObject({ id: 'lodowy_golem', name: 'Lodowy Golem' });
      // The selection is now the saved mob: no longer new, titled by its name, listed in the pack.
      await waitFor(() => expect(document.querySelector('.tpw-title').textContent).toBe('Mob: Lodowy Golem'));
      e = await editor();
      expect(e.dataset).toMatchObject({ new: 'false', id: 'lodowy_golem', texture: 'data:image/png;base64,UE5H', existing: 'lodowy_golem' });
    });

    // The saved mob's news and a refused save's error belong to that mob: the next one opened,
    // blank or from the picker, starts with no message.
    it.each([
      ['its saved status', {}, 'Zapisano moba "Lodowy Golem" (lodowy_golem).'],
      ['its refused save', { [tex('lodowy_golem')]: 'U1RBUlk=', [script('lodowy_golem')]: golemText({ name: 'Stary' }) }, 'Mob o takim id już jest w paczce.'],
    ])('a mob opened after a sample starts without %s', async (_n, files, message) => {
      mobPack(files);
      await tool(/Testowe/);
      fireEvent.click(await card('sample|lodowy_golem'));
      await editor();
      fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
      await waitFor(() => expect([...document.querySelectorAll('.status span')].map((x) => x.textContent)).toEqual([message]));
      fireEvent.click(document.querySelector('.tpe-back'));
      // An unsaved mob asks before it goes.
      await waitFor(() => {
        const yes = [...document.querySelectorAll('.modal button')].find((b) => !/Anuluj|Nie\b|Zostań/.test(b.textContent));
        if (yes) fireEvent.click(yes);
        expect(document.querySelector('.tpw-title')).toBeNull();
      });
      await tool(/Kreator mobów/);
      fireEvent.click(screen.getByRole('button', { name: /Nowy mob/ }));
      await screen.findByRole('heading', { name: 'Nowy mob' });
      expect(document.querySelectorAll('.status')).toHaveLength(0);
      await waitFor(() => expect(document.querySelector('.tpt-card[data-entity="iron_golem/iron_golem"]')).not.toBeNull());
      fireEvent.click(screen.getByRole('button', { name: /Pusty model/ }));
      await editor();
      expect(document.querySelector('.tpw-title').textContent).toBe('Nowy mob');
      expect(document.querySelectorAll('.status')).toHaveLength(0);
    });

    it('refuses to save a new mob whose id the pack already holds', async () => {
      const core = mobPack({ [tex('lodowy_golem')]: 'U1RBUlk=', [script('lodowy_golem')]: golemText({ name: 'Stary' }) });
      await tool(/Testowe/);
      fireEvent.click(await card('sample|lodowy_golem'));
      await editor();
      fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
      await waitFor(() => expect(document.querySelector('.fake-msg').textContent).toBe('błąd: Mob o takim id już jest w paczce.'));
      expect(document.querySelector('.status.status-error').textContent).toBe('Mob o takim id już jest w paczce.');
      expect(core.commands('rp_save_png_bytes')).toEqual([]);
      expect(core.commands('rp_write_text_file')).toEqual([]);
    });

    it('opens a saved mob of the pack and saves it into its own file', async () => {
      const core = mobPack({ [tex('ognik')]: 'T0c=', [script('ognik')]: golemText({ id: 'inny', name: 'Ognik' }) });
      await tool(/Kreator mobów/);
      fireEvent.click(await card('mob|ognik'));
      const e = await editor();
      expect(e.dataset).toMatchObject({ new: 'false', id: 'ognik', texture: 'data:image/png;base64,T0c=' });
      expect(document.querySelector('.tpw-title').textContent).toBe('Mob: Ognik');
      const mount = e.dataset.mount;
      fireEvent.click(screen.getByRole('button', { name: 'Zapisz jako Płomyk' }));
      await screen.findByText('Zapisano moba "Płomyk" (ognik).');
      // The same editor stays mounted; the title follows the saved name.
      expect(document.querySelector('.tpw-title').textContent).toBe('Mob: Płomyk');
      expect(document.querySelector('.fake-mob-editor').dataset.mount).toBe(mount);
      expect(core.commands('rp_save_png_bytes')[0].args.relPath).toBe(tex('ognik'));
      expect(core.commands('rp_write_text_file').map((x) => x.args.relPath)).not.toContain(script('inny'));
      const written = core.commands('rp_write_text_file').find((x) => x.args.relPath === script('ognik'));
      expect(JSON.parse(written.args.contents).id).toBe('ognik');
    });

    it('reports a mob whose script is missing and stays in the grid', async () => {
      mobPack({ [tex('zly')]: 'WA==' });
      await tool(/Kreator mobów/);
      const c = await card('mob|zly');
      expect(c.textContent).toContain('zly');
      fireEvent.click(c);
      await screen.findByText('Brak pliku moba assets/tessarin/mobs/zly.json');
      expect(document.querySelector('.tpb-side')).not.toBeNull();
    });

    it('drops a mob that finishes reading after another pack was chosen', async () => {
      let release;
      const late = new Promise((r) => { release = r; });
      // The listing reads the script first; the card's own read waits until released.
      start([modern, second], (cmd, args) => {
        if (cmd === 'rp_list_all_textures') return args.packDir === modern.local_path ? [tex('ognik')] : [];
        if (cmd === 'rp_read_text_file' && args.relPath === script('ognik') && core.commands('rp_read_text_file').filter((x) => x.args.relPath === script('ognik')).length > 1) return late;
        if (cmd === 'rp_read_text_file' && args.relPath === script('ognik')) return golemText({ id: 'ognik', name: 'Ognik' });
        return undefined;
      });
      await tool(/Kreator mobów/);
      fireEvent.click(await card('mob|ognik'));
      fireEvent.change(document.querySelector('.tpb-pack-select'), { target: { value: 'b-1' } });
      await waitFor(() => expect(localStorage.getItem('gantrix.texturepack.last')).toBe('b-1'));
      release(golemText({ id: 'ognik', name: 'Ognik' }));
      await late;
      await new Promise((r) => setTimeout(r, 50));
      expect(document.querySelector('.fake-mob-editor')).toBeNull();
      expect(document.querySelector('.tpb-side')).not.toBeNull();
    });

    it('asks before leaving a mob with unsaved changes', async () => {
      mobPack({ [tex('ognik')]: 'T0c=', [script('ognik')]: golemText({ id: 'ognik', name: 'Ognik' }) });
      await tool(/Kreator mobów/);
      fireEvent.click(await card('mob|ognik'));
      await editor();
      fireEvent.click(screen.getByRole('button', { name: 'zmień' }));
      await screen.findByText('niezapisane');
      fireEvent.click(screen.getByRole('button', { name: /Wszystkie tekstury/ }));
      await screen.findByText('Mob „Ognik” ma niezapisane zmiany modelu. Porzucić je?');
      fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
      await waitFor(() => expect(screen.queryByText('Mob „Ognik” ma niezapisane zmiany modelu. Porzucić je?')).toBeNull());
      expect(document.querySelector('.fake-mob-editor')).not.toBeNull();
      fireEvent.click(screen.getByRole('button', { name: /Wszystkie tekstury/ }));
      fireEvent.click(await screen.findByRole('button', { name: 'Tak' }));
      await waitFor(() => expect(document.querySelector('.tpb-side')).not.toBeNull());
    });

    it('opens a sample texture as a new item of its kind, proposing {id}_2 when the pack has that item', async () => {
      const core = mobPack({ 'assets/tessarin/textures/item/korona.png': 'S08=' });
      await tool(/Testowe/);
      const c = await card('sampleitem|korona');
      expect(c.title).toBe(sampleTextures.find((t) => t.id === 'korona').desc);
      expect(c.querySelector('.tpg-badge').textContent).toBe('item · anim.');
      await waitFor(() => expect(core.commands('rp_read_text_file').some((x) => x.args.relPath === 'assets/tessarin/models/item/korona.json')).toBe(true));
      fireEvent.click(c);
      await waitFor(() => expect(document.querySelector('.tpw-title')?.textContent).toBe('Nowy custom item'));
      await waitFor(() => expect(screen.getByPlaceholderText('np. rubinowy_miecz').value).toBe('korona_2'));
    });
  });
});
