import { describe, expect, it } from 'vitest';
import { Package, Puzzle, Store } from 'lucide-react';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve, sep } from 'node:path';
import { editorRecords } from '../editorRecords.js';
import { pluginTable } from '../../pages/plugins/framework/pluginFiles.js';
import {
  editorFiles, hasPluginJar, needsCore, pluginDir, pluginIcon, pluginIconOrPackage, pluginIcons, pluginLabel, pluginLabels, plugins, requiresCorePlugins, shortPluginLabel,
  standalonePlugins,
} from '../plugins.js';

const embeddedIds = [
  'announcer', 'chatfilter', 'core', 'crates', 'dungeons', 'farming', 'fishing', 'generators', 'hud', 'market',
  'menu', 'quests', 'ranks', 'redstone', 'shop', 'skyblock', 'spawn', 'spawners', 'teleport', 'tools',
];

describe('pluginMeta', () => {
  it('has an icon and a label for each of the twenty embedded plugins, and nothing else', () => {
    expect(Object.keys(pluginIcons).sort()).toEqual(embeddedIds);
    expect(Object.keys(pluginLabels).sort()).toEqual(embeddedIds);
    expect(Object.keys(pluginLabels)[0]).toBe('core');
    for (const id of embeddedIds) expect(pluginIcon(id)).toBeTruthy();
  });

  it.each([
    ['core', 'Core (wspólne API)', 'Core', Puzzle],
    ['shop', 'Sklep (ekonomia)', 'Sklep', Store],
    ['spawn', 'Spawn, warpy, obszary', 'Spawn, warpy, obszary', pluginIcons.spawn],
    ['unknown', 'unknown', 'unknown', Package],
    ['constructor', 'constructor', 'constructor', Package],
  ])('%s: label %j, short %j', (id, label, short, icon) => {
    expect(pluginLabel(id)).toBe(label);
    expect(shortPluginLabel(id)).toBe(short);
    expect(pluginIconOrPackage(id)).toBe(icon);
  });

  it('gives no icon for an unknown id where the deploy page shows none', () => {
    expect(pluginIcon('nope')).toBeNull();
    expect(pluginIcon('toString')).toBeNull();
  });
});

describe('the plugin record', () => {
  // The core's table of embedded jars: {"id", "Folder"} pairs in the deploy area.
  const cppTable = () => {
    const src = readFileSync(resolve(process.cwd(), '../src/deploy/embedded_plugins.cpp'), 'utf8');
    const table = src.slice(src.indexOf('kPlugins{{'), src.indexOf('}};', src.indexOf('kPlugins{{')));
    return [...table.matchAll(/\{"([^"]+)",\s*"([^"]+)"\}/g)].map((m) => [m[1], m[2]]);
  };

  it("names the core's embedded plugins with the same folders", () => {
    const core = cppTable();
    expect(core).toHaveLength(20);
    const byId = (list) => [...list].sort((a, b) => (a[0] < b[0] ? -1 : 1));
    expect(byId(plugins.map((p) => [p.id, p.folder]))).toEqual(byId(core));
  });

  it('gives every editor its files and the framework its folders and reload commands from one place', () => {
    for (const r of editorRecords) expect(r.files, r.id).toEqual(editorFiles(r.id));
    expect(editorFiles('customitems')).toEqual(['items/*.yml']);
    expect(editorFiles('config')).toEqual([]);
    for (const p of plugins) expect(pluginTable[p.id]).toEqual({ folder: p.folder, reload: p.reload });
    expect([...requiresCorePlugins, ...standalonePlugins, 'core'].sort()).toEqual(embeddedIds);
    expect(needsCore('announcer')).toBe(false);
    expect(needsCore('shop')).toBe(true);
  });

  it('gives a plugin\'s folder by its id, and refuses an id it does not know', () => {
    expect(pluginDir('/srv/plugins//', 'shop')).toBe('/srv/plugins/TessarinShop');
    expect(pluginDir('', 'core')).toBe('/TessarinCore');
    expect(() => pluginDir('/srv/plugins', 'TessarinShop')).toThrow('Unknown plugin id: TessarinShop');
  });

  it.each([
    ['a versioned jar, any case', [{ name: 'Tessarin-Shop-1.0-SNAPSHOT.JAR', is_dir: false }], true],
    ['the plugin folder only', [{ name: 'TessarinShop', is_dir: true }], false],
    ['a folder named like the jar', [{ name: 'tessarin-shop.jar', is_dir: true }], false],
    ['another plugin', [{ name: 'tessarin-market-1.0.jar', is_dir: false }, null], false],
  ])('finds the jar in a listing: %s', (_n, entries, want) => expect(hasPluginJar(entries, 'shop')).toBe(want));

  // Every folder name comes from the record: written out elsewhere, a renamed folder would be missed.
  it('is the only source file that writes out a folder name', () => {
    const src = resolve(__dirname, '../..');
    const walk = (dir) => readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory() ? walk(join(dir, e.name)) : [join(dir, e.name)]));
    const files = walk(src).filter((f) => /\.jsx?$/.test(f) && !f.split(sep).includes('__tests__') && relative(src, f) !== join('kits', 'plugins.js'));
    expect(files.length).toBeGreaterThan(300);
    const found = files.flatMap((f) => {
      const text = readFileSync(f, 'utf8');
      return plugins.filter((p) => text.includes(p.folder)).map((p) => `${relative(src, f)}: ${p.folder}`);
    });
    expect(found).toEqual([]);
  });
});
