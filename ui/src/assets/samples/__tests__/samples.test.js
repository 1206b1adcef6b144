// @vitest-environment node
import { inflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { mobDocumentProblem, parseMobDocument, serializeMob } from '../../../kits/mobs/mobDocument.js';
import { checkMob, checkSummary, sharedNetPixels } from '../../../kits/mobs/mobKit.js';
import { boxUvFaces, easingChoices, netSize, sampleChannel } from '../../../kits/mobs/mobModel.js';
import { styleReport } from '../../../kits/mobs/mobTexture.js';
import { crc32, encodePng, patternPixels, pngDataUrl } from '../png.js';
import { generatorEnergii, kamienEnergetyczny, lawowySum, widmowaRybaGlebin } from '../sampleAnimated.js';
import { sampleTextureData } from '../index.js';
import { karpKoi, lodowyPstrag, sampleFishTextures, zlotaPlotka } from '../sampleFish.js';
import { aeternusMob, aeternusPixels, aeternusTextureUrl } from '../aeternus.js';
import { bagiennyMutantMob, bagiennyMutantPixels, bagiennyMutantTextureUrl } from '../bagiennyMutant.js';
import { burzowyGryfMob, burzowyGryfPixels, burzowyGryfTextureUrl } from '../burzowyGryf.js';
import { drzewiecMob, drzewiecPixels, drzewiecTextureUrl } from '../drzewiec.js';
import { packNets } from '../layout.js';
import { mszakMob, mszakPixels, mszakTextureUrl } from '../mszak.js';
import { lodowyGolemMob, lodowyGolemPixels, lodowyGolemTextureUrl } from '../lodowyGolem.js';
import { olbrzymiaTkaczkaMob, olbrzymiaTkaczkaPixels, olbrzymiaTkaczkaTextureUrl } from '../olbrzymiaTkaczka.js';
import { piekielnySmokMob, piekielnySmokPixels, piekielnySmokTextureUrl } from '../piekielnySmok.js';
import { pryszczatyWiesniakMob, pryszczatyWiesniakPixels, pryszczatyWiesniakTextureUrl } from '../pryszczatyWiesniak.js';

// Reads a PNG written by encodePng back into its size and RGBA pixels, checking every chunk's CRC.
function decodePng(bytes) {
  expect([...bytes.subarray(0, 8)]).toEqual([137, 80, 78, 71, 13, 10, 26, 10]);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let at = 8;
  let width = 0;
  let height = 0;
  const idat = [];
  const types = [];
  while (at < bytes.length) {
    const len = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const body = bytes.subarray(at + 4, at + 8 + len);
    expect((crc32(body) ^ 0xffffffff) >>> 0, `CRC of ${type}`).toBe(view.getUint32(at + 8 + len));
    if (type === 'IHDR') { width = view.getUint32(at + 8); height = view.getUint32(at + 12); }
    if (type === 'IDAT') idat.push(bytes.subarray(at + 8, at + 8 + len));
    types.push(type);
    at += 12 + len;
  }
  expect(types).toEqual(['IHDR', 'IDAT', 'IEND']);
  const raw = inflateSync(Buffer.concat(idat));
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    expect(raw[y * (width * 4 + 1)]).toBe(0);
    rgba.set(raw.subarray(y * (width * 4 + 1) + 1, (y + 1) * (width * 4 + 1)), y * width * 4);
  }
  return { width, height, rgba };
}

const dataUrlBytes = (url) => {
  expect(url.startsWith('data:image/png;base64,')).toBe(true);
  return new Uint8Array(Buffer.from(url.slice(22), 'base64'));
};

describe('PNG writer', () => {
  it('round-trips pixels, also for an image larger than one stored deflate block', () => {
    const w = 200;
    const h = 100; // 80,100 bytes of rows: two blocks
    const rgba = new Uint8Array(w * h * 4).map((_, i) => (i * 37) % 256);
    expect(decodePng(encodePng(w, h, rgba))).toEqual({ width: w, height: h, rgba });
    const tiny = patternPixels(['a.', '.b'], { a: '#ff000080', b: '#00ff00' });
    expect(decodePng(dataUrlBytes(pngDataUrl(2, 2, tiny.rgba))).rgba).toEqual(Uint8Array.from([255, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255]));
  });

  it('refuses a size that does not match the pixels and ragged patterns', () => {
    expect(() => encodePng(2, 2, new Uint8Array(12))).toThrow('Liczba pikseli');
    expect(() => encodePng(0, 2, new Uint8Array(0))).toThrow('rozmiar');
    expect(() => patternPixels(['ab', 'a'], {})).toThrow('różną długość');
  });
});

