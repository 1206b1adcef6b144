// The editor records with the loader of each one's page (default export); a record without a page
// is shown as a placeholder.
import { editorRecords } from '../kits/editorRecords.js';

const loaders = {
  items: () => import('./plugins/editors/shop/ItemsPage.jsx'),
  market: () => import('./plugins/editors/market/MarketPage.jsx'),
  customitems: () => import('./plugins/editors/CustomItemsPage.jsx'),
  crates: () => import('./plugins/editors/crates/CratesPage.jsx'),
  evolvingtools: () => import('./plugins/editors/EvolvingToolsPage.jsx'),
  generators: () => import('./plugins/editors/GeneratorsPage.jsx'),
  redstoneitems: () => import('./plugins/editors/RedstonePage.jsx'),
  spawners: () => import('./plugins/editors/SpawnersPage.jsx'),
  fishing: () => import('./plugins/editors/FishingPage.jsx'),
  farming: () => import('./plugins/editors/FarmingPage.jsx'),
  quests: () => import('./plugins/editors/quests/QuestsPage.jsx'),
  islands: () => import('./plugins/editors/IslandsPage.jsx'),
  dungeons: () => import('./plugins/editors/DungeonsPage.jsx'),
  announcements: () => import('./plugins/editors/AnnouncerPage.jsx'),
  spawn: () => import('./plugins/editors/SpawnPage.jsx'),
  menu: () => import('./plugins/editors/ServerMenuPage.jsx'),
  chatfilter: () => import('./plugins/editors/ChatFilterPage.jsx'),
  ranks: () => import('./plugins/editors/RanksPage.jsx'),
  hud: () => import('./plugins/editors/HudPage.jsx'),
  config: () => import('./remote/ConfigPage.jsx'),
  deploy: () => import('./plugins/DeployPage.jsx'),
  core: () => import('./plugins/editors/CoreSettingsPage.jsx'),
};

export const editorPageRecords = editorRecords.map((r) => ({ ...r, page: loaders[r.id] ?? null }));
