import { describe, expect, it } from 'vitest';
import { Package, Puzzle, Store } from 'lucide-react';
import { pluginIcon, pluginIconOrPackage, pluginIcons, pluginLabel, pluginLabels, shortPluginLabel } from '../pluginMeta.js';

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
