// The shop's chat texts: default files, labels, groups, placeholder labels and samples.
import { createLangTexts } from '../../framework/langTexts.js';
import { shopLangEn } from './shopLangEn.js';
import { shopLangPl } from './shopLangPl.js';

export const shopTextLabels = {
  'menu.main-title': 'Tytuł menu głównego',
  'menu.category-title': 'Tytuł strony kategorii',
  'menu.picker-title': 'Tytuł okna „Ile sztuk?”',
  'menu.search-title': 'Tytuł wyników wyszukiwania',
  'menu.category-hint': 'Kafelek kategorii - podpowiedź',
  'menu.search': 'Przycisk Szukaj - nazwa',
  'menu.search-hint-1': 'Przycisk Szukaj - opis, linijka 1',
  'menu.search-hint-2': 'Przycisk Szukaj - opis, linijka 2',
  'menu.exit-close': 'Przycisk Zamknij',
  'menu.exit-menu': 'Przycisk Wróć do menu serwera',
  'menu.prev': 'Poprzednia strona',
  'menu.next': 'Następna strona',
  'menu.page': 'Numer strony',
  'menu.back-categories': 'Wróć do kategorii',
  'menu.back-shop': 'Wróć do sklepu',
  'menu.back-picker': 'Wróć z wyboru ilości',
  'menu.sort': 'Przycisk sortowania - nazwa',
  'item.buy': 'Cena kupna',
  'item.buy-discounted': 'Cena kupna po zniżce',
  'item.sale': 'Znaczek: promocja',
  'item.sale-timed': 'Znaczek: promocja na czas',
  'item.rank-discount': 'Rabat rangi',
  'item.sell': 'Cena skupu',
  'item.event': 'Znaczek: event',
  'item.rotating': 'Znaczek: oferta rotacyjna',
  'buy.bought': 'Kupiono',
  'buy.no-money': 'Nie stać gracza',
  'buy.no-space': 'Brak miejsca w ekwipunku',
  'sell.sold': 'Sprzedano',
  'sell.not-enough': 'Za mało sztuk na jedną paczkę',
  'sell.rest': 'Reszta została w ekwipunku',
  'search.prompt': 'Szukanie - prośba o nazwę',
  'search.none': 'Szukanie - nic nie znaleziono',
  'price-check.header': '/cena - nagłówek z nazwą przedmiotu',
  'places.sign-line-1': 'Tabliczka - linijka 1',
  'places.sign-line-2': 'Tabliczka - linijka 2',
  'places.sign-line-3': 'Tabliczka - linijka 3',
  'places.sign-line-4': 'Tabliczka - linijka 4',
  'places.npc-name-main': 'NPC sklepu - nazwa',
  'places.npc-name-category': 'NPC kategorii - nazwa',
  'places.npc-created': 'Postawiono NPC',
  'dynamic.reset-broadcast': 'Ceny wróciły do normy',
  'event.broadcast-up': 'Event: skup drożej (bez końca)',
  'event.broadcast-up-timed': 'Event: skup drożej (na czas)',
  'event.broadcast-down': 'Event: skup taniej (bez końca)',
  'event.broadcast-down-timed': 'Event: skup taniej (na czas)',
  'event.broadcast-off': 'Koniec eventu',
  'sale.broadcast-start': 'Promocja: początek (bez końca)',
  'sale.broadcast-start-timed': 'Promocja: początek (na czas)',
  'sale.broadcast-end': 'Promocja: koniec',
  'rotation.broadcast-header': 'Nowa oferta - nagłówek',
  'rotation.broadcast-item': 'Nowa oferta - linijka z przedmiotem',
  'rotation.broadcast-footer': 'Nowa oferta - stopka',
  'admin.usage': 'Pomoc /@shop (lista komend)',
  'admin.reloaded': 'Sklep wczytany od nowa',
  'admin.info': '/@shop info - opis przedmiotu',
  'admin.top-line': '/@shop top - linijka z graczem',
};

