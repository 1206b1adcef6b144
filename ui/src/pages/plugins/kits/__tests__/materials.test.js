// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { guiRoleMaterials, itemDisplayName, materialList, polishNames } from '../items.js';
import { polishItemNames } from '../materials.js';

const lines = polishItemNames.split('\n');
const header = lines.slice(0, 6);
const body = lines.slice(6, -1);
const rows = body.map((l) => /^ {2}([A-Z0-9_]+): "([^"\\]*)"$/.exec(l));
const ids = rows.map((r) => r?.[1]);

describe('material names table', () => {
  it('starts with the four comment lines, the key and a blank line, and ends with a newline', () => {
    expect(header).toEqual([
      '# Polskie nazwy przedmiotów Minecrafta dla wszystkich pluginów Tessarin.',
      '# Używane w wyszukiwarkach (Sklep, Targ) i w wiadomościach na czacie.',
      '# Możesz dopisać własne nazwy albo poprawić istniejące - klucz to nazwa materiału.',
      '# Przeładowanie bez restartu: /@reloadlang',
      'names:',
      '',
    ]);
    expect(lines[lines.length - 1]).toBe('');
  });

  it('holds exactly 1536 well-formed rows, one per material, in strict byte order', () => {
    expect(body).toHaveLength(1536);
    expect(body.filter((_, i) => !rows[i])).toEqual([]);
    expect(ids.filter((id) => !/^[A-Z][A-Z0-9]*(_[A-Z0-9]+)*$/.test(id))).toEqual([]);
    expect(new Set(ids).size).toBe(1536);
    const unordered = ids.filter((id, i) => i > 0 && !(ids[i - 1] < id));
    expect(unordered).toEqual([]);
    expect(ids[0]).toBe('ACACIA_BOAT');
    expect(ids[1535]).toBe('ZOMBIFIED_PIGLIN_SPAWN_EGG');
  });

  it('gives every material a Polish name, and the parsed map and the list match the rows', () => {
    const blank = rows.filter((r) => !r[2].trim() || r[2] !== r[2].trim());
    expect(blank.map((r) => r[1])).toEqual([]);
    expect(materialList).toEqual(ids);
    const parsed = polishNames();
    expect(parsed.size).toBe(1536);
    expect(rows.filter((r) => parsed.get(r[1]) !== r[2]).map((r) => r[1])).toEqual([]);
  });

  it.each([
    ['ACACIA_BOAT', 'Akacjowa łódka'],
    ['DIAMOND', 'Diament'],
    ['GRASS_BLOCK', 'Blok trawy'],
    ['PLAYER_HEAD', 'Głowa gracza'],
    ['ANGLER_POTTERY_SHERD', 'Odłamek ceramiki „Rybak”'],
    ['ZOMBIFIED_PIGLIN_SPAWN_EGG', 'Jajo przyzywające zzombifikowanego piglina'],
  ])('%s is named %s', (m, want) => expect(itemDisplayName(m)).toBe(want));

  it('names every armor trim template "Szablon kowalski" and lists the menu role defaults', () => {
    const trims = ids.filter((id) => id.endsWith('_ARMOR_TRIM_SMITHING_TEMPLATE'));
    expect(trims.length).toBeGreaterThan(10);
    expect(trims.filter((id) => itemDisplayName(id) !== 'Szablon kowalski')).toEqual([]);
    expect(Object.values(guiRoleMaterials).filter((m) => !ids.includes(m))).toEqual([]);
  });
});
