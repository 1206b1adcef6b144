// The built-in quest setups: the full server ("ready"), the one a new server gets ("edit") and none.

export const readyQuestsYaml = `# Szablon: pełne questy naszego serwera (17 kategorii) - po polsku.
settings:
  filler:
    item: BLACK_STAINED_GLASS_PANE
  icons:
    available:
      item: RED_DYE
    completed:
      item: LIME_DYE
    locked:
      item: GRAY_DYE
    category-locked:
      item: GRAY_DYE
    category-empty:
      item: BARRIER
  buttons:
    back:
      item: DARK_OAK_DOOR
    prev:
      item: ARROW
    next:
      item: ARROW
main-menu:
  layout:
    - slot: 22
      role: CATEGORY_SLOT
    - slot: 31
      role: CATEGORY_SLOT
    - slot: 49
      role: CATEGORY_SLOT
    - slot: 40
      role: CATEGORY_SLOT
    - slot: 13
      role: CATEGORY_SLOT
    - slot: 21
      role: CATEGORY_SLOT
    - slot: 11
      role: CATEGORY_SLOT
    - slot: 29
      role: CATEGORY_SLOT
    - slot: 19
      role: CATEGORY_SLOT
    - slot: 28
      role: CATEGORY_SLOT
    - slot: 37
      role: CATEGORY_SLOT
    - slot: 23
      role: CATEGORY_SLOT
    - slot: 15
      role: CATEGORY_SLOT
    - slot: 33
      role: CATEGORY_SLOT
    - slot: 25
      role: CATEGORY_SLOT
    - slot: 34
      role: CATEGORY_SLOT
    - slot: 43
      role: CATEGORY_SLOT
category-order:
  - GLOWNA_SCIEZKA
  - GORNICTWO
  - HODOWLA
  - LOWCA
  - DRWAL
  - RYBAK
  - ALCHEMIK
  - KUCHARZ
  - BUDOWNICZY
  - MAG
  - ODKRYWCA
  - RZEZNIK
  - OGRODNIK
  - JUBILER
  - ZLODZIEJ
  - INZYNIER
  - QUESTY_SPECJALNE
titles:
  POCZATKUJACY: "&7&l[Początkujący] "
categories:
  GLOWNA_SCIEZKA:
    name: "Główna Ścieżka"
    icon:
      item: KNOWLEDGE_BOOK
    description: "Zacznij tutaj - zadania po kolei!"
    glow: true
    sequential: true
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Witaj na Wyspie"
        description:
          - "Twoja przygoda właśnie się zaczyna - odbierz swój pierwszy kilof."
        requirement:
          type: free
        rewards:
          - item: IRON_PICKAXE
        reward-label: "1x Kilof Wydajnościowy"
      - id: 2
        title: "Zaczynamy"
        description:
          - "Zaczynamy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: OAK_LOG
              amount: 16
        rewards:
          - money: 100
        reward-label: "100$"
      - id: 3
        title: "Kamienny Fundament"
        description:
          - "Kamienny Fundament - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: WHEAT
              amount: 32
        rewards:
          - money: 150
        reward-label: "150$"
      - id: 4
        title: "Drwal i Siewca"
        description:
          - "Drwal i Siewca - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COAL
              amount: 64
        rewards:
          - crate: basic
            fallback:
              - money: 200
        reward-label: "Tajemnicza Skrzynka"
      - id: 5
        title: "Rozpal Ognisko"
        description:
          - "Rozpal Ognisko - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: money
          amount: 500
        rewards:
          - money: 250
        reward-label: "250$"
      - id: 6
        title: "Rolniczy Krok"
        description:
          - "Rolniczy Krok - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: free
        rewards:
          - money: 300
        reward-label: "300$"
      - id: 7
        title: "Plony Wyspy"
        description:
          - "Plony Wyspy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: CARROT
              amount: 32
        rewards:
          - custom: DUNGEON_TROFEUM_WLADCA_LOCHU
        reward-label: "Przedmiot specjalny"
      - id: 8
        title: "Ciacho na Szczęście"
        description:
          - "Ciacho na Szczęście - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - money: 400
        reward-label: "400$"
      - id: 9
        title: "Pierwszy Loch"
        description:
          - "Pierwszy Loch - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: REDSTONE
              amount: 8
        rewards:
          - money: 450
        reward-label: "450$"
      - id: 10
        title: "Egzamin Początkującego"
        description:
          - "Egzamin Początkującego - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: LAPIS_LAZULI
              amount: 16
        rewards:
          - title: POCZATKUJACY
          - money: 500
        reward-label: "Tytuł [Początkujący] + 500$"
      - id: 11
        title: "Piaskowy Mozół"
        description:
          - "Piaskowy Mozół - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: DIAMOND
              amount: 32
        rewards:
          - crate: basic
            fallback:
              - money: 50
        reward-label: "Tajemnicza Skrzynka"
      - id: 12
        title: "Zbrojmistrz"
        description:
          - "Zbrojmistrz - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: OBSIDIAN
              amount: 64
        rewards:
          - money: 100
        reward-label: "100$"
      - id: 13
        title: "Nad Wodą"
        description:
          - "Nad Wodą - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: BLAZE_ROD
              amount: 8
        rewards:
          - money: 150
        reward-label: "150$"
      - id: 14
        title: "Pierwsze Zakupy"
        description:
          - "Pierwsze Zakupy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: QUARTZ
              amount: 16
        rewards:
          - money: 200
        reward-label: "200$"
      - id: 15
        title: "Prąd w Ścianach"
        description:
          - "Prąd w Ścianach - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: GHAST_TEAR
              amount: 32
        rewards:
          - money: 250
        reward-label: "250$"
      - id: 16
        title: "Kowal Wyspy"
        description:
          - "Kowal Wyspy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: money
          amount: 100
        rewards:
          - item: ANVIL
          - unlock: kowal
        reward-label: "1x Kowadło + odblokowanie /warp kowal"
      - id: 17
        title: "Skarbnik"
        description:
          - "Skarbnik - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - custom: GENERATOR_BRUK_T1
        reward-label: "Przedmiot specjalny"
      - id: 18
        title: "Pierwsza Inwestycja"
        description:
          - "Pierwsza Inwestycja - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PURPUR_BLOCK
              amount: 16
        rewards:
          - crate: basic
            fallback:
              - money: 400
        reward-label: "Tajemnicza Skrzynka"
      - id: 19
        title: "Kupiec Wyspy"
        description:
          - "Kupiec Wyspy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: free
        rewards:
          - money: 450
        reward-label: "450$"
      - id: 20
        title: "Filar Wyspy"
        description:
          - "Filar Wyspy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SHULKER_SHELL
              amount: 64
        rewards:
          - money: 500
        reward-label: "500$"
      - id: 21
        title: "Diamentowa Żyła"
        description:
          - "Diamentowa Żyła - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PHANTOM_MEMBRANE
              amount: 8
        rewards:
          - money: 50
        reward-label: "50$"
      - id: 22
        title: "Obsydianowy Mur"
        description:
          - "Obsydianowy Mur - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: DRAGON_BREATH
              amount: 16
        rewards:
          - money: 100
        reward-label: "100$"
      - id: 23
        title: "Za Bramą"
        description:
          - "Za Bramą - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PUMPKIN
              amount: 32
        rewards:
          - money: 150
        reward-label: "150$"
      - id: 24
        title: "Łowca Blaze'ów"
        description:
          - "Łowca Blaze'ów - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: MELON_SLICE
              amount: 64
        rewards:
          - money: 200
        reward-label: "200$"
      - id: 25
        title: "Dusza Netheru"
        description:
          - "Dusza Netheru - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COPPER_INGOT
              amount: 8
        rewards:
          - crate: basic
            fallback:
              - money: 250
        reward-label: "Tajemnicza Skrzynka"
      - id: 26
        title: "Kwarcowy Górnik"
        description:
          - "Kwarcowy Górnik - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - money: 300
        reward-label: "300$"
      - id: 27
        title: "Pogromca Ghastów"
        description:
          - "Pogromca Ghastów - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: money
          amount: 200
        rewards:
          - custom: FISHING_RECIPE_NIEBIANSKA
        reward-label: "Przedmiot specjalny"
      - id: 28
        title: "Netherytowy Traker"
        description:
          - "Netherytowy Traker - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: STRING
              amount: 64
        rewards:
          - money: 400
        reward-label: "400$"
      - id: 29
        title: "Kowal Netherytu"
        description:
          - "Kowal Netherytu - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: GUNPOWDER
              amount: 8
        rewards:
          - money: 450
        reward-label: "450$"
      - id: 30
        title: "Pogromca Netheru"
        description:
          - "Pogromca Netheru - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SPIDER_EYE
              amount: 16
        rewards:
          - money: 500
        reward-label: "500$"
      - id: 31
        title: "Netherytowy Rycerz"
        description:
          - "Netherytowy Rycerz - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COD
              amount: 32
        rewards:
          - money: 50
        reward-label: "50$"
      - id: 32
        title: "Brama do Endu"
        description:
          - "Brama do Endu - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: free
        rewards:
          - crate: basic
            fallback:
              - money: 100
        reward-label: "Tajemnicza Skrzynka"
      - id: 33
        title: "Purpurowy Architekt"
        description:
          - "Purpurowy Architekt - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: TROPICAL_FISH
              amount: 8
        rewards:
          - money: 150
        reward-label: "150$"
      - id: 34
        title: "Owoc Chorusu"
        description:
          - "Owoc Chorusu - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PUFFERFISH
              amount: 16
        rewards:
          - money: 200
        reward-label: "200$"
      - id: 35
        title: "Łowca Shulkerów"
        description:
          - "Łowca Shulkerów - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - money: 250
        reward-label: "250$"
      - id: 36
        title: "Skrzydła Wolności"
        description:
          - "Skrzydła Wolności - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: EMERALD
              amount: 64
        rewards:
          - money: 300
        reward-label: "300$"
      - id: 37
        title: "Ostatni Krok"
        description:
          - "Ostatni Krok - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COBBLESTONE
              amount: 8
        rewards:
          - custom: DUNGEON_TROFEUM_WLADCA_LOCHU
        reward-label: "Przedmiot specjalny"
      - id: 38
        title: "Smoczy Oddech"
        description:
          - "Smoczy Oddech - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: money
          amount: 300
        rewards:
          - money: 400
        reward-label: "400$"
      - id: 39
        title: "Mistrz Farmera"
        description:
          - "Mistrz Farmera - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: WHEAT
              amount: 32
        rewards:
          - crate: basic
            fallback:
              - money: 450
        reward-label: "Tajemnicza Skrzynka"
      - id: 40
        title: "Mistrz Wyspy"
        description:
          - "Mistrz Wyspy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COAL
              amount: 64
        rewards:
          - money: 500
        reward-label: "500$"
  GORNICTWO:
    name: "Górnictwo"
    icon:
      item: IRON_PICKAXE
    description: "Zadania w kopalni"
    glow: false
    sequential: false
    after:
      category: GLOWNA_SCIEZKA
      quest: 3
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Węglowa Żyła"
        description:
          - "Węglowa Żyła - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: IRON_INGOT
              amount: 8
        rewards:
          - money: 50
        reward-label: "50$"
      - id: 2
        title: "Miedziany Początek"
        description:
          - "Miedziany Początek - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SAND
              amount: 16
        rewards:
          - money: 100
        reward-label: "100$"
      - id: 3
        title: "Rudonośna Żyła"
        description:
          - "Rudonośna Żyła - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: CARROT
              amount: 32
        rewards:
          - money: 150
        reward-label: "150$"
      - id: 4
        title: "Złota Gorączka"
        description:
          - "Złota Gorączka - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - money: 200
        reward-label: "200$"
      - id: 5
        title: "Prąd pod Ziemią"
        description:
          - "Prąd pod Ziemią - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: free
        rewards:
          - money: 250
        reward-label: "250$"
      - id: 6
        title: "Lazurowa Żyła"
        description:
          - "Lazurowa Żyła - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: LAPIS_LAZULI
              amount: 16
        rewards:
          - crate: basic
            fallback:
              - money: 300
        reward-label: "Tajemnicza Skrzynka"
      - id: 7
        title: "Ametystowa Jaskinia"
        description:
          - "Ametystowa Jaskinia - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: DIAMOND
              amount: 32
        rewards:
          - custom: GENERATOR_BRUK_T1
        reward-label: "Przedmiot specjalny"
      - id: 8
        title: "Kwarcowe Podziemia"
        description:
          - "Kwarcowe Podziemia - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: OBSIDIAN
              amount: 64
        rewards:
          - money: 400
        reward-label: "400$"
      - id: 9
        title: "Diamentowe Oko"
        description:
          - "Diamentowe Oko - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: money
          amount: 400
        rewards:
          - money: 450
        reward-label: "450$"
      - id: 10
        title: "Skarb Otchłani"
        description:
          - "Skarb Otchłani - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: QUARTZ
              amount: 16
        rewards:
          - money: 500
        reward-label: "500$"
      - id: 11
        title: "Starożytny Ślad"
        description:
          - "Starożytny Ślad - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: GHAST_TEAR
              amount: 32
        rewards:
          - money: 50
        reward-label: "50$"
      - id: 12
        title: "Mistrz Kopalni"
        description:
          - "Mistrz Kopalni - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: NETHERITE_SCRAP
              amount: 64
        rewards:
          - money: 100
        reward-label: "100$"
  HODOWLA:
    name: "Hodowla"
    icon:
      item: WHEAT
    description: "Zadania rolnicze"
    glow: false
    sequential: false
    after:
      category: GLOWNA_SCIEZKA
      quest: 7
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Zbiory 1"
        description:
          - "Zbiory 1 - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - crate: basic
            fallback:
              - money: 150
        reward-label: "Tajemnicza Skrzynka"
      - id: 2
        title: "Zbiory 2"
        description:
          - "Zbiory 2 - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PURPUR_BLOCK
              amount: 16
        rewards:
          - money: 200
        reward-label: "200$"
      - id: 3
        title: "Zbiory 3"
        description:
          - "Zbiory 3 - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: CHORUS_FRUIT
              amount: 32
        rewards:
          - money: 250
        reward-label: "250$"
      - id: 4
        title: "Burakowe Pole"
        description:
          - "Burakowe Pole - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SHULKER_SHELL
              amount: 64
        rewards:
          - money: 300
        reward-label: "300$"
      - id: 5
        title: "Dyniowy Zbiór"
        description:
          - "Dyniowy Zbiór - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PHANTOM_MEMBRANE
              amount: 8
        rewards:
          - custom: FISHING_RECIPE_NIEBIANSKA
        reward-label: "Przedmiot specjalny"
      - id: 6
        title: "Mistrz Farmy"
        description:
          - "Mistrz Farmy - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: free
        rewards:
          - money: 400
        reward-label: "400$"
  LOWCA:
    name: "Łowca"
    icon:
      item: BOW
    description: "Zadania z potworami"
    glow: false
    sequential: false
    after:
      category: GLOWNA_SCIEZKA
      quest: 9
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Początkujący"
        description:
          - "Początkujący - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PUMPKIN
              amount: 32
        rewards:
          - money: 450
        reward-label: "450$"
      - id: 2
        title: "Strzelec"
        description:
          - "Strzelec - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: money
          amount: 500
        rewards:
          - crate: basic
            fallback:
              - money: 500
        reward-label: "Tajemnicza Skrzynka"
      - id: 3
        title: "Nocny Marek"
        description:
          - "Nocny Marek - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COPPER_INGOT
              amount: 8
        rewards:
          - money: 50
      - id: 4
        title: "Prochowy Zbieracz"
        description:
          - "Prochowy Zbieracz - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: have-item
          item:
            item: IRON_SWORD
        rewards:
          - money: 100
      - id: 5
        title: "Pajęcze Oko"
        description:
          - "Pajęcze Oko - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: BONE
              amount: 32
        rewards:
          - money: 150
      - id: 6
        title: "Nocna Zjawa"
        description:
          - "Nocna Zjawa - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: STRING
              amount: 64
        rewards:
          - money: 200
  DRWAL:
    name: "Drwal"
    icon:
      item: OAK_LOG
    description: "Zadania z drewnem"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  RYBAK:
    name: "Rybak"
    icon:
      item: FISHING_ROD
    description: "Zadania wędkarskie"
    glow: false
    sequential: false
    after:
      category: GLOWNA_SCIEZKA
      quest: 13
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Pierwszy Połów"
        description:
          - "Pierwszy Połów - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: GUNPOWDER
              amount: 8
        rewards:
          - money: 250
      - id: 2
        title: "W Głąb Wody"
        description:
          - "W Głąb Wody - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SPIDER_EYE
              amount: 16
        rewards:
          - money: 300
      - id: 3
        title: "Kolekcjoner Łusek"
        description:
          - "Kolekcjoner Łusek - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COD
              amount: 32
        rewards:
          - crate: basic
            fallback:
              - money: 350
      - id: 4
        title: "Sekret Kowala"
        description:
          - "Sekret Kowala - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SALMON
              amount: 64
        rewards:
          - money: 400
      - id: 5
        title: "Rybak Niebios"
        description:
          - "Rybak Niebios - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: TROPICAL_FISH
              amount: 8
        rewards:
          - money: 450
      - id: 6
        title: "Więcej niż Ryby"
        description:
          - "Więcej niż Ryby - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: PUFFERFISH
              amount: 16
        rewards:
          - money: 500
      - id: 7
        title: "Szept Kosmosu"
        description:
          - "Szept Kosmosu - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: free
        rewards:
          - money: 50
      - id: 8
        title: "Mistrz Wędki"
        description:
          - "Mistrz Wędki - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: EMERALD
              amount: 64
        rewards:
          - money: 100
  ALCHEMIK:
    name: "Alchemik"
    icon:
      item: BREWING_STAND
    description: "Warzenie mikstur"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  KUCHARZ:
    name: "Kucharz"
    icon:
      item: COOKED_BEEF
    description: "Zadania kulinarne"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  BUDOWNICZY:
    name: "Budowniczy"
    icon:
      item: BRICKS
    description: "Budowa wyspy"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  MAG:
    name: "Mag"
    icon:
      item: ENCHANTING_TABLE
    description: "Zaklęcia"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  ODKRYWCA:
    name: "Odkrywca"
    icon:
      item: COMPASS
    description: "Eksploracja mapy"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  RZEZNIK:
    name: "Rzeźnik"
    icon:
      item: PORKCHOP
    description: "Zdobywanie mięsa"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  OGRODNIK:
    name: "Ogrodnik"
    icon:
      item: OAK_SAPLING
    description: "Sadzenie drzew"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  JUBILER:
    name: "Jubiler"
    icon:
      item: DIAMOND
    description: "Cenne kruszce"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  ZLODZIEJ:
    name: "Złodziej"
    icon:
      item: GOLD_NUGGET
    description: "Kradzież (Zadania)"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  INZYNIER:
    name: "Inżynier"
    icon:
      item: REDSTONE
    description: "Mechanizmy"
    glow: false
    sequential: false
    after: null
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
  QUESTY_SPECJALNE:
    name: "Questy Specjalne"
    icon:
      item: NETHER_STAR
    description: "Trudne wyzwania dla weteranów"
    glow: false
    sequential: false
    after:
      category: GLOWNA_SCIEZKA
      quest: 30
    requires-unlock: null
    page-layout:
      - slot: 0
        role: QUEST_SLOT
      - slot: 1
        role: QUEST_SLOT
      - slot: 2
        role: QUEST_SLOT
      - slot: 3
        role: QUEST_SLOT
      - slot: 4
        role: QUEST_SLOT
      - slot: 5
        role: QUEST_SLOT
      - slot: 6
        role: QUEST_SLOT
      - slot: 7
        role: QUEST_SLOT
      - slot: 8
        role: QUEST_SLOT
      - slot: 17
        role: QUEST_SLOT
      - slot: 26
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 19
        role: QUEST_SLOT
      - slot: 18
        role: QUEST_SLOT
      - slot: 20
        role: QUEST_SLOT
      - slot: 27
        role: QUEST_SLOT
      - slot: 36
        role: QUEST_SLOT
      - slot: 37
        role: QUEST_SLOT
      - slot: 38
        role: QUEST_SLOT
      - slot: 39
        role: QUEST_SLOT
      - slot: 40
        role: QUEST_SLOT
      - slot: 42
        role: QUEST_SLOT
      - slot: 41
        role: QUEST_SLOT
      - slot: 44
        role: QUEST_SLOT
      - slot: 43
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Górski Kolos"
        description:
          - "Górski Kolos - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COBBLESTONE
              amount: 8
        rewards:
          - money: 150
      - id: 2
        title: "Wojownik Otchłani"
        description:
          - "Wojownik Otchłani - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: OAK_LOG
              amount: 16
        rewards:
          - crate: basic
            fallback:
              - money: 200
      - id: 3
        title: "Skarb Smoka"
        description:
          - "Skarb Smoka - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: WHEAT
              amount: 32
        rewards:
          - money: 250
      - id: 4
        title: "Klient Sklepu"
        description:
          - "Klient Sklepu - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: COAL
              amount: 64
        rewards:
          - money: 300
      - id: 5
        title: "Hurtownik"
        description:
          - "Hurtownik - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: IRON_INGOT
              amount: 8
        rewards:
          - custom: GENERATOR_BRUK_T1
      - id: 6
        title: "Handlarz Uliczny"
        description:
          - "Handlarz Uliczny - wykonaj zadanie, żeby odebrać nagrodę."
        requirement:
          type: items
          items:
            - item: SAND
              amount: 16
        rewards:
          - money: 400
`;