export const shopTextGroups = [
  ['windows', 'Okna i przyciski', 'tytuły okien sklepu i napisy na przyciskach'],
  ['item', 'Opis przedmiotu i wybór ilości', 'linijki pod przedmiotem w sklepie i w oknie „Ile sztuk?”'],
  ['player', 'Wiadomości dla gracza', 'kupno, sprzedaż, szukanie i błędy na czacie'],
  ['announce', 'Ogłoszenia na czacie i HUD', 'rotacja, eventy, reset cen - widzą je wszyscy'],
  ['places', 'NPC i tabliczki', 'napisy na tabliczkach i nazwy NPC sklepu'],
  ['admin', 'Komunikaty dla admina', 'odpowiedzi na komendy /@shop - widzi je tylko admin'],
];

const placeKeys = ['npc-name-main', 'npc-name-category', 'sign-main', 'sign-line-1', 'sign-line-2', 'sign-line-3', 'sign-line-4', 'sign-protected'];
export function shopTextGroup(key) {
  const [sec, rest] = [key.split('.')[0], key.slice(key.indexOf('.') + 1)];
  if (sec === 'menu') return 'windows';
  if (sec === 'item' || sec === 'picker') return 'item';
  if (['buy', 'sell', 'search', 'command', 'price-check'].includes(sec)) return 'player';
  if (['rotation', 'event', 'dynamic', 'hud', 'sale'].includes(sec)) return 'announce';
  if (sec === 'places' && placeKeys.includes(rest)) return 'places';
  return 'admin';
}

export const shopTexts = createLangTexts({ pl: shopLangPl, en: shopLangEn }, shopTextLabels, shopTextGroup, 'pl');

export const shopPlaceholderLabels = {
  category: 'nazwa kategorii', categories: 'ile kategorii', days: 'ile dni', item: 'nazwa przedmiotu', items: 'ile przedmiotów', price: 'cena',
  currency: 'znaczek waluty', amount: 'ilość sztuk', percent: 'procent', time: 'czas trwania', query: 'wpisana nazwa', count: 'liczba',
  shown: 'ile pokazano', page: 'numer strony', pages: 'ile stron', value: 'wpisana wartość', have: 'ile ma gracz', rest: 'ile zostało',
  target: 'co otwiera', player: 'nick gracza', name: 'nowa nazwa', type: 'kupno albo skup', buy: 'cena kupna', sell: 'cena skupu',
  real: 'skup teraz', old: 'stara cena', new: 'nowa cena', 'old-each': 'stara cena za sztukę', 'new-each': 'nowa cena za sztukę',
  each: 'cena za sztukę', pieces: 'sztuk w paczce', seconds: 'ile sekund', min: 'najmniej', max: 'najwięcej', money: 'kwota',
  trend: 'strzałka trendu', state: 'stan skupu', norm: 'zwykła sprzedaż', drought: 'cykle ciszy', pool: 'wielkość puli',
  resting: 'ile odpoczywa', nr: 'miejsce na liście', date: 'dzień', error: 'opis błędu',
};

export const shopSampleValues = {
  category: '&e&lKolekcja', categories: '10', days: '14', item: 'Płyta: Cat', items: '240', price: '20000', currency: '$', amount: '1',
  percent: '50', time: '2h', query: 'diament', count: '3', shown: '28', page: '1', pages: '2', value: 'abc', have: '12', rest: '5',
  target: 'kategorię Bloki', player: 'Steve', name: '&a&lSprzedawca', type: 'kupno', buy: '640', sell: '50', real: '45', old: '640',
  new: '800', 'old-each': '10', 'new-each': '12.5', each: '10', pieces: '64', seconds: '30', min: '-90', max: '500', money: '12500',
  trend: ' ▲', state: '(podwyższony)', norm: '120', drought: '0', pool: '30', resting: '5', nr: '1', date: '25.09', error: 'brak dostępu',
};
