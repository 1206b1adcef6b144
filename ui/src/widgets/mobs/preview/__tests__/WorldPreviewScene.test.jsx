import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';

const world = vi.hoisted(() => ({ current: null }));
vi.mock('../previewWorld.js', () => ({
  createPreviewWorld: vi.fn(async (host, opts) => {
    world.current = {
      opts, play: vi.fn(), setBlocks: vi.fn(), setImage: vi.fn(), startShot: vi.fn(), dispose: vi.fn(),
      photo: vi.fn(async () => ({ base64: 'iVBORw0KGgo=', width: 8192, height: 4608 })),
    };
    return world.current;
  }),
}));
vi.mock('../../../../api/commands.js', () => ({ rpSavePngBytes: vi.fn(async () => null), rpPrepareVersion: vi.fn(), stBlockAssets: vi.fn() }));
vi.mock('../../../../api/path.js', () => ({ desktopDir: vi.fn(async () => '/home/u/Desktop') }));
vi.mock('../../../../api/dialog.js', () => ({ save: vi.fn(async () => null) }));

const { rpSavePngBytes } = await import('../../../../api/commands.js');
const { desktopDir } = await import('../../../../api/path.js');
const { save } = await import('../../../../api/dialog.js');
const { default: WorldPreviewScene } = await import('../WorldPreviewScene.jsx');

const mob = {
  id: '../Lis polarny!', name: 'Lis', texture: { width: 64, height: 32 }, bones: [],
  animations: [{ id: 'a1', name: 'wag', loop: false, length: 0.5, tracks: {} }], variants: [{ id: 'snow', name: 'Śnieżny' }],
};

describe('WorldPreviewScene', () => {
  beforeEach(() => { vi.useFakeTimers({ shouldAdvanceTime: true }); });
  afterEach(() => { cleanup(); vi.clearAllMocks(); vi.useRealTimers(); world.current = null; });

  it('saves a photo to the desktop under a cleaned name, or where the save dialog says', async () => {
    vi.setSystemTime(new Date('2026-05-06T07:08:09Z'));
    const onClose = vi.fn();
    const { unmount } = render(<WorldPreviewScene mob={mob} textureUrl={null} particleFrames={{}} loadBlocks={async () => null} onClose={onClose} />);
    await screen.findByText('Teren z teksturami zastępczymi - wybierz wersję gry w edytorze budowli, żeby mieć prawdziwe bloki.');
    await waitFor(() => expect(world.current).not.toBeNull());
    fireEvent.click(screen.getByText('Tryb zdjęć'));
    expect(world.current.opts.settings()).toMatchObject({ photo: true, shaders: true, wander: false, follow: false });
    fireEvent.click(await screen.findByText('Zrób zdjęcie'));
    await screen.findByText('Zapisano na Pulpicie: Lis_polarny_2026-05-06-07-08-09.png (8192×4608)');
    expect(rpSavePngBytes).toHaveBeenCalledWith('/home/u/Desktop', 'Lis_polarny_2026-05-06-07-08-09.png', 'iVBORw0KGgo=');

    // The desktop folder refuses: the file goes where the save dialog says, and only a written file is named.
    desktopDir.mockRejectedValue(new Error('no desktop'));
    save.mockResolvedValueOnce('/home/u/Obrazy/lis.png');
    fireEvent.click(screen.getByText('Zrób zdjęcie'));
    await screen.findByText('Pobrano: lis.png (8192×4608)');
    expect(save).toHaveBeenCalledWith(expect.objectContaining({ defaultPath: 'Lis_polarny_2026-05-06-07-08-09.png' }));
    expect(rpSavePngBytes).toHaveBeenLastCalledWith('/home/u/Obrazy', 'lis.png', 'iVBORw0KGgo=');
    save.mockResolvedValueOnce(null);
    fireEvent.click(screen.getByText('Zrób zdjęcie'));
    await screen.findByText('Zdjęcie nie zostało zapisane.');
    save.mockResolvedValueOnce('/home/u/Obrazy/lis.png');
    rpSavePngBytes.mockRejectedValueOnce(new Error('Brak miejsca na dysku.'));
    fireEvent.click(screen.getByText('Zrób zdjęcie'));
    await screen.findByText('Nie udało się zapisać zdjęcia: Brak miejsca na dysku.');
    save.mockResolvedValueOnce('/home/u/Obrazy/lis.png');
    fireEvent.click(screen.getByText('Zrób zdjęcie'));
    await screen.findByText('Pobrano: lis.png (8192×4608)');
    desktopDir.mockResolvedValue('/home/u/Desktop');
    vi.advanceTimersByTime(5100);
    await waitFor(() => expect(screen.queryByText(/^Pobrano:/)).toBeNull());

    fireEvent.click(screen.getByRole('button', { name: 'wag' }));
    expect(world.current.play).toHaveBeenCalledWith('a1');
    fireEvent.keyDown(window, { key: ' ' });
    expect(world.current.opts.settings().paused).toBe(true);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onClose).toHaveBeenCalled();
    const w = world.current;
    unmount();
    expect(w.dispose).toHaveBeenCalled();
  });

  it('hands loaded blocks to the scene and notes a failure', async () => {
    const atlas = { has: () => true };
    render(<WorldPreviewScene mob={mob} loadBlocks={async () => atlas} onClose={() => {}} initial={{ biome: 'end', action: 'wag' }} />);
    await waitFor(() => expect(world.current?.setBlocks).toHaveBeenCalledWith(atlas));
    expect(world.current.play).toHaveBeenCalledWith('a1');
    expect(world.current.opts.settings()).toMatchObject({ biome: 'end', daytime: 'day', wander: true, shaders: false, variant: 'base' });
    cleanup();
    render(<WorldPreviewScene mob={mob} loadBlocks={async () => { throw new Error('x'); }} onClose={() => {}} />);
    await screen.findByText('Nie udało się wczytać bloków gry - teren z teksturami zastępczymi.');
  });
});
