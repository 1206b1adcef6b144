import { useEffect, useState } from 'react';
import { Minus, Square, X } from 'lucide-react';
import { appWindow } from '../../api/window.js';
import { useAnyDirty } from '../../state/DirtyContext.jsx';
import { useSidebar } from '../SidebarContext.jsx';
import { closeApp } from './closeApp.js';

export const sidebarWidth = (collapsed) => (collapsed ? 56 : 220);

export function Titlebar() {
  const { collapsed } = useSidebar();
  const anyDirty = useAnyDirty();
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    let live = true;
    let unlisten = null;
    const query = () =>
      appWindow.isMaximized().then(
        (m) => live && setMaximized(Boolean(m)),
        () => {},
      );
    query();
    appWindow.onResized(query).then(
      (fn) => {
        if (live) unlisten = fn;
        else Promise.resolve(fn?.()).catch(() => {});
      },
      () => {},
    );
    return () => {
      live = false;
      if (unlisten) Promise.resolve(unlisten()).catch(() => {});
    };
  }, []);

  const quietly = (fn) => () => {
    Promise.resolve()
      .then(fn)
      .catch(() => {});
  };

  return (
    <div className="titlebar">
      <div
        className="titlebar-drag titlebar-drag-sidebar"
        data-gantrix-drag-region=""
        style={{ width: sidebarWidth(collapsed) }}
      />
      <div className="titlebar-drag" data-gantrix-drag-region="" />
      <div className="titlebar-controls">
        <button type="button" title="Minimalizuj" onClick={quietly(appWindow.minimize)}>
          <Minus size={14} strokeWidth={2} />
        </button>
        <button
          type="button"
          className="titlebar-maximize"
          title={maximized ? 'Przywróć' : 'Maksymalizuj'}
          onClick={quietly(appWindow.toggleMaximize)}
        >
          <Square size={11} strokeWidth={2} />
        </button>
        <button type="button" className="titlebar-close" title="Zamknij" onClick={quietly(() => closeApp(anyDirty))}>
          <X size={14} strokeWidth={2} />
        </button>
      </div>
    </div>
  );
}