export const editQuestsYaml = `# Questy nowego serwera: 6 kategorii i 35 zadań.
# Komentarze znikają po pierwszym zapisie z aplikacji.
settings:
  filler:
    item: BLACK_STAINED_GLASS_PANE
  icons:
    available:
      item: RED_DYE
    completed:
      item: LIME_DYE
    locked:
      item: GRAY_DYE
    category-locked:
      item: GRAY_DYE
    category-empty:
      item: BARRIER
  buttons:
    back:
      item: DARK_OAK_DOOR
    prev:
      item: ARROW
    next:
      item: ARROW
  sounds:
    complete: entity.player.levelup
    deny: entity.villager.no
main-menu:
  layout:
    - slot: 13
      role: CATEGORY_SLOT
    - slot: 29
      role: CATEGORY_SLOT
    - slot: 30
      role: CATEGORY_SLOT
    - slot: 31
      role: CATEGORY_SLOT
    - slot: 32
      role: CATEGORY_SLOT
    - slot: 33
      role: CATEGORY_SLOT
category-order:
  - main_path
  - mining
  - farming
  - hunting
  - fishing
  - woodcutting
titles:
  beginner: "&7&l[Początkujący] "
categories:
  main_path:
    name: "Główna Ścieżka"
    icon:
      item: KNOWLEDGE_BOOK
    description: "Zacznij tutaj - zadania po kolei!"
    glow: true
    sequential: true
    after: null
    requires-unlock: null
    page-layout:
      - slot: 10
        role: QUEST_SLOT
      - slot: 11
        role: QUEST_SLOT
      - slot: 12
        role: QUEST_SLOT
      - slot: 13
        role: QUEST_SLOT
      - slot: 14
        role: QUEST_SLOT
      - slot: 15
        role: QUEST_SLOT
      - slot: 16
        role: QUEST_SLOT
      - slot: 25
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 45
        role: NAV_PREV
      - slot: 49
        role: NAV_BACK
      - slot: 53
        role: NAV_NEXT
    quests:
      - id: 1
        title: "Witaj"
        description:
          - "Twoja przygoda właśnie się zaczyna."
          - "Odbierz pierwsze narzędzia!"
        requirement:
          type: free
        rewards:
          - item: WOODEN_PICKAXE
          - item: BREAD
            amount: 5
      - id: 2
        title: "Pierwsze drewno"
        description:
          - "Zetnij kilka drzew."
        requirement:
          type: items
          items:
            - item: OAK_LOG
              amount: 16
        rewards:
          - item: STONE_AXE
          - money: 50
      - id: 3
        title: "Epoka kamienia"
        description:
          - "Wykop bruk na lepsze narzędzia."
        requirement:
          type: items
          items:
            - item: COBBLESTONE
              amount: 32
        rewards:
          - item: STONE_PICKAXE
          - money: 50
      - id: 4
        title: "Niech stanie się światło"
        description:
          - "Zrób pochodnie - noc nie będzie taka straszna."
        requirement:
          type: items
          items:
            - item: TORCH
              amount: 16
        rewards:
          - money: 100
      - id: 5
        title: "Najedzony"
        description:
          - "Upiecz trochę chleba."
        requirement:
          type: items
          items:
            - item: BREAD
              amount: 5
        rewards:
          - item: COOKED_BEEF
            amount: 8
      - id: 6
        title: "Żelazna wola"
        description:
          - "Przetop trochę żelaza."
        requirement:
          type: items
          items:
            - item: IRON_INGOT
              amount: 8
        rewards:
          - item: IRON_PICKAXE
      - id: 7
        title: "Tarcza w dłoń"
        description:
          - "Zrób tarczę i miej ją przy sobie."
        requirement:
          type: have-item
          item:
            item: SHIELD
        rewards:
          - money: 150
      - id: 8
        title: "Opłata"
        description:
          - "Pokaż, że umiesz zarabiać."
        requirement:
          type: money
          amount: 200
        rewards:
          - crate: basic
            fallback:
              - money: 300
      - id: 9
        title: "Błyskotki"
        description:
          - "Znajdź diamenty głęboko pod ziemią."
        requirement:
          type: items
          items:
            - item: DIAMOND
              amount: 3
        rewards:
          - money: 500
      - id: 10
        title: "Weteran"
        description:
          - "Przynieś złoto i zdobądź pierwszy tytuł."
        requirement:
          type: items
          items:
            - item: GOLD_INGOT
              amount: 16
        rewards:
          - title: beginner
          - money: 1000
  mining:
    name: "Górnictwo"
    icon:
      item: IRON_PICKAXE
    description: "Kop głęboko po skarby."
    glow: false
    sequential: false
    after:
      category: main_path
      quest: 3
    requires-unlock: null
    page-layout:
      - slot: 20
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 49
        role: NAV_BACK
    quests:
      - id: 1
        title: "Węglarz"
        description:
          - "Wykop węgiel."
        requirement:
          type: items
          items:
            - item: COAL
              amount: 32
        rewards:
          - money: 100
      - id: 2
        title: "Łowca żelaza"
        description:
          - "Wykop surowe żelazo."
        requirement:
          type: items
          items:
            - item: RAW_IRON
              amount: 16
        rewards:
          - money: 150
      - id: 3
        title: "Redstone"
        description:
          - "Zbierz pył redstone."
        requirement:
          type: items
          items:
            - item: REDSTONE
              amount: 32
        rewards:
          - money: 150
      - id: 4
        title: "Głęboki błękit"
        description:
          - "Zbierz lazuryt."
        requirement:
          type: items
          items:
            - item: LAPIS_LAZULI
              amount: 32
        rewards:
          - money: 200
      - id: 5
        title: "Diamentowe ręce"
        description:
          - "Przynieś diamenty."
        requirement:
          type: items
          items:
            - item: DIAMOND
              amount: 5
        rewards:
          - crate: basic
            fallback:
              - money: 500
  farming:
    name: "Hodowla"
    icon:
      item: WHEAT
    description: "Uprawiaj i wykarm całą wyspę."
    glow: false
    sequential: false
    after:
      category: main_path
      quest: 2
    requires-unlock: null
    page-layout:
      - slot: 20
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 49
        role: NAV_BACK
    quests:
      - id: 1
        title: "Pole pszenicy"
        description:
          - "Zbierz pszenicę."
        requirement:
          type: items
          items:
            - item: WHEAT
              amount: 32
        rewards:
          - money: 80
      - id: 2
        title: "Grządka marchewek"
        description:
          - "Zbierz marchewki."
        requirement:
          type: items
          items:
            - item: CARROT
              amount: 32
        rewards:
          - money: 80
      - id: 3
        title: "Ziemniaczany rolnik"
        description:
          - "Zbierz ziemniaki."
        requirement:
          type: items
          items:
            - item: POTATO
              amount: 32
        rewards:
          - money: 80
      - id: 4
        title: "Sezon dyń"
        description:
          - "Wyhoduj dynie."
        requirement:
          type: items
          items:
            - item: PUMPKIN
              amount: 8
        rewards:
          - money: 120
      - id: 5
        title: "Mistrz arbuzów"
        description:
          - "Wyhoduj arbuzy."
        requirement:
          type: items
          items:
            - item: MELON_SLICE
              amount: 64
        rewards:
          - item: GOLDEN_CARROT
            amount: 8
          - money: 150
  hunting:
    name: "Łowca"
    icon:
      item: IRON_SWORD
    description: "Walcz z potworami nocy."
    glow: false
    sequential: false
    after:
      category: main_path
      quest: 5
    requires-unlock: null
    page-layout:
      - slot: 20
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 49
        role: NAV_BACK
    quests:
      - id: 1
        title: "Pogromca zombie"
        description:
          - "Przynieś zgniłe mięso."
        requirement:
          type: items
          items:
            - item: ROTTEN_FLESH
              amount: 16
        rewards:
          - money: 80
      - id: 2
        title: "Zbieracz kości"
        description:
          - "Przynieś kości."
        requirement:
          type: items
          items:
            - item: BONE
              amount: 16
        rewards:
          - money: 100
      - id: 3
        title: "Przecinacz sieci"
        description:
          - "Przynieś nici."
        requirement:
          type: items
          items:
            - item: STRING
              amount: 16
        rewards:
          - money: 100
      - id: 4
        title: "Bum"
        description:
          - "Przynieś proch."
        requirement:
          type: items
          items:
            - item: GUNPOWDER
              amount: 8
        rewards:
          - money: 150
      - id: 5
        title: "Łowca pereł"
        description:
          - "Przynieś perły Endu."
        requirement:
          type: items
          items:
            - item: ENDER_PEARL
              amount: 4
        rewards:
          - crate: basic
            fallback:
              - money: 400
  fishing:
    name: "Rybak"
    icon:
      item: FISHING_ROD
    description: "Odpocznij nad wodą."
    glow: false
    sequential: false
    after:
      category: main_path
      quest: 4
    requires-unlock: null
    page-layout:
      - slot: 20
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 49
        role: NAV_BACK
    quests:
      - id: 1
        title: "Na ryby"
        description:
          - "Zrób wędkę i miej ją przy sobie."
        requirement:
          type: have-item
          item:
            item: FISHING_ROD
        rewards:
          - money: 50
      - id: 2
        title: "Dorsze"
        description:
          - "Złów dorsze."
        requirement:
          type: items
          items:
            - item: COD
              amount: 10
        rewards:
          - money: 100
      - id: 3
        title: "Łososie"
        description:
          - "Złów łososie."
        requirement:
          type: items
          items:
            - item: SALMON
              amount: 10
        rewards:
          - money: 120
      - id: 4
        title: "Tropiki"
        description:
          - "Złów ryby tropikalne."
        requirement:
          type: items
          items:
            - item: TROPICAL_FISH
              amount: 3
        rewards:
          - money: 150
      - id: 5
        title: "Rozdymki"
        description:
          - "Złów rozdymki - ostrożnie!"
        requirement:
          type: items
          items:
            - item: PUFFERFISH
              amount: 3
        rewards:
          - crate: basic
            fallback:
              - money: 400
  woodcutting:
    name: "Drwal"
    icon:
      item: IRON_AXE
    description: "Każda wyspa potrzebuje drewna."
    glow: false
    sequential: false
    after:
      category: main_path
      quest: 2
    requires-unlock: null
    page-layout:
      - slot: 20
        role: QUEST_SLOT
      - slot: 21
        role: QUEST_SLOT
      - slot: 22
        role: QUEST_SLOT
      - slot: 23
        role: QUEST_SLOT
      - slot: 24
        role: QUEST_SLOT
      - slot: 49
        role: NAV_BACK
    quests:
      - id: 1
        title: "Dąb"
        description:
          - "Zetnij dębowe kłody."
        requirement:
          type: items
          items:
            - item: OAK_LOG
              amount: 32
        rewards:
          - money: 60
      - id: 2
        title: "Brzoza"
        description:
          - "Zetnij brzozowe kłody."
        requirement:
          type: items
          items:
            - item: BIRCH_LOG
              amount: 32
        rewards:
          - money: 80
      - id: 3
        title: "Świerk"
        description:
          - "Zetnij świerkowe kłody."
        requirement:
          type: items
          items:
            - item: SPRUCE_LOG
              amount: 32
        rewards:
          - money: 80
      - id: 4
        title: "Ostra siekiera"
        description:
          - "Zrób żelazną siekierę i miej ją przy sobie."
        requirement:
          type: have-item
          item:
            item: IRON_AXE
        rewards:
          - money: 100
      - id: 5
        title: "Mroczny las"
        description:
          - "Zetnij kłody ciemnego dębu."
        requirement:
          type: items
          items:
            - item: DARK_OAK_LOG
              amount: 64
        rewards:
          - money: 250
`;

export const emptyQuestsYaml = `settings: {}
main-menu:
  layout: []
category-order: []
titles: {}
categories: {}
`;

export const questTemplates = () => [
  { id: 'ready', label: 'Gotowy', desc: '17 kategorii - pełne questy naszego serwera, od razu do gry', template: { 'quests.yml': readyQuestsYaml } },
  { id: 'edit', label: 'Do edycji', desc: '6 kategorii, 35 zadań - to samo dostaje nowy serwer, baza do przerobienia', template: { 'quests.yml': editQuestsYaml } },
  { id: 'empty', label: 'Pusty', desc: 'bez kategorii i zadań - budujesz wszystko sam', template: { 'quests.yml': emptyQuestsYaml } },
];
