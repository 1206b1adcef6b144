// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { countText, plPlural } from '../plural.js';
import { sizeLabel } from '../../pages/plugins/editors/serverMenuModel.js';
import { blockCount } from '../../pages/structures/editor/palette.js';
import { cardCount, frameCount, particleTextures } from '../../pages/resourcepack/textureCards.js';
import { messageCount } from '../../pages/plugins/editors/announcerModel.js';
import { tuningHint } from '../../pages/plugins/editors/shop/shopSettingsView.js';

describe('Polish counts', () => {
  it.each([
    [0, 'tekstur'], [1, 'tekstura'], [2, 'tekstury'], [4, 'tekstury'], [5, 'tekstur'], [11, 'tekstur'],
    [12, 'tekstur'], [14, 'tekstur'], [21, 'tekstur'], [22, 'tekstury'], [104, 'tekstury'], [112, 'tekstur'], [1.5, 'tekstury'],
  ])('%s %s', (n, word) => {
    expect(plPlural(n, 'tekstura', 'tekstury', 'tekstur')).toBe(word);
  });

  it('counts the interface shows take the form of their number', () => {
    expect(countText(3, 'plik', 'pliki', 'plików')).toBe('3 pliki');
    expect(sizeLabel(54)).toBe('6 rzędów (54 pola)');
    expect(sizeLabel(27)).toBe('3 rzędy (27 pól)');
    expect(blockCount(1)).toBe('1 blok');
    expect(blockCount(23)).toBe('23 bloki');
    expect(cardCount('all', 2)).toBe('2 tekstury');
    expect(cardCount('mobs', 5)).toBe('5 mobów');
    expect(cardCount('custom', 1)).toBe('1 item');
    expect(blockCount(12345)).toBe(`${(12345).toLocaleString('pl-PL')} bloków`);
    expect([1, 2, 5, 22].map(particleTextures)).toEqual(['1 tekstura', '2 klatki', '5 klatek', '22 klatki']);
    expect(frameCount(12)).toBe('12 klatek');
    expect([1, 3, 7].map(messageCount)).toEqual(['1 wiadomość', '3 wiadomości', '7 wiadomości']);
    expect([2, 12, 22].map((n) => tuningHint('cyclesFrozen', n))).toEqual([2, 12, 22].map((n) => `Po zejściu z maksimum cena stoi ${n} ${n === 12 ? 'cykli' : 'cykle'} (domyślnie 2)`));
  });
});
