import { useImperativeHandle } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import MobEditor from '../MobEditor.jsx';
import { checkMob } from '../../../../kits/mobs/mobKit.js';

// The check itself, counted.
vi.mock('../../../../kits/mobs/mobKit.js', async (actual) => {
  const kit = await actual();
  return { ...kit, checkMob: vi.fn(kit.checkMob) };
});

// No WebGL in the test DOM: the viewport, painter and 3D view stand in as plain elements.
vi.mock('../../components/MobViewport.jsx', () => ({
  default: ({ mob, snap, showHitbox }) => (
    <div data-testid="viewport" data-bones={mob.bones.length} data-snap={String(snap)} data-hitbox={String(!!showHitbox)} />
  ),
}));
vi.mock('../../../painter/index.js', () => ({
  PixelEditor: ({ ref, onDirtyChange, sideTop }) => {
    useImperativeHandle(ref, () => ({ exportPngBase64: () => 'UElYRUxT', markSaved: () => onDirtyChange(false) }), [onDirtyChange]);
    return (
      <div data-testid="painter">
        <button type="button" onClick={() => onDirtyChange(true)}>maluj</button>
        {sideTop}
      </div>
    );
  },
}));
vi.mock('../../../models/ModelViewer.jsx', () => ({ default: () => <div data-testid="model-viewer" /> }));

afterEach(() => { cleanup(); vi.clearAllMocks(); });

const sample = () => ({
  format_version: 1,
  id: 'golem',
  name: 'Golem',
  texture: { width: 64, height: 64 },
  bones: [
    { id: 'b1', name: 'body', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [{ id: 'c1', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] }] },
    { id: 'b2', name: 'head', parent: 'b1', pivot: [0, -8, 0], rotation: [0, 0, 0], cubes: [] },
  ],
  animations: [{ id: 'a1', name: 'idle', length: 1, loop: true, tracks: {} }],
});

const mount = (props = {}) => {
  const onSave = vi.fn(() => Promise.resolve());
  const onDirtyChange = vi.fn();
  const utils = render(
    <MobEditor initial={{ mob: sample(), textureUrl: null }} isNew={false} existingIds={['golem']} onSave={onSave} onDirtyChange={onDirtyChange} {...props} />,
  );
  return { ...utils, onSave, onDirtyChange };
};
const bones = () => Number(screen.getByTestId('viewport').dataset.bones);
const press = (key, mods = {}) => act(() => { fireEvent.keyDown(window, { key, ...mods }); });

