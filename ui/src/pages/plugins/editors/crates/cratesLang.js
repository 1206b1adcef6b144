// The crates plugin's chat texts: the two default files, labels, groups and samples.
import { createLangTexts } from '../../framework/langTexts.js';

export const cratesLangPl = `# Tessarin Crates - komunikaty po polsku. Kolory: &a &e ...  Placeholdery: {nazwa}
crate:
  need-key: "&cDo otwarcia tej skrzynki potrzebujesz klucza: {keys}&c."
  already-opening: "&cJuż otwierasz skrzynkę!"
  opening-title: "&6&lOtwieranie: {crate}"
  won: "&aWylosowałeś: {prize}&a!"
  announce: "&6{player} wylosował {prize} &6ze skrzynki {crate}&6! ✦"
  preview-title: "&8Nagrody: {crate}"
  preview-chance: "&7Szansa: &e{chance}%"
  pointer-top: "&e&l▼"
  pointer-bottom: "&e&l▲"
placed:
  hint: "&7Prawy klik z kluczem &8• &7Lewy klik: nagrody"
  protected: "&cTo jest skrzynka. Admin usuwa ją komendą /@crate remove."
  unknown-crate: "&cTa skrzynka ({crate}) już nie istnieje."
reward:
  crate: "&aOtrzymujesz &e{amount}x {crate}&a."
  key: "&aOtrzymujesz &e{amount}x {key}&a."
admin:
  usage: "&eUżycie: /@crate give <gracz> <skrzynka> [ile] | key <gracz> <klucz> [ile] | place <skrzynka> | remove [świat x y z] | list | reload"
  players-only: "&cTylko gracz może tego użyć."
  no-block: "&cPopatrz na blok (maks. 6 kratek)."
  already-placed: "&cNa tym bloku już jest skrzynka."
  not-placed: "&cNa tym bloku nie ma skrzynki."
  not-placed-at: "&cW {world} {x} {y} {z} nie ma skrzynki."
  placed: "&aTen blok jest teraz skrzynką {crate}."
  removed: "&aUsunięto skrzynkę {crate} - blok jest znowu zwykły."
  list-placed: "&ePostawione: &f{list}"
  player-not-found: "&cNie znaleziono gracza: {player}"
  unknown-crate: "&cNieznana skrzynka: {id}. Dostępne: {list}"
  unknown-key: "&cNieznany klucz: {id}. Dostępne: {list}"
  given-crate: "&aWydano {amount}x skrzynkę {id} graczowi {player}."
  given-key: "&aWydano {amount}x klucz {id} graczowi {player}."
  list: "&eSkrzynki: &f{crates}\\n&eKlucze: &f{keys}"
  reloaded: "&aSkrzynki przeładowane: {crates} skrzynek, {keys} kluczy."
`;

export const cratesLangEn = `# Tessarin Crates - English messages. Colors: &a &e ...  Placeholders: {name}
crate:
  need-key: "&cYou need a key to open this crate: {keys}&c."
  already-opening: "&cYou are already opening a crate!"
  opening-title: "&6&lOpening: {crate}"
  won: "&aYou won: {prize}&a!"
  announce: "&6{player} won {prize} &6from {crate}&6! ✦"
  preview-title: "&8Rewards: {crate}"
  preview-chance: "&7Chance: &e{chance}%"
  pointer-top: "&e&l▼"
  pointer-bottom: "&e&l▲"
placed:
  hint: "&7Right-click with a key &8• &7Left-click: rewards"
  protected: "&cThis is a crate. Admins can remove it with /@crate remove."
  unknown-crate: "&cThis crate ({crate}) no longer exists."
reward:
  crate: "&aYou received &e{amount}x {crate}&a."
  key: "&aYou received &e{amount}x {key}&a."
admin:
  usage: "&eUsage: /@crate give <player> <crate> [amount] | key <player> <key> [amount] | place <crate> | remove [world x y z] | list | reload"
  players-only: "&cOnly a player can use this."
  no-block: "&cLook at a block (max 6 blocks away)."
  already-placed: "&cThere is already a crate on this block."
  not-placed: "&cThere is no crate on this block."
  not-placed-at: "&cThere is no crate at {world} {x} {y} {z}."
  placed: "&aThis block is now crate {crate}."
  removed: "&aCrate {crate} removed - the block is a normal block again."
  list-placed: "&ePlaced: &f{list}"
  player-not-found: "&cPlayer not found: {player}"
  unknown-crate: "&cUnknown crate: {id}. Available: {list}"
  unknown-key: "&cUnknown key: {id}. Available: {list}"
  given-crate: "&aGave {amount}x crate {id} to {player}."
  given-key: "&aGave {amount}x key {id} to {player}."
  list: "&eCrates: &f{crates}\\n&eKeys: &f{keys}"
  reloaded: "&aCrates reloaded: {crates} crates, {keys} keys."
`;

