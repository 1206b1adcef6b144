// The market's chat texts: default files, labels, groups, placeholder labels and samples.
import { createLangTexts } from '../../framework/langTexts.js';
import { marketLangEn, marketLangPl } from './marketLang.js';

export const marketTextLabels = {
  'menu.title': 'Tytuł okna Targu',
  'menu.title-mine': 'Tytuł okna „Moje oferty”',
  'menu.mine-on': 'Przycisk „Moje oferty” - włączony',
  'menu.mine-off': 'Przycisk „Moje oferty” - wyłączony',
  'menu.mailbox': 'Przycisk „Do odebrania”',
  'offer.price': 'Cena oferty',
  'offer.seller': 'Kto sprzedaje',
  'offer.expires': 'Ile zostało do wygaśnięcia',
  'sell.usage': 'Jak użyć wystawiania',
  'sell.bad-price': 'Zła cena',
  'sell.listed': 'Wystawiono przedmiot',
  'buy.bought': 'Kupiono',
  'buy.sold': 'Ktoś kupił Twoją ofertę',
  'expire.to-mailbox': 'Oferta wygasła - przedmiot w „Do odebrania”',
  'expire.returned': 'Oferta wygasła - przedmiot wrócił',
  'admin.usage': 'Pomoc /@market',
  'admin.offer-removed': 'Zdjęto jedną ofertę',
  'admin.removed': 'Zdjęto oferty gracza',
};

export const marketTextGroups = [
  ['windows', 'Okno i przyciski', 'tytuły okien Targu i napisy na przyciskach'],
  ['offer', 'Opis oferty', 'linijki pod przedmiotem wystawionym na Targu'],
  ['player', 'Wiadomości dla gracza', 'wystawianie, kupno, wycofanie, wygasanie, „Do odebrania”, szukanie'],
  ['admin', 'Komunikaty dla admina', 'odpowiedzi na komendy /@market - widzi je tylko admin'],
];

export function marketTextGroup(key) {
  const sec = key.split('.')[0];
  if (sec === 'menu') return 'windows';
  if (sec === 'offer') return 'offer';
  if (sec === 'admin') return 'admin';
  return 'player';
}

export const marketTexts = createLangTexts({ pl: marketLangPl, en: marketLangEn }, marketTextLabels, marketTextGroup, 'pl');

export const marketPlaceholderLabels = {
  page: 'numer strony', query: 'wpisana nazwa', price: 'cena', currency: 'znaczek waluty', seller: 'nick sprzedawcy', days: 'dni', hours: 'godziny',
  min: 'najniższa cena', max: 'najwyższa cena', limit: 'limit ofert', payout: 'ile dostaje sprzedawca', count: 'liczba', amount: 'kwota',
  item: 'nazwa przedmiotu', player: 'nick gracza', id: 'numer oferty', offers: 'ile ofert', shown: 'ile pokazano',
};
export const marketSampleValues = {
  page: '1', query: 'diament', price: '1500', seller: 'Steve', days: '6', hours: '23', min: '1', max: '10000000', limit: '10', payout: '1425',
  count: '3', amount: '4500', item: 'Diamentowy miecz', player: 'Steve', id: '3f2a9c', offers: '42', shown: '21',
};
