import { describe, expect, it } from 'vitest';
import { checkMob, cubeFaces, findOverlaps, overlappingFaces, OVERLAP_PAIR_LIMIT, sharedNetPixels } from '../mobKit.js';
import { netSize } from '../mobModel.js';
import { dot, sub } from '../mat4.js';
import { MOB_LIMITS } from '../mobDocument.js';
import { boxesMob, stripsAndTiles } from './largeMobs.js';
import table from '../../../assets/vanillaEntityModels.js';
import { entityModelFromTable } from '../../../widgets/models/entityModels.js';
import { mobFromVanilla } from '../mobKit.js';

// Every pair of faces on a plane compared with every other: the plain form of the overlap search.
function allPairsOverlaps(mob) {
  const faces = cubeFaces({ ...mob, bones: mob.bones.map((b) => ({ ...b, cubes: b.cubes.filter((c) => c.size.filter((x) => x === 0).length < 2) })) });
  const inside = (f, g) => {
    for (const s of [-1, -0.5, 0, 0.5, 1]) {
      for (const t of [-1, -0.5, 0, 0.5, 1]) {
        const p = [0, 1, 2].map((i) => f.centre[i] + f.a[i] * s * f.ha * 0.96 + f.b[i] * t * f.hb * 0.96);
        const d = sub(p, g.centre);
        if (Math.abs(dot(d, g.a)) < g.ha - 0.02 && Math.abs(dot(d, g.b)) < g.hb - 0.02) return true;
      }
    }
    return false;
  };
  const buckets = new Map();
  for (const f of faces) {
    f.offset = dot(f.normal, f.centre);
    const key = [...f.normal.map((x) => Math.round(x * 50) + 0), Math.round(f.offset * 20) + 0].join(',');
    if (!buckets.has(key)) buckets.set(key, []);
    buckets.get(key).push(f);
  }
  const pairs = new Map();
  for (const list of buckets.values()) {
    for (let i = 0; i < list.length; i++) {
      for (let j = i + 1; j < list.length; j++) {
        const [f, g] = list[i].index <= list[j].index ? [list[i], list[j]] : [list[j], list[i]];
        const key = `${f.index},${g.index}`;
        if (f.index === g.index || pairs.has(key)) continue;
        if (dot(f.normal, g.normal) < 0.999 || Math.abs(f.offset - g.offset) > 0.01) continue;
        if (inside(f, g) || inside(g, f)) pairs.set(key, { i: f.index, j: g.index, a: { bone: f.bone, cube: f.cube, face: f.face }, b: { bone: g.bone, cube: g.cube, face: g.face } });
      }
    }
  }
  return [...pairs.values()].sort((x, y) => x.i - y.i || x.j - y.j).map(({ a, b }) => ({ a, b }));
}

// A small deterministic generator, so a failing document can be made again from its seed.
function rng(seed) {
  let s = seed >>> 0;
  return () => { s = (s * 1664525 + 1013904223) >>> 0; return s / 2 ** 32; };
}

// Boxes snapped to a coarse grid so that many share planes, a few bones turned, some flat or mirrored.
function randomMob(seed) {
  const r = rng(seed);
  const pick = (list) => list[Math.floor(r() * list.length)];
  const bones = [];
  const nBones = 1 + Math.floor(r() * 6);
  for (let b = 0; b < nBones; b++) {
    const cubes = [];
    const nCubes = Math.floor(r() * 12);
    for (let c = 0; c < nCubes; c++) {
      const size = [pick([0, 1, 2, 4]), pick([1, 2, 4]), pick([0, 2, 4, 8])];
      cubes.push({
        id: `c${b}_${c}`, from: [pick([-4, -2, 0, 2]), pick([-4, 0, 4]), pick([-2, 0, 2])], size, uv: [0, 0],
        ...(r() < 0.15 ? { mirror: true } : {}),
        ...(r() < 0.1 ? { rotation: { axis: pick(['x', 'y', 'z']), angle: pick([-45, 22.5, 45]) } } : {}),
        ...(r() < 0.1 ? { grow: [0.5, 0.5, 0.5] } : {}),
      });
    }
    bones.push({
      id: `b${b}`, name: `b${b}`, parent: b && r() < 0.5 ? `b${Math.floor(r() * b)}` : null,
      pivot: [pick([0, 2]), pick([0, 12, 24]), 0], rotation: r() < 0.2 ? [0, pick([90, 180, 22.5]), 0] : [0, 0, 0], cubes,
    });
  }
  return { format_version: 1, id: 'r', name: 'r', texture: { width: 64, height: 64 }, bones, animations: [] };
}

