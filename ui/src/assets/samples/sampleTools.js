// Animated 32 × 32 tool and crown textures and the still dog painting, drawn by code from their shapes.
import { frames, hex, mix } from './pixelFrames.js';

const hash = (a, b, c = 0) => {
  let h = (a * 374761393 + b * 668265263 + c * 2147483647) | 0;
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
};

// Position along the diagonal from the bottom-left corner (p) and across it (d).
const diag = (x, y) => { const yy = 31 - y; return { p: (x + yy) / 2, d: x - yy }; };

function sword(look) {
  return (f, x, y) => {
    const { p, d } = diag(x, y);
    const a = Math.abs(d);
    const fx = look.effect?.(f, p, d);
    if (fx) return fx;
    if (p >= 11 && p <= 29.5) {
      const half = Math.min(look.width ?? 2, Math.max(0, 30 - p));
      const tooth = look.teeth && a === half + 1 && Math.round(p) % 3 === 0;
      if (a <= half || tooth) {
        if (a === 0) return look.core(f, p);
        if (a >= half || tooth) return look.edge;
        return look.blade;
      }
    }
    if (p >= 9 && p <= 10.5 && a <= 6) return a === 6 ? look.guardDark : look.guard;
    if (p >= 3 && p < 9 && a <= 1) return Math.round(p) % 2 ? look.grip : look.gripDark;
    if (p >= 1 && p < 3 && a <= 2) return look.guard;
    return null;
  };
}

const pulse = (f, n) => (Math.sin((2 * Math.PI * f) / n) + 1) / 2;
const arc = (f, p, d, colour, period = 7) => (Math.abs(d) >= 3 && Math.abs(d) <= 5 && p >= 12 && p <= 28
  && Math.round(p + f * 2) % period === (Math.abs(d) - 3) * 2 ? colour : null);

const handheld = (id, name, desc, count, frametime, look) => ({
  id, name, desc, kind: 'handheld', mcmeta: `{"animation": {"frametime": ${frametime}}}`, ...frames(32, count, sword(look)),
});

const steelLook = { blade: hex('#b9c2cc'), edge: hex('#e8eef3'), guard: hex('#c27a3a'), guardDark: hex('#7d4a20'), grip: hex('#4a3020'), gripDark: hex('#2e1d12') };

export const mieczElektryczny = handheld('miecz_elektryczny', 'Miecz Elektryczny',
  'Miecz 32x32 (wygląd I) - stal, pulsujący żółty rdzeń, przeskakujące łuki, miedziane zwoje (animacja)', 8, 1, {
    ...steelLook,
    core: (f) => mix(hex('#d9b000'), hex('#fff6a0'), pulse(f, 8)),
    effect: (f, p, d) => arc(f, p, d, hex('#fff27a')),
  });

export const mieczTesli = handheld('miecz_tesli', 'Miecz Tesli',
  'Miecz elektryczny 32x32 (wygląd II) - ciemna klinga z miedzianymi pierścieniami, turkusowe wyładowania (animacja)', 6, 2, {
    blade: hex('#3a3f4a'), edge: hex('#5c6370'), guard: hex('#c87533'), guardDark: hex('#8a4a1c'), grip: hex('#c87533'), gripDark: hex('#23262c'),
    core: (f, p) => (Math.round(p) % 4 === 0 ? hex('#c87533') : mix(hex('#1a6f73'), hex('#7ff8ff'), pulse(f, 6))),
    effect: (f, p, d) => arc(f, p, d, hex('#5ef2e8'), 6),
  });

const iceLook = { blade: [170, 225, 250, 200], edge: [225, 248, 255, 230], guard: hex('#dff6ff'), guardDark: hex('#8cc8e8'), grip: hex('#3d5a7a'), gripDark: hex('#263a52') };

