import { lazy, Suspense, useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Link, Outlet, useLocation, useNavigate } from 'react-router';
import { LifeBuoy, LogIn, Settings, User } from 'lucide-react';
import { AppTooltip } from '../../widgets/AppTooltip.jsx';
import { PageBoundary } from '../../widgets/ErrorBoundary.jsx';
import {
  onboardingStartEvent,
  pushRecentTool,
  readOnboardingPendingFor,
  writeLastPath,
  writeOnboardingPendingFor,
} from '../../state/appState.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { useT } from '../../state/LanguageContext.jsx';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { useSidebar } from '../SidebarContext.jsx';
import { toolRoutes } from '../../kits/toolsRegistry.js';
import { isNavActive, mainNav, navLinkClass, serverNav, soonNav } from './navigation.js';
import ProfileSelect from '../../widgets/ProfileSelect.jsx';

// The tour is shown once per customer: loaded when it opens.
const OnboardingTour = lazy(() => import('../tour/OnboardingTour.jsx').then((m) => ({ default: m.OnboardingTour })));

const ICON = { size: 18, strokeWidth: 1.75 };

export const shellDrawnMark = 'gantrix:shell-drawn';

function NavItem({ item, pathname, collapsed, t, className, tip }) {
  const active = isNavActive(item.to, pathname, item.exact);
  const label = t(item.label);
  const { Icon } = item;
  return (
    <li>
      <Link
        to={item.to}
        className={className ? className(active) : navLinkClass(active)}
        data-tour={item.tour}
        title={collapsed ? (tip ?? label) : undefined}
      >
        <span className="nav-icon">
          <Icon {...ICON} />
        </span>
        <span>{label}</span>
      </Link>
    </li>
  );
}

export function AppShell() {
  const { customer } = useAuth();
  const { profiles, activeProfileId, setActiveProfileId } = useProfiles();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { collapsed, setCollapsed } = useSidebar();
  const t = useT();
  const [tourOpen, setTourOpen] = useState(false);

  useEffect(() => {
    writeLastPath(pathname);
    if (toolRoutes.has(pathname)) pushRecentTool(pathname);
  }, [pathname]);

  const navigateRef = useRef(navigate);
  navigateRef.current = navigate;
  const startTour = useCallback(() => {
    navigateRef.current('/');
    setTourOpen(true);
  }, []);
  const closeTour = useCallback(() => {
    writeOnboardingPendingFor(null);
    setTourOpen(false);
  }, []);

  useEffect(() => {
    if (customer && readOnboardingPendingFor() === customer.id) startTour();
  }, [customer, startTour]);

  // Marks the moment after the first frame that drew the shell (the start-up benchmark reads it).
  // Set in the commit: a passive effect may run only after that frame, and its frame request then
  // waits for the next one.
  useLayoutEffect(() => {
    requestAnimationFrame(() => setTimeout(() => performance.mark?.(shellDrawnMark), 0));
  }, []);

  useEffect(() => {
    window.addEventListener(onboardingStartEvent, startTour);
    return () => window.removeEventListener(onboardingStartEvent, startTour);
  }, [startTour]);

  const soonText = t('nav.soonLabel');
  const accountActive = isNavActive('/account', pathname);
  const accountLabel = customer ? customer.email : t('nav.login');

  return (
    <div className="app-shell">
      <nav className={collapsed ? 'sidebar collapsed' : 'sidebar'}>
        <button
          type="button"
          className="sidebar-toggle"
          title={collapsed ? 'Rozwiń' : 'Zwiń'}
          onClick={() => setCollapsed(!collapsed)}
        >
          {collapsed ? '›' : '‹'}
        </button>
        <div className="sidebar-header">
          <img className="sidebar-logo" src="/favicon.svg" alt="" />
          <div className="sidebar-title-block">
            <div className="sidebar-title-text">ZUZOZIREROD</div>
            <div className="sidebar-title-beta">BETA</div>
          </div>
        </div>
        <div className="sidebar-server-picker" data-tour="server-picker">
          <span className="muted small">{t('nav.activeServer')}</span>
          <ProfileSelect
            profiles={profiles}
            value={activeProfileId}
            onChange={(e) => setActiveProfileId(e.target.value)}
            placeholder={t('nav.chooseServer')}
          />
        </div>
        <ul>
          {mainNav.map((item) => (
            <NavItem key={item.to} item={item} pathname={pathname} collapsed={collapsed} t={t} />
          ))}
        </ul>
        <ul className="sidebar-server-nav">
          {serverNav.map((item) => (
            <NavItem key={item.to} item={item} pathname={pathname} collapsed={collapsed} t={t} />
          ))}
        </ul>
        {!collapsed && <div className="sidebar-section-label">{soonText}</div>}
        <ul>
          {soonNav.map((item) => (
            <NavItem
              key={item.to}
              item={item}
              pathname={pathname}
              collapsed={collapsed}
              t={t}
              className={(active) => (active ? 'nav-link soon active' : 'nav-link soon')}
              tip={`${t(item.label)} (${soonText})`}
            />
          ))}
        </ul>
        <div className="sidebar-bottom-group">
          <div className="sidebar-account">
            <Link
              to="/account"
              className={accountActive ? 'sidebar-account-status active' : 'sidebar-account-status'}
              title={collapsed ? accountLabel : undefined}
            >
              <span className="nav-icon">{customer ? <User size={14} /> : <LogIn size={14} />}</span>
              <span className="sidebar-account-status-text">{accountLabel}</span>
            </Link>
            <ul>
              <NavItem
                item={{ to: '/support', label: 'nav.support', Icon: LifeBuoy, tour: 'nav-/support' }}
                pathname={pathname}
                collapsed={collapsed}
                t={t}
              />
              <NavItem
                item={{ to: '/settings', label: 'nav.settings', Icon: Settings }}
                pathname={pathname}
                collapsed={collapsed}
                t={t}
              />
            </ul>
          </div>
        </div>
      </nav>
      <main className="content">
        <PageBoundary>
          <Outlet />
        </PageBoundary>
      </main>
      <AppTooltip />
      {tourOpen && customer && (
        <Suspense fallback={null}>
          <OnboardingTour onClose={closeTour} />
        </Suspense>
      )}
    </div>
  );
}
