import { lazy, Suspense } from 'react';
import DashboardPage, { LandingRoute } from '../../pages/core/DashboardPage.jsx';
import { plannedPage } from '../../pages/later/PlannedPage.jsx';
import { editorPageRecords } from '../../pages/editorPages.js';

function PageLoading() {
  return (
    <div className="page">
      <span className="muted">Ładowanie...</span>
    </div>
  );
}

// A page whose module is loaded when its route is first shown.
function lazyPage(loader) {
  const Loaded = lazy(loader);
  return function LazyPage() {
    return (
      <Suspense fallback={<PageLoading />}>
        <Loaded />
      </Suspense>
    );
  };
}

// Only the landing page is in the initial script; every other page is loaded when first shown.
const ServersPage = lazyPage(() => import('../../pages/core/ServersPage.jsx'));
const SettingsPage = lazyPage(() => import('../../pages/core/SettingsPage.jsx'));
const AccountPage = lazyPage(() => import('../../pages/shop/AccountPage.jsx'));
const LegalPage = lazyPage(() => import('../../pages/shop/LegalPage.jsx'));
const ProductPage = lazyPage(() => import('../../pages/shop/ProductPage.jsx'));
const ShopPage = lazyPage(() => import('../../pages/shop/ShopPage.jsx'));
const SupportPage = lazyPage(() => import('../../pages/shop/SupportPage.jsx'));
const EcosystemPage = lazyPage(() => import('../../pages/plugins/EcosystemPage.jsx'));
const ToolsPage = lazyPage(() => import('../../pages/plugins/ToolsPage.jsx'));
const SchematicsPage = lazyPage(() => import('../../pages/structures/SchematicsPage.jsx'));
const ResourcePackPage = lazyPage(() => import('../../pages/resourcepack/ResourcePackPage.jsx'));

export const editorRoutes = editorPageRecords.map((r) => [r.route, r.page ? lazyPage(r.page) : plannedPage(r.title)]);

// Developer-only mounts: loaded on demand, in no navigation, refused unless the developer commands are on.
const ModelViewerDevPage = lazy(() => import('../../pages/dev/ModelViewerDevPage.jsx'));
const DevModels = () => <Suspense fallback={null}><ModelViewerDevPage /></Suspense>;
const MobViewportDevPage = lazy(() => import('../../pages/dev/MobViewportDevPage.jsx'));
const DevMobViewport = () => <Suspense fallback={null}><MobViewportDevPage /></Suspense>;

// The pages under the shell's layout route; an unknown path shows the shell without a page.
export const childRoutes = [
  ['account', AccountPage],
  ['support', SupportPage],
  ['legal/:kind', LegalPage],
  ['servers', ServersPage],
  ['shop', ShopPage],
  ['shop/:kind/:id', ProductPage],
  ['settings', SettingsPage],
  ['resourcepack', ResourcePackPage],
  ['schematics', SchematicsPage],
  ['tools', ToolsPage],
  ['ecosystem', EcosystemPage],
  ...editorRoutes,
  ['dev/models', DevModels],
  ['dev/mob-viewport', DevMobViewport],
];

export { DashboardPage, LandingRoute };
