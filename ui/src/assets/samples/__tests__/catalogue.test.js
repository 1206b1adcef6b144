// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { parseMobDocument, serializeMob } from '../../../kits/mobs/mobDocument.js';
import {
  camelName, firstFrame, loadSamplePreviews, loadSampleTexture, loadSampleTexturePreview, sampleFromModule, sampleMobs, sampleMobsFrom,
  sampleTextures,
} from '../catalogue.js';
import { sampleTextureData } from '../index.js';
import { lodowyGolemMob, lodowyGolemTextureUrl } from '../lodowyGolem.js';

const ORDER = ['burzowy_gryf', 'aeternus', 'olbrzymia_tkaczka', 'mszak', 'lodowy_golem', 'bagienny_mutant', 'piekielny_smok', 'pryszczaty_wiesniak', 'drzewiec'];
const pngSize = (url) => {
  const b = Buffer.from(url.slice('data:image/png;base64,'.length), 'base64');
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
};

describe('sample textures', () => {
  it('lists the seventeen in order, agreeing with the drawn pictures', () => {
    expect(sampleTextures).toHaveLength(17);
    expect(sampleTextures.map((t) => t.id)).toEqual(sampleTextureData.map((t) => t.id));
    for (const [i, t] of sampleTextures.entries()) {
      const d = sampleTextureData[i];
      expect({ id: t.id, name: t.name, desc: t.desc, kind: t.kind, mcmeta: t.mcmeta }).toEqual({ id: d.id, name: d.name, desc: d.desc, kind: d.kind, mcmeta: d.mcmeta });
    }
    expect(sampleTextures.find((t) => t.id === 'generator_energii')).toMatchObject({ kind: 'block', mcmeta: '{"animation": {"frametime": 2, "interpolate": true}}' });
    expect(sampleTextures.find((t) => t.id === 'karp_koi').mcmeta).toBeNull();
  });

  it.each([
    ['kamien_energetyczny', [16, 160], [16, 16]],
    ['miecz_tesli', [32, 192], [32, 32]],
    ['obraz_z_pieskiem', [32, 32], [32, 32]],
    ['zlota_plotka', [16, 16], [16, 16]],
  ])('%s loads as the whole strip and previews its first frame', async (id, whole, preview) => {
    const sample = sampleTextures.find((t) => t.id === id);
    const { url, mcmeta } = await loadSampleTexture(sample);
    expect(pngSize(url)).toEqual(whole);
    expect(mcmeta).toBe(sample.mcmeta);
    expect(pngSize(await loadSampleTexturePreview(sample))).toEqual(preview);
  });

  it('cuts the first frame only from a strip of whole squares', () => {
    const rgba = new Uint8Array(16 * 40 * 4).map((_, i) => i % 251);
    expect(firstFrame({ width: 16, height: 40, rgba })).toMatchObject({ width: 16, height: 40 });
    const strip = firstFrame({ width: 16, height: 48, rgba: rgba.subarray(0, 16 * 48 * 4) });
    expect(strip).toMatchObject({ width: 16, height: 16 });
    expect(strip.rgba.length).toBe(16 * 16 * 4);
  });

  it('refuses an id that has no picture', async () => {
    await expect(loadSampleTexture({ id: 'nie_ma', name: 'Nie ma' })).rejects.toThrow('Przykład „Nie ma” nie daje się wczytać.');
  });
});

