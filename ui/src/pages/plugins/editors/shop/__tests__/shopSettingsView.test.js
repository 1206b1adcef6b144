// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { everyMinutesText } from '../../../kits/rewards.js';
import { defaultShopSettings } from '../shopModel.js';
import { clampBonus, cleanRank, dropFromPercent, dynamicDefaults, dynamicIsDefault, riseFromPercent, settingsChanges, tuningHint, tuningShown, tuningStored } from '../shopSettingsView.js';
import { shopTexts } from '../shopTexts.js';

describe('settings numbers', () => {
  it.each([
    [dropFromPercent, 30, 0.7],
    [dropFromPercent, 120, -0.2],
    [riseFromPercent, 0, 1.01],
    [riseFromPercent, 50, 1.5],
    [clampBonus, 95, 90],
    [clampBonus, -1, 0],
  ])('%o of %j stores %j', (fn, typed, want) => expect(fn(typed)).toBe(want));

  it.each([
    [120, 'co 2 godziny'],
    [90, 'co 90 minut'],
    [60, 'raz na godzinę'],
  ])('cycle minutes %j read %s', (m, want) => expect(everyMinutesText(m)).toBe(want));

  it('cleans rank names and scales tuning numbers', () => {
    expect(cleanRank('VIP Gold!')).toBe('vipgold');
    expect(tuningShown('risePerCycle', 0.125)).toBe(12.5);
    expect(tuningStored('risePerCycle', 12.5)).toBe(0.125);
    expect(tuningHint('dropAtTop', 4.2)).toBe('Na samej górze skup spada 4,2 razy szybciej (domyślnie 4,2)');
    expect(tuningHint('cyclesToRise', 1)).toBe('Cena zaczyna rosnąć po 1 cyklu ciszy (domyślnie 2)');
  });

  it('resets the dynamic prices but keeps them switched on', () => {
    const d = { ...defaultShopSettings().dynamic, announceEvents: false, tuning: { ...defaultShopSettings().dynamic.tuning, dropAtTop: 9 } };
    expect(dynamicIsDefault(d)).toBe(false);
    const reset = dynamicDefaults(d);
    expect(reset.enabled).toBe(true);
    expect(dynamicIsDefault(reset)).toBe(true);
  });
});

describe('changes to send', () => {
  const state = (change = {}, texts = {}) => ({ settings: { ...defaultShopSettings(), ...change }, cats: [], texts });

  it('lists changed values with their server and working text and reverts one', () => {
    const server = state();
    const working = state({ rounding: 'whole', rankBonuses: [{ rank: 'vip', buyDiscount: 2, sellBonus: 1 }], dynamic: { ...server.settings.dynamic, maxMultiplier: 1 } });
    const rows = settingsChanges(server, working, shopTexts.fields);
    expect(rows.map((r) => `${r.label}: ${r.from} → ${r.to}`)).toEqual(['Zaokrąglanie: z groszami → pełne złotówki', 'Wzrost skupu: 50 % → nie rośnie', 'Premie rang: brak → vip -2%/+1%']);
    expect(rows[1].revert(working.settings).dynamic.maxMultiplier).toBe(1.5);
  });

  it('lists one row per changed text, reverting to the server text or an empty one', () => {
    const rows = settingsChanges(state({}, { 'menu.prev': 'a' }), state({}, { 'menu.prev': 'b', 'menu.next': 'c' }), shopTexts.fields);
    expect(rows.map((r) => [r.label, r.serverText])).toEqual([
      ['Tekst: Poprzednia strona', 'a'],
      ['Tekst: Następna strona', ''],
    ]);
  });
});
