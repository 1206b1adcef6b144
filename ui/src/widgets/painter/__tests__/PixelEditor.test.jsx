import { Suspense, createRef } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import PixelEditor from '../PixelEditor.jsx';
import { PixelEditor as LazyPixelEditor } from '../index.js';
import { decodeFile, decodeImage, loadPlainImage } from '../imageIo.js';
import { painterClipboard } from '../painter.js';

vi.mock('../imageIo.js', () => ({ decodeImage: vi.fn(), decodeFile: vi.fn(), loadPlainImage: vi.fn() }));

beforeAll(() => {
  // No 2D canvas in the test DOM; the canvas is 160 × 160 on screen.
  HTMLCanvasElement.prototype.getContext = () => null;
  HTMLCanvasElement.prototype.getBoundingClientRect = () => ({ left: 0, top: 0, width: 160, height: 160, right: 160, bottom: 160 });
});
beforeEach(() => painterClipboard.set(null));
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.clearAllMocks();
});

const canvas = (c) => c.querySelector('canvas.px-canvas');
const status = (c) => c.querySelector('.px-status').textContent;
const press = (key, mods = {}) => act(() => { fireEvent.keyDown(window, { key, ...mods }); });
const paintAt = (c, px, py, button = 0) => {
  const at = { clientX: px * 10 + 5, clientY: py * 10 + 5, button, pointerId: 1 };
  fireEvent.pointerDown(canvas(c), at);
  fireEvent.pointerUp(canvas(c), at);
};
const byTitle = (title) => screen.getByTitle(title);
const titleStarts = (text) => screen.getByTitle((t) => t.startsWith(text));
const frames = (c) => [...c.querySelectorAll('.px-frame:not(.px-frame-add)')];

const picture = (w, h, fill) => {
  const data = new Uint8ClampedArray(w * h * 4);
  for (let i = 0; i < data.length; i += 4) data.set(fill(i / 4), i);
  return { width: w, height: h, data };
};

describe('status line', () => {
  it('shows the size, the pointer pixel, the selection and the tool hint', () => {
    const { container } = render(<PixelEditor />);
    expect(status(container)).toBe('16×16 px · LPM rysuje, PPM gumkuje');
    fireEvent.pointerMove(canvas(container), { clientX: 15, clientY: 25 });
    expect(status(container)).toBe('16×16 px · x 1, y 2 · LPM rysuje, PPM gumkuje');
    press('d');
    expect(status(container)).toBe('16×16 px · x 1, y 2 · LPM ciemniej, PPM jaśniej');
    press('k');
    expect(status(container)).toMatch(/ · klik zamienia kolor we wszystkich klatkach, PPM na przezroczysty$/);
    fireEvent.pointerLeave(canvas(container));
    press('a', { ctrlKey: true });
    expect(status(container)).toBe('16×16 px · zaznaczenie 16×16 · przeciągnij zaznaczenie, strzałki przesuwają, Ctrl+C/X/V, Enter kładzie');
    expect(canvas(container).className).toBe('px-canvas select');
    press('Enter');
    expect(status(container)).not.toMatch(/zaznaczenie \d/);
  });

  it('counts frames and the animation length in seconds', () => {
    const { container } = render(<PixelEditor initialSize={32} />);
    fireEvent.click(byTitle('Nowa klatka - kopia bieżącej'));
    expect(status(container)).toBe('32×32 px · klatka 2/2 · 0.10 s · LPM rysuje, PPM gumkuje');
    fireEvent.change(container.querySelector('input[type=number]'), { target: { value: '25' } });
    expect(status(container)).toBe('32×32 px · klatka 2/2 · 1.30 s · LPM rysuje, PPM gumkuje');
  });
});