describe('sample mobs', () => {
  it('keeps the catalogue order and offers at least the authored five', () => {
    const ids = sampleMobs.map((m) => m.id);
    expect(ids).toEqual(ORDER.filter((id) => ids.includes(id)));
    expect(ids).toEqual(expect.arrayContaining(['mszak', 'lodowy_golem', 'bagienny_mutant', 'pryszczaty_wiesniak', 'drzewiec']));
    expect(sampleMobs.find((m) => m.id === 'lodowy_golem')).toMatchObject({
      name: 'Lodowy Golem', desc: '14 części, rogi, świecące oczy i kryształy na orbicie, 4 animacje, śnieg i iskry',
    });
  });

  it.each(sampleMobs.map((m) => [m.id, m]))('%s loads as a valid document with its id and a texture of its size', async (id, m) => {
    const { mob, textureUrl } = await m.load();
    expect(mob.id).toBe(id);
    expect(() => parseMobDocument(serializeMob(mob))).not.toThrow();
    expect(pngSize(textureUrl)).toEqual([mob.texture.width, mob.texture.height]);
  });

  it('hands out a fresh copy each time, leaving the module document alone', async () => {
    const golem = sampleMobs.find((m) => m.id === 'lodowy_golem');
    const a = await golem.load();
    a.mob.bones[0].name = 'zmieniona';
    a.mob.name = 'x';
    const b = await golem.load();
    expect(b.mob.bones[0].name).toBe(lodowyGolemMob.bones[0].name);
    expect(b.mob.name).toBe('Lodowy Golem');
    expect(lodowyGolemMob.name).toBe('Lodowy Golem');
  });

  it('offers only the samples whose module exists, and reads either texture export', async () => {
    const png = lodowyGolemTextureUrl();
    const doc = (id) => ({ ...lodowyGolemMob, id });
    const list = sampleMobsFrom({
      './aeternus.js': async () => ({ aeternusMob: doc('aeternus'), aeternusTexture: png }),
      './burzowyGryf.js': async () => ({ burzowyGryfMob: doc('burzowy_gryf'), burzowyGryfTextureUrl: () => png }),
      './other.js': async () => ({}),
    });
    expect(list.map((m) => m.id)).toEqual(['burzowy_gryf', 'aeternus']);
    for (const m of list) expect((await m.load()).textureUrl).toBe(png);
  });

  it.each([
    ['no document', { olbrzymiaTkaczkaTextureUrl: () => 'data:image/png;base64,AA==' }, 'Przykład „Olbrzymia Tkaczka” nie daje się wczytać.'],
    ['no texture', { olbrzymiaTkaczkaMob: { id: 'x' } }, 'Przykład „Olbrzymia Tkaczka” nie daje się wczytać.'],
    ['a broken document', { olbrzymiaTkaczkaMob: { id: 'x', name: 'x' }, olbrzymiaTkaczkaTexture: 'data:image/png;base64,AA==' }, /Nieprawidłowy dokument moba: brak texture/],
  ])('reports a module with %s', (_, mod, message) => {
    expect(() => sampleFromModule(mod, 'olbrzymia_tkaczka', 'Olbrzymia Tkaczka')).toThrow(message);
  });

  it('a failed load is tried again on the next open', async () => {
    const loader = vi.fn().mockRejectedValueOnce(new Error('chunk')).mockResolvedValue({ mszakMob: { ...lodowyGolemMob, id: 'mszak' }, mszakTextureUrl: lodowyGolemTextureUrl });
    const [m] = sampleMobsFrom({ './mszak.js': loader });
    await expect(m.load()).rejects.toThrow('chunk');
    expect((await m.load()).mob.id).toBe('mszak');
    await m.load();
    expect(loader).toHaveBeenCalledTimes(2);
  });

  it('previews every card by its key and skips a sample that fails', async () => {
    const good = sampleMobs.find((m) => m.id === 'mszak');
    const bad = { id: 'zepsuty', loadPreview: () => Promise.reject(new Error('x')) };
    const previews = await loadSamplePreviews([good, bad], sampleTextures.slice(0, 2));
    expect(Object.keys(previews).sort()).toEqual(['sample|mszak', 'sampleitem|miecz_elektryczny', 'sampleitem|miecz_tesli'].sort());
  });

  it.each([['pryszczaty_wiesniak', 'pryszczatyWiesniak'], ['olbrzymia_tkaczka', 'olbrzymiaTkaczka'], ['aeternus', 'aeternus']])('file name of %s is %s', (id, camel) => {
    expect(camelName(id)).toBe(camel);
  });
});
