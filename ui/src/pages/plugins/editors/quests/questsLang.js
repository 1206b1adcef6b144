// The quests plugin's chat texts: the two default files, labels, groups and samples.
import { createLangTexts } from '../../framework/langTexts.js';

export const questsLangPl = `# Tessarin Quests - komunikaty po polsku. Kolory: &a &e ...  Placeholdery: {nazwa}
# {items} i {reward} to nazwy przedmiotów w języku gry gracza.
menu:
  title: "&2&lKategorie zadań"
  category-title: "&2&l{category} &8| &7strona {page}"
  back: "&6&lPowrót do kategorii"
  prev: "&e&lPoprzednia strona"
  next: "&e&lNastępna strona"
category:
  locked: "&c&l🔒 Zablokowane"
  locked-after: "&8Ukończ \\"{quest}\\" w kategorii {category}."
  locked-unlock: "&8Tę kategorię trzeba najpierw odblokować."
  empty: "&e&l🚧 W budowie"
  empty-hint: "&8Nie ma tu jeszcze zadań."
  locked-message: "&cTa kategoria jest jeszcze zablokowana!"
  empty-message: "&eTa kategoria nie ma jeszcze zadań - wróć później!"
quest:
  locked-name: "&8??? (zablokowane)"
  locked-hint: "&8Najpierw ukończ poprzednie zadanie."
  requirement:
    free: "&eWymaga: nic - kliknij, żeby odebrać!"
    items: "&eWymaga: {items}"
    money: "&eWymaga: {amount}{currency}"
    have-item: "&eWymaga: posiadania {items} (zostaje przy Tobie)"
  reward: "&6Nagroda: {reward}"
  reward-hidden: "&8Nagroda: ???"
  done: "&a&l✔ UKOŃCZONE"
  click: "&c&l❌ KLIKNIJ, ABY ZDAĆ"
  completed: "&aUkończyłeś zadanie: &6&l{quest}&a!"
  already-done: "&cTo zadanie jest już zrobione!"
  locked-message: "&cNajpierw ukończ poprzednie zadanie tej ścieżki!"
  inventory-full: "&cMasz pełny ekwipunek! Zrób miejsce na nagrodę."
  missing:
    items: "&cNie masz wymaganych przedmiotów!"
    money: "&cNie masz wystarczająco pieniędzy!"
    have-item: "&cNie masz wymaganego przedmiotu!"
label:
  money: "{amount}{currency}"
  crate: "skrzynka {id}"
  key: "klucz {id}"
  title: "tytuł na czacie"
  unlock: "odblokowanie"
reward:
  title: "&aNowy tytuł na czacie: {title}"
admin:
  usage: "&eUżycie: /@quests reload | list | reset <gracz> [kategoria] | complete <gracz> <kategoria> <nr> | undo <gracz> <kategoria> <nr>"
  players-only: "&cMenu zadań może otworzyć tylko gracz."
  reloaded: "&aQuesty przeładowane: {categories} kategorii, {quests} zadań."
  list: "&e{category}&7 ({id}): {quests} zadań"
  list-empty: "&7Brak kategorii."
  player-not-found: "&cNie znaleziono gracza: {player}"
  unknown-category: "&cNieznana kategoria: {id}. Dostępne: {list}"
  unknown-quest: "&cKategoria {category} nie ma zadania {quest}."
  reset-all: "&aWyzerowano cały postęp zadań gracza {player}."
  reset-category: "&aWyzerowano {category} graczowi {player}."
  completed: "&aZaliczono graczowi {player} zadanie {quest} w {category} i wydano nagrody."
  already-done: "&e{player} ma już zadanie {quest} w {category}."
  undone: "&aCofnięto graczowi {player} zadanie {quest} w {category} (nagrody zostają u gracza)."
  not-done: "&e{player} nie ma zrobionego zadania {quest} w {category}."
`;

