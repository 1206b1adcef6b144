import { lazy, Suspense } from 'react';
import DashboardPage, { LandingRoute } from '../../pages/core/DashboardPage.jsx';
import ServersPage from '../../pages/core/ServersPage.jsx';
import SettingsPage from '../../pages/core/SettingsPage.jsx';
import ConfigPage from '../../pages/remote/ConfigPage.jsx';
import AccountPage from '../../pages/shop/AccountPage.jsx';
import LegalPage from '../../pages/shop/LegalPage.jsx';
import ProductPage from '../../pages/shop/ProductPage.jsx';
import ShopPage from '../../pages/shop/ShopPage.jsx';
import SupportPage from '../../pages/shop/SupportPage.jsx';
import DeployPage from '../../pages/plugins/DeployPage.jsx';
import EcosystemPage from '../../pages/plugins/EcosystemPage.jsx';
import ToolsPage from '../../pages/plugins/ToolsPage.jsx';
import * as later from '../../pages/later/PlannedPage.jsx';
import SchematicsPage from '../../pages/structures/SchematicsPage.jsx';

// Developer-only mounts: loaded on demand, in no navigation, refused unless the developer commands are on.
const ModelViewerDevPage = lazy(() => import('../../pages/dev/ModelViewerDevPage.jsx'));
const DevModels = () => <Suspense fallback={null}><ModelViewerDevPage /></Suspense>;

// Children of the shell's layout route; there is no catch-all.
export const childRoutes = [
  ['account', AccountPage],
  ['support', SupportPage],
  ['legal/:kind', LegalPage],
  ['servers', ServersPage],
  ['shop', ShopPage],
  ['shop/:kind/:id', ProductPage],
  ['settings', SettingsPage],
  ['config', ConfigPage],
  ['items', later.ItemsPage],
  ['announcements', later.AnnouncementsPage],
  ['resourcepack', later.ResourcePackPage],
  ['schematics', SchematicsPage],
  ['tools', ToolsPage],
  ['ecosystem', EcosystemPage],
  ['crates', later.CratesPage],
  ['market', later.MarketPage],
  ['spawn', later.SpawnPage],
  ['deploy', DeployPage],
  ['customitems', later.CustomItemsPage],
  ['quests', later.QuestsPage],
  ['islands', later.IslandsPage],
  ['evolvingtools', later.EvolvingToolsPage],
  ['generators', later.GeneratorsPage],
  ['redstone', later.RedstonePage],
  ['menu', later.MenuPage],
  ['chatfilter', later.ChatFilterPage],
  ['ranks', later.RanksPage],
  ['spawners', later.SpawnersPage],
  ['dungeons', later.DungeonsPage],
  ['farming', later.FarmingPage],
  ['fishing', later.FishingPage],
  ['hud', later.HudPage],
  ['core', later.CorePage],
  ['dev/models', DevModels],
];

export { DashboardPage, LandingRoute };