describe('keys', () => {
  it('switch tools and mirror, and are ignored in fields and with Alt', () => {
    const { container } = render(<PixelEditor />);
    const active = () => container.querySelector('.px-tool.active').title;
    expect(active()).toBe('Ołówek - rysuje piksele wybranym kolorem (B)');
    press('e');
    expect(active()).toBe('Gumka - usuwa piksele (robi przezroczystość) (E)');
    press('g', { altKey: true });
    expect(active()).toMatch(/^Gumka/);
    const hex = screen.getByLabelText('Kolor hex');
    act(() => { fireEvent.keyDown(hex, { key: 'l' }); });
    expect(active()).toMatch(/^Gumka/);
    press('m');
    expect(titleStarts('Lustro poziome').className).toBe('px-tool active');
    press('t');
    expect(titleStarts('Kafelki 3×3').className).toBe('px-icon-btn active');
    expect(canvas(container).style.width).toBe(`${16 * 3 * 24}px`);
    press('+');
    expect(container.querySelector('.px-zoom').textContent).toBe('125 %');
    press('0');
    expect(container.querySelector('.px-zoom').textContent).toBe('100 %');
  });

  it('undo and redo strokes with Ctrl+Z and Ctrl+Y and report dirtiness once per change', () => {
    const onDirty = vi.fn();
    const ref = createRef();
    const { container } = render(<PixelEditor ref={ref} onDirtyChange={onDirty} />);
    paintAt(container, 3, 4);
    paintAt(container, 5, 5);
    expect(onDirty.mock.calls).toEqual([[true]]);
    expect(ref.current.isEmpty()).toBe(false);
    press('z', { ctrlKey: true });
    press('z', { ctrlKey: true });
    expect(ref.current.isEmpty()).toBe(true);
    expect(onDirty.mock.calls).toEqual([[true], [false]]);
    press('y', { ctrlKey: true });
    expect(ref.current.isDirty()).toBe(true);
    act(() => ref.current.markSaved());
    expect(onDirty.mock.calls).toEqual([[true], [false], [true], [false]]);
    expect(byTitle('Ponów (Ctrl+Y)').disabled).toBe(false);
  });

  it('copy, paste, arrows and Delete work on the selection', () => {
    const ref = createRef();
    const { container } = render(<PixelEditor ref={ref} />);
    paintAt(container, 0, 0);
    press('s');
    fireEvent.pointerDown(canvas(container), { clientX: 1, clientY: 1, button: 0 });
    fireEvent.pointerMove(canvas(container), { clientX: 15, clientY: 15 });
    fireEvent.pointerUp(canvas(container), { clientX: 15, clientY: 15 });
    expect(status(container)).toMatch(/zaznaczenie 2×2/);
    press('c', { ctrlKey: true });
    press('ArrowRight');
    press('ArrowDown');
    press('Escape');
    press('v', { metaKey: true });
    press('Delete');
    const strip = Buffer.from(ref.current.exportPngBase64(), 'base64');
    expect(strip.subarray(1, 4).toString()).toBe('PNG');
    expect(ref.current.isEmpty()).toBe(false);
    expect(ref.current.exportFrames()).toHaveLength(1);
  });
});