// A mob at the bone and cube limits.
function limitMob(place) {
  const bones = [];
  for (let b = 0; b < MOB_LIMITS.bones; b++) {
    const cubes = [];
    for (let c = 0; c < MOB_LIMITS.cubes / MOB_LIMITS.bones; c++) cubes.push({ id: `c${b}_${c}`, ...place(b, c), uv: [0, 0] });
    bones.push({ id: `b${b}`, name: `b${b}`, parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes });
  }
  return { format_version: 1, id: 'duzy', name: 'duzy', texture: { width: 64, height: 64 }, bones, animations: [] };
}

describe('overlapping faces', () => {
  it('finds the same pairs, with the same faces, as comparing every pair on random documents', () => {
    let found = 0;
    for (let seed = 1; seed <= 300; seed++) {
      const mob = randomMob(seed);
      const want = allPairsOverlaps(mob);
      found += want.length;
      expect(overlappingFaces(mob), `seed ${seed}`).toEqual(want);
    }
    // The documents are crowded enough to overlap often.
    expect(found).toBeGreaterThan(300);
  });

  it('finds the same pairs in a crowded plane that is searched through the grid', () => {
    // 80 flat tiles on one plane, some touching, some overlapping: one bucket larger than a handful.
    const r = rng(7);
    const cubes = Array.from({ length: 80 }, (_, i) => ({ id: `t${i}`, from: [Math.floor(r() * 40) - 20, 0, Math.floor(r() * 40) - 20], size: [1 + Math.floor(r() * 4), 0, 1 + Math.floor(r() * 4)], uv: [0, 0] }));
    const mob = { format_version: 1, id: 't', name: 't', texture: { width: 64, height: 64 }, animations: [], bones: [{ id: 'b', name: 'b', parent: null, pivot: [0, 0, 0], rotation: [0, 30, 0], cubes }] };
    const want = allPairsOverlaps(mob);
    expect(want.length).toBeGreaterThan(10);
    expect(overlappingFaces(mob)).toEqual(want);
  });

  // Generous budgets: they catch a search that compares every face with every other (minutes), not speed.
  it.each([
    ['a floor of 10,000 touching boxes', (b, c) => ({ from: [(b % 100) * 2, 0, Math.floor(b / 100) * 20 + c * 2], size: [2, 2, 2] })],
    ['10,000 boxes in rows on one plane, each pair of neighbours overlapping', (b, c) => ({ from: [b * 2 + c * 0.5, 0, 0], size: [1, 1, 1] })],
    ['10,000 boxes in one heap', () => ({ from: [0, 0, 0], size: [4, 4, 4] })],
  ])('a document at the limits is checked in moments: %s', (_n, place) => {
    const mob = limitMob(place);
    const t = performance.now();
    const issues = checkMob(mob);
    const ms = performance.now() - t;
    expect(ms).toBeLessThan(20000);
    expect(issues.length).toBeGreaterThan(0);
    expect(overlappingFaces(mob).length).toBeLessThanOrEqual(OVERLAP_PAIR_LIMIT);
  }, 60000);

  it('checks long flat strips beside small tiles without running out of room, and finds only the one box laid over them', () => {
    const mob = stripsAndTiles();
    const overlapText = (issues) => issues.filter((i) => i.fix === 'overlaps').map((i) => i.text);
    expect(findOverlaps(mob)).toEqual({ pairs: [], more: false });
    expect(overlapText(checkMob(mob))).toEqual([]);
    // One more tile on the middle of a strip, in the plane of their tops.
    mob.bones[1].cubes.push({ id: 'extra', from: [1000, 0, 150], size: [0.5, 1, 1], uv: [0, 0] });
    const { pairs, more } = findOverlaps(mob);
    expect(more).toBe(false);
    expect(pairs.map((p) => [p.a.cube, p.b.cube])).toEqual([['s2000', 'extra']]);
    expect(overlapText(checkMob(mob))).toEqual([expect.stringMatching(/^1 para pudełek ma ściany w tym samym miejscu \(pasy\)/)]);
  });

  // A heap of `heap` equal boxes (every two of them a pair) and `twins` separate pairs of equal boxes.
  const counted = (heap, twins) => boxesMob(heap + 2 * twins, (i) => (i < heap
    ? { from: [0, 0, 0], size: [2, 2, 2] }
    : { from: [10 + 3 * Math.floor((i - heap) / 2), 0, 0], size: [2, 2, 2] }));
  it.each([
    [0, 1, 1, '1 para pudełek ma'],
    [0, 3, 3, '3 pary pudełek mają'],
    [0, 12, 12, '12 par pudełek ma'],
    [0, 22, 22, '22 pary pudełek mają'],
    [200, 99, 19999, '19999 par pudełek ma'],
    [200, 100, 20000, '20000 par pudełek ma'],
    [200, 101, 20001, `Ponad ${OVERLAP_PAIR_LIMIT} par pudełek ma`],
    [MOB_LIMITS.cubes, 0, MOB_LIMITS.cubes * (MOB_LIMITS.cubes - 1) / 2, `Ponad ${OVERLAP_PAIR_LIMIT} par pudełek ma`],
  ])('a heap of %i boxes and %i twins make %i pairs: "%s"', (heap, twins, count, text) => {
    const mob = counted(heap, twins);
    const { pairs, more } = findOverlaps(mob);
    expect(pairs).toHaveLength(Math.min(count, OVERLAP_PAIR_LIMIT));
    expect(more).toBe(count > OVERLAP_PAIR_LIMIT);
    const warnings = checkMob(mob).filter((i) => i.fix === 'overlaps');
    expect(warnings).toHaveLength(1);
    expect(warnings[0].text.startsWith(`${text} ściany w tym samym miejscu (b) - `)).toBe(true);
  }, 60000);

  it('counts the texture pixels under two or more nets as marking every pixel does, nets past the edges included', () => {
    const plain = (mob) => {
      const { width, height } = mob.texture;
      const grid = new Uint16Array(width * height);
      for (const c of mob.bones.flatMap((b) => b.cubes)) {
        const [nw, nh] = netSize(c);
        for (let y = Math.max(0, Math.floor(c.uv[1])); y < Math.min(height, Math.ceil(c.uv[1] + nh)); y++) {
          for (let x = Math.max(0, Math.floor(c.uv[0])); x < Math.min(width, Math.ceil(c.uv[0] + nw)); x++) grid[y * width + x] += 1;
        }
      }
      return grid.filter((n) => n >= 2).length;
    };
    let shared = 0;
    for (let seed = 1; seed <= 40; seed++) {
      const r = rng(seed);
      const mob = boxesMob(2 + Math.floor(r() * 12), () => ({ from: [0, 0, 0], size: [Math.floor(r() * 9), Math.floor(r() * 9) + 0.5, Math.floor(r() * 5)] }));
      mob.bones[0].cubes.forEach((c, i) => { c.uv = [Math.floor(r() * 50) - 8 + (i % 2) * 0.5, Math.floor(r() * 40) - 8]; });
      mob.texture = { width: 48 + Math.floor(r() * 32), height: 32 + Math.floor(r() * 32) };
      const want = plain(mob);
      shared += want;
      expect(sharedNetPixels(mob), `seed ${seed}`).toBe(want);
    }
    expect(shared).toBeGreaterThan(100);
  });
});

