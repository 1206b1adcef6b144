import { describe, expect, it } from 'vitest';
import { cardWidth, placeCard } from '../placement.js';

const view = { width: 1280, height: 800 };
const card = (spot, height = 200) => ({ width: cardWidth(spot), height });

describe('tour card placement', () => {
  it.each([
    ['no spotlight: centred', null, 200, { placement: 'center', top: 300, left: 410, arrow: null }],
    ['tall centred card held 12 px from the top', null, 790, { placement: 'center', top: 12, left: 410, arrow: null }],
    ['sidebar link: to the right, centred on it', { top: 100, left: 0, width: 232, height: 50 }, 200,
      { placement: 'right', top: 25, left: 250, arrow: 100 }],
    ['right of a link near the top: clamped, arrow held 22 px from the corner', { top: 0, left: 0, width: 200, height: 20 }, 200,
      { placement: 'right', top: 12, left: 218, arrow: 22 }],
    ['near the right edge: below', { top: 100, left: 900, width: 200, height: 40 }, 200,
      { placement: 'bottom', top: 158, left: 800, arrow: 200 }],
    ['below, clamped to the right edge, arrow 22 px from the corner', { top: 100, left: 1250, width: 30, height: 40 }, 200,
      { placement: 'bottom', top: 158, left: 868, arrow: 378 }],
    ['near the bottom right: above', { top: 700, left: 1000, width: 200, height: 60 }, 200,
      { placement: 'top', top: 482, left: 868, arrow: 232 }],
    ['right edge exactly at the limit is not "right"', { top: 100, left: 0, width: 850, height: 40 }, 200,
      { placement: 'bottom', top: 158, left: 225, arrow: 200 }],
  ])('%s', (_, spot, height, expected) => {
    expect(placeCard(spot, card(spot, height), view)).toEqual(expected);
  });
});
