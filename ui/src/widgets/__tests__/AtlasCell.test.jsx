import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, render, waitFor } from '@testing-library/react';
import { AtlasCell } from '../AtlasCell.jsx';
import { forgetAtlasImage } from '../atlasImages.js';

// Canvas drawing recorded per canvas; an atlas image loads with its URL as its name, and its
// copy canvas takes that name.
let draws;
let loads;
beforeEach(() => {
  draws = [];
  loads = 0;
  HTMLCanvasElement.prototype.getContext = function getContext() {
    const canvas = this;
    return {
      clearRect: () => draws.push({ canvas, op: 'clear' }),
      drawImage: (img, ...args) => {
        if (img.src) canvas.name = `copy of ${img.src}`;
        draws.push({ canvas, op: 'draw', img: img.name, args });
      },
      set imageSmoothingEnabled(v) { canvas.smooth = v; },
    };
  };
  globalThis.Image = class {
    set src(url) {
      loads++;
      this.naturalWidth = 1024;
      this.naturalHeight = 64;
      this.url = url;
      setTimeout(() => this.onload());
    }

    get src() { return this.url; }
  };
});
afterEach(() => {
  cleanup();
  forgetAtlasImage('blob:a');
  forgetAtlasImage('blob:b');
});

describe('atlas cell', () => {
  it('draws its cell scaled to the size once the atlas is decoded, one decode per atlas', async () => {
    const { container } = render(
      <>
        <AtlasCell thumb={{ atlasUrl: 'blob:a', cell: 32, x: 64, y: 32 }} size={96} />
        <AtlasCell thumb={{ atlasUrl: 'blob:a', cell: 32, x: 0, y: 0 }} size={48} className="tpw-cell" />
      </>,
    );
    const [big, small] = container.querySelectorAll('canvas');
    expect([big.width, big.style.width, small.className]).toEqual([96, '96px', 'tpw-cell']);
    await waitFor(() => expect(draws.filter((d) => d.op === 'draw' && container.contains(d.canvas))).toHaveLength(2));
    const drawn = draws.filter((d) => d.op === 'draw' && container.contains(d.canvas));
    expect(drawn.find((d) => d.canvas === big).args).toEqual([64, 32, 32, 32, 0, 0, 96, 96]);
    expect(drawn.find((d) => d.canvas === small).args).toEqual([0, 0, 32, 32, 0, 0, 48, 48]);
    expect(drawn.every((d) => d.img === 'copy of blob:a' && d.canvas.smooth === false)).toBe(true);
    expect(loads).toBe(1);
  });

  it('draws the new cell when a reused card shows another texture', async () => {
    const { container, rerender } = render(<AtlasCell thumb={{ atlasUrl: 'blob:a', cell: 32, x: 0, y: 0 }} size={32} />);
    await waitFor(() => expect(draws.some((d) => d.op === 'draw' && container.contains(d.canvas))).toBe(true));
    rerender(<AtlasCell thumb={{ atlasUrl: 'blob:b', cell: 32, x: 32, y: 0 }} size={32} />);
    await waitFor(() => expect(draws.at(-1)).toMatchObject({ op: 'draw', img: 'copy of blob:b', args: [32, 0, 32, 32, 0, 0, 32, 32] }));
    expect(container.querySelectorAll('canvas')).toHaveLength(1);
  });
});
