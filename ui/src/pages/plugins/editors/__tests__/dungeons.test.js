// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dumpYaml, loadYaml } from '../../framework/yamlIo.js';
import { defaultDungeons, dungeonsFromYaml, dungeonsToYaml } from '../dungeonsModel.js';
import { dungeonsDefaultsYaml } from './dungeonsGolden.js';

const read = (text) => dungeonsFromYaml(loadYaml(text));
const write = (m) => dumpYaml(dungeonsToYaml(m));


describe('dungeons file', () => {
  it('writes the defaults with all thirty keys in order', () => expect(write(defaultDungeons())).toBe(dungeonsDefaultsYaml));

  it('a file with only the boss max-hp reads every other value as its default and writes all keys', () => {
    const m = read('boss:\n  max-hp: 500\n');
    expect(m).toEqual({ ...defaultDungeons(), 'boss.max-hp': 500 });
    expect(write(m)).toBe(dungeonsDefaultsYaml.replace('max-hp: 200', 'max-hp: 500'));
  });

  it.each([
    ['boss:\n  prog-szalu: "1.5"\n', 'boss.prog-szalu', 1.5],
    ['boss:\n  prog-szalu: abc\n', 'boss.prog-szalu', 0.3],
    ['pokoje:\n  encja: 12\n', 'pokoje.encja', '12'],
    ['miejsce: 5\n', 'miejsce.bazowy-y', 250],
  ])('%j reads %s as %j', (text, key, want) => expect(read(text)[key]).toBe(want));

  it('refuses a document that is not a mapping', () => expect(() => dungeonsFromYaml([1])).toThrow(/mapy YAML/));
});
