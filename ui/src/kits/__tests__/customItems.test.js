// @vitest-environment node
// The catalogue read and written again by another page (the resource pack's item registry): keys
// of the file the catalogue does not model stay.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const files = new Map();
vi.mock('../../api/commands.js', () => ({
  sftpListDir: async (_p, folder) => [...files.keys()].filter((k) => k.startsWith(`${folder}/`)).map((k) => ({ name: k.slice(folder.length + 1), is_dir: false })),
  sftpReadFile: async (_p, path) => files.get(path),
  sftpWriteBytes: async (_p, path, b64) => {
    files.set(path, new TextDecoder().decode(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))));
  },
}));

const { itemsFolder, readCustomItems, writeCustomItems } = await import('../customItems.js');
const { registryUpsert } = await import('../../pages/resourcepack/packContent.js');

describe('custom items written back by the resource-pack page', () => {
  beforeEach(() => files.clear());

  it('an item added from the pack keeps the file keys the catalogue does not model', async () => {
    const folder = itemsFolder('/srv/plugins');
    files.set(`${folder}/my-items.yml`, 'wersja: 3\nitems:\n  MIECZ:\n    material: DIAMOND_SWORD\n    name: Miecz\n    efekt-sezonowy: zima\n');
    const { items, texts } = await readCustomItems('p', '/srv/plugins');
    const r = registryUpsert(items, { registryId: 'ruby', name: 'Rubin', material: 'EMERALD', itemId: 'ruby' });
    await writeCustomItems('p', '/srv/plugins', r.list, [r.entry.file], texts);
    expect(r.entry.file).toBe('my-items.yml');
    const written = files.get(`${folder}/my-items.yml`);
    expect(written).toContain('wersja: 3');
    expect(written).toContain('efekt-sezonowy: zima');
    expect((await readCustomItems('p', '/srv/plugins')).items.map((i) => i.id)).toEqual(expect.arrayContaining(['MIECZ', 'ruby']));
  });
});