describe.each([
  [kamienEnergetyczny, 'generated', 10, 2],
  [lawowySum, 'generated', 4, 5],
  [widmowaRybaGlebin, 'generated', 6, 3],
  [generatorEnergii, 'block', 8, 2],
].map((c) => [c[0].id, ...c]))('animated sample texture %s', (id, t, kind, count, frametime) => {
  it('stacks its 16 × 16 frames vertically with an interpolated animation file', () => {
    expect(t).toMatchObject({ kind, width: 16, height: 16 * count });
    expect(JSON.parse(t.mcmeta)).toEqual({ animation: { frametime, interpolate: true } });
    expect(decodePng(encodePng(t.width, t.height, t.rgba)).rgba).toEqual(t.rgba);
  });

  it('changes from frame to frame and keeps every frame drawn', () => {
    const frame = (f) => t.rgba.subarray(f * 16 * 16 * 4, (f + 1) * 16 * 16 * 4);
    const opaque = (px) => px.filter((_, i) => i % 4 === 3 && px[i] > 0).length;
    for (let f = 0; f < count; f++) {
      expect(opaque(frame(f))).toBeGreaterThan(40);
      expect(frame(f)).not.toEqual(frame((f + 1) % count));
    }
  });
});

// The catalogue of sample textures: id, kind, width, height and animation file, in order.
const textureTable = [
  ['miecz_elektryczny', 'handheld', 32, 256, '{"animation": {"frametime": 1}}'],
  ['miecz_tesli', 'handheld', 32, 192, '{"animation": {"frametime": 2}}'],
  ['lodowe_ostrze', 'handheld', 32, 256, '{"animation": {"frametime": 3}}'],
  ['mrozny_kiel', 'handheld', 32, 256, '{"animation": {"frametime": 2}}'],
  ['korona', 'generated', 32, 256, '{"animation": {"frametime": 3}}'],
  ['kamien_energetyczny', 'generated', 16, 160, '{"animation": {"frametime": 2, "interpolate": true}}'],
  ['obraz_z_pieskiem', 'generated', 32, 32, null],
  ['zlota_plotka', 'generated', 16, 16, null],
  ['lodowy_pstrag', 'generated', 16, 16, null],
  ['lawowy_sum', 'generated', 16, 64, '{"animation": {"frametime": 5, "interpolate": true}}'],
  ['karp_koi', 'generated', 16, 16, null],
  ['widmowa_ryba_glebin', 'generated', 16, 96, '{"animation": {"frametime": 3, "interpolate": true}}'],
  ['ostrze_plomienia', 'handheld', 32, 256, '{"animation": {"frametime": 2}}'],
  ['miecz_burzy', 'handheld', 32, 256, '{"animation": {"frametime": 2}}'],
  ['kilof_ametystowy', 'handheld', 32, 128, '{"animation": {"frametime": 4}}'],
  ['kilof_runiczny', 'handheld', 32, 192, '{"animation": {"frametime": 3}}'],
  ['generator_energii', 'block', 16, 128, '{"animation": {"frametime": 2, "interpolate": true}}'],
];

describe('sample texture catalogue', () => {
  it('holds the 17 textures in order with their kinds, sizes and animation files', () => {
    expect(sampleTextureData.map((t) => [t.id, t.kind, t.width, t.height, t.mcmeta])).toEqual(textureTable);
    expect(sampleTextureData.filter((t) => !t.name || !t.desc || t.rgba.length !== t.width * t.height * 4).map((t) => t.id)).toEqual([]);
  });

  it.each(sampleTextureData.map((t) => [t.id, t]))('%s has a drawn, distinct picture in every frame and encodes as PNG', (_, t) => {
    const size = t.width;
    const count = t.height / size;
    expect(Number.isInteger(count)).toBe(true);
    const frame = (f) => t.rgba.subarray(f * size * size * 4, (f + 1) * size * size * 4);
    const opaque = (px) => px.filter((_, i) => i % 4 === 3 && px[i] > 0).length;
    for (let f = 0; f < count; f++) {
      expect(opaque(frame(f))).toBeGreaterThan(size * size * 0.1);
      if (count > 1) expect(frame(f)).not.toEqual(frame((f + 1) % count));
    }
    expect(decodePng(encodePng(t.width, t.height, t.rgba)).rgba).toEqual(t.rgba);
  });
});

