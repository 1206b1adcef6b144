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

export const fishingDefaultsYaml = `gatunki:
  FISH_KARP_MIELIZNY:
    nazwa: Karp Mielizny
    material: COD
    kolor: GRAY
    rzadkosc: ZWYKLA
    waga: 40
  FISH_SREBRNY_LESZCZ:
    nazwa: Srebrny Leszcz
    material: SALMON
    kolor: GRAY
    rzadkosc: ZWYKLA
    waga: 30
  FISH_TECZOWY_SKRZELACZ:
    nazwa: Tęczowy Skrzelacz
    material: TROPICAL_FISH
    kolor: GREEN
    rzadkosc: NIEZWYKLA
    waga: 15
  FISH_KOLCZASTY_NURKACZ:
    nazwa: Kolczasty Nurkacz
    material: PUFFERFISH
    kolor: GREEN
    rzadkosc: NIEZWYKLA
    waga: 10
  FISH_SZMARAGDOWY_WEGORZ:
    nazwa: Szmaragdowy Węgorz
    material: TROPICAL_FISH
    kolor: AQUA
    rzadkosc: RZADKA
    waga: 4
  FISH_MGLAWICOWY_SUM:
    nazwa: Mgławicowy Sum
    material: COD
    kolor: AQUA
    rzadkosc: RZADKA
    waga: 1
minigra:
  szerokosc-paska: 40
  grawitacja: 1.35
  impuls-kliknieca: 0.62
  okres-tickow: 2
  maksymalny-czas-sekund: 30
  polowa-szerokosci-suwaka:
    bazowa: 0.2
    na-trudnosc: -0.022
    min: 0.09
    max: 0.2
  predkosc-ryby:
    bazowa: 0.35
    na-trudnosc: 0.18
    min: 0
    max: 999
  tempo-napelniania:
    bazowa: 0.55
    na-trudnosc: -0.05
    min: 0.3
    max: 0.55
  tempo-oprozniania:
    bazowa: 0.32
    na-trudnosc: 0.05
    min: 0
    max: 999
bonusowa-skrzynka:
  szansa-procent: 3
`;
