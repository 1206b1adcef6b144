// The twenty embedded server plugins, each described once: its id (the embedded jar's), folder on
// the server, reload command (null: none), icon, Polish label, whether it needs the core plugin,
// and the files each of its editors reads and writes (editor id -> paths inside the folder).
// Every list of plugins in the interface derives from this one; the core's table of embedded jars
// is checked against it by a test.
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

const lang = 'lang/<language>.yml';

export const plugins = Object.freeze(
  [
    { id: 'core', folder: 'TessarinCore', reload: '@reloadlang', icon: Puzzle, label: 'Core (wspólne API)', needsCore: false, files: { core: ['config.yml', 'commands.yml'], customitems: ['items/*.yml'] } },
    { id: 'chatfilter', folder: 'TessarinChatFilter', reload: '@reloadchatfilter', icon: MessageSquare, label: 'Filtr czatu', needsCore: true, files: { chatfilter: ['chatfilter-config.yml'] } },
    { id: 'crates', folder: 'TessarinCrates', reload: '@crate reload', icon: Gift, label: 'Skrzynki', needsCore: true, files: { crates: ['crates.yml', lang] } },
    { id: 'dungeons', folder: 'TessarinDungeons', reload: '@reloaddungeons', icon: Skull, label: 'Loch i boss', needsCore: true, files: { dungeons: ['dungeons-config.yml'] } },
    { id: 'fishing', folder: 'TessarinFishing', reload: '@reloadfishing', icon: Fish, label: 'Wędkarstwo', needsCore: true, files: { fishing: ['fishing-config.yml'] } },
    { id: 'generators', folder: 'TessarinGenerators', reload: '@reloadgeneratory', icon: Boxes, label: 'Generatory', needsCore: true, files: { generators: ['generatory.yml'] } },
    { id: 'hud', folder: 'TessarinHUD', reload: '@reloadhud', icon: Tv, label: 'HUD i placeholdery', needsCore: true, files: { hud: ['hud-config.yml'] } },
    { id: 'market', folder: 'TessarinMarket', reload: '@market reload', icon: Coins, label: 'Rynek graczy', needsCore: true, files: { market: ['market.yml', lang] } },
    { id: 'quests', folder: 'TessarinQuests', reload: '@quests reload', icon: ScrollText, label: 'Questy', needsCore: true, files: { quests: ['quests.yml', lang] } },
    { id: 'ranks', folder: 'TessarinRanks', reload: '@reloadrangi', icon: Award, label: 'Rangi', needsCore: true, files: { ranks: ['ranks-config.yml'] } },
    { id: 'redstone', folder: 'TessarinRedstone', reload: '@reloadredstone', icon: Zap, label: 'Redstone-urządzenia', needsCore: true, files: { redstoneitems: ['redstone-items.yml'] } },
    {
      id: 'shop', folder: 'TessarinShop', reload: '@shop reload', icon: Store, label: 'Sklep (ekonomia)', needsCore: true,
      files: { items: ['shop.yml', 'categories/<id>.yml', 'rotation.yml', lang] },
    },
    { id: 'skyblock', folder: 'TessarinSkyblock', reload: '@reloadwyspy', icon: TreePalm, label: 'Skyblock', needsCore: true, files: { islands: ['wyspy-config.yml', 'wyspy-gui.yml'] } },
    { id: 'spawn', folder: 'TessarinSpawn', reload: null, icon: Compass, label: 'Spawn, warpy, obszary', needsCore: true, files: { spawn: ['spawn.yml', 'warps.yml', 'obszary.yml'] } },
    { id: 'spawners', folder: 'TessarinSpawners', reload: '@reloadspawnery', icon: PawPrint, label: 'Customowe spawnery', needsCore: true, files: { spawners: ['spawnery-typy.yml'] } },
    { id: 'tools', folder: 'TessarinTools', reload: '@reloadnarzedzia', icon: Wrench, label: 'Custom itemy i narzędzia', needsCore: true, files: { evolvingtools: ['ewoluujace-narzedzia.yml'] } },
    { id: 'announcer', folder: 'TessarinAnnouncer', reload: '@reloadannouncer', icon: Megaphone, label: 'Announcer', needsCore: false, files: { announcements: ['ogloszenia.yml'] } },
    { id: 'farming', folder: 'TessarinFarming', reload: '@reloadfarming', icon: Carrot, label: 'Uprawy specjalne', needsCore: false, files: { farming: ['farming-config.yml'] } },
    { id: 'menu', folder: 'TessarinMenu', reload: '@reloadmenu', icon: LayoutGrid, label: 'Główne menu serwera', needsCore: false, files: { menu: ['menu.yml', lang] } },
    { id: 'teleport', folder: 'TessarinTeleport', reload: null, icon: Sparkles, label: 'Teleporty', needsCore: false, files: {} },
  ].map((p) => Object.freeze(p)),
);

const byId = new Map(plugins.map((p) => [p.id, p]));
const recordOf = (pick) => Object.freeze(Object.fromEntries(plugins.map((p) => [p.id, pick(p)])));

export const pluginById = (id) => byId.get(id) ?? null;

// A folder under a server's plugins path.
export const pluginFolder = (pluginsPath, folderName) => `${String(pluginsPath ?? '').replace(/\/+$/, '')}/${folderName}`;

// The folder of plugin `id` on the server; an unknown id is a mistake in the code and throws.
export function pluginDir(pluginsPath, id) {
  const p = byId.get(id);
  if (!p) throw new Error(`Unknown plugin id: ${id}`);
  return pluginFolder(pluginsPath, p.folder);
}

// Whether a plugins folder listing ({name, is_dir} entries) holds plugin `id`'s jar
// (tessarin-<id>-<version>.jar).
export function hasPluginJar(entries, id) {
  const stem = `tessarin-${id}`;
  return entries.some((e) => {
    const name = e && !e.is_dir ? String(e.name).toLowerCase() : '';
    return name.startsWith(stem) && name.endsWith('.jar');
  });
}

// The files an editor reads and writes, from the plugin that holds them ([] for none).
export function editorFiles(editorId) {
  for (const p of plugins) if (Object.prototype.hasOwnProperty.call(p.files, editorId)) return [...p.files[editorId]];
  return [];
}

export const pluginIcons = recordOf((p) => p.icon);
export const pluginLabels = recordOf((p) => p.label);

export const pluginLabel = (id) => pluginById(id)?.label ?? id;

// The icon component, or null when the id has none.
export const pluginIcon = (id) => pluginById(id)?.icon ?? null;

// The icon component, with the generic package icon for an unknown id.
export const pluginIconOrPackage = (id) => pluginIcon(id) ?? Package;

// The label up to its first " (".
export function shortPluginLabel(id) {
  const label = pluginLabel(id);
  const cut = label.indexOf(' (');
  return cut < 0 ? label : label.slice(0, cut);
}

export const requiresCorePlugins = plugins.filter((p) => p.needsCore).map((p) => p.id);
export const standalonePlugins = plugins.filter((p) => !p.needsCore && p.id !== 'core').map((p) => p.id);
export const needsCore = (id) => pluginById(id)?.needsCore === true;
