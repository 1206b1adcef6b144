// Still sample item textures (16 × 16 fish), authored as palette patterns.
import { patternPixels } from './png.js';

const fishShape = [
  '................',
  '................',
  '.......ff.......',
  '......ffff......',
  '....bbbbbbb...tt',
  '...bbbbbbbbb.ttt',
  '..bebbbbbbbbbttt',
  '.bbbbbbbbbbbbbt.',
  '.mbbbbbbbbbbbbt.',
  '..bbbbbbbbbbbttt',
  '...bbbbbbbbb.ttt',
  '....bbbbbbb...tt',
  '......pp........',
  '.....pp.........',
  '................',
  '................',
];

// Fills the body of the shape with a per-pixel choice of colour keys.
const paint = (fn) => fishShape.map((row, y) => [...row].map((c, x) => (c === 'b' ? fn(x, y) : c)).join(''));

export const zlotaPlotka = {
  id: 'zlota_plotka',
  name: 'Złota Płotka',
  desc: 'Ryba - złota łuska, czerwone płetwy, połyski',
  kind: 'generated',
  mcmeta: null,
  ...patternPixels(
    paint((x, y) => (y <= 5 && (x + y) % 4 === 0 ? 'h' : (x + y) % 3 === 0 && y > 6 ? 's' : 'b')),
    { b: '#e8b530', s: '#c48a1c', h: '#fff2a8', e: '#1a1208', m: '#8a5a10', f: '#d2302a', t: '#b8241f', p: '#d2302a' },
  ),
};

export const lodowyPstrag = {
  id: 'lodowy_pstrag',
  name: 'Lodowy Pstrąg',
  desc: 'Ryba - lodowobłękitna, szronowe cętki, półprzezroczyste płetwy',
  kind: 'generated',
  mcmeta: null,
  ...patternPixels(
    paint((x, y) => ((x * 7 + y * 5) % 11 === 0 ? 'w' : y >= 9 ? 's' : 'b')),
    { b: '#8fd3f0', s: '#5fa9d1', w: '#f4fbff', e: '#0e2a3a', m: '#3d7fa6', f: '#cdeefc99', t: '#b5e4fa99', p: '#cdeefc99' },
  ),
};

export const karpKoi = {
  id: 'karp_koi',
  name: 'Karp Koi',
  desc: 'Ryba - biała z czerwonymi i czarnymi plamami',
  kind: 'generated',
  mcmeta: null,
  ...patternPixels(
    paint((x, y) => {
      if ((x - 5) ** 2 + (y - 6) ** 2 <= 3 || (x - 10) ** 2 + (y - 8) ** 2 <= 2) return 'r';
      if ((x - 8) ** 2 + (y - 5) ** 2 <= 1) return 'k';
      return y >= 10 ? 's' : 'b';
    }),
    { b: '#f5f2ea', s: '#d9d3c4', r: '#d93a1f', k: '#1c1c1c', e: '#111111', m: '#c9a48a', f: '#f0e8dc', t: '#e8572f', p: '#f0e8dc' },
  ),
};

export const sampleFishTextures = [zlotaPlotka, lodowyPstrag, karpKoi];