export const cratesLangLabels = {
  'crate.need-key': 'Brak klucza do skrzynki',
  'crate.already-opening': 'Gracz już otwiera skrzynkę',
  'crate.opening-title': 'Tytuł okna otwierania',
  'crate.won': 'Wiadomość o wygranej',
  'crate.announce': 'Ogłoszenie wygranej na czacie',
  'crate.preview-title': 'Tytuł okna nagród',
  'crate.preview-chance': 'Szansa pod nagrodą w oknie nagród',
  'crate.pointer-top': 'Strzałka nad wygraną (ruletka)',
  'crate.pointer-bottom': 'Strzałka pod wygraną (ruletka)',
  'placed.hint': 'Podpowiedź nad postawioną skrzynką',
  'placed.protected': 'Próba zniszczenia postawionej skrzynki',
  'placed.unknown-crate': 'Postawiona skrzynka już nie istnieje',
  'reward.crate': 'Gracz dostał skrzynkę',
  'reward.key': 'Gracz dostał klucz',
  'admin.usage': 'Pomoc /@crate',
  'admin.players-only': 'Tylko gracz może tego użyć',
  'admin.no-block': 'Nie patrzysz na blok',
  'admin.already-placed': 'Na bloku już jest skrzynka',
  'admin.not-placed': 'Na bloku nie ma skrzynki',
  'admin.not-placed-at': 'W tym miejscu nie ma skrzynki',
  'admin.placed': 'Postawiono skrzynkę',
  'admin.removed': 'Zdjęto skrzynkę',
  'admin.list-placed': 'Lista postawionych skrzynek',
  'admin.player-not-found': 'Nie ma takiego gracza',
  'admin.unknown-crate': 'Nieznana skrzynka',
  'admin.unknown-key': 'Nieznany klucz',
  'admin.given-crate': 'Wydano skrzynkę',
  'admin.given-key': 'Wydano klucz',
  'admin.list': 'Lista skrzynek i kluczy',
  'admin.reloaded': 'Skrzynki wczytane od nowa',
};

export function cratesLangGroup(key) {
  if (key === 'crate.need-key' || key === 'crate.already-opening') return 'player';
  if (key.startsWith('crate.')) return 'windows';
  if (key.startsWith('placed.')) return 'placed';
  if (key.startsWith('reward.')) return 'player';
  return 'admin';
}

export const cratesLangGroups = [
  ['windows', 'Okna i otwieranie', 'tytuły okien, strzałki w ruletce, wygrana i ogłoszenie na czacie'],
  ['placed', 'Postawione skrzynki', 'napis nad skrzynką i komunikaty przy postawionej skrzynce'],
  ['player', 'Wiadomości dla gracza', 'brak klucza, otrzymanie skrzynki albo klucza'],
  ['admin', 'Komunikaty dla admina', 'odpowiedzi na komendy /@crate - widzi je tylko admin'],
];

export const cratesPlaceholderLabels = {
  keys: 'nazwy kluczy', crate: 'nazwa skrzynki', prize: 'nazwa nagrody', player: 'nick gracza', chance: 'szansa w %',
  amount: 'ile sztuk', key: 'nazwa klucza', id: 'id skrzynki albo klucza', list: 'lista', crates: 'liczba albo lista skrzynek',
  world: 'świat', x: 'x', y: 'y', z: 'z',
};

export const cratesSampleValues = {
  keys: '&e&lKlucz do Tajemniczej Skrzynki', crate: '&6&lTajemnicza Skrzynka', prize: '&bDiamenty', player: 'Steve', chance: '20',
  amount: '1', key: '&e&lKlucz do Tajemniczej Skrzynki', id: 'basic', list: 'basic, abyss, darkstar', crates: '3',
  world: 'world', x: '120', y: '64', z: '-35',
};

export const cratesLang = createLangTexts({ pl: cratesLangPl, en: cratesLangEn }, cratesLangLabels, cratesLangGroup, 'pl');
