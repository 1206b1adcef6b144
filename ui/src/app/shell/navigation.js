import {
  Blocks,
  LayoutDashboard,
  Network,
  Palette,
  Server,
  ShoppingCart,
  SlidersHorizontal,
  Wrench,
} from 'lucide-react';

export const mainNav = [
  { to: '/', label: 'nav.dashboard', Icon: LayoutDashboard, tour: 'nav-/', exact: true },
  { to: '/shop', label: 'nav.shop', Icon: ShoppingCart, tour: 'nav-/shop' },
  { to: '/tools', label: 'nav.tools', Icon: Wrench, tour: 'nav-/tools' },
  { to: '/ecosystem', label: 'nav.ecosystem', Icon: Network, tour: 'nav-/ecosystem' },
  { to: '/resourcepack', label: 'nav.resourcepack', Icon: Palette, tour: 'nav-/resourcepack' },
];

export const serverNav = [
  { to: '/core', label: 'nav.coreSettings', Icon: SlidersHorizontal, tour: 'nav-/core' },
  { to: '/servers', label: 'nav.servers', Icon: Server, tour: 'nav-/servers' },
];

export const soonNav = [{ to: '/schematics', label: 'nav.schematics', Icon: Blocks }];

// "/" is active only on itself; every other link also below its route.
export function isNavActive(to, pathname, exact = to === '/') {
  if (exact) return pathname === to;
  return pathname === to || pathname.startsWith(`${to}/`);
}

export const navLinkClass = (active) => (active ? 'nav-link active' : 'nav-link');
