// Files as the editors write them for a new server.
export const ranksDefaultsYaml = `wygladu:
  GRACZ:
    prefix: ''
    kolor-nicku: WHITE
  VIP:
    prefix: '&6&l[VIP] '
    kolor-nicku: GOLD
  ADMIN:
    prefix: '&c&l[ADMIN] '
    kolor-nicku: RED
`;

export const hudDefaultsYaml = `pro-tipy:
  - '&7Zbierz spawner: &fPPM patykiem'
  - '&7Sortuj sklep: &fPPM na przycisk'
  - '&7Szukaj w sklepie: &fkliknij tabliczkę'
  - '&7Limit spawnerów: &f10 na wyspę'
  - '&7Ceny resetują się co &f14 dni'
  - '&7Wpisz &f/komendy'
  - '&7Wpisz &f/questy &7po nagrody'
  - '&7Handluj graczami: &f/targ'
  - '&7Powiększ wyspę: &f/is menu'
  - '&7Dołącz na &9Discord&7!'
  - '&7Zaproś znajomego na wyspę'
  - '&7Wpisz &f/menu'
ustawienia:
  max-top: 10
  sekund-na-slajd: 8
  co-ktory-slajd-rynkowy: 3
  szerokosc-pro-tipu: 32
  szerokosc-pad-gracza: 34
fake-top-graczy:
  - nick: Steve
    kasa: 15000
  - nick: Alex
    kasa: 10500
  - nick: Kuba
    kasa: 8200
fake-top-wysp:
  - nick: Steve
    rozmiar: 120
    czlonkowie: 3
  - nick: Alex
    rozmiar: 95
    czlonkowie: 2
  - nick: Kuba
    rozmiar: 80
    czlonkowie: 1
`;
