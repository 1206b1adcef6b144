import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';

const geometry = { id: 'bat#main', flip: true, layers: [{ t: [64, 64], p: { k: { body: { o: [0, 0, 0], c: [{ u: [0, 0], f: [-3, 4, -3], s: [6, 6, 6] }] } } } }] };
const names = vi.fn(async () => ['zombie/zombie', 'bat', 'iron_golem/iron_golem', 'sheep/sheep_wool', 'horse/horse_markings_white', 'zombie/drowned', 'ghost']);
const modelFor = vi.fn(async (n) => (n === 'ghost' ? null : geometry));
vi.mock('../../../models/entityModels.js', () => ({
  entityTextureNames: () => names(),
  entityModelForTexture: (n) => modelFor(n),
}));

const { default: VanillaEntityPicker } = await import('../VanillaEntityPicker.jsx');

const index = { atlasUrl: 'blob:e', atlas_width: 512, atlas_height: 256, cell: 64, entries: [{ name: 'bat', x: 64, y: 0 }] };
const cardNames = () => [...document.querySelectorAll('.tpt-card[data-entity]')].map((c) => c.dataset.entity);

function mount(props = {}) {
  const onPick = vi.fn();
  const onError = vi.fn();
  const loadTexture = props.loadTexture ?? vi.fn(async (n) => `data:image/png;base64,${n}`);
  render(<VanillaEntityPicker index={index} loadTexture={loadTexture} onPick={onPick} onError={onError} {...props} />);
  return { onPick, onError, loadTexture };
}

afterEach(cleanup);

describe('vanilla entity picker', () => {
  it('lists the offered entities sorted after the blank card, with thumbnails, tooltips and a focused search', async () => {
    mount();
    expect(screen.getByRole('heading', { name: 'Nowy mob' })).toBeTruthy();
    const search = screen.getByPlaceholderText('Szukaj moba, np. zombie, wolf, golem...');
    expect(document.activeElement).toBe(search);
    await waitFor(() => expect(cardNames()).toEqual(['bat', 'ghost', 'iron_golem/iron_golem', 'zombie/drowned', 'zombie/zombie']));
    expect(document.querySelector('.tpt-grid').firstElementChild.textContent).toBe('Pusty model');
    const bat = document.querySelector('[data-entity="bat"]');
    expect(bat.title).toBe('minecraft:entity/bat');
    expect(bat.querySelector('canvas.tpg-atlas').dataset.cell).toBe('64,0');
    expect(document.querySelector('[data-entity="zombie/drowned"] .tpg-atlas')).toBeNull();
    expect(document.querySelector('[data-entity="zombie/drowned"]').textContent).toBe('Drowned');
    fireEvent.change(search, { target: { value: 'Iron Golem' } });
    expect(cardNames()).toEqual(['iron_golem/iron_golem']);
    fireEvent.change(search, { target: { value: 'Zombie ' } });
    expect(cardNames()).toEqual(['zombie/drowned', 'zombie/zombie']);
  });

  it('a blank choice gives "nowy mob" without a texture', async () => {
    const { onPick } = mount();
    fireEvent.click(screen.getByRole('button', { name: /Pusty model/ }));
    expect(onPick).toHaveBeenCalledTimes(1);
    expect(onPick.mock.calls[0][0]).toMatchObject({ mob: { name: 'nowy mob', id: '' }, textureUrl: null });
  });

  it('an entity choice disables the cards while it loads, then hands over the converted mob and its texture', async () => {
    let release;
    const loadTexture = vi.fn(() => new Promise((r) => { release = r; }));
    const { onPick } = mount({ loadTexture });
    await waitFor(() => expect(cardNames()).toContain('bat'));
    fireEvent.click(document.querySelector('[data-entity="bat"]'));
    await waitFor(() => expect(loadTexture).toHaveBeenCalledWith('bat'));
    expect([...document.querySelectorAll('.tpt-card')].every((c) => c.disabled)).toBe(true);
    release('data:image/png;base64,YmF0');
    await waitFor(() => expect(onPick).toHaveBeenCalledTimes(1));
    expect(onPick.mock.calls[0][0]).toMatchObject({ mob: { name: 'Bat', base: 'bat#main' }, textureUrl: 'data:image/png;base64,YmF0' });
    expect(document.querySelector('[data-entity="bat"]').disabled).toBe(false);
  });

  it('reports an entity without geometry and a list that fails to load', async () => {
    const { onError, onPick } = mount();
    await waitFor(() => expect(cardNames()).toContain('ghost'));
    fireEvent.click(document.querySelector('[data-entity="ghost"]'));
    await waitFor(() => expect(onError).toHaveBeenCalledWith('Ten byt nie ma modelu.'));
    expect(onPick).not.toHaveBeenCalled();
    cleanup();
    names.mockRejectedValueOnce(new Error('Nie udało się wczytać modeli.'));
    const second = mount();
    await waitFor(() => expect(second.onError).toHaveBeenCalledWith('Nie udało się wczytać modeli.'));
    expect(cardNames()).toEqual([]);
  });
});