describe('sample textures', () => {
  it.each(sampleFishTextures.map((t) => [t.id, t]))('%s is a still 16 × 16 item picture with a visible fish', (_, t) => {
    expect(t).toMatchObject({ kind: 'generated', mcmeta: null, width: 16, height: 16 });
    expect(t.name && t.desc).toBeTruthy();
    const { rgba } = decodePng(encodePng(t.width, t.height, t.rgba));
    const opaque = rgba.filter((_, i) => i % 4 === 3 && rgba[i] > 0).length;
    expect(opaque).toBeGreaterThan(60);
    expect(opaque).toBeLessThan(256);
  });

  it('gives the three fish their own looks and ids', () => {
    expect(new Set(sampleFishTextures.map((t) => t.id)).size).toBe(3);
    expect(zlotaPlotka.rgba).not.toEqual(lodowyPstrag.rgba);
    expect(karpKoi.rgba).not.toEqual(zlotaPlotka.rgba);
  });
});

it('refuses to lay out nets that do not fit the texture', () => {
  const mob = { id: 'maly', texture: { width: 16, height: 16 }, bones: [{ id: 'b', cubes: [{ id: 'c', from: [0, 0, 0], size: [8, 8, 8], uv: [0, 0] }] }] };
  expect(() => packNets(mob)).toThrow('nie mieszczą się');
  const tall = { id: 'wysoki', texture: { width: 32, height: 32 }, bones: [{ id: 'b', cubes: [{ id: 'c', from: [0, 0, 0], size: [4, 14, 4], uv: [0, 0] }] }] };
  expect(packNets(tall).bones[0].cubes[0].uv).toEqual([0, 0]);
  expect(() => packNets(tall, 16)).toThrow('nie mieszczą się');
});

// Sizes as the sample catalogue lists them: bones, cubes, animations, effects, variants, hitbox, texture.
const sampleMobCases = [
  [burzowyGryfMob, burzowyGryfPixels, burzowyGryfTextureUrl, [28, 49, 16, 9, 1], [1.4, 1.9], [128, 256]],
  [aeternusMob, aeternusPixels, aeternusTextureUrl, [35, 151, 12, 15, 1], [3, 4.2], [512, 288]],
  [olbrzymiaTkaczkaMob, olbrzymiaTkaczkaPixels, olbrzymiaTkaczkaTextureUrl, [46, 154, 11, 6, 0], [3.2, 1.4], [256, 128]],
  [mszakMob, mszakPixels, mszakTextureUrl, [19, 69, 11, 5, 0], [0.9, 0.9], [128, 128]],
  [lodowyGolemMob, lodowyGolemPixels, lodowyGolemTextureUrl, [14, 25, 4, 2, 0], [1.4, 2.7], [128, 128]],
  [bagiennyMutantMob, bagiennyMutantPixels, bagiennyMutantTextureUrl, [24, 40, 5, 2, 0], [2, 1.8], [256, 128]],
  [piekielnySmokMob, piekielnySmokPixels, piekielnySmokTextureUrl, [35, 82, 7, 15, 1], [3, 2.6], [256, 384]],
  [pryszczatyWiesniakMob, pryszczatyWiesniakPixels, pryszczatyWiesniakTextureUrl, [9, 15, 3, 4, 0], [0.6, 1.95], [64, 128]],
  [drzewiecMob, drzewiecPixels, drzewiecTextureUrl, [12, 50, 7, 1, 0], [2, 5.2], [256, 128]],
];