describe('MobEditor', () => {
  it('adds a bone, undoes it, switches tabs and saves the opened mob under its own id', async () => {
    const { onSave, onDirtyChange } = mount();
    expect(screen.getByRole('button', { name: 'Zapisano' })).toBeTruthy();
    expect(onDirtyChange).toHaveBeenLastCalledWith(false);
    fireEvent.click(screen.getByTitle('Nowa część z pudełkiem (B)'));
    expect(bones()).toBe(3);
    expect(screen.getByText('bone')).toBeTruthy();
    expect(onDirtyChange).toHaveBeenLastCalledWith(true);
    fireEvent.click(screen.getByTitle('Cofnij (Ctrl+Z)'));
    expect(bones()).toBe(2);
    expect(screen.queryByText('bone')).toBeNull();
    press('b');
    expect(bones()).toBe(3);

    fireEvent.click(screen.getByRole('tab', { name: 'Animacje' }));
    expect(screen.getByText('0.00 / 1 s')).toBeTruthy();
    press('.');
    expect(screen.getByText('0.05 / 1 s')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Model' }));
    expect(screen.getByText('G przesuń · R obróć · S rozciągnij · M lustro · ? skróty')).toBeTruthy();

    const reportsBefore = onDirtyChange.mock.calls.length;
    fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
    await waitFor(() => expect(onSave).toHaveBeenCalledTimes(1));
    const [mob, png] = onSave.mock.calls[0];
    expect(mob.id).toBe('golem');
    expect(mob.bones).toHaveLength(3);
    expect(png).toBeNull();
    await screen.findByRole('button', { name: 'Zapisano' });
    // Once, clean, and never dirty on the way.
    expect(onDirtyChange.mock.calls.slice(reportsBefore)).toEqual([[false]]);
  });

  it('a new mob refuses an id with spaces or one the pack has, then saves a clean id', async () => {
    const { onSave } = mount({ isNew: true, existingIds: ['golem', 'taken'] });
    const field = screen.getByPlaceholderText('id moba, np. ognisty_golem');
    fireEvent.change(field, { target: { value: 'Ognisty Golem' } });
    expect(field.value).toBe('ognisty golem');
    fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
    expect(screen.getByRole('alert').textContent).toBe('Id moba: tylko małe litery, cyfry i _.');
    fireEvent.change(field, { target: { value: 'taken' } });
    fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
    expect(screen.getByRole('alert').textContent).toBe('Mob o takim id już jest w paczce.');
    expect(onSave).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: 'ognisty_golem' } });
    fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
    await waitFor(() => expect(onSave).toHaveBeenCalledTimes(1));
    expect(onSave.mock.calls[0][0].id).toBe('ognisty_golem');
  });

  it('the leave question names what is unsaved: a new mob, then after a save the model it changed', async () => {
    const leaveQuestion = { current: null };
    const { onSave, unmount } = mount({ isNew: true, leaveQuestion });
    expect(leaveQuestion.current()).toBe('Nowy mob „Golem” nie jest jeszcze zapisany w paczce - jego model i tekstura przepadną. Porzucić go?');
    unmount();
    expect(leaveQuestion.current).toBeNull();
    mount({ leaveQuestion });
    fireEvent.click(screen.getByTitle('Nowa część z pudełkiem (B)'));
    expect(leaveQuestion.current()).toBe('Mob „Golem” ma niezapisane zmiany modelu. Porzucić je?');
    fireEvent.click(screen.getByRole('tab', { name: 'Tekstura' }));
    fireEvent.click(await screen.findByText('maluj'));
    expect(leaveQuestion.current()).toBe('Mob „Golem” ma niezapisane zmiany modelu i tekstury. Porzucić je?');
    expect(onSave).not.toHaveBeenCalled();
  });

  it('painter strokes go with the save, and a rejection shows its text', async () => {
    const onSave = vi.fn(() => Promise.reject('Nie udało się zapisać pliku.'));
    mount({ onSave });
    fireEvent.click(screen.getByRole('tab', { name: 'Tekstura' }));
    expect(screen.getByText('Tekstura moba')).toBeTruthy();
    expect(screen.getByText('64×64 px · jasne pola trafiają na model')).toBeTruthy();
    // Keys are ignored in the texture tab.
    press('b');
    fireEvent.click(await screen.findByText('maluj'));
    fireEvent.click(screen.getByRole('button', { name: 'Zapisz moba' }));
    await waitFor(() => expect(onSave).toHaveBeenCalledTimes(1));
    expect(onSave.mock.calls[0][0].bones).toHaveLength(2);
    expect(onSave.mock.calls[0][1]).toBe('UElYRUxT');
    expect((await screen.findByRole('alert')).textContent).toBe('Nie udało się zapisać pliku.');
    expect(screen.getByRole('button', { name: 'Zapisz moba' })).toBeTruthy();
  });

  it('Ctrl held suspends snapping; H shows the hitbox; ? opens the help', () => {
    mount();
    const vp = () => screen.getByTestId('viewport').dataset;
    expect(vp().snap).toBe('true');
    press('Control', { ctrlKey: true });
    expect(vp().snap).toBe('false');
    act(() => { fireEvent.keyUp(window, { key: 'Control' }); });
    expect(vp().snap).toBe('true');
    press('h');
    expect(vp().hitbox).toBe('true');
    press('?', { shiftKey: true });
    expect(screen.getByRole('dialog', { name: 'Skróty klawiszowe' })).toBeTruthy();
    press('Escape');
    expect(screen.queryByRole('dialog', { name: 'Skróty klawiszowe' })).toBeNull();
  });

  it('loads the frames of the particles that the effects name, through the texture loader', async () => {
    const loadTexture = vi.fn(() => Promise.resolve(null));
    const mob = { ...sample(), effects: [{ id: 'e1', bone: 'b2', particle: 'flame', offset: [0, 0, 0], rate: 6, spread: 6, rise: 4 }, { id: 'e2', bone: null, particle: 'unknown', offset: [0, 0, 0], rate: 1, spread: 0, rise: 0 }] };
    mount({ initial: { mob, textureUrl: null }, loadTexture, particleDefs: [{ id: 'flame', textures: ['flame_0', 'flame_1'] }] });
    await waitFor(() => expect(loadTexture).toHaveBeenCalledTimes(2));
    expect(loadTexture.mock.calls.map((c) => c[0])).toEqual(['particle/flame_0', 'particle/flame_1']);
  });

  it('opens the world preview over the editor and closes it', async () => {
    mount();
    fireEvent.click(screen.getByRole('button', { name: 'Podgląd w świecie' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Zamknij (Esc)' }));
    expect(screen.queryByRole('button', { name: 'Zamknij (Esc)' })).toBeNull();
    expect(screen.getByTestId('viewport')).toBeTruthy();
  });

  it('while the world preview is open its keys stay there; closing it leaves the editor as it was', async () => {
    const { container } = mount();
    fireEvent.click(container.querySelector('.me-tree-row.bone'));
    const selected = () => [...container.querySelectorAll('.me-tree-row.selected')].map((r) => r.textContent);
    const before = selected();
    expect(before).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Podgląd w świecie' }));
    await screen.findByRole('button', { name: 'Zamknij (Esc)' });
    for (const key of ['b', 'n', 'ArrowLeft', 'PageUp', 'm', 'Delete', 'z']) press(key);
    press('d', { ctrlKey: true });
    press('z', { ctrlKey: true });
    press('Escape');
    expect(screen.queryByRole('button', { name: 'Zamknij (Esc)' })).toBeNull();
    expect(bones()).toBe(2);
    expect(selected()).toEqual(before);
    expect(screen.getByRole('button', { name: 'Zapisano' })).toBeTruthy();
    // The editor takes its keys again.
    press('b');
    expect(bones()).toBe(3);
  });

  // Two bones with the same box: one pair of boxes shares its faces.
  const twinMob = () => {
    const twin = sample();
    twin.bones[1] = { ...twin.bones[1], parent: null, pivot: [0, 24, 0], cubes: [{ id: 'c2', from: [-4, -8, -4], size: [8, 8, 8], uv: [32, 0] }] };
    return twin;
  };
  const warning = () => screen.queryByText(/^1 para pudełek ma ściany w tym samym miejscu \(body\)/);
  const checking = () => screen.queryByText('Sprawdzam zmiany…');

  it('the overlapping-faces warning mends the boxes with one undoable step', async () => {
    mount({ initial: { mob: twinMob(), textureUrl: null } });
    fireEvent.click(screen.getByRole('button', { name: 'Mob' }));
    await waitFor(() => expect(warning()).toBeTruthy());
    fireEvent.click(screen.getByRole('button', { name: 'Napraw automatycznie' }));
    await waitFor(() => expect(warning()).toBeNull());
    expect(screen.queryByRole('button', { name: 'Napraw automatycznie' })).toBeNull();
    fireEvent.click(screen.getByTitle('Cofnij (Ctrl+Z)'));
    await waitFor(() => expect(warning()).toBeTruthy());
  });

  it('checks the mob once editing pauses, not on each keystroke, and then shows the check of the last edit', async () => {
    mount({ initial: { mob: twinMob(), textureUrl: null } });
    // Opening does not wait for the check; it comes after.
    expect(checkMob).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Mob' }));
    expect(screen.getByText('Sprawdzam zgodność…')).toBeTruthy();
    await waitFor(() => expect(warning()).toBeTruthy());
    expect(checkMob).toHaveBeenCalledTimes(1);

    // A burst of typing moves the second box clear of the first; the earlier result stays meanwhile.
    fireEvent.click(screen.getByRole('button', { name: 'Zaznaczenie' }));
    fireEvent.click(screen.getAllByRole('button', { name: /^pudełko 1/ })[1]);
    const x = screen.getByRole('spinbutton', { name: 'Położenie x' });
    for (const v of ['-3', '-2', '-1', '0', '1', '2', '3', '4']) fireEvent.change(x, { target: { value: v } });
    fireEvent.click(screen.getByRole('button', { name: 'Mob' }));
    expect(checkMob).toHaveBeenCalledTimes(1);
    expect(warning()).toBeTruthy();
    expect(checking()).toBeTruthy();

    await waitFor(() => expect(checking()).toBeNull());
    expect(checkMob).toHaveBeenCalledTimes(2);
    expect(warning()).toBeNull();
    expect([...document.querySelectorAll('.me-issue')].map((li) => li.textContent)).toEqual(['2 części z pudełkami - w porządku.', 'Animacja „idle” nie ma żadnych klatek.']);
    expect(checkMob.mock.calls[1][0].bones[1].cubes[0].from).toEqual([4, -8, -4]);
  });
});