describe('mirrored boxes', () => {
  // Two 4³ boxes in one bone: the first at the origin, the second at `from` (or turned half round
  // its own y axis); which of them is mirrored; the pairs found.
  const twoBoxes = (from, mirrored, extra = {}) => ({
    format_version: 1, id: 'm', name: 'm', texture: { width: 64, height: 64 }, animations: [],
    bones: [{ id: 'b', name: 'b', parent: null, pivot: [0, 0, 0], rotation: [0, 0, 0], cubes: [
      { id: 'a', from: [0, 0, 0], size: [4, 4, 4], uv: [0, 0], ...(mirrored.includes('a') ? { mirror: true } : {}) },
      { id: 'c', from, size: [4, 4, 4], uv: [16, 0], ...(mirrored.includes('c') ? { mirror: true } : {}), ...extra },
    ] }],
  });
  const cases = [
    ['touching along x', [4, 0, 0], 0],
    ['touching along y', [0, 4, 0], 0],
    ['touching along z', [0, 0, 4], 0],
    ['touching at an edge', [4, 4, 0], 0],
    ['apart', [5, 0, 0], 0],
    ['overlapping by half along x (tops, bottoms, fronts and backs in one plane)', [2, 0, 0], 1],
    ['overlapping by half along y', [0, 2, 0], 1],
    ['in the same place', [0, 0, 0], 1],
  ];
  const mirrorings = [[], ['c'], ['a'], ['a', 'c']];
  it.each(cases.flatMap(([name, from, want]) => mirrorings.map((m) => [name, m.join('+') || 'none', from, m, want])))(
    '%s, mirrored: %s', (_name, _m, from, mirrored, want) => {
      const { pairs } = findOverlaps(twoBoxes(from, mirrored));
      expect(pairs.map((p) => [p.a.cube, p.b.cube])).toEqual(want ? [['a', 'c']] : []);
      const warned = checkMob(twoBoxes(from, mirrored)).some((i) => i.fix === 'overlaps');
      expect(warned).toBe(Boolean(want));
    },
  );

  it('a mirrored box faces the way the same box unmirrored does', () => {
    const plain = cubeFaces(twoBoxes([4, 0, 0], []));
    const mirrored = cubeFaces(twoBoxes([4, 0, 0], ['a', 'c']));
    expect(mirrored.map((f) => [f.face, f.normal, f.centre])).toEqual(plain.map((f) => [f.face, f.normal, f.centre]));
  });

  it('no game entity model gets a pair from its mirrored boxes: the check with mirror honoured is the check with mirror ignored', () => {
    const unmirrored = (mob) => ({ ...mob, bones: mob.bones.map((b) => ({ ...b, cubes: (b.cubes || []).map(({ mirror, ...c }) => c) })) });
    const names = Object.keys(table.textures);
    let withMirror = 0;
    const differ = [];
    for (const name of names) {
      const model = entityModelFromTable(table, name);
      if (!model) continue;
      const mob = mobFromVanilla(model, name);
      if (mob.bones.some((b) => (b.cubes || []).some((c) => c.mirror))) withMirror++;
      const honoured = findOverlaps(mob).pairs.map((p) => `${p.a.cube}/${p.b.cube}`);
      const ignored = findOverlaps(unmirrored(mob)).pairs.map((p) => `${p.a.cube}/${p.b.cube}`);
      if (honoured.join() !== ignored.join()) differ.push(name);
    }
    // The zombies, skeletons and villagers are among the models with mirrored boxes.
    expect(withMirror).toBeGreaterThan(70);
    expect(differ).toEqual([]);
  });
});
