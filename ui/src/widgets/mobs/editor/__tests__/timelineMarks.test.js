import { describe, expect, it } from 'vitest';
import { timelineMarks, trackPercent } from '../timelineMarks.js';

const keys = (...ts) => ts.map((t) => ({ t, v: [0, 0, 0] }));

describe('the animation track marks', () => {
  it.each([
    ['a whole second', 1, 11, 1],
    ['a length just under its tenth after arithmetic', 2.3 - 1.1, 13, 1.2],
    ['a length shorter than a tick', 0.05, 1, 0],
  ])('ticks every tenth up to %s', (_name, length, count, last) => {
    const { ticks } = timelineMarks({ length, tracks: {} }, null);
    expect(ticks).toHaveLength(count);
    expect(ticks[0]).toBe(0);
    expect(ticks.at(-1)).toBeCloseTo(last, 9);
  });

  it('marks each key time once, across bones and channels, and the selected bone its own', () => {
    const anim = {
      length: 2,
      tracks: {
        arm: { rotation: keys(0, 0.5), position: keys(0.5, 1) },
        leg: { scale: keys(1, 1.5) },
        tail: {},
      },
    };
    const { allTimes, boneTimes } = timelineMarks(anim, 'arm');
    expect([...allTimes].sort()).toEqual([0, 0.5, 1, 1.5]);
    expect([...boneTimes].sort()).toEqual([0, 0.5, 1]);
    expect(timelineMarks(anim, 'tail').boneTimes).toEqual([]);
    expect(timelineMarks(anim, null).boneTimes).toEqual([]);
  });

  it('shows nothing without an animation, and places times along the track', () => {
    expect(timelineMarks(null, 'arm')).toEqual({ ticks: [], allTimes: [], boneTimes: [] });
    expect([trackPercent({ length: 2 }, 0.5), trackPercent({ length: 0 }, 1), trackPercent(null, 1)]).toEqual(['25%', '0%', '0%']);
  });
});