describe.each(sampleMobCases.map((c) => [c[0].id, ...c]))('sample mob %s', (id, mob, pixels, textureUrl, counts, hitbox, size) => {
  const cubes = mob.bones.flatMap((b) => b.cubes);

  it('is a valid mob document that survives writing and reading', () => {
    expect(mobDocumentProblem(mob)).toBeNull();
    expect(parseMobDocument(serializeMob(mob))).toEqual(mob);
    expect(mob.id).toMatch(/^[a-z0-9_]+$/);
  });

  it('has the listed numbers of bones, cubes, animations, effects and variants, its hitbox and texture size', () => {
    expect([mob.bones.length, cubes.length, mob.animations.length, mob.effects.length, mob.variants?.length ?? 0]).toEqual(counts);
    expect(mob.settings.hitbox).toEqual({ width: hitbox[0], height: hitbox[1] });
    expect(mob.texture).toEqual({ width: size[0], height: size[1] });
  });

  it('refers only to its own bones, animations and easings, and its nets fit the texture without overlapping', () => {
    const bones = new Set(mob.bones.map((b) => b.id));
    const anims = new Set(mob.animations.map((a) => a.id));
    const easings = new Set(easingChoices.map((e) => e.id));
    expect(mob.bones.filter((b) => b.parent !== null && !bones.has(b.parent))).toEqual([]);
    expect(mob.animations.flatMap((a) => Object.keys(a.tracks)).filter((k) => !bones.has(k))).toEqual([]);
    expect(mob.effects.filter((e) => (e.bone !== null && !bones.has(e.bone)) || (e.anim !== undefined && !anims.has(e.anim)))).toEqual([]);
    const keys = mob.animations.flatMap((a) => Object.values(a.tracks).flatMap((tr) => Object.values(tr).flat().map((k) => ({ k, a }))));
    expect(keys.filter(({ k, a }) => k.t < 0 || k.t > a.length || (k.e !== undefined && !easings.has(k.e)))).toEqual([]);
    const outside = cubes.filter((c) => { const [w, h] = netSize(c); return c.uv[0] + w > size[0] || c.uv[1] + h > size[1]; });
    expect(outside.map((c) => c.id)).toEqual([]);
    expect(sharedNetPixels(mob)).toBe(0);
    expect(checkSummary(checkMob(mob))).toBe('ok');
  });

  it('paints its cubes into the texture and encodes it as a PNG of the texture size', () => {
    const px = pixels();
    const painted = px.filter((_, i) => i % 4 === 3 && px[i] === 255).length;
    const netArea = cubes.reduce((s, c) => { const [w, h] = netSize(c); return s + w * h; }, 0);
    expect(painted).toBeGreaterThan(netArea * 0.5);
    const png = decodePng(dataUrlBytes(textureUrl()));
    expect([png.width, png.height]).toEqual(size);
    expect(Buffer.compare(Buffer.from(png.rgba), Buffer.from(px)), 'PNG pixels differ from the painted ones').toBe(0);
  });
});

const opaqueIn = (px, width, [ua, va, ub, vb]) => {
  let n = 0;
  for (let y = Math.min(va, vb); y < Math.max(va, vb); y++) for (let x = Math.min(ua, ub); x < Math.max(ua, ub); x++) if (px[(y * width + x) * 4 + 3]) n += 1;
  return n;
};

describe.each(sampleMobCases.filter((c) => c[0].variants).map((c) => [c[0].id, ...c]))('variant of sample mob %s', (id, mob, pixels, _url, _counts, _hitbox, size) => {
  const cubes = mob.bones.flatMap((b) => b.cubes);
  const [variant] = mob.variants;

  it('keeps the base nets in the upper half and the variant copy in the lower half, painted in other colours', () => {
    expect(variant.uvOffset).toEqual([0, size[1] / 2]);
    expect(cubes.filter((c) => c.uv[1] + netSize(c)[1] > size[1] / 2).map((c) => c.id)).toEqual([]);
    const px = pixels();
    const rowBytes = size[0] * 4;
    const half = size[1] / 2;
    let differ = 0;
    for (let i = 0; i < half * rowBytes; i += 4) if (px[i + 3] && px[i + half * rowBytes + 3] && px[i] !== px[i + half * rowBytes]) differ += 1;
    const netArea = cubes.reduce((s, c) => { const [w, h] = netSize(c); return s + w * h; }, 0);
    expect(differ).toBeGreaterThan(netArea * 0.5);
  });

  it('is switched on by one of its animations, and its effects name only appearances that exist', () => {
    expect(mob.animations.filter((a) => (a.variants || []).some((s) => s.v === variant.id)).length).toBeGreaterThan(0);
    const looks = new Set(['base', ...mob.variants.map((v) => v.id)]);
    expect(mob.effects.filter((e) => e.variant !== undefined && !looks.has(e.variant))).toEqual([]);
    expect(mob.effects.some((e) => e.variant === variant.id || e.variant === 'base')).toBe(true);
  });
});

