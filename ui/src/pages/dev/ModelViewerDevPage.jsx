import { useEffect, useState } from 'react';
import { rpBlockModel, stBlockAssets } from '../../api/commands.js';
import { devEcho } from '../../api/dev.js';
import { BlockModelAtlas } from '../../widgets/models/blockModelAtlas.js';
import { entityModelFor } from '../../widgets/models/entityModels.js';
import ModelViewer from '../../widgets/models/ModelViewer.jsx';

const NO_MODEL = { elements: [], textures: {} };

// A developer-only mount of the model viewer, reachable by its address alone and only while the
// developer commands are on. A test hands it a scene through window.__gxModelViewerScene:
// {version, texture (a block texture name, as rp_block_model takes it), blocks (block ids for icons), item: data URL, entity: {path, url}}.
export default function ModelViewerDevPage() {
  const [allowed, setAllowed] = useState(null);
  const [scene, setScene] = useState(null);
  const [block, setBlock] = useState(null);
  const [entity, setEntity] = useState(null);
  const [icons, setIcons] = useState([]);
  const [error, setError] = useState('');

  useEffect(() => {
    devEcho(1).then(() => setAllowed(true), () => setAllowed(false));
  }, []);

  useEffect(() => {
    if (!allowed) return undefined;
    window.__gxModelViewerScene = setScene;
    return () => { delete window.__gxModelViewerScene; };
  }, [allowed]);

  useEffect(() => {
    if (!scene) return;
    let live = true;
    (async () => {
      const [model, assets] = await Promise.all([
        rpBlockModel(scene.version, scene.texture),
        stBlockAssets(scene.version, scene.blocks || []),
      ]);
      const atlas = new BlockModelAtlas(assets, 256);
      await atlas.load();
      const e = scene.entity ? await entityModelFor(scene.entity.path) : null;
      if (!live) return;
      setBlock({ model, textures: assets.textures });
      setIcons(atlas.blockNames.map((n) => [n, atlas.icon(n, 48)]));
      setEntity(e);
    })().catch((err) => live && setError(String(err?.message ?? err)));
    return () => { live = false; };
  }, [scene]);

  if (allowed === false) return <div className="page"><p className="muted">Niedostępne.</p></div>;
  const cell = { width: 240, height: 240, border: '1px solid var(--border, #444)' };
  return (
    <div className="page dev-model-viewer">
      <h1>Podgląd modeli</h1>
      {error && <p className="dev-error">{error}</p>}
      {scene && block && (
        <div style={{ display: 'flex', gap: 16, flexWrap: 'wrap' }}>
          <div className="dev-block" style={cell}>
            <ModelViewer model={block.model} editedPath={`block/${scene.texture}`} loadTexture={(p) => Promise.resolve(block.textures[p] ?? null)}
              liveUrl={block.textures[`block/${scene.texture}`]} />
          </div>
          {scene.item && (
            <div className="dev-item" style={cell}>
              <ModelViewer model={NO_MODEL} extrude editedPath="item" liveUrl={scene.item} />
            </div>
          )}
          {entity && (
            <div className="dev-entity" style={cell}>
              <ModelViewer model={NO_MODEL} entity={entity} editedPath="entity" liveUrl={scene.entity.url} />
            </div>
          )}
          <div className="dev-icons">
            {icons.map(([n, url]) => <img key={n} alt={n} title={n} src={url} width={48} height={48} />)}
          </div>
        </div>
      )}
    </div>
  );
}
