// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import { defaultIslandGui, islandGuiFromYaml, islandGuiToYaml, islandScreens, moveSlot, screenCells } from '../islandsGuiModel.js';

const read = (text) => islandGuiFromYaml(loadYaml(text));
const write = (m) => dumpYaml(islandGuiToYaml(m));

describe('island window layout file', () => {
  it('writes the default layout with keys in order and reads it back', () => {
    const text = write(defaultIslandGui());
    expect(Object.keys(loadYaml(text))).toEqual(islandScreens);
    expect(text).toMatch(/^panel-wyspy:\n  size: 54\n  przyciski:\n    - slot: 10\n      akcja: TELEPORT\n      material: OAK_DOOR\n      nazwa: Teleport na Wyspę\n      kolor: GREEN\n      lore:\n        - Kliknij, aby wrócić do siebie\n/);
    expect(text).toContain('      material: HOPPER\n      material-wylaczone: BARRIER\n');
    expect(text).toContain('      lore: []\n');
    expect(text).toMatch(/czlonkowie-wyspy:\n  size: 54\n  przyciski:\n[\s\S]*\n  slot-wlasciciela: 0\n  pierwszy-slot-czlonka: 1\n  ostatni-slot-czlonka: 44\n$/);
    expect(read(text)).toEqual(defaultIslandGui());
  });

  it('an empty document reads as eight empty screens of size 54', () => {
    const m = read('{}');
    expect(islandScreens.map((s) => [m[s].size, m[s].przyciski.length])).toEqual(islandScreens.map(() => [54, 0]));
    expect(m['czlonkowie-wyspy']).toMatchObject({ 'slot-wlasciciela': 0, 'pierwszy-slot-czlonka': 1, 'ostatni-slot-czlonka': 44 });
    expect(m['topka-wysp']['sloty-rankingu']).toEqual([]);
  });

  it('a button without colour, disabled icon or icon writes none of them; a null lore line reads as "~"', () => {
    const m = read('panel-wyspy:\n  przyciski:\n    - slot: 3\n      akcja: X\n      material: DIRT\n      lore: [~, 5]\n');
    expect(m['panel-wyspy'].przyciski[0]).toEqual({ slot: 3, akcja: 'X', material: 'DIRT', nazwa: '', lore: ['~', '5'] });
    expect(write(m)).toContain("    - slot: 3\n      akcja: X\n      material: DIRT\n      nazwa: ''\n      lore:\n        - '~'\n        - '5'\n");
    m['panel-wyspy'].przyciski[0].material = '';
    expect(write(m)).toContain("    - slot: 3\n      akcja: X\n      nazwa: ''\n");
  });

  it('one slot with two buttons shows both names and the first icon; moving swaps slots, actions stay', () => {
    const panel = defaultIslandGui()['panel-wyspy'];
    expect(screenCells(panel).get(53)).toMatchObject({ material: 'TNT', label: 'Usuń Wyspę / Opuść Wyspę' });
    const moved = moveSlot(panel, 10, 12);
    expect(moved.przyciski.filter((b) => b.slot === 12 || b.slot === 10).map((b) => [b.slot, b.akcja])).toEqual([
      [12, 'TELEPORT'],
      [10, 'ULEPSZENIA'],
    ]);
  });

  it.each([
    ['panel-wyspy:\n  przyciski: 5\n', /panel-wyspy\.przyciski/],
    ['topka-wysp:\n  sloty-rankingu: x\n', /sloty-rankingu/],
    ['[1]\n', /mapy YAML/],
    ['panel-wyspy: [1, 2]\n', /^panel-wyspy: oczekiwano mapy YAML/],
    ['permisje-wyspy:\n  przyciski: [5]\n', /^permisje-wyspy\.przyciski: każdy przycisk musi być mapą/],
  ])('refuses %j', (text, want) => expect(() => read(text)).toThrow(want));
});