describe('sample mobs as their cards describe them', () => {
  it.each([
    [burzowyGryfMob, ['idle', 'walk', 'gallop', 'flight', 'glide', 'takeoff', 'land', 'attack', 'jump', 'scream', 'storm_charge', 'preen', 'shake', 'sleep', 'hurt', 'death']],
    [aeternusMob, ['idle', 'float', 'laser', 'strike', 'volley', 'roar', 'summon', 'phase_two', 'charge', 'shield', 'hurt', 'death']],
    [olbrzymiaTkaczkaMob, ['idle', 'walk', 'run', 'bite', 'threat', 'web', 'jump', 'wrap', 'death', 'hurt', 'clean']],
    [piekielnySmokMob, ['idle', 'walk', 'fly', 'breath', 'takeoff', 'land', 'rekindle']],
  ].map(([mob, ids]) => [mob.id, mob, ids]))('%s has its animations', (_, mob, ids) => {
    expect(mob.animations.map((a) => a.id)).toEqual(ids);
    for (const name of ['idle', 'walk']) expect(mob.animations.some((a) => a.name === name)).toBe(true);
  });

  it.each([burzowyGryfMob, aeternusMob, olbrzymiaTkaczkaMob, piekielnySmokMob].map((mob) => [mob.id, mob]))('%s ends each looping animation in the pose it starts with', (_, mob) => {
    const jumps = [];
    for (const a of mob.animations.filter((x) => x.loop)) {
      for (const [bone, track] of Object.entries(a.tracks)) {
        for (const [ch, keys] of Object.entries(track)) {
          const [from, to] = [sampleChannel(keys, 0), sampleChannel(keys, a.length)];
          const d = Math.max(...from.map((v, i) => (ch === 'rotation' ? Math.abs((((v - to[i]) % 360) + 540) % 360 - 180) : Math.abs(v - to[i]))));
          if (d > 0.01) jumps.push(`${a.id}/${bone}/${ch}`);
        }
      }
    }
    expect(jumps).toEqual([]);
  });

  it('gives the gryphon a 44-colour texture with see-through gaps in its wing feathers and tail tuft', () => {
    const px = burzowyGryfPixels();
    const { width } = burzowyGryfMob.texture;
    expect(styleReport(px, width, burzowyGryfMob.texture.height).colors).toBe(44);
    const cubes = burzowyGryfMob.bones.flatMap((b) => b.cubes);
    for (const c of cubes.filter((x) => x.id.startsWith('lotka_') || x.id === 'kita')) {
      const faces = c.id === 'kita' ? [2, 3, 4, 5] : [0, 1];
      const area = faces.reduce((s, f) => { const [ua, va, ub, vb] = boxUvFaces(c)[f]; return s + Math.abs(ub - ua) * Math.abs(vb - va); }, 0);
      const shown = faces.reduce((s, f) => s + opaqueIn(px, width, boxUvFaces(c)[f]), 0);
      expect(shown, c.id).toBeLessThan(area);
      expect(shown, c.id).toBeGreaterThan(area / 2);
    }
    const spread = burzowyGryfMob.animations.find((a) => a.id === 'flight').tracks.wing_left.rotation;
    expect(spread.every((key) => key.v[0] === 90 && key.v[1] === 90)).toBe(true);
  });

  it('gives the spider eight legs of three segments in a chain and eight eyes', () => {
    const byId = new Map(olbrzymiaTkaczkaMob.bones.map((b) => [b.id, b]));
    const feet = olbrzymiaTkaczkaMob.bones.filter((b) => /^leg_[lr]\d_3$/.test(b.id));
    expect(feet).toHaveLength(8);
    for (const f of feet) {
      const tibia = byId.get(f.parent);
      const femur = byId.get(tibia.parent);
      expect([tibia.id, femur.id]).toEqual([f.id.replace(/3$/, '2'), f.id.replace(/3$/, '1')]);
      expect([f, tibia, femur].every((b) => b.cubes.length > 0)).toBe(true);
    }
    expect(byId.get('eyes').cubes).toHaveLength(8);
  });

  it('lets the dragon breathe flames forward, and go out to black without glow and flare up again', () => {
    const breath = piekielnySmokMob.effects.filter((e) => e.anim === 'breath');
    expect(breath.some((e) => e.particle === 'flame' && e.velocity[2] < 0)).toBe(true);
    const rekindle = piekielnySmokMob.animations.find((a) => a.id === 'rekindle');
    expect(rekindle.variants.map((s) => s.v)).toEqual(['zgaszony', 'base']);
    expect(piekielnySmokMob.variants[0].noGlow).toBe(true);
  });
});
