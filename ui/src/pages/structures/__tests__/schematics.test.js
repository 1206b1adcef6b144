// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import {
  readProgress,
  base64ToBytes, bytesToBase64, canSend, detectPlugin, gameCommands, offeredVersions, parentPath, remotePathFor, sendFormat,
  sizeText, stripStructureExt, thumbnailSize, toFileName,
} from '../schematics.js';

describe('schematics page logic', () => {
  it.each([
    ['Zamek Królewski 2', 'zamek_krolewski_2'],
    ['???', 'budowla'],
    ['', 'budowla'],
    ['  Łódź / Żółć.v2 ', 'lodz_zolc.v2'],
    ['__a--b__', 'a--b'],
  ])('file name of %j', (name, file) => expect(toFileName(name)).toBe(file));

  it('names, sizes and versions', () => {
    expect(['castle.NBT', 'a.schem', 'b.Schematic', 'c.txt'].map(stripStructureExt)).toEqual(['castle', 'a', 'b', 'c.txt']);
    expect([0, 1023, 1024, 1536].map(sizeText)).toEqual(['0 B', '1023 B', '1.0 KB', '1.5 KB']);
    expect(offeredVersions([
      { id: '1.21', version_type: 'release' }, { id: '24w10a', version_type: 'snapshot' },
      { id: '1.13', version_type: 'release' }, { id: '1.12.2', version_type: 'release' }, { id: '1.9', version_type: 'release' },
    ])).toEqual(['1.21', '1.13']);
    expect(thumbnailSize(1200, 800)).toEqual([240, 160]);
    expect(thumbnailSize(100, 50)).toEqual([100, 50]);
    expect([null, '/', '/srv/mc/', '/srv', 'a/b'].map(parentPath)).toEqual([null, null, '/srv', '/', 'a']);
  });

  it('Base64 round-trip over the chunk size', () => {
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => (i * 31) & 255);
    const text = bytesToBase64(bytes);
    expect(text).toBe(Buffer.from(bytes).toString('base64'));
    expect(base64ToBytes(text)).toEqual(bytes);
  });

  it.each([
    ['worldedit', '/srv/mc/plugins/WorldEdit/schematics/dom.schem', 'schem', ['//schem load dom', '//paste -a']],
    ['fawe', '/srv/mc/plugins/FastAsyncWorldEdit/schematics/dom.schem', 'schem', ['//schem load dom', '//paste -a']],
    ['structure', '/srv/mc/world/generated/minecraft/structures/dom.nbt', 'nbt', ['/place template minecraft:dom']],
    ['custom', '/x/islands/dom.NBT', 'nbt', []],
  ])('target %s', (target, path, format, commands) => {
    const profile = { remote_plugins_path: '/srv/mc/plugins/' };
    const got = remotePathFor(target, profile, 'dom', 'world', '/x/islands/dom.NBT');
    expect(got).toBe(path);
    expect(sendFormat(target, got)).toBe(format);
    expect(gameCommands(target, 'dom')).toEqual(commands);
  });

  it('send button and plugin detection', () => {
    const base = { sending: false, profile: {}, path: '/a/b.schem', target: 'worldedit' };
    expect(canSend(base)).toBe(true);
    expect(canSend({ ...base, sending: true })).toBe(false);
    expect(canSend({ ...base, profile: null })).toBe(false);
    expect(canSend({ ...base, target: 'custom', path: '/a/b.txt' })).toBe(false);
    expect(canSend({ ...base, target: 'custom', path: '/a/b.NBT' })).toBe(true);
    const dir = (name) => ({ name, is_dir: true });
    expect(detectPlugin([dir('WorldEdit'), dir('FastAsyncWorldEdit')])).toEqual({ target: 'fawe', present: 'fawe' });
    expect(detectPlugin([dir('WorldEdit'), { name: 'FastAsyncWorldEdit', is_dir: false }])).toEqual({ target: 'worldedit', present: 'worldedit' });
    expect(detectPlugin([])).toEqual({ target: null, present: 'none' });
  });
});

describe('reading progress', () => {
  it('shows nothing for a read under half a second, then the text with how far the read is', () => {
    vi.useFakeTimers();
    try {
      const texts = [];
      const quick = readProgress((t) => texts.push(t));
      quick.report(0.5);
      vi.advanceTimersByTime(499);
      quick.stop();
      vi.advanceTimersByTime(1000);
      expect(texts).toEqual([]);
      const slow = readProgress((t) => texts.push(t));
      vi.advanceTimersByTime(500);
      slow.report(0.25);
      slow.report(0.999);
      slow.stop();
      expect(texts).toEqual(['Wczytuję budowlę...', 'Wczytuję budowlę... 25%', 'Wczytuję budowlę... 99%', '']);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('samples', () => {
  it('every sample reads as a Sponge schematic version 2 of data version 3953', async () => {
    const { SAMPLES } = await import('../samples.js');
    const { readStructureFile } = await import('../lib/structureFiles.js');
    const { readNbt } = await import('../lib/nbt.js');
    for (const s of SAMPLES) {
      const bytes = await s.load();
      const { root } = await readNbt(bytes);
      const read = await readStructureFile(bytes);
      expect(read.world.count(), s.id).toBeGreaterThan(100);
      expect([root.get('Version').value, root.get('DataVersion').value, read.dataVersion]).toEqual([2, 3953, 3953]);
      if (s.id === 'dom_wiejski') {
        const b = read.world.bounds();
        expect([0, 1, 2].map((i) => b.max[i] - b.min[i] + 1)).toEqual([15, 12, 15]);
      }
    }
  });
});
