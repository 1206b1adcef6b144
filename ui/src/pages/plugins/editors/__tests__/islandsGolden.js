// The islands editor's default files, byte for byte as the plugin gets them.
export const islandsGuiDefaultsYaml = `panel-wyspy:
  size: 54
  przyciski:
    - slot: 10
      akcja: TELEPORT
      material: OAK_DOOR
      nazwa: Teleport na Wyspę
      kolor: GREEN
      lore:
        - Kliknij, aby wrócić do siebie
    - slot: 12
      akcja: ULEPSZENIA
      material: BEACON
      nazwa: Ulepszenia Wyspy
      kolor: GOLD
      lore:
        - Zwiększ rozmiar wyspy
    - slot: 14
      akcja: BANK
      material: GOLD_INGOT
      nazwa: Bank Wyspy
      kolor: YELLOW
      lore: []
    - slot: 16
      akcja: INFO
      material: PAPER
      nazwa: Informacje o Wyspie
      kolor: AQUA
      lore: []
    - slot: 20
      akcja: USTAWIENIA
      material: COMPARATOR
      nazwa: Ustawienia Wyspy
      kolor: BLUE
      lore:
        - Border, budowanie, PvP, moby, pogoda, nazwa...
        - Kliknij, aby zarządzać
    - slot: 22
      akcja: PERMISJE
      material: LEVER
      nazwa: Permisje
      kolor: RED
      lore:
        - Itemy, skrzynie, drzwi i mechanizmy dla gości
        - Kliknij, aby zarządzać
    - slot: 24
      akcja: TOPKA
      material: GOLD_BLOCK
      nazwa: Topka Wysp
      kolor: GOLD
      lore:
        - Ranking wysp według wartości
    - slot: 53
      akcja: USUN_WYSPE
      material: TNT
      nazwa: Usuń Wyspę
      kolor: DARK_RED
      lore:
        - 'Ostrzeżenie: Wyspa zniknie bezpowrotnie!'
    - slot: 53
      akcja: OPUSC_WYSPE
      material: OAK_BOAT
      nazwa: Opuść Wyspę
      kolor: RED
      lore:
        - Samodzielnie zrezygnujesz z członkostwa
    - slot: 49
      akcja: WROC_DO_MENU
      material: NETHER_STAR
      nazwa: « Wróć do Menu głównego
      kolor: RED
      lore: []
    - slot: 49
      akcja: ZAMKNIJ_PANEL
      material: BARRIER
      nazwa: Zamknij Panel
      kolor: RED
      lore: []
permisje-wyspy:
  size: 27
  przyciski:
    - slot: 11
      akcja: ZABIERANIE_ITEMOW
      material: HOPPER
      material-wylaczone: BARRIER
      nazwa: Zabieranie Itemów
      kolor: GOLD
      lore:
        - Podnoszenie przedmiotów z ziemi przez gości
    - slot: 13
      akcja: DOSTEP_KONTENEROW
      material: CHEST
      material-wylaczone: IRON_DOOR
      nazwa: Skrzynie i Kontenery
      kolor: YELLOW
      lore:
        - Otwieranie skrzyń/beczek itp. przez gości
    - slot: 15
      akcja: INTERAKCJE
      material: OAK_DOOR
      material-wylaczone: OBSIDIAN
      nazwa: Drzwi i Mechanizmy
      kolor: AQUA
      lore:
        - Drzwi/dźwignie/przyciski dla gości
    - slot: 22
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Panelu Wyspy
      kolor: RED
      lore: []
ustawienia-wyspy:
  size: 45
  przyciski:
    - slot: 10
      akcja: WIZUALNY_BORDER
      material: BLUE_STAINED_GLASS
      material-wylaczone: RED_STAINED_GLASS
      nazwa: Wizualny Border
      kolor: BLUE
      lore: []
    - slot: 11
      akcja: BUDOWANIE_GOSCI
      material: GRASS_BLOCK
      material-wylaczone: BEDROCK
      nazwa: Budowanie dla Gości
      kolor: GREEN
      lore:
        - Właściciel i członkowie budują zawsze
    - slot: 12
      akcja: PVP
      material: IRON_SWORD
      material-wylaczone: SHIELD
      nazwa: PvP na Wyspie
      kolor: RED
      lore: []
    - slot: 13
      akcja: POTWORY
      material: ZOMBIE_HEAD
      material-wylaczone: TOTEM_OF_UNDYING
      nazwa: Potwory na Wyspie
      kolor: DARK_GREEN
      lore:
        - Czy moby mogą się w ogóle pojawiać
    - slot: 19
      akcja: ZABIJANIE_MOBOW_GOSCI
      material: NETHERITE_SWORD
      material-wylaczone: GOLDEN_APPLE
      nazwa: Zabijanie Mobów przez Gości
      kolor: DARK_RED
      lore:
        - Osobne od spawnu - kto może polować na moby
    - slot: 20
      akcja: POGODA_CZAS
      material: CLOCK
      material-wylaczone: ENDER_EYE
      nazwa: Pogoda i Czas
      kolor: LIGHT_PURPLE
      lore:
        - Zawsze południe i czyste niebo na wyspie
    - slot: 21
      akcja: NAZWA_WYSPY
      material: NAME_TAG
      nazwa: Nazwa Wyspy
      kolor: AQUA
      lore: []
    - slot: 22
      akcja: CZLONKOWIE
      material: PLAYER_HEAD
      nazwa: Członkowie Wyspy
      kolor: YELLOW
      lore: []
    - slot: 40
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Panelu Wyspy
      kolor: RED
      lore: []
topka-wysp:
  size: 54
  przyciski:
    - slot: 49
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Panelu Wyspy
      kolor: RED
      lore: []
  sloty-rankingu:
    - 10
    - 11
    - 12
    - 13
    - 14
    - 15
    - 16
    - 19
    - 20
    - 21
ulepszenia-wyspy:
  size: 27
  przyciski:
    - slot: 11
      akcja: POWIEKSZ_TEREN
      material: BEACON
      material-wylaczone: BEDROCK
      nazwa: Powiększ Teren Wyspy
      kolor: YELLOW
      lore: []
    - slot: 13
      akcja: ULEPSZENIE_SPAWNEROW
      material: SPAWNER
      nazwa: Ulepszenie Spawnerów
      kolor: LIGHT_PURPLE
      lore:
        - Zwiększ tempo i ilość spawnu mobków
        - na Twojej wyspie
    - slot: 15
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Menu
      kolor: RED
      lore: []
ulepszenie-spawnerow:
  size: 54
  przyciski:
    - slot: 49
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Ulepszeń
      kolor: RED
      lore: []
  sloty-typow:
    - 9
    - 11
    - 13
    - 15
    - 17
    - 28
    - 30
    - 32
    - 34
spawner-podmenu:
  size: 27
  przyciski:
    - slot: 11
      akcja: ILOSC
      material: CLOCK
      nazwa: Ilość
      kolor: YELLOW
      lore:
        - Więcej mobków na jeden cykl spawnu
    - slot: 15
      akcja: SZYBKOSC
      material: CLOCK
      nazwa: Szybkość
      kolor: YELLOW
      lore:
        - Krótszy odstęp między cyklami spawnu
    - slot: 22
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Ulepszeń Spawnerów
      kolor: RED
      lore: []
czlonkowie-wyspy:
  size: 54
  przyciski:
    - slot: 53
      akcja: ZAPROS
      material: EMERALD
      nazwa: Zaproś gracza
      kolor: GREEN
      lore:
        - Wpisz nick na czacie po kliknięciu
    - slot: 49
      akcja: POWROT
      material: ARROW
      nazwa: Powrót do Ustawień Wyspy
      kolor: RED
      lore: []
  slot-wlasciciela: 0
  pierwszy-slot-czlonka: 1
  ostatni-slot-czlonka: 44
`;

