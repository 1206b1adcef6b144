// The ranks plugin's file: how the three fixed ranks look in chat and in the player list.
import { isMapping, section } from '../framework/yamlIo.js';
import { notAMapping } from '../framework/formEditor.js';

export const rankIds = ['GRACZ', 'VIP', 'ADMIN'];
export const rankLabels = { GRACZ: 'Gracz', VIP: 'VIP', ADMIN: 'Admin' };
export const nameColours = [
  'WHITE', 'GRAY', 'DARK_GRAY', 'BLACK', 'RED', 'DARK_RED', 'GOLD', 'YELLOW',
  'GREEN', 'DARK_GREEN', 'AQUA', 'DARK_AQUA', 'BLUE', 'DARK_BLUE', 'LIGHT_PURPLE', 'DARK_PURPLE',
];

const defaultLooks = {
  GRACZ: { prefix: '', colour: 'WHITE' },
  VIP: { prefix: '&6&l[VIP] ', colour: 'GOLD' },
  ADMIN: { prefix: '&c&l[ADMIN] ', colour: 'RED' },
};

export const defaultRanks = () => Object.fromEntries(rankIds.map((r) => [r, { ...defaultLooks[r] }]));

const text = (v, fallback) => (v === undefined || v === null ? fallback : String(v));

export function ranksFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const looks = section(doc, 'wygladu');
  return Object.fromEntries(
    rankIds.map((r) => {
      const s = section(looks, r);
      return [r, { prefix: text(s.prefix, defaultLooks[r].prefix), colour: text(s['kolor-nicku'], defaultLooks[r].colour) }];
    }),
  );
}

export const ranksToYaml = (m) => ({
  wygladu: Object.fromEntries(rankIds.map((r) => [r, { prefix: m[r].prefix, 'kolor-nicku': m[r].colour }])),
});

// The console commands of the player card.
export const setRankCommand = (nick, rank) => `@setranga ${String(nick).trim()} ${rank.toLowerCase()}`;
export const checkRankCommand = (nick) => `@ranga ${String(nick).trim()}`;