describe('timeline', () => {
  it('adds, times, reorders and plays frames', () => {
    vi.useFakeTimers();
    const ref = createRef();
    const { container } = render(<PixelEditor ref={ref} />);
    expect(screen.getByText('Dodaj klatkę, żeby zrobić animację')).toBeTruthy();
    const play = container.querySelector('.px-play');
    expect([play.disabled, play.title]).toEqual([true, 'Dodaj drugą klatkę, żeby odtworzyć animację']);
    press(' ');
    expect(play.className).toBe('px-play');

    paintAt(container, 0, 0);
    fireEvent.click(byTitle('Nowa pusta klatka'));
    fireEvent.click(byTitle('Duplikuj klatkę'));
    expect(frames(container).map((f) => f.title)).toEqual([1, 2, 3].map((n) => `Klatka ${n} · 1 tick. (przeciągnij, żeby zmienić kolejność)`));
    expect(frames(container)[2].className).toBe('px-frame active');
    fireEvent.change(container.querySelector('input[type=number]'), { target: { value: '4' } });
    expect(frames(container).map((f) => f.querySelector('.px-frame-time').textContent)).toEqual(['1t', '1t', '4t']);
    fireEvent.click(byTitle('Ten sam czas dla wszystkich klatek'));
    expect(frames(container).map((f) => f.querySelector('.px-frame-time').textContent)).toEqual(['4t', '4t', '4t']);
    fireEvent.click(screen.getByLabelText('płynnie'));
    expect(ref.current.exportAnimation()).toEqual({ frametime: 4, interpolate: true, frames: [0, 1, 1] });

    fireEvent.dragStart(frames(container)[0]);
    fireEvent.drop(frames(container)[2]);
    expect(ref.current.exportAnimation().frames).toEqual([0, 0, 1]);
    expect(frames(container)[1].className).toBe('px-frame active');
    press(',');
    expect(status(container)).toMatch(/klatka 1\/3/);
    press('.');
    press('.');
    expect(status(container)).toMatch(/klatka 3\/3/);

    press(' ');
    expect(play.className).toBe('px-play active');
    expect(play.title).toBe('Odtwórz w tempie gry (spacja)');
    act(() => { vi.advanceTimersByTime(50 * 5); });
    expect(frames(container)[1].className).toBe('px-frame playing');
    expect(screen.getByText('W grze · animacja')).toBeTruthy();
    press(' ');
    expect(container.querySelector('.px-frame.playing')).toBeNull();
    expect(screen.getByText('W grze · klatka 3')).toBeTruthy();

    fireEvent.click(byTitle('Usuń klatkę'));
    fireEvent.click(byTitle('Usuń klatkę'));
    expect(frames(container)).toHaveLength(1);
    expect(byTitle('Usuń klatkę').disabled).toBe(true);
  });

  it('loads a strip by its .mcmeta, plays it, and keeps a fixed series fixed', async () => {
    vi.useFakeTimers();
    decodeImage.mockResolvedValue(picture(16, 48, (i) => [i < 256 ? 255 : 0, 0, 0, 255]));
    const onDirty = vi.fn();
    const ref = createRef();
    const { container } = render(
      <PixelEditor ref={ref} initialDataUrl="data:image/png;base64,AAAA" initialMcmeta='{"animation":{"frametime":3}}' lockFrames onDirtyChange={onDirty} />,
    );
    await act(async () => {});
    expect(decodeImage).toHaveBeenCalledWith('data:image/png;base64,AAAA');
    expect(frames(container)).toHaveLength(3);
    expect(container.querySelector('.px-play').className).toBe('px-play active');
    expect(screen.getByText('Seria plików gry - każda klatka to osobna tekstura')).toBeTruthy();
    expect(screen.queryByTitle('Nowa klatka - kopia bieżącej')).toBeNull();
    expect(screen.queryByTitle('Usuń klatkę')).toBeNull();
    expect(container.querySelector('input[type=number]')).toBeNull();
    expect(frames(container)[0].draggable).toBe(false);
    expect(ref.current.size()).toEqual({ width: 16, height: 16 });
    expect(ref.current.isDirty()).toBe(false);
    paintAt(container, 2, 2);
    expect(container.querySelector('.px-play').className).toBe('px-play');
    expect(ref.current.exportFrames().map((f) => f === null)).toEqual([false, true, true]);
    expect(onDirty.mock.calls).toEqual([[true]]);
  });

  it('imports a larger picture into a fixed series without losing a frame', async () => {
    decodeImage.mockResolvedValue(picture(16, 32, () => [0, 0, 255, 255]));
    decodeFile.mockResolvedValue(picture(32, 32, () => [255, 0, 0, 255]));
    const ref = createRef();
    const { container } = render(<PixelEditor ref={ref} initialDataUrl="x" initialMcmeta='{"animation":{}}' lockFrames />);
    await act(async () => {});
    const input = screen.getByTestId('px-import');
    expect(input.accept).toBe('image/png');
    await act(async () => {
      fireEvent.change(input, { target: { files: [new File(['x'], 'a.png', { type: 'image/png' })] } });
    });
    expect(decodeFile).toHaveBeenCalledWith(expect.any(File), 512);
    expect(frames(container)).toHaveLength(2);
    expect(ref.current.size()).toEqual({ width: 32, height: 32 });
    expect(status(container)).toMatch(/^32×32 px · klatka 1\/2/);
  });
});

