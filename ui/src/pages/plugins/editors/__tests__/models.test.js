// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import { chatFilterFromYaml, chatFilterToYaml, cleanEnding, defaultChatFilter } from '../chatFilterModel.js';
import { defaultFarming, farmingCheck, farmingFromYaml, farmingToYaml } from '../farmingModel.js';

import { chatFilterDefaultsYaml } from './golden.js';

const chatDump = (m) => dumpYaml(chatFilterToYaml(m));

describe('chat filter file', () => {
  it('writes the defaults with all six sections in order', () => expect(chatDump(defaultChatFilter())).toBe(chatFilterDefaultsYaml));

  it('reads ranks in any case, drops unknown ones, and falls back to ADMIN', () => {
    const m = chatFilterFromYaml(loadYaml('anti-caps:\n  exempt-rangi: [vip, MOD, gracz]\ndlugosc-wiadomosci:\n  exempt-rangi: [MOD]\n'));
    expect(m.antiCaps.exempt).toEqual(['VIP', 'GRACZ']);
    expect(m.length.exempt).toEqual(['ADMIN']);
    expect(m.repeat.exempt).toEqual(['ADMIN']);
  });

  it('writes cleared ranks as an empty list, which reads back as ADMIN', () => {
    const m = defaultChatFilter();
    m.chars.exempt = [];
    const text = chatDump(m);
    expect(text).toContain('powtarzajace-znaki:\n  enabled: true\n  min-powtorzen: 5\n  exempt-rangi: []\n');
    expect(chatFilterFromYaml(loadYaml(text)).chars.exempt).toEqual(['ADMIN']);
  });

  it('reads a section without endings as none and writes an empty list; numbers by the number rule', () => {
    const m = chatFilterFromYaml(loadYaml('anti-reklama:\n  enabled: false\nanti-spam:\n  cooldown-sekundy: " 2.5 "\nanti-caps:\n  prog-procent: abc\n'));
    expect(m.ads).toEqual({ enabled: false, endings: [], exempt: ['ADMIN'] });
    expect(m.antiSpam.cooldown).toBe(2.5);
    expect(m.antiCaps.percent).toBe(60);
    expect(chatDump(m)).toContain('anti-reklama:\n  enabled: false\n  koncowki-domen: []\n');
  });

  it('quotes a typed ending that YAML would read differently', () => {
    const m = defaultChatFilter();
    m.ads.endings = ['yes', '#x', 'a: b'];
    const text = chatDump(m);
    expect(chatFilterFromYaml(loadYaml(text)).ads.endings).toEqual(['yes', '#x', 'a: b']);
  });

  it.each([
    ['  PL ', 'pl'],
    ['   ', null],
    [null, null],
  ])('ending %j -> %j', (a, want) => expect(cleanEnding(a)).toBe(want));

  it('refuses a document that is not a mapping', () => expect(() => chatFilterFromYaml(['x'])).toThrow());
});

describe('farming file', () => {
  it('reads a file without the section as 2 and 4 and writes the section', () => {
    const m = farmingFromYaml(loadYaml('other: 1\n'));
    expect(m).toEqual(defaultFarming());
    expect(dumpYaml(farmingToYaml(m))).toBe('zlota-marchewka:\n  ilosc-min: 2\n  ilosc-max: 4\n');
  });

  it.each([
    [{ min: 3, max: 3 }, null],
    [{ min: 4, max: 3 }, 'Ilość maksymalna nie może być mniejsza niż minimalna.'],
  ])('check %j', (m, want) => expect(farmingCheck(m)).toBe(want));
});
