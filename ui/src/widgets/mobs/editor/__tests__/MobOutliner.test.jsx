import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, waitFor } from '@testing-library/react';
import MobEditor, { rowWindow } from '../MobEditor.jsx';
import { boneLimitMob } from '../../../../kits/mobs/__tests__/largeMobs.js';

// The viewport stands in as a button that picks a box far down the tree.
vi.mock('../../components/MobViewport.jsx', () => ({
  default: ({ onSelect }) => <button type="button" data-testid="pick" onClick={() => onSelect('b900', 'c900_3')} />,
}));
vi.mock('../useMobCheck.js', () => ({ useMobCheck: () => null }));

afterEach(cleanup);

const bone = (id, cubes) => [{ id, cubes: Array.from({ length: cubes }, (_, i) => ({ id: `${id}${i}` })) }, 0];
const H = { bone: 20, cube: 10 };

describe('the outliner draws only the rows in view', () => {
  // Three bones of 2, 100 and 1 boxes: rows 0-2, 3-103, 104-105; tops 0, 40, 1060; 1090 in all.
  const order = [bone('a', 2), bone('b', 100), bone('c', 1)];
  it.each([
    ['the top', 0, 50, 2, [['a', 0, 3], ['b', 0, 3]], 0],
    ['the middle of a long bone', 500, 560, 2, [['b', 43, 54]], 40 + 20 + 42 * 10],
    ['the end', 1080, 1200, 3, [['b', 99, 101], ['c', 0, 2]], 40 + 20 + 98 * 10],
    ['everything, with a wide margin', 0, 1090, 200, [['a', 0, 3], ['b', 0, 101], ['c', 0, 2]], 0],
  ])('%s: the bones and rows drawn, and the space around them', (_name, top, bottom, overscan, drawn, above) => {
    const w = rowWindow(order, H, top, bottom, overscan);
    expect(w.bones.map(({ index, from, to }) => [order[index][0].id, from, to])).toEqual(drawn);
    expect(w.total).toBe(1090);
    expect(w.above).toBe(above);
    const rows = w.bones.reduce((n, b) => n + (b.from === 0 ? H.bone : 0) + (b.to - Math.max(b.from, 1)) * H.cube, 0);
    expect(w.above + rows + w.below).toBe(1090);
    expect([w.rowTop(1, 0), w.rowTop(1, 5), w.rowTop(2, 0)]).toEqual([40, 100, 1060]);
  });

  it('an empty tree draws nothing', () => {
    expect(rowWindow([], H, 0, 100)).toMatchObject({ bones: [], above: 0, below: 0, total: 0 });
  });

  it('holds every row of a mob at the limits, draws those in view, and scrolls to a box picked in 3D', async () => {
    const mob = boneLimitMob();
    const { container, getByTestId } = render(<MobEditor initial={{ mob, textureUrl: null }} />);
    const tree = container.querySelector('.me-tree');
    const box = container.querySelector('.me-outliner');
    expect(tree.dataset.rows).toBe('11000');
    const drawn = () => container.querySelectorAll('.me-tree-row').length;
    expect(drawn()).toBeGreaterThan(10);
    expect(drawn()).toBeLessThan(200);
    expect(container.querySelector('.me-tree-row.bone').textContent).toBe('czesc_0');

    // A laid-out outliner 400 px high whose tree starts 50 px down; rows at the guessed heights.
    let scroll = 0;
    Object.defineProperty(box, 'clientHeight', { get: () => 400 });
    Object.defineProperty(box, 'scrollTop', { get: () => scroll, set: (v) => { scroll = v; } });
    box.getBoundingClientRect = () => ({ top: 0, height: 400 });
    tree.getBoundingClientRect = () => ({ top: 50 - scroll, height: 0 });
    await act(async () => { fireEvent.scroll(box); await new Promise((r) => requestAnimationFrame(r)); });

    fireEvent.click(getByTestId('pick'));
    // Bone 900 starts below 900 bones of 22 + 10 boxes of 20 px; its box 4 three rows further.
    const rowTop = 900 * (22 + 10 * 20) + 22 + 3 * 20;
    expect(scroll).toBe(50 + rowTop + 20 - 400);
    await act(async () => { fireEvent.scroll(box); await new Promise((r) => requestAnimationFrame(r)); });
    await waitFor(() => expect(container.querySelector('.me-tree-row.cube.selected')?.dataset.cube).toBe('c900_3'));
    expect(container.querySelector('.me-tree-row.selected').textContent).toMatch(/^pudełko 4/);
    expect(drawn()).toBeLessThan(200);
  });
});