describe('side panel and previews', () => {
  it('takes colours from the hex field, the shade row, the palette and the recent colours', () => {
    const { container } = render(<PixelEditor sideTop={<div data-testid="owner">owner</div>} />);
    expect(screen.getByTestId('owner')).toBeTruthy();
    const hex = screen.getByLabelText('Kolor hex');
    fireEvent.change(hex, { target: { value: '#80' } });
    expect(hex.value).toBe('#80');
    fireEvent.change(hex, { target: { value: '#808080' } });
    const shades = [...container.querySelectorAll('.px-shade')];
    expect(shades).toHaveLength(7);
    expect(shades[3].className).toBe('px-shade active base');
    fireEvent.click(shades[0]);
    expect(hex.value).toBe(shades[0].title);
    expect(container.querySelectorAll('.px-swatches')[0].children).toHaveLength(24);
    fireEvent.change(container.querySelector('.px-slider input'), { target: { value: '128' } });
    expect(screen.getByText('50%')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('#b02e26'));
    expect(screen.getByText('100%')).toBeTruthy();
    paintAt(container, 1, 1);
    expect(screen.getByText('Ostatnie')).toBeTruthy();
    expect(screen.getByText('wył.')).toBeTruthy();
    expect(container.querySelectorAll('.px-slot')).toHaveLength(3);
    expect(container.querySelector('.px-slot').style.width).toBe('36px');
  });

  it('refreshes the preview at most every 80 ms during a stroke and at once when it ends', () => {
    vi.useFakeTimers();
    const { container } = render(<PixelEditor />);
    const src = () => container.querySelector('.px-slot img').getAttribute('src');
    const blank = src();
    fireEvent.pointerDown(canvas(container), { clientX: 5, clientY: 5, button: 0, pointerId: 1 });
    expect(src()).toBe(blank);
    act(() => { vi.advanceTimersByTime(80); });
    const first = src();
    expect(first).not.toBe(blank);
    fireEvent.pointerMove(canvas(container), { clientX: 15, clientY: 5 });
    act(() => { vi.advanceTimersByTime(40); });
    expect(src()).toBe(first);
    fireEvent.pointerUp(canvas(container), { clientX: 15, clientY: 5 });
    expect(src()).not.toBe(first);
    expect(container.querySelector('.px-frame.active img').getAttribute('src')).toBe(src());
  });

  it('recolours through the popover and closes it', () => {
    const ref = createRef();
    const { container } = render(<PixelEditor ref={ref} />);
    paintAt(container, 1, 1);
    fireEvent.click(byTitle('Przebarw materiałem (np. diament -> rubin)'));
    const pop = container.querySelector('.px-pop[aria-label="Przebarw na"]');
    expect([...pop.querySelectorAll('.px-material')].map((b) => b.textContent)).toEqual([
      'Rubin', 'Szafir', 'Szmaragd', 'Ametyst', 'Topaz', 'Miedź', 'Złoto', 'Obsydian', 'Lód', 'Lawa', 'Róż', 'Srebro', 'Obecny kolor',
    ]);
    fireEvent.click(screen.getByText('Rubin'));
    expect(container.querySelector('.px-pop')).toBeNull();
    expect(byTitle('Cofnij (Ctrl+Z)').disabled).toBe(false);
  });

  it('shows the template, compare and 3D controls only when given, and Escape leaves the big 3D view', async () => {
    loadPlainImage.mockResolvedValue({ width: 16, height: 16 });
    const { container, rerender } = render(<PixelEditor />);
    expect(screen.queryByTitle(/^Wykrojka modelu/)).toBeNull();
    expect(screen.queryByTitle('Przytrzymaj, żeby zobaczyć oryginał')).toBeNull();
    expect(container.querySelector('.px-3d')).toBeNull();

    const render3D = vi.fn((url, { big }) => <div data-testid={big ? 'big' : 'small'}>{url.slice(0, 22)}</div>);
    rerender(<PixelEditor uvRegions={[[0, 0, 8, 8]]} compareUrl="data:image/png;base64,BBBB" render3D={render3D} />);
    await act(async () => {});
    expect(titleStarts('Wykrojka modelu').className).toBe('px-icon-btn active');
    const compare = byTitle('Przytrzymaj, żeby zobaczyć oryginał');
    fireEvent.pointerDown(compare);
    expect(screen.getByText('Oryginał')).toBeTruthy();
    fireEvent.pointerUp(compare);
    expect(screen.queryByText('Oryginał')).toBeNull();

    expect(screen.getByTestId('small').textContent).toBe('data:image/png;base64,');
    fireEvent.click(container.querySelector('.px-3d'));
    expect(screen.getByTestId('big')).toBeTruthy();
    expect(screen.getByText('Przeciągnij, żeby obrócić · dwuklik - widok domyślny · Esc - wróć do edycji')).toBeTruthy();
    expect(byTitle('Wróć do edycji 2D (Esc)')).toBeTruthy();
    expect(canvas(container)).toBeNull();
    press('Escape');
    expect(screen.queryByTestId('big')).toBeNull();
    expect(canvas(container)).not.toBeNull();
  });

  it('the small 3D preview opens the big view on a click and only turns on a drag', async () => {
    const render3D = vi.fn((url, { big, title }) => <div data-testid={big ? 'big' : 'small'} title={title} />);
    const { container } = render(<PixelEditor render3D={render3D} />);
    await act(async () => {});
    const small = screen.getByTestId('small');
    expect(small.title).toBe('Kliknij, żeby powiększyć · przeciągnij, żeby obrócić');
    // A drag: pressed, moved well past a click's slop, released; the click that follows is no click.
    fireEvent.pointerDown(small, { clientX: 10, clientY: 10, pointerId: 1, button: 0 });
    fireEvent.pointerMove(small, { clientX: 60, clientY: 14, pointerId: 1, buttons: 1 });
    fireEvent.pointerUp(small, { clientX: 60, clientY: 14, pointerId: 1, button: 0 });
    fireEvent.click(small, { clientX: 60, clientY: 14 });
    expect(screen.queryByTestId('big')).toBeNull();
    expect(canvas(container)).not.toBeNull();
    // A click that hardly moves opens it.
    fireEvent.pointerDown(small, { clientX: 10, clientY: 10, pointerId: 1, button: 0 });
    fireEvent.pointerUp(small, { clientX: 11, clientY: 11, pointerId: 1, button: 0 });
    fireEvent.click(small, { clientX: 11, clientY: 11 });
    expect(screen.getByTestId('big').title).toBe('');
  });

  it('offers the square sizes and resizes the drawing; rotating needs a square frame', async () => {
    decodeImage.mockResolvedValue(picture(16, 32, () => [1, 2, 3, 255]));
    const ref = createRef();
    const { container } = render(<PixelEditor ref={ref} initialDataUrl="y" />);
    await act(async () => {});
    const size = screen.getByTitle('Rozmiar');
    expect([...size.options].map((o) => o.textContent)).toEqual(['16×32', '16×16', '32×32', '64×64', '128×128']);
    expect(byTitle('Obróć klatkę o 90°').disabled).toBe(true);
    fireEvent.change(size, { target: { value: '64' } });
    expect(ref.current.size()).toEqual({ width: 64, height: 64 });
    expect([...size.options].map((o) => o.textContent)).toEqual(['16×16', '32×32', '64×64', '128×128']);
    expect(size.value).toBe('64');
    expect(byTitle('Obróć klatkę o 90°').disabled).toBe(false);
    expect(status(container)).toMatch(/^64×64 px/);
  });
});

describe('loading on demand', () => {
  it('the lazy entry renders the painter and hands its handle to the owner', async () => {
    const ref = createRef();
    render(
      <Suspense fallback={<span>…</span>}>
        <LazyPixelEditor ref={ref} initialSize={32} />
      </Suspense>,
    );
    await waitFor(() => expect(ref.current).toBeTruthy());
    expect(ref.current.size()).toEqual({ width: 32, height: 32 });
    expect(ref.current.exportAnimation()).toBeNull();
    expect(typeof ref.current.exportPngBase64()).toBe('string');
  });
});
