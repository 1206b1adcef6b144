import { describe, expect, it } from 'vitest';
import { FINAL, PART_MAX_SHARE, builtDraw, createDrawSchedule, editRect } from '../editor/drawSchedule.js';

const W = 100, H = 80;

describe('which rectangle an edit draws', () => {
  const small = [10, 10, 30, 20];
  // Exactly the largest share a part may cover, and a pixel row more.
  const edge = [0, 0, W, H * PART_MAX_SHARE];
  const over = [0, 0, W, H * PART_MAX_SHARE + 1];
  it.each([
    ['a small rectangle on software GL', { rect: small }, small],
    ['a rectangle of the largest share', { rect: edge }, edge],
    ['a rectangle past the largest share', { rect: over }, null],
    ['a box that may cover anything', { rect: null }, null],
    ['a GL with a GPU', { rect: small, slow: false }, null],
    ['a build drawing into the picture', { rect: small, building: true }, null],
    ['a picture that no longer holds', { rect: small, holds: false }, null],
  ])('%s', (_, over_, want) => {
    expect(editRect({ slow: true, building: false, holds: true, width: W, height: H, ...over_ })).toEqual(want);
  });
});

describe('how a finished build is drawn', () => {
  it.each([
    [{ sliced: true, gridMoved: false, holds: true, slow: true }, FINAL],
    [{ sliced: true, gridMoved: false, holds: true, slow: false }, FINAL],
    [{ sliced: true, gridMoved: true, holds: true, slow: true }, 'tiles'],
    [{ sliced: true, gridMoved: false, holds: false, slow: true }, 'tiles'],
    [{ sliced: true, gridMoved: false, holds: false, slow: false }, 'whole'],
    [{ sliced: false, gridMoved: false, holds: true, slow: true }, 'whole'],
  ])('%o → %s', (state, want) => expect(builtDraw(state)).toBe(want));
});

// A schedule over a fake view: frames note what they drew; each tile costs 30 ms of a fake clock, so
// that two tiles fit a turn of the page, and turns run when the test says.
function setup() {
  const s = { key: 'camera A', detailed: true, frames: [], clock: 0, turns: [] };
  const schedule = createDrawSchedule({
    view: () => ({ key: s.key, width: W, height: H }),
    detailed: () => s.detailed,
    render: () => {
      const r = schedule.next();
      s.frames.push(r ?? 'whole');
      if (!r) schedule.drawnWhole();
      else if (Array.isArray(r)) s.clock += 30;
    },
    tileOptions: { later: (fn) => { s.turns.push(fn); return s.turns.length; }, cancel: () => {}, now: () => s.clock, minSide: 8 },
  });
  const turn = () => s.turns.shift()?.();
  return { s, schedule, turn };
}
const area = (r) => (r[2] - r[0]) * (r[3] - r[1]);

describe('the draw schedule', () => {
  it('draws an edit over the kept picture, and the whole picture once the camera moved or before any', () => {
    const { s, schedule } = setup();
    const rect = [1, 2, 11, 12];
    schedule.edit(() => rect, { slow: true, building: false });
    schedule.whole();
    schedule.edit(() => rect, { slow: true, building: false });
    s.key = 'camera B';
    schedule.edit(() => rect, { slow: true, building: false });
    s.detailed = false;
    schedule.whole();
    schedule.edit(() => rect, { slow: true, building: false });
    expect(s.frames).toEqual(['whole', 'whole', rect, 'whole', 'whole', 'whole']);
  });

  it('draws a picture in tiles that cover the canvas once, a few per turn, then says it is whole', () => {
    const { s, schedule, turn } = setup();
    let done = 0;
    schedule.tiles(() => done++);
    turn();
    const first = s.frames.length;
    while (s.turns.length) turn();
    expect(first).toBeGreaterThan(0);
    expect(first).toBeLessThan(s.frames.length);
    expect(s.frames.every(Array.isArray)).toBe(true);
    expect(s.frames.reduce((n, r) => n + area(r), 0)).toBe(W * H);
    expect(done).toBe(1);
    // The tiled picture is kept: an edit draws over it.
    schedule.edit(() => [0, 0, 5, 5], { slow: true, building: false });
    expect(s.frames.at(-1)).toEqual([0, 0, 5, 5]);
  });

  it('a cancelled tiling draws nothing more and never says it is whole', () => {
    const { s, schedule, turn } = setup();
    let done = 0;
    schedule.tiles(() => done++);
    turn();
    const drawn = s.frames.length;
    schedule.endTiles(false);
    while (s.turns.length) turn();
    expect(s.frames.length).toBe(drawn);
    expect(done).toBe(0);
  });

  it('ends a tiling at once with a whole picture when the camera moves or another whole picture is drawn', () => {
    for (const change of ['camera', 'whole']) {
      const { s, schedule, turn } = setup();
      let done = 0;
      schedule.tiles(() => done++);
      turn();
      if (change === 'camera') s.key = 'camera B';
      else schedule.whole();
      while (s.turns.length) turn();
      expect(s.frames.filter((f) => f === 'whole')).toHaveLength(1);
      expect(done).toBe(1);
    }
  });

  it('gives a finished sliced build its last part over a picture that holds, else tiles it', () => {
    const { s, schedule, turn } = setup();
    schedule.whole();
    let after = 0;
    schedule.built({ sliced: true, gridMoved: false, slow: true }, () => after++);
    expect(s.frames.at(-1)).toBe(FINAL);
    expect(after).toBe(1);
    schedule.built({ sliced: true, gridMoved: true, slow: true }, () => after++);
    expect(after).toBe(1);
    while (s.turns.length) turn();
    expect(after).toBe(2);
    schedule.built({ sliced: false, gridMoved: false, slow: true }, () => after++);
    expect(s.frames.at(-1)).toBe('whole');
    expect(after).toBe(3);
  });
});
