// The writers hold every number to its field's bounds, whatever the model holds: a value loaded
// from a file or set by code is written within them.
import { describe, expect, it } from 'vitest';
import { writeItemStack } from '../../kits/workbenchModel.js';
import { writeRewards } from '../../kits/rewards.js';
import { writeQuestRequirement } from '../quests/questsModel.js';
import { defaultIslandConfig, islandConfigToYaml } from '../islandsConfigModel.js';
import { defaultHud, hudToYaml } from '../hudModel.js';
import { writeGenerators } from '../generatorsModel.js';
import { writeItemsFile } from '../../../../kits/customItems.js';

const island = (change) => islandConfigToYaml({ ...defaultIslandConfig(), ...change(defaultIslandConfig()) });
const generator = (drop) =>
  writeGenerators([{ id: 'G', tryb: 'PRZEPUSZCZAJACY', materialGeneratora: 'STONE', materialBazowe: '', narzedzie: 'PICKAXE', odnowa: 15, nazwa: '', lore: [], bazaDropy: [], bonusDropy: [drop] }]);

describe('written numbers', () => {
  it.each([
    ['an item stack of 10^9', () => writeItemStack({ item: 'DIAMOND', amount: 1e9 }), { item: 'DIAMOND', amount: 64 }],
    ['an item stack of 2.5', () => writeItemStack({ item: 'DIAMOND', amount: 2.5 }), { item: 'DIAMOND', amount: 3 }],
    ['an item stack below 1, its amount forced', () => writeItemStack({ item: 'DIAMOND', amount: -5 }, true), { item: 'DIAMOND', amount: 1 }],
    ['an item stack of a larger stated most', () => writeItemStack({ custom: 'X', amount: 5000 }, true, 2304), { custom: 'X', amount: 2304 }],
    ['a reward of 10^9 items', () => writeRewards([{ type: 'item', value: 'DIAMOND', amount: 1e9, silent: false, fallback: [] }]), [{ item: 'DIAMOND', amount: 64 }]],
    ['a reward of 2.5 keys', () => writeRewards([{ type: 'key', value: 'k', amount: 2.5, silent: false, fallback: [] }]), [{ key: 'k', amount: 3 }]],
    ['a requirement to have 10^9', () => writeQuestRequirement({ type: 'have-item', item: { item: 'DIAMOND', amount: 1e9 } }), { type: 'have-item', item: { item: 'DIAMOND' }, amount: 2304 }],
    ['a requirement to hand in 2.5', () => writeQuestRequirement({ type: 'items', items: [{ item: 'DIAMOND', amount: 2.5 }] }).items, [{ item: 'DIAMOND', amount: 3 }]],
    ['a requirement to pay -5', () => writeQuestRequirement({ type: 'money', amount: -5 }), { type: 'money', amount: 1 }],
    ['an island size of -5', () => island((c) => ({ numbers: { ...c.numbers, 'tworzenie-wyspy.domyslny-rozmiar': -5 } }))['tworzenie-wyspy']['domyslny-rozmiar'], 1],
    ['an island size of 2.5', () => island((c) => ({ numbers: { ...c.numbers, 'tworzenie-wyspy.domyslny-rozmiar': 2.5 } }))['tworzenie-wyspy']['domyslny-rozmiar'], 3],
    ['an island size of 10^9', () => island((c) => ({ numbers: { ...c.numbers, 'tworzenie-wyspy.domyslny-rozmiar': 1e9 } }))['tworzenie-wyspy']['domyslny-rozmiar'], 100000],
    ['a cooldown row below its bounds', () => island(() => ({ cooldowns: [{ from: -5, seconds: -1.5 }] }))['tworzenie-wyspy']['cooldown-prob'], [{ 'od-proby': 1, sekundy: 0 }]],
    ['a block value below 0', () => island(() => ({ blockValues: [['DIAMOND_BLOCK', -5]] }))['wartosci-blokow'], { DIAMOND_BLOCK: 0 }],
    ['a HUD width of 10^9', () => hudToYaml({ ...defaultHud(), settings: { ...defaultHud().settings, tipWidth: 1e9 } }).ustawienia['szerokosc-pro-tipu'], 256],
    ['a HUD sample size of -5.5', () => hudToYaml({ ...defaultHud(), islands: [{ nick: 'a', size: -5.5, members: 2.5 }] })['fake-top-wysp'], [{ nick: 'a', rozmiar: 0, czlonkowie: 3 }]],
    ['a drop of 10^9 at 150 %', () => generator({ material: 'DIRT', chance: 150, min: 1e9, max: 2.5 }).split('\n').filter((l) => /szansa|ilosc/.test(l)), ['        szansa-procent: 100', '        ilosc-min: 64', '        ilosc-max: 3']],
    ['an enchantment level of 10^9', () => writeItemsFile([{ id: 'X', material: 'STICK', name: '', lore: [], model: '', glint: false, enchants: [{ name: 'sharpness', level: 1e9 }], unbreakable: false }]).split('\n')[6], '      sharpness: 255'],
  ])('%s', (_, write, want) => {
    expect(write()).toEqual(want);
  });
});
