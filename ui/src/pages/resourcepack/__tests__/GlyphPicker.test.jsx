import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import GlyphPicker from '../GlyphPicker.jsx';
import { readGameTexture } from '../editLogic.js';
import { shownStatus } from '../../../widgets/outcome.js';

afterEach(cleanup);

// The page's loader over a core that has no such file in the prepared version.
const missingApi = { rpReadPngDataUrl: async () => { throw new Error('No such file or directory'); } };
const loadVanilla = async (category, name) => ({ url: await readGameTexture(missingApi, '/m/assets', category, name), mcmeta: null });

describe('a menu background on a version without the game window', () => {
  it.each([
    ['Tło menu - 3 rzędy', 'gui/container/generic_54.png', 'okna skrzyni'],
    ['Tło menu - lej', 'gui/container/hopper.png', 'okna leja'],
  ])('%s names the texture and that unticking helps', async (card, file, what) => {
    const onError = vi.fn();
    render(<GlyphPicker loadVanilla={loadVanilla} onPick={() => {}} onError={onError} />);
    fireEvent.click(screen.getByText(card));
    await waitFor(() => expect(onError).toHaveBeenCalledTimes(1));
    expect(shownStatus(onError.mock.calls[0][0], 'error')).toEqual({
      kind: 'error',
      text: `Przygotowana wersja gry nie ma tekstury ${file} - tło menu zaczyna się od ${what} z gry; odznacz „Tła menu zaczynaj od okna skrzyni z gry”, żeby zacząć od pustego tła.`,
    });
  });

  it('names a texture that could not be read for another reason', async () => {
    const api = { rpReadPngDataUrl: async () => { throw new Error('Permission denied'); } };
    const err = await readGameTexture(api, '/m/assets', 'entity', 'zombie/zombie').catch((e) => e);
    expect(err.missing).toBe(false);
    expect(err.message).toBe('Nie udało się wczytać tekstury gry entity/zombie/zombie.png: Permission denied');
  });
});
