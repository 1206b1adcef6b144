import { useEffect, useState } from 'react';
import { devEcho } from '../../api/dev.js';
import MobViewport from '../../widgets/mobs/components/MobViewport.jsx';

// A developer-only mount of the mob viewport, reachable by its address alone and only while the
// developer commands are on. A test hands it a scene through window.__gxMobViewportScene:
// {mob, textureUrl, gizmo}.
export default function MobViewportDevPage() {
  const [allowed, setAllowed] = useState(null);
  const [scene, setScene] = useState(null);
  const [sel, setSel] = useState({ bone: null, cube: null });
  const [ends, setEnds] = useState(0);

  useEffect(() => {
    devEcho(1).then(() => setAllowed(true), () => setAllowed(false));
  }, []);

  useEffect(() => {
    if (!allowed) return undefined;
    window.__gxMobViewportScene = setScene;
    return () => { delete window.__gxMobViewportScene; };
  }, [allowed]);

  if (allowed === false) return <div className="page"><p className="muted">Niedostępne.</p></div>;
  return (
    <div className="page dev-mob-viewport">
      <h1>Podgląd moba</h1>
      {scene && (
        <div className="dev-mob" data-selected={`${sel.bone ?? ''}:${sel.cube ?? ''}`} data-gizmo-ends={ends} style={{ width: 480, height: 360, border: '1px solid var(--border, #444)' }}>
          <MobViewport
            mob={scene.mob}
            pose={scene.pose}
            textureUrl={scene.textureUrl}
            selectedBone={sel.bone}
            selectedCube={sel.cube}
            gizmo={scene.gizmo ?? 'translate'}
            snap
            showHitbox
            onSelect={(bone, cube) => setSel({ bone, cube })}
            onGizmoEnd={() => setEnds((n) => n + 1)}
          />
        </div>
      )}
    </div>
  );
}