export const questsLangEn = `# Tessarin Quests - English messages. Colors: &a &e ...  Placeholders: {name}
# {items} and {reward} are filled with item names in the player's own game language.
menu:
  title: "&2&lQuest Categories"
  category-title: "&2&l{category} &8| &7page {page}"
  back: "&6&lBack to categories"
  prev: "&e&lPrevious page"
  next: "&e&lNext page"
category:
  locked: "&c&l🔒 Locked"
  locked-after: "&8Complete \\"{quest}\\" in {category}."
  locked-unlock: "&8This category must be unlocked first."
  empty: "&e&l🚧 Coming soon"
  empty-hint: "&8There are no quests here yet."
  locked-message: "&cThis category is still locked!"
  empty-message: "&eThis category has no quests yet - come back later!"
quest:
  locked-name: "&8??? (locked)"
  locked-hint: "&8Finish the previous quest first."
  requirement:
    free: "&eRequires: nothing - click to claim!"
    items: "&eRequires: {items}"
    money: "&eRequires: {amount}{currency}"
    have-item: "&eRequires: having {items} (you keep it)"
  reward: "&6Reward: {reward}"
  reward-hidden: "&8Reward: ???"
  done: "&a&l✔ COMPLETED"
  click: "&c&l❌ CLICK TO COMPLETE"
  completed: "&aQuest completed: &6&l{quest}&a!"
  already-done: "&cYou have already done this quest!"
  locked-message: "&cFinish the previous quest of this path first!"
  inventory-full: "&cYour inventory is full! Make room to get the reward."
  missing:
    items: "&cYou don't have the required items!"
    money: "&cYou don't have enough money!"
    have-item: "&cYou don't have the required item!"
label:
  money: "{amount}{currency}"
  crate: "crate {id}"
  key: "key {id}"
  title: "a chat title"
  unlock: "an unlock"
reward:
  title: "&aNew chat title: {title}"
admin:
  usage: "&eUsage: /@quests reload | list | reset <player> [category] | complete <player> <category> <quest> | undo <player> <category> <quest>"
  players-only: "&cOnly a player can open the quest menu."
  reloaded: "&aQuests reloaded: {categories} categories, {quests} quests."
  list: "&e{category}&7 ({id}): {quests} quests"
  list-empty: "&7No categories."
  player-not-found: "&cPlayer not found: {player}"
  unknown-category: "&cUnknown category: {id}. Available: {list}"
  unknown-quest: "&cCategory {category} has no quest {quest}."
  reset-all: "&aReset all quest progress of {player}."
  reset-category: "&aReset {category} for {player}."
  completed: "&aMarked quest {quest} in {category} as done for {player} and gave the rewards."
  already-done: "&e{player} has already done quest {quest} in {category}."
  undone: "&aUndid quest {quest} in {category} for {player} (rewards are not taken back)."
  not-done: "&e{player} has not done quest {quest} in {category}."
`;