export const lodoweOstrze = handheld('lodowe_ostrze', 'Lodowe Ostrze',
  'Miecz lodowy 32x32 (wygląd I) - półprzezroczysty lód, sople na jelcu, wędrujące śnieżynki (animacja)', 8, 3, {
    ...iceLook,
    core: () => hex('#ffffff'),
    effect: (f, p, d) => {
      if (p >= 8 && p <= 9 && Math.abs(d) <= 5 && Math.abs(d) % 2 === 1 && d < 0) return hex('#eafaff');
      return Math.abs(d) === 1 && Math.round(p) === 12 + ((f * 2) % 16) ? hex('#ffffff') : null;
    },
  });

export const mroznyKiel = handheld('mrozny_kiel', 'Mroźny Kieł',
  'Miecz lodowy 32x32 (wygląd II) - poszarpana kryształowa klinga z zębami, drobinki lodu (animacja)', 8, 2, {
    ...iceLook, blade: hex('#7fc4ea'), edge: hex('#cdeeff'), teeth: true, width: 3,
    core: (f, p) => (Math.round(p) % 2 ? hex('#e9f8ff') : hex('#a9dcf5')),
    effect: (f, p, d) => (Math.abs(d) >= 5 && Math.abs(d) <= 6 && p > 12 && p < 28 && hash(Math.round(p), d, f) > 0.93 ? hex('#ffffff') : null),
  });

export const ostrzePlomienia = handheld('ostrze_plomienia', 'Ostrze Płomienia',
  'Epicki miecz 32x32 - rozżarzony rdzeń i płomienie wzdłuż klingi (animacja)', 8, 2, {
    blade: hex('#5a1d12'), edge: hex('#a8321a'), guard: hex('#d8a03a'), guardDark: hex('#8a5a14'), grip: hex('#3a1a10'), gripDark: hex('#1f0d08'),
    core: (f, p) => mix(hex('#ff7a1a'), hex('#ffe27a'), pulse(f + p / 3, 8)),
    effect: (f, p, d) => {
      const a = Math.abs(d);
      if (a < 3 || a > 4 || p < 12 || p > 28) return null;
      const h = hash(Math.round(p), a, f);
      return h > 0.55 ? (a === 3 ? hex('#ff9a2a') : hex('#ffd25a')) : null;
    },
  });

export const mieczBurzy = handheld('miecz_burzy', 'Miecz Burzy',
  'Epicki miecz 32x32 - fioletowy rdzeń i pełzające błyskawice (animacja)', 8, 2, {
    blade: hex('#2c2540'), edge: hex('#6a5a9a'), guard: hex('#9aa4b4'), guardDark: hex('#5a6270'), grip: hex('#3a2a5a'), gripDark: hex('#1c1430'),
    core: (f) => mix(hex('#7a2fd0'), hex('#e0b8ff'), pulse(f, 8)),
    effect: (f, p, d) => arc(f, p, d, hex('#d9c2ff'), 5),
  });

function pickaxe(look) {
  return (f, x, y) => {
    const { p, d } = diag(x, y);
    const a = Math.abs(d);
    const bend = p - 23 + (d * d) / 28;
    if (a <= 12 && bend >= -1.5 && bend <= 1.5) {
      const fx = look.head(f, d, bend);
      if (fx) return fx;
    }
    if (p >= 2 && p <= 24 && a <= 1) return a === 0 ? look.handle : look.handleDark;
    return null;
  };
}

export const kilofAmetystowy = {
  id: 'kilof_ametystowy', name: 'Kilof Ametystowy', desc: 'Kilof 32x32 - kryształowa głowica, iskrzenie (animacja)', kind: 'handheld',
  mcmeta: '{"animation": {"frametime": 4}}',
  ...frames(32, 4, pickaxe({
    handle: hex('#7a5230'), handleDark: hex('#4e3218'),
    head: (f, d, bend) => {
      if (Math.abs(d) === 3 + f * 2 && Math.abs(bend) < 0.6) return hex('#ffffff');
      return Math.abs(bend) > 1 ? hex('#5a2d8a') : (d + f) % 4 === 0 ? hex('#e4c4ff') : hex('#a35fe0');
    },
  })),
};