export const islandsConfigDefaultsYaml = `tworzenie-wyspy:
  domyslny-rozmiar: 50
  cooldown-prob:
    - od-proby: 1
      sekundy: 0
    - od-proby: 3
      sekundy: 60
    - od-proby: 4
      sekundy: 300
    - od-proby: 5
      sekundy: 1800
    - od-proby: 6
      sekundy: 3600
    - od-proby: 7
      sekundy: 86400
border:
  przyrost-na-ulepszenie: 25
  koszt-za-blok: 1000
  max-rozmiar: 750
  odstep-siatki-wysp: 10000
teleport-bezpieczenstwo:
  max-glebokosc-szukania-w-dol: 10
  promien-szukania-obok: 5
timeouty:
  potwierdzenie-sekundy: 15
  zaproszenie-sekundy: 60
  max-lot-perly-sekundy: 10
nazwa-wyspy:
  max-dlugosc: 24
wyczyszczenie-terenu:
  zapas-na-schemat: 20
  chunki-na-tick: 4
wartosci-blokow:
  NETHERITE_BLOCK: 5000
  DIAMOND_BLOCK: 800
  EMERALD_BLOCK: 600
  BEACON: 3000
  GOLD_BLOCK: 250
  IRON_BLOCK: 100
  COPPER_BLOCK: 40
  LAPIS_BLOCK: 80
  REDSTONE_BLOCK: 60
  COAL_BLOCK: 30
  SPAWNER: 1000
spawnery:
  max-poziom: 5
  typy:
    - id: ZOMBIE
      nazwa-odmieniona: Zombie
      ikona: ROTTEN_FLESH
      cena-w-sklepie: 20000
    - id: PIG
      nazwa-odmieniona: Świń
      ikona: PORKCHOP
      cena-w-sklepie: 25000
    - id: SKELETON
      nazwa-odmieniona: Szkieletów
      ikona: BONE
      cena-w-sklepie: 30000
    - id: COW
      nazwa-odmieniona: Krów
      ikona: LEATHER
      cena-w-sklepie: 40000
    - id: SPIDER
      nazwa-odmieniona: Pająków
      ikona: STRING
      cena-w-sklepie: 45000
    - id: CHICKEN
      nazwa-odmieniona: Kur
      ikona: FEATHER
      cena-w-sklepie: 55000
    - id: CREEPER
      nazwa-odmieniona: Creeperów
      ikona: GUNPOWDER
      cena-w-sklepie: 60000
    - id: SHEEP
      nazwa-odmieniona: Owiec
      ikona: WHITE_WOOL
      cena-w-sklepie: 67000
    - id: BREEZE
      nazwa-odmieniona: Breeze'ów
      ikona: BREEZE_ROD
      cena-w-sklepie: 100000
  koszt-bazowy-ilosc:
    poziomy:
      '1': 2500
      '2': 5000
      '3': 8500
    domyslny: 17000
  koszt-bazowy-szybkosc:
    poziomy:
      '1': 3500
      '2': 7000
      '3': 12000
    domyslny: 24000
sniffer:
  promien-zbioru: 6
  wysokosc-zbioru: 2
  promien-szukania-skrzyni: 8
  promien-wedrowania: 4
  skan-odstep-sekundy: 5
  uprawy:
    - WHEAT
    - CARROTS
    - POTATOES
    - BEETROOTS
    - NETHER_WART
`;
