// The editor tools of the interface, grouped as they are shown.
import {
  Award,
  Axe,
  Boxes,
  Coins,
  Compass,
  FileText,
  Fish,
  Gem,
  Gift,
  Hammer,
  LayoutGrid,
  Megaphone,
  MessageSquare,
  PawPrint,
  Rocket,
  ScrollText,
  Skull,
  Sprout,
  TreePalm,
  Tv,
  Zap,
} from 'lucide-react';

export const toolsRegistry = [
  {
    title: "Ekonomia i itemy",
    tools: [
      {
        to: '/items',
        title: "Sklep serwerowy",
        pluginId: 'shop',
        icon: Hammer,
        description: "Kategorie i przedmioty sklepu serwerowego: ceny kupna i skupu, stacki, rotacja, ceny dynamiczne, wygląd menu. Szablony Mały i Duży.",
      },
      {
        to: '/market',
        title: "Targ graczy",
        pluginId: 'market',
        icon: Coins,
        description: "Gracze wystawiają przedmioty za swoją cenę: limity ofert, wygasanie, skrzynka „Do odebrania”, podatek, wygląd menu.",
      },
      {
        to: '/customitems',
        title: "Custom itemy",
        pluginId: 'tools',
        icon: Gem,
        description: "Własne przedmioty z nazwą, opisem i enchantami - do sklepu, skrzynek, questów i nagród.",
      },
      {
        to: '/crates',
        title: "Skrzynie (crates)",
        pluginId: 'crates',
        icon: Gift,
        description: "Twoje skrzynki: wygląd, klucze (własne albo wspólne) i wygrane - pieniądze, itemy, klucze i więcej.",
      },
      {
        to: '/evolvingtools',
        title: "Ewoluujące narzędzia",
        pluginId: 'tools',
        icon: Axe,
        description: "Poziomy, enczanty, kamienie milowe z efektami i custom staty - na wzór Kilofa Viruveva, w pełni z YAML.",
      },
      {
        to: '/generators',
        title: "Generatory (tier 2-4)",
        pluginId: 'generators',
        icon: Boxes,
        description: "Nowe tiery generatorów bruku/piasku - materiał, odnowa, tabela dropów z % szansy per surowiec.",
      },
      {
        to: '/redstone',
        title: "Redstone (przewody + sadzarka)",
        pluginId: 'redstone',
        icon: Zap,
        description: "Drony sadzące/zbierające zasilane redstonem, sadzarka, oraz golemy przenoszące itemy między połączonymi skrzynkami.",
      },
      {
        to: '/spawners',
        title: "Customowe spawnery",
        pluginId: 'spawners',
        icon: PawPrint,
        description: "Typy spawnerów (encja, nazwy), limit na wyspę, promień aktywności, krzywe interwału/ilości na poziom.",
      },
      {
        to: '/fishing',
        title: "Łowienie",
        pluginId: 'fishing',
        icon: Fish,
        description: "Gatunki ryb (waga losowania, rzadkość), trudność minigry paska, szansa na bonusową skrzynkę.",
      },
      {
        to: '/farming',
        title: "Uprawy specjalne",
        pluginId: 'farming',
        icon: Sprout,
        description: "Ilość złotej marchewki ze zbioru dojrzałej rośliny.",
      },
    ],
  },
  {
    title: "Questy i progresja",
    tools: [
      {
        to: '/quests',
        title: "Questy",
        pluginId: 'quests',
        icon: ScrollText,
        description: "Kategorie i zadania: co gracz musi zrobić i co za to dostaje. Gotowe szablony (mały EN/PL, duży PL).",
      },
      {
        to: '/islands',
        title: "Wyspy (Skyblock)",
        pluginId: 'skyblock',
        icon: TreePalm,
        description: "Układ GUI paneli wyspy (klikalny, jak w grze) i pełna konfiguracja: border, spawnery, sniffer.",
      },
      {
        to: '/dungeons',
        title: "Loch i boss",
        pluginId: 'dungeons',
        icon: Skull,
        description: "Proof-of-concept: rozmiar/materiały platform, skalowanie strażników per pokój, balans i progi fazowe bossa.",
      },
    ],
  },
  {
    title: "Serwer i społeczność",
    tools: [
      {
        to: '/announcements',
        title: "Announcer",
        pluginId: 'announcer',
        icon: Megaphone,
        description: "Cykliczne ogłoszenia na czacie - kolory, interwały, kolejność.",
      },
      {
        to: '/spawn',
        title: "Spawn, warpy, obszary",
        pluginId: 'spawn',
        icon: Compass,
        description: "Punkt spawnu, warpy i chronione obszary - edycja bez wychodzenia z gry.",
      },
      {
        to: '/menu',
        title: "Główne Menu Serwera",
        pluginId: 'menu',
        icon: LayoutGrid,
        description: "Układ /menu - ikony, nazwy, opisy i komendy przycisków, klikalny podgląd jak w grze.",
      },
      {
        to: '/chatfilter',
        title: "Filtr czatu",
        pluginId: 'chatfilter',
        icon: MessageSquare,
        description: "Progi anty-spam/anty-caps/anty-reklama/długość/powtórzenia, wyjęte rangi per filtr.",
      },
      {
        to: '/ranks',
        title: "Rangi",
        pluginId: 'ranks',
        icon: Award,
        description: "Prefiks i kolor nicku dla Gracza/VIP/Admina, plus szybkie nadanie rangi graczowi.",
      },
      {
        to: '/hud',
        title: "HUD i placeholdery",
        pluginId: 'hud',
        icon: Tv,
        description: "Rotujące pro tipy stopki TAB, timing rotacji, fałszywe dane topek na świeżym serwerze.",
      },
    ],
  },
  {
    title: "Zasoby i wdrożenie",
    tools: [
      {
        to: '/config',
        title: "Edytor configów",
        icon: FileText,
        description: "Przeglądaj i edytuj pliki konfiguracyjne pluginów na serwerze.",
      },
      {
        to: '/deploy',
        title: "Wdrożenie",
        icon: Rocket,
        description: "Build lokalny (mvn package) i wysyłka jarów z dist/ na serwer jednym przyciskiem.",
      },
    ],
  },
];

export const allTools = toolsRegistry.flatMap((group) => group.tools);

export const toolRoutes = new Set(allTools.map((tool) => tool.to));
