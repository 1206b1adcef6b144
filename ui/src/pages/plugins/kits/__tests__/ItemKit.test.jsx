import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { installFakeCore, removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { clearTexturePreviewCache } from '../../../../api/texturePreviewCache.js';
import { MaterialField, MaterialIcon, useIconPack } from '../ItemKit.jsx';

let core;
beforeEach(() => {
  localStorage.clear();
  clearTexturePreviewCache();
});
afterEach(() => {
  cleanup();
  removeFakeCore();
});

describe('material icons', () => {
  it.each([
    ['the command fails', () => Promise.reject('Zasoby nie są pobrane')],
    ['the cache has no texture', () => ({ overridden: false, width: null, height: null, preview_data_url: null })],
  ])('shows the placeholder when %s', async (_n, answer) => {
    core = installFakeCore((cmd) => (cmd === 'rp_texture_status' ? answer() : null));
    render(<MaterialIcon material="DIAMOND" iconPackDir="/cache" />);
    const box = document.querySelector('.material-field-icon');
    expect(box.title).toBe('DIAMOND');
    await waitFor(() => expect(core.commands('rp_texture_status').length).toBeGreaterThan(0));
    await waitFor(() => expect(core.commands('rp_texture_status').map((c) => c.args.relPath)).toContain('assets/minecraft/textures/block/diamond_side.png'));
    expect(box.textContent).toBe('?');
    expect(box.querySelector('img')).toBeNull();
  });

  it('shows nothing without an icon pack, and the field upper-cases what is typed', () => {
    installFakeCore(() => null);
    function Harness() {
      const [v, setV] = useState('');
      return <MaterialField value={v} onChange={setV} />;
    }
    const { container } = render(<Harness />);
    expect(container.querySelector('.material-field-icon')).toBeNull();
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'oak_log' } });
    expect(screen.getByRole('combobox').value).toBe('OAK_LOG');
  });
});

describe('icon pack', () => {
  function Probe({ onStatus }) {
    const { iconPackDir } = useIconPack(onStatus);
    return <output data-testid="dir">{iconPackDir}</output>;
  }
  const withCore = (textures, download) =>
    installFakeCore((cmd, args) => {
      if (cmd === 'plugin:path|resolve_directory') return '/data';
      if (cmd === 'plugin:path|join') return args.paths.join('/');
      if (cmd === 'list_texture_packs') return [];
      if (cmd === 'rp_list_all_textures') return textures();
      if (cmd === 'rp_download_vanilla_assets') return download(args);
      return null;
    });

  it('takes the vanilla cache when it holds textures', async () => {
    core = withCore(() => ['block/stone.png'], () => null);
    render(<Probe />);
    await waitFor(() => expect(screen.getByTestId('dir').textContent).toBe('/data/vanilla-texture-cache'));
    expect(localStorage.getItem('gantrix:iconTexturePackDir')).toBe('/data/vanilla-texture-cache');
    expect(core.commands('rp_download_vanilla_assets')).toEqual([]);
  });

  it('downloads into it otherwise, and a failed download chooses nothing', async () => {
    const said = [];
    core = withCore(() => Promise.reject('brak'), () => Promise.reject('Nie udało się pobrać archiwum'));
    render(<Probe onStatus={(t) => said.push(t)} />);
    await waitFor(() => expect(said).toHaveLength(2));
    expect(said).toEqual([
      'Pobieram bazę Vanilla w tle (jednorazowo, może potrwać chwilę)...',
      { kind: 'error', text: 'Nie udało się pobrać bazy Vanilla: Nie udało się pobrać archiwum' },
    ]);
    expect(core.commands('rp_download_vanilla_assets')[0].args).toEqual({ version: null, packDir: '/data/vanilla-texture-cache' });
    expect(screen.getByTestId('dir').textContent).toBe('');
  });
});
