// Animated sample item and block textures: frames of 16 × 16 stacked vertically, drawn by code.
import { frames, hex, mix } from './pixelFrames.js';

const crystalOut = hex('#3b1d6e');
const crystalMid = hex('#7a3fd0');
const crystalHi = hex('#c9a6ff');
const core = hex('#fff3a0');
export const kamienEnergetyczny = {
  id: 'kamien_energetyczny',
  name: 'Kamień Energetyczny',
  desc: 'Szlifowany kryształ - pulsujący rdzeń, poświata i krążące iskry (animacja)',
  kind: 'generated',
  mcmeta: '{"animation": {"frametime": 2, "interpolate": true}}',
  ...frames(16, 10, (f, x, y) => {
    const a = (2 * Math.PI * f) / 10;
    const sx = Math.round(7.5 + Math.cos(a) * 6.5);
    const sy = Math.round(7.5 + Math.sin(a) * 6.5);
    if (x === sx && y === sy) return hex('#ffffff');
    const d = Math.abs(x - 7.5) + Math.abs(y - 7.5);
    const pulse = (Math.sin(a) + 1) / 2;
    if (d <= 2) return mix(core, [255, 255, 255], pulse * 0.6);
    if (d <= 4) return mix(crystalHi, core, pulse * 0.5);
    if (d <= 6) return (x + y) % 5 === 0 ? crystalHi : crystalMid;
    if (d <= 7) return crystalOut;
    if (d <= 8) return [...crystalMid, Math.round(60 + pulse * 80)];
    return null;
  }),
};

const steel = hex('#8a9099');
const steelDark = hex('#50555c');
const rivet = hex('#c8ccd2');
export const generatorEnergii = {
  id: 'generator_energii',
  name: 'Generator Energii',
  desc: 'Blok - stalowa obudowa, nity, wentylacja, wirujący rdzeń (animacja)',
  kind: 'block',
  mcmeta: '{"animation": {"frametime": 2, "interpolate": true}}',
  ...frames(16, 8, (f, x, y) => {
    const edge = x === 0 || y === 0 || x === 15 || y === 15;
    if (edge) return steelDark;
    if ((x === 2 || x === 13) && (y === 2 || y === 13)) return rivet;
    if (y >= 12 && y <= 13 && x >= 4 && x <= 11) return x % 2 ? steelDark : hex('#1e2024');
    if (y >= 2 && y <= 3 && x >= 4 && x <= 11) return x % 2 ? steelDark : hex('#1e2024');
    const cx = x - 7.5;
    const cy = y - 7.5;
    const r = Math.hypot(cx, cy);
    if (r <= 4) {
      const a = (Math.PI * f) / 8;
      const onBar = Math.abs(cx * Math.sin(a) - cy * Math.cos(a)) < 0.9;
      if (r <= 1.2) return hex('#e9fbff');
      return onBar ? hex('#49d9ff') : hex('#123a4a');
    }
    if (r <= 5) return steelDark;
    return (x * 3 + y) % 7 === 0 ? mix(steel, rivet, 0.4) : steel;
  }),
};

const catBody = hex('#1b1a1d');
const catBelly = hex('#2c2a2f');
const lava = [hex('#b8300c'), hex('#e8641a'), hex('#ffa92e'), hex('#e8641a')];
const catShape = [
  '................',
  '................',
  '................',
  '.....bbbbbb.....',
  '...bbbbbbbbbb.tt',
  '..bbcbbbbcbbbttt',
  '.bebbbbcbbbbbbt.',
  'wbbbbbcbbbbcbbt.',
  'wbbbbbbbbbcbbbtt',
  '.wsssssssssssttt',
  '..w.ssssssss..tt',
  '...w............',
  '................',
  '................',
  '................',
  '................',
];
export const lawowySum = {
  id: 'lawowy_sum',
  name: 'Lawowy Sum',
  desc: 'Ryba - czarna, pęknięcia z pulsującą lawą, wąsy (animacja)',
  kind: 'generated',
  mcmeta: '{"animation": {"frametime": 5, "interpolate": true}}',
  ...frames(16, 4, (f, x, y) => {
    switch (catShape[y][x]) {
      case 'b': return catBody;
      case 's': return catBelly;
      case 't': return hex('#2a1410');
      case 'e': return lava[2];
      case 'c': return lava[f];
      case 'w': return hex('#5a4a40');
      default: return null;
    }
  }),
};

const deepShape = [
  '.....l..........',
  '......l.........',
  '.......l........',
  '.......l........',
  '...bbbbbbbb.....',
  '..bbbbbbbbbbb..t',
  '.bbebbbbbbbbbbtt',
  'tvtvbbbbbbbbbbtt',
  '.....bbbbbbbbbt.',
  'vtvtbbbbbbbbbbtt',
  '.bbbbbbbbbbbbbtt',
  '..bbbbbbbbbbb..t',
  '...bbbbbbbb.....',
  '................',
  '................',
  '................',
];
const lure = [hex('#2fd8c8'), hex('#6ff0e0'), hex('#c8fff6'), hex('#ffffff'), hex('#c8fff6'), hex('#6ff0e0')];
export const widmowaRybaGlebin = {
  id: 'widmowa_ryba_glebin',
  name: 'Widmowa Ryba Głębin',
  desc: 'Ryba głębinowa - paszcza z zębami, pulsująca przynęta (animacja)',
  kind: 'generated',
  mcmeta: '{"animation": {"frametime": 3, "interpolate": true}}',
  ...frames(16, 6, (f, x, y) => {
    if (x === 4 && y === 0) return [...lure[f], 255];
    if ((x === 3 || x === 5) && y === 0 && f >= 2 && f <= 4) return [...lure[f], 120];
    switch (deepShape[y][x]) {
      case 'b': return (x + y * 3) % 7 === 0 ? hex('#3a4a6a') : [38, 44, 70, 220];
      case 'e': return hex('#d8f0ff');
      case 'l': return hex('#2a3550');
      case 't': return [60, 70, 100, 170];
      case 'v': return hex('#e8e8e0');
      default: return null;
    }
  }),
};

export const sampleAnimatedTextures = [kamienEnergetyczny, lawowySum, widmowaRybaGlebin, generatorEnergii];