export const kilofRuniczny = {
  id: 'kilof_runiczny', name: 'Kilof Runiczny', desc: 'Kilof 32x32 - ciemna stal, pulsujące runy (animacja)', kind: 'handheld',
  mcmeta: '{"animation": {"frametime": 3}}',
  ...frames(32, 6, pickaxe({
    handle: hex('#3a3a44'), handleDark: hex('#22222a'),
    head: (f, d, bend) => {
      if (Math.abs(bend) < 0.6 && Math.abs(d) % 3 === 1) return mix(hex('#1a4a7a'), hex('#7fd8ff'), [0, 0.35, 0.7, 1, 0.7, 0.35][f]);
      return Math.abs(bend) > 1 ? hex('#2a2c34') : hex('#5a5e6a');
    },
  })),
};

const gold = hex('#e8b830');
const goldDark = hex('#a87a14');
const goldLight = hex('#fff0a0');
export const korona = {
  id: 'korona', name: 'Korona', desc: 'Złota korona 32x32 - pięć zębów, rubin, szafiry i szmaragdy, wędrujący błysk (animacja)', kind: 'generated',
  mcmeta: '{"animation": {"frametime": 3}}',
  ...frames(32, 8, (f, x, y) => {
    if (x < 4 || x > 27 || y > 25) return null;
    const band = y >= 18;
    const k = Math.floor((x - 4) / 4.8);
    const cx = 4 + k * 4.8 + 2.4;
    const tooth = y >= 9 + Math.abs(x - cx) * 2 && y < 18;
    if (!band && !tooth) return null;
    const shine = Math.abs(x + (25 - y) / 2 - (4 + f * 4)) < 1;
    if (band && y >= 20 && y <= 22) {
      if (x >= 14 && x <= 17) return hex('#c4162a');
      if ((x >= 7 && x <= 9) || (x >= 22 && x <= 24)) return hex('#2a5ad8');
      if ((x >= 10 && x <= 11) || (x >= 19 && x <= 20)) return hex('#1fa84a');
    }
    if (shine) return goldLight;
    if (y === 25 || y === 18) return goldDark;
    return gold;
  }),
};

export const obrazZPieskiem = {
  id: 'obraz_z_pieskiem', name: 'Obraz z pieskiem', desc: 'Obraz 32x32 w złotej ramie - piesek z obrożą na tle pejzażu', kind: 'generated',
  mcmeta: null,
  ...frames(32, 1, (f, x, y) => {
    if (x <= 1 || y <= 1 || x >= 30 || y >= 30) return (x + y) % 3 ? gold : goldDark;
    if (x === 2 || y === 2 || x === 29 || y === 29) return goldDark;
    const hill = 20 + Math.round(Math.sin(x / 4) * 2);
    const body = ((x - 15) / 7) ** 2 + ((y - 21) / 3.5) ** 2 <= 1;
    const head = (x - 22) ** 2 + (y - 16) ** 2 <= 9;
    const ear = x >= 23 && x <= 24 && y >= 12 && y <= 14;
    const legs = (x === 10 || x === 12 || x === 18 || x === 20) && y >= 23 && y <= 26;
    const tail = x >= 6 && x <= 8 && y === 17 + (x - 6);
    if (x === 23 && y === 15) return hex('#111111');
    if (x >= 21 && x <= 23 && y === 19) return hex('#d01c1c');
    if (body || head || legs || tail) return (x + y) % 4 === 0 ? hex('#8a5a30') : hex('#a8723c');
    if (ear) return hex('#6a4020');
    if (y >= hill) return (x * 5 + y) % 7 === 0 ? hex('#4a9a3a') : hex('#5cb04a');
    if ((x - 8) ** 2 + (y - 7) ** 2 <= 4) return hex('#fff3a0');
    return mix(hex('#6ab4f0'), hex('#cfe8ff'), (y - 3) / 17);
  }),
};

export const sampleToolTextures = [mieczElektryczny, mieczTesli, lodoweOstrze, mroznyKiel, korona, obrazZPieskiem, ostrzePlomienia, mieczBurzy, kilofAmetystowy, kilofRuniczny];