export const questsLangLabels = {
  'menu.title': 'Tytuł menu kategorii',
  'menu.category-title': 'Tytuł strony kategorii',
  'menu.back': 'Przycisk powrotu',
  'menu.prev': 'Przycisk poprzedniej strony',
  'menu.next': 'Przycisk następnej strony',
  'category.locked': 'Zablokowana kategoria - nazwa',
  'category.locked-after': 'Zablokowana kategoria - po jakim zadaniu',
  'category.locked-unlock': 'Zablokowana kategoria - trzeba odblokować',
  'category.empty': 'Pusta kategoria - nazwa',
  'category.empty-hint': 'Pusta kategoria - opis',
  'category.locked-message': 'Klik w zablokowaną kategorię',
  'category.empty-message': 'Klik w pustą kategorię',
  'quest.locked-name': 'Zablokowane zadanie - nazwa',
  'quest.locked-hint': 'Zablokowane zadanie - opis',
  'quest.requirement.free': 'Wymóg: nic (kliknij)',
  'quest.requirement.items': 'Wymóg: przynieś przedmioty',
  'quest.requirement.money': 'Wymóg: zapłać',
  'quest.requirement.have-item': 'Wymóg: miej przy sobie',
  'quest.reward': 'Nagroda',
  'quest.reward-hidden': 'Nagroda ukryta',
  'quest.done': 'Zadanie ukończone',
  'quest.click': 'Kliknij, aby zdać',
  'quest.completed': 'Ukończono zadanie',
  'quest.already-done': 'Zadanie już zrobione',
  'quest.locked-message': 'Najpierw poprzednie zadanie',
  'quest.inventory-full': 'Pełny ekwipunek',
  'quest.missing.items': 'Brak przedmiotów',
  'quest.missing.money': 'Za mało pieniędzy',
  'quest.missing.have-item': 'Brak wymaganego przedmiotu',
  'label.money': 'Nagroda w opisie: pieniądze',
  'label.crate': 'Nagroda w opisie: skrzynka',
  'label.key': 'Nagroda w opisie: klucz',
  'label.title': 'Nagroda w opisie: tytuł',
  'label.unlock': 'Nagroda w opisie: odblokowanie',
  'reward.title': 'Nowy tytuł na czacie',
  'admin.usage': 'Pomoc /@quests',
  'admin.players-only': 'Tylko gracz może otworzyć menu',
  'admin.reloaded': 'Questy wczytane od nowa',
  'admin.list': 'Lista kategorii - linijka',
  'admin.list-empty': 'Brak kategorii',
  'admin.player-not-found': 'Nie ma takiego gracza',
  'admin.unknown-category': 'Nieznana kategoria',
  'admin.unknown-quest': 'Nieznane zadanie',
  'admin.reset-all': 'Wyzerowano cały postęp',
  'admin.reset-category': 'Wyzerowano kategorię',
  'admin.completed': 'Zaliczono zadanie',
  'admin.already-done': 'Gracz ma już to zadanie',
  'admin.undone': 'Cofnięto zadanie',
  'admin.not-done': 'Gracz nie ma tego zadania',
};

const PLAYER_QUEST = ['completed', 'already-done', 'locked-message', 'inventory-full', 'missing'];

export function questsLangGroup(key) {
  if (key.startsWith('menu.') || key.startsWith('category.')) return key.endsWith('-message') ? 'player' : 'menu';
  if (key.startsWith('admin.')) return 'admin';
  if (key.startsWith('reward.')) return 'player';
  if (key.startsWith('quest.') && PLAYER_QUEST.some((w) => key.includes(w))) return 'player';
  return 'quest';
}

export const questsLangGroups = [
  ['menu', 'Menu i kategorie', 'tytuły okien, przyciski i opisy zablokowanych albo pustych kategorii'],
  ['quest', 'Opis zadania', 'linijki pod zadaniem: co trzeba zrobić, nagroda, stan'],
  ['player', 'Wiadomości dla gracza', 'zdanie zadania, brak przedmiotów lub pieniędzy, nowy tytuł'],
  ['admin', 'Komunikaty dla admina', 'odpowiedzi na komendy /@quests - widzi je tylko admin'],
];

export const questsPlaceholderLabels = {
  category: 'nazwa kategorii', page: 'numer strony', quest: 'nazwa zadania', items: 'przedmioty', amount: 'kwota', currency: 'znaczek waluty',
  reward: 'nagroda', id: 'id', title: 'tytuł', categories: 'liczba kategorii', quests: 'liczba zadań', player: 'nick gracza', list: 'lista',
};

// The sample of {currency} is the server's own currency, added by the page.
export const questsSampleValues = {
  category: 'Górnictwo', page: '1', quest: 'Pierwszy kilof', items: '16x Bruk', amount: '500', reward: '1x Żelazny kilof', id: 'basic',
  title: '&7&l[Weteran] ', categories: '6', quests: '35', player: 'Steve', list: 'main_path, mining, farming',
};

export const questsLang = createLangTexts({ pl: questsLangPl, en: questsLangEn }, questsLangLabels, questsLangGroup, 'pl');
