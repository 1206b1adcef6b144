import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { DragScroll } from '../DragScroll.jsx';
import { PresetsBar } from '../PresetsBar.jsx';
import { StatusMessage } from '../StatusMessage.jsx';
import { ToolbarMore } from '../ToolbarMore.jsx';
import { AppTooltip } from '../AppTooltip.jsx';
import { readPresets, usePresets } from '../presets.js';
import {
  clearTexturePreviewCache,
  loadTexturePreview,
  peekTexturePreview,
  texturePreviewKey,
} from '../../api/texturePreviewCache.js';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  clearTexturePreviewCache();
  vi.useRealTimers();
});

describe('presets store', () => {
  it('saving a name again replaces it and moves it to the end; deleting the selection clears it', () => {
    const { result } = renderHook(() => usePresets('ranks'));
    act(() => result.current.load('p1'));
    act(() => result.current.saveAs('p1', 'a', { v: 1 }));
    act(() => result.current.saveAs('p1', 'b', { v: 2 }));
    act(() => result.current.saveAs('p1', 'a', { v: 3 }));
    expect(result.current.presets.map((p) => p.name)).toEqual(['b', 'a']);
    expect(result.current.find('a')).toEqual({ v: 3 });
    expect(result.current.selectedName).toBe('a');
    expect(readPresets('ranks', 'p1').map((p) => p.name)).toEqual(['b', 'a']);
    act(() => result.current.remove('p1', 'a'));
    expect(result.current.selectedName).toBe('');
    expect(result.current.find('a')).toBeUndefined();
    act(() => result.current.load('p2'));
    expect(result.current.presets).toEqual([]);
    act(() => result.current.load('p1'));
    expect(result.current.presets.map((p) => p.name)).toEqual(['b']);
  });

  it('the bar disables load and delete without a selection and passes the selected name', () => {
    const onLoad = vi.fn();
    const onDelete = vi.fn();
    const onSelectName = vi.fn();
    const presets = [{ name: 'a', savedAt: 0, content: 1 }];
    const { rerender } = render(
      <PresetsBar presets={presets} selectedName="" onSelectName={onSelectName} onSaveAs={() => {}} onLoad={onLoad} onDelete={onDelete} disabled />,
    );
    expect(screen.getByRole('button', { name: /Zapisz obecny jako/ }).disabled).toBe(true);
    expect(screen.getByRole('button', { name: /Wczytaj do edycji/ }).disabled).toBe(true);
    expect(screen.getByRole('button', { name: /Usuń zapis/ }).disabled).toBe(true);
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'a' } });
    expect(onSelectName).toHaveBeenCalledWith('a');
    rerender(
      <PresetsBar presets={presets} selectedName="a" onSelectName={onSelectName} onSaveAs={() => {}} onLoad={onLoad} onDelete={onDelete} />,
    );
    fireEvent.click(screen.getByRole('button', { name: /Wczytaj do edycji/ }));
    fireEvent.click(screen.getByRole('button', { name: /Usuń zapis/ }));
    expect(onLoad).toHaveBeenCalledWith('a');
    expect(onDelete).toHaveBeenCalledWith('a');
  });
});

