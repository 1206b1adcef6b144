import { describe, expect, it, vi, beforeEach, afterEach } from 'vitest';
import { act, render } from '@testing-library/react';
import DownloadProgress, { fillPercent, megabytes } from '../DownloadProgress.jsx';

describe('download progress numbers', () => {
  it.each([
    [0, '0.0'],
    [1572864, '1.5'],
    [1048576 * 10, '10.0'],
    [1048576 * 2.26, '2.3'],
  ])('%d bytes are %s MB', (bytes, text) => expect(megabytes(bytes)).toBe(text));

  it.each([
    [0, 0, null],
    [5, 0, null],
    [0, 100, 0],
    [50, 100, 50],
    [150, 100, 100],
  ])('done %d of %d fills %s', (done, total, percent) => expect(fillPercent(done, total)).toBe(percent));
});

describe('DownloadProgress', () => {
  let handler;
  let unlisten;
  beforeEach(() => {
    vi.useFakeTimers();
    unlisten = vi.fn(() => Promise.resolve());
    window.__GANTRIX__ = {
      invoke: vi.fn(),
      listen: vi.fn(async (event, h) => { handler = h; return unlisten; }),
    };
  });
  afterEach(() => { vi.useRealTimers(); delete window.__GANTRIX__; });

  const send = (payload) => act(() => { handler(payload); });

  it('shows the latest report and hides 1.2 s after "Gotowe", unless another report comes', async () => {
    const { container, unmount } = render(<DownloadProgress />);
    await act(async () => {});
    expect(window.__GANTRIX__.listen).toHaveBeenCalledWith('rp-download-progress', expect.any(Function));
    expect(container.innerHTML).toBe('');

    send({ version: '1.21.4', phase: 'Sprawdzam pliki wersji', done: 0, total: 0 });
    expect(container.querySelector('.dl-progress-head').textContent).toBe('Minecraft 1.21.4 · Sprawdzam pliki wersji');
    expect(container.querySelector('.dl-progress-size')).toBeNull();
    expect(container.querySelector('.dl-progress-fill').className).toContain('indeterminate');

    send({ version: '1.21.4', phase: 'Pobieram spis plików', done: 0, total: 1572864 });
    expect(container.querySelector('.dl-progress-size').textContent).toBe('0.0 / 1.5 MB');
    expect(container.querySelector('.dl-progress-fill').style.width).toBe('0%');

    send({ version: '1.21.4', phase: 'Pobieram tekstury', done: 200, total: 100 });
    expect(container.querySelector('.dl-progress-fill').style.width).toBe('100%');

    send({ version: '1.21.4', phase: 'Gotowe', done: 0, total: 0 });
    act(() => { vi.advanceTimersByTime(1000); });
    send({ version: '1.21.5', phase: 'Pobieram tekstury', done: 1, total: 2 });
    act(() => { vi.advanceTimersByTime(1500); });
    expect(container.querySelector('.dl-progress')).not.toBeNull();
    send({ version: '1.21.5', phase: 'Gotowe', done: 2, total: 2 });
    act(() => { vi.advanceTimersByTime(1199); });
    expect(container.querySelector('.dl-progress')).not.toBeNull();
    act(() => { vi.advanceTimersByTime(1); });
    expect(container.innerHTML).toBe('');

    unmount();
    expect(unlisten).toHaveBeenCalledTimes(1);
  });
});
