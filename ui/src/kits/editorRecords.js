// Every editor tool, described once: the routes, the tools page, the sidebar's recent tools,
// the plugins' editor links and the placeholders of pages still to come are derived from it
// (the pages' loaders are in pages/editorPages.js).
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
  SlidersHorizontal,
  Sprout,
  TreePalm,
  Tv,
  Zap,
} from 'lucide-react';
import { editorFiles } from './plugins.js';

export const editorGroups = ['Ekonomia i itemy', 'Questy i progresja', 'Serwer i społeczność', 'Zasoby i wdrożenie'];
const [ECONOMY, QUESTS, SERVER, RESOURCES] = editorGroups;

const records = [
  {
    id: 'items', route: 'items', title: 'Sklep serwerowy', plugin: 'shop', icon: Hammer, group: ECONOMY,
    description: 'Kategorie i przedmioty sklepu serwerowego: ceny kupna i skupu, stacki, rotacja, ceny dynamiczne, wygląd menu. Szablony Mały i Duży.',
  },
  {
    id: 'market', route: 'market', title: 'Targ graczy', plugin: 'market', icon: Coins, group: ECONOMY,
    description: 'Gracze wystawiają przedmioty za swoją cenę: limity ofert, wygasanie, skrzynka „Do odebrania”, podatek, wygląd menu.',
  },
  {
    id: 'customitems', route: 'customitems', title: 'Custom itemy', plugin: 'tools', icon: Gem, group: ECONOMY,
    description: 'Własne przedmioty z nazwą, opisem i enchantami - do sklepu, skrzynek, questów i nagród.',
  },
  {
    id: 'crates', route: 'crates', title: 'Skrzynie (crates)', plugin: 'crates', icon: Gift, group: ECONOMY,
    description: 'Twoje skrzynki: wygląd, klucze (własne albo wspólne) i wygrane - pieniądze, itemy, klucze i więcej.',
  },
  {
    id: 'evolvingtools', route: 'evolvingtools', title: 'Ewoluujące narzędzia', plugin: 'tools', icon: Axe, group: ECONOMY,
    description: 'Poziomy, enczanty, kamienie milowe z efektami i custom staty - na wzór Kilofa Viruveva, w pełni z YAML.',
  },
  {
    id: 'generators', route: 'generators', title: 'Generatory (tier 2-4)', plugin: 'generators', icon: Boxes, group: ECONOMY,
    description: 'Nowe tiery generatorów bruku/piasku - materiał, odnowa, tabela dropów z % szansy per surowiec.',
  },
  {
    id: 'redstoneitems', route: 'redstone', title: 'Redstone (przewody + sadzarka)', plugin: 'redstone', icon: Zap, group: ECONOMY,
    description: 'Drony sadzące/zbierające zasilane redstonem, sadzarka, oraz golemy przenoszące itemy między połączonymi skrzynkami.',
  },
  {
    id: 'spawners', route: 'spawners', title: 'Customowe spawnery', plugin: 'spawners', icon: PawPrint, group: ECONOMY,
    description: 'Typy spawnerów (encja, nazwy), limit na wyspę, promień aktywności, krzywe interwału/ilości na poziom.',
  },
  {
    id: 'fishing', route: 'fishing', title: 'Łowienie', plugin: 'fishing', icon: Fish, group: ECONOMY,
    description: 'Gatunki ryb (waga losowania, rzadkość), trudność minigry paska, szansa na bonusową skrzynkę.',
  },
  {
    id: 'farming', route: 'farming', title: 'Uprawy specjalne', plugin: 'farming', icon: Sprout, group: ECONOMY,
    description: 'Ilość złotej marchewki ze zbioru dojrzałej rośliny.',
  },
  {
    id: 'quests', route: 'quests', title: 'Questy', plugin: 'quests', icon: ScrollText, group: QUESTS,
    description: 'Kategorie i zadania: co gracz musi zrobić i co za to dostaje. Gotowe szablony (mały EN/PL, duży PL).',
  },
  {
    id: 'islands', route: 'islands', title: 'Wyspy (Skyblock)', plugin: 'skyblock', icon: TreePalm, group: QUESTS,
    description: 'Układ GUI paneli wyspy (klikalny, jak w grze) i pełna konfiguracja: border, spawnery, sniffer.',
  },
  {
    id: 'dungeons', route: 'dungeons', title: 'Loch i boss', plugin: 'dungeons', icon: Skull, group: QUESTS,
    description: 'Proof-of-concept: rozmiar/materiały platform, skalowanie strażników per pokój, balans i progi fazowe bossa.',
  },
  {
    id: 'announcements', route: 'announcements', title: 'Announcer', plugin: 'announcer', icon: Megaphone, group: SERVER,
    description: 'Cykliczne ogłoszenia na czacie - kolory, interwały, kolejność.',
  },
  {
    id: 'spawn', route: 'spawn', title: 'Spawn, warpy, obszary', plugin: 'spawn', icon: Compass, group: SERVER,
    description: 'Punkt spawnu, warpy i chronione obszary - edycja bez wychodzenia z gry.',
  },
  {
    id: 'menu', route: 'menu', title: 'Główne Menu Serwera', plugin: 'menu', icon: LayoutGrid, group: SERVER,
    description: 'Układ /menu - ikony, nazwy, opisy i komendy przycisków, klikalny podgląd jak w grze.',
  },
  {
    id: 'chatfilter', route: 'chatfilter', title: 'Filtr czatu', plugin: 'chatfilter', icon: MessageSquare, group: SERVER,
    description: 'Progi anty-spam/anty-caps/anty-reklama/długość/powtórzenia, wyjęte rangi per filtr.',
  },
  {
    id: 'ranks', route: 'ranks', title: 'Rangi', plugin: 'ranks', icon: Award, group: SERVER,
    description: 'Prefiks i kolor nicku dla Gracza/VIP/Admina, plus szybkie nadanie rangi graczowi.',
  },
  {
    id: 'hud', route: 'hud', title: 'HUD i placeholdery', plugin: 'hud', icon: Tv, group: SERVER,
    description: 'Rotujące pro tipy stopki TAB, timing rotacji, fałszywe dane topek na świeżym serwerze.',
  },
  {
    id: 'config', route: 'config', title: 'Edytor configów', plugin: null, icon: FileText, group: RESOURCES,
    description: 'Przeglądaj i edytuj pliki konfiguracyjne pluginów na serwerze.',
  },
  {
    id: 'deploy', route: 'deploy', title: 'Wdrożenie', plugin: null, icon: Rocket, group: RESOURCES,
    description: 'Build lokalny (mvn package) i wysyłka jarów z dist/ na serwer jednym przyciskiem.',
  },
  // Reached from the sidebar's server section, not from the tools page.
  {
    id: 'core', route: 'core', title: 'Ustawienia serwera', plugin: 'core', icon: SlidersHorizontal, group: null,
    description: 'Język, waluta i nazwy komend wszystkich pluginów.',
  },
];

// Each record's files come from the plugin record that holds them.
export const editorRecords = records.map((r) => ({ ...r, files: editorFiles(r.id) }));

export const editorPath = (record) => `/${record.route}`;

export const editorById = (id) => editorRecords.find((r) => r.id === id) ?? null;
