// Icon and label of each embedded server plugin, keyed by plugin id.
import {
  Award,
  Boxes,
  Carrot,
  Coins,
  Compass,
  Fish,
  Gift,
  LayoutGrid,
  Megaphone,
  MessageSquare,
  Package,
  PawPrint,
  Puzzle,
  ScrollText,
  Skull,
  Sparkles,
  Store,
  TreePalm,
  Tv,
  Wrench,
  Zap,
} from 'lucide-react';

export const pluginIcons = {
  core: Puzzle,
  chatfilter: MessageSquare,
  crates: Gift,
  dungeons: Skull,
  fishing: Fish,
  generators: Boxes,
  hud: Tv,
  market: Coins,
  quests: ScrollText,
  ranks: Award,
  redstone: Zap,
  shop: Store,
  skyblock: TreePalm,
  spawn: Compass,
  spawners: PawPrint,
  tools: Wrench,
  announcer: Megaphone,
  farming: Carrot,
  menu: LayoutGrid,
  teleport: Sparkles,
};

export const pluginLabels = {
  core: 'Core (wspólne API)',
  chatfilter: 'Filtr czatu',
  crates: 'Skrzynki',
  dungeons: 'Loch i boss',
  fishing: 'Wędkarstwo',
  generators: 'Generatory',
  hud: 'HUD i placeholdery',
  market: 'Rynek graczy',
  quests: 'Questy',
  ranks: 'Rangi',
  redstone: 'Redstone-urządzenia',
  shop: 'Sklep (ekonomia)',
  skyblock: 'Skyblock',
  spawn: 'Spawn, warpy, obszary',
  spawners: 'Customowe spawnery',
  tools: 'Custom itemy i narzędzia',
  announcer: 'Announcer',
  farming: 'Uprawy specjalne',
  menu: 'Główne menu serwera',
  teleport: 'Teleporty',
};

const own = (map, id) => Object.prototype.hasOwnProperty.call(map, id);

export const pluginLabel = (id) => (own(pluginLabels, id) ? pluginLabels[id] : id);

// The icon component, or null when the id has none.
export const pluginIcon = (id) => (own(pluginIcons, id) ? pluginIcons[id] : null);

// The icon component, with the generic package icon for an unknown id.
export const pluginIconOrPackage = (id) => pluginIcon(id) ?? Package;

// The label up to its first " (".
export function shortPluginLabel(id) {
  const label = pluginLabel(id);
  const cut = label.indexOf(' (');
  return cut < 0 ? label : label.slice(0, cut);
}