describe('small widgets', () => {
  it('StatusMessage tones and close button', () => {
    const onClose = vi.fn();
    const { container } = render(<StatusMessage text="Zapisano." onClose={onClose} tone="error" />);
    expect(container.firstChild.className).toBe('status status-error');
    fireEvent.click(screen.getByTitle('Schowaj komunikat'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('ToolbarMore renders its children only while open', () => {
    render(
      <ToolbarMore>
        <span>inside</span>
      </ToolbarMore>,
    );
    expect(screen.queryByText('inside')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /Więcej/ }));
    expect(screen.getByText('inside')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Więcej/ }));
    expect(screen.queryByText('inside')).toBeNull();
  });

  it.each([
    [5, false],
    [6, true],
  ])('DragScroll: a drag of %i px scrolls and swallows the click: %s', (dist, swallowed) => {
    const onClick = vi.fn();
    render(
      <DragScroll className="recent-tools">
        <button type="button" onClick={onClick}>
          tile
        </button>
      </DragScroll>,
    );
    const strip = document.querySelector('.drag-scroll');
    expect(strip.className).toBe('drag-scroll recent-tools');
    strip.scrollLeft = 100;
    fireEvent.mouseDown(strip, { button: 0, clientX: 50 });
    fireEvent.mouseMove(strip, { buttons: 1, clientX: 50 - dist });
    expect(strip.classList.contains('dragging')).toBe(swallowed);
    expect(strip.scrollLeft).toBe(swallowed ? 100 + dist : 100);
    fireEvent.mouseUp(strip);
    fireEvent.click(screen.getByText('tile'));
    expect(onClick).toHaveBeenCalledTimes(swallowed ? 0 : 1);
    // The next click goes through.
    fireEvent.click(screen.getByText('tile'));
    expect(onClick).toHaveBeenCalledTimes(swallowed ? 1 : 2);
  });
});

describe('texture preview cache', () => {
  it('one load serves concurrent callers; a cached null is a hit; clearing empties it', async () => {
    const key = texturePreviewKey('/pack', 'stone');
    expect(key).toBe('/pack\nstone');
    const loader = vi.fn(async () => null);
    expect(peekTexturePreview(key)).toEqual({ hit: false, url: null });
    const [a, b] = await Promise.all([loadTexturePreview(key, loader), loadTexturePreview(key, loader)]);
    expect([a, b]).toEqual([null, null]);
    expect(loader).toHaveBeenCalledTimes(1);
    expect(peekTexturePreview(key)).toEqual({ hit: true, url: null });
    clearTexturePreviewCache();
    expect(peekTexturePreview(key).hit).toBe(false);
  });

  it('a failed load keeps failing until the cache is cleared', async () => {
    const key = texturePreviewKey('/pack', 'dirt');
    await expect(loadTexturePreview(key, async () => { throw new Error('broken'); })).rejects.toThrow('broken');
    const ok = vi.fn(async () => 'data:image/png;base64,AA');
    await expect(loadTexturePreview(key, ok)).rejects.toThrow('broken');
    expect(ok).not.toHaveBeenCalled();
    clearTexturePreviewCache();
    await expect(loadTexturePreview(key, ok)).resolves.toBe('data:image/png;base64,AA');
  });
});

describe('tooltip layer', () => {
  function at(el, rect) {
    el.getBoundingClientRect = () => ({ ...rect, width: rect.right - rect.left, height: rect.bottom - rect.top });
  }

  it('moves the title away, shows after 300 ms below or above, hides on mouse-out', () => {
    vi.useFakeTimers();
    render(
      <>
        <button type="button" title="Górny">
          top
        </button>
        <button type="button" title="Dolny">
          bottom
        </button>
        <AppTooltip />
      </>,
    );
    const top = screen.getByText('top');
    const bottom = screen.getByText('bottom');
    at(top, { left: 100, right: 140, top: 10, bottom: 30 });
    at(bottom, { left: 100, right: 140, top: window.innerHeight - 50, bottom: window.innerHeight - 30 });

    fireEvent.mouseOver(top);
    expect(top.hasAttribute('title')).toBe(false);
    expect(top.getAttribute('data-tip')).toBe('Górny');
    act(() => vi.advanceTimersByTime(299));
    expect(screen.queryByRole('tooltip')).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    const tip = screen.getByRole('tooltip');
    expect(tip.textContent).toBe('Górny');
    expect(tip.className).toBe('app-tooltip below');
    expect([tip.style.left, tip.style.top]).toEqual(['120px', '38px']);

    fireEvent.mouseOut(top, { relatedTarget: document.body });
    expect(screen.queryByRole('tooltip')).toBeNull();
    fireEvent.mouseOver(bottom);
    act(() => vi.advanceTimersByTime(300));
    expect(screen.getByRole('tooltip').className).toBe('app-tooltip above');
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole('tooltip')).toBeNull();
  });
});
