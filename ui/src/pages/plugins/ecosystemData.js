// Fixed content of the plugin ecosystem graph.
import { needsCore, requiresCorePlugins, shortPluginLabel, standalonePlugins } from '../../kits/plugins.js';

export { needsCore, requiresCorePlugins, standalonePlugins };

export const ecosystemPlugins = Object.fromEntries(
  ['core', ...requiresCorePlugins, ...standalonePlugins].map((id) => [id, { id, label: shortPluginLabel(id) }]),
);

export const ecosystemEdges = [
  { from: 'dungeons', to: 'crates', short: 'klucz za bossa', long: 'Po pokonaniu bossa w lochu gracz dostaje klucz do skrzynki.' },
  { from: 'fishing', to: 'crates', short: 'skrzynka z połowu', long: 'Udany połów ma szansę dać bonusową skrzynkę.' },
  { from: 'tools', to: 'crates', short: 'Klucz Górnika', long: 'Kilof może przy kopaniu wydropić Klucz Górnika do skrzynki.' },
  { from: 'generators', to: 'tools', short: 'Wieczna Zima', long: 'Narzędzie z efektem Wiecznej Zimy zamraża połączone generatory przy kopaniu.' },
  { from: 'chatfilter', to: 'ranks', short: 'wyjątki dla rang', long: 'Filtry czatu (caps, spam, reklamy, powtórzenia) mogą pomijać wybrane rangi, np. VIP i Admina.' },
  { from: 'hud', to: 'ranks', short: 'ranga w HUD', long: 'Ranga gracza trafia do HUD i scoreboardu jako placeholder.' },
  { from: 'ranks', to: 'quests', short: 'tytuł z questów', long: 'Tytuł zdobyty w questach wyświetla się przy nicku na czacie.' },
  { from: 'skyblock', to: 'spawn', short: 'powrót na spawn', long: 'Skyblock odsyła graczy na spawn ustawiony w pluginie Spawn zamiast domyślnego spawnu świata.' },
  { from: 'spawners', to: 'skyblock', short: 'limit na wyspę', long: 'Limit spawnerów liczy się na całą wyspę, a nie na pojedynczego gracza.' },
  { from: 'hud', to: 'skyblock', short: 'wyspa w HUD', long: 'Rozmiar wyspy, liczba członków i topka wysp trafiają do HUD i scoreboardu.' },
];

export const ecosystemGroups = [
  {
    title: 'Nagrody i skrzynki',
    nodes: [
      { id: 'generators', x: 0, y: 0 },
      { id: 'dungeons', x: 0, y: 100 },
      { id: 'fishing', x: 0, y: 200 },
      { id: 'tools', x: 300, y: 0 },
      { id: 'crates', x: 600, y: 100 },
    ],
  },
  {
    title: 'Rangi i czat',
    nodes: [
      { id: 'chatfilter', x: 0, y: 360 },
      { id: 'hud', x: 0, y: 460 },
      { id: 'ranks', x: 300, y: 410 },
      { id: 'quests', x: 600, y: 410 },
    ],
  },
  {
    title: 'Skyblock',
    nodes: [
      { id: 'spawners', x: 0, y: 620 },
      { id: 'skyblock', x: 300, y: 620 },
      { id: 'spawn', x: 600, y: 620 },
    ],
  },
  {
    title: 'Korzystają tylko z Core',
    nodes: [
      { id: 'shop', x: 0, y: 780 },
      { id: 'market', x: 300, y: 780 },
      { id: 'redstone', x: 600, y: 780 },
    ],
  },
  {
    title: 'Działają samodzielnie',
    nodes: [
      { id: 'announcer', x: 0, y: 940 },
      { id: 'farming', x: 300, y: 940 },
      { id: 'menu', x: 600, y: 940 },
      { id: 'teleport', x: 900, y: 940 },
    ],
  },
];

export const ecosystemSetups = [
  {
    id: 'skyblock',
    label: 'Skyblock',
    hub: 'skyblock',
    categories: [
      { title: 'Wydobycie i surowce', plugins: ['generators', 'tools', 'farming'] },
      { title: 'Ekonomia i nagrody', plugins: ['shop', 'market', 'crates'] },
      { title: 'Wyspa i świat', plugins: ['spawners', 'spawn'] },
      { title: 'Interfejs', plugins: ['hud', 'menu'] },
    ],
    plugins: [
      { id: 'core', why: 'Fundament pod wszystkim: ekonomia, customowe itemy, nagrody, odblokowania, placeholdery i tłumaczenia, z których korzystają pozostałe pluginy.' },
      { id: 'skyblock', why: 'Serce trybu: wyspy, ulepszenia, border, bank i ranking wysp.' },
      { id: 'tools', why: 'Kilof z Bonusem z Bruku to jedyne źródło rud na Skyblocku. Klucz Górnika wypada do skrzynek, a Wieczna Zima zamraża generatory.' },
      { id: 'generators', why: 'Generatory bruku i piasku stawiane na wyspie - odnawialne źródło surowców pod całą ekonomię.' },
      { id: 'spawners', why: 'Spawnery z limitem liczonym na całą wyspę, a nie na gracza.' },
      { id: 'shop', why: 'Sprzedaż urobku z generatorów i farm - główne źródło pieniędzy.' },
      { id: 'market', why: 'Handel przedmiotami z wysp między graczami.' },
      { id: 'crates', why: 'Nagrody za klucze wydropione przy kopaniu kilofem.' },
      { id: 'spawn', why: 'Skyblock odsyła graczy na ustawiony spawn serwera zamiast domyślnego spawnu świata.' },
      { id: 'hud', why: 'Rozmiar wyspy, członkowie i topka wysp na scoreboardzie.' },
      { id: 'menu', why: 'Ekran wyboru trybu Skyblock Classic+.' },
      { id: 'farming', why: 'Uprawy specjalne na wyspie.' },
    ],
  },
];

// Setup tree layout, in graph units.
export const treeRowGap = 84;
export const treeColumnGap = 290;
export const treeCardHeight = 62;
export const treeCategoryHeight = 40;
export const treeCategoryGapRows = 0.35;
