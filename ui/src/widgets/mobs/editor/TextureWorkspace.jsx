// The texture tab: the pixel painter with the mob's model in 3D and the texture's tools beside it.
import { lazy, Suspense, useMemo } from 'react';
import { PixelEditor } from '../../painter/index.js';
import { NumberInput } from '../../NumberInput.jsx';
import { entityUvRegions } from '../../models/entityModels.js';
import { mobToEntityModel } from '../../../kits/mobs/mobKit.js';
import { materialKinds, styleSummary } from '../../../kits/mobs/mobTexture.js';
import { textureSizeChoices } from './mobEditorModel.js';
import { rgbaToDataUrl } from './mobEditorTexture.js';

const ModelViewer = lazy(() => import('../../models/ModelViewer.jsx'));

const noTexture = () => Promise.resolve(null);
const EMPTY_BLOCK_MODEL = { textures: {}, elements: [] };

// The texture's size, automatic layout, shading, materials, palette and the style's verdict.
function TextureInspector({ doc, state, runTexture, dispatch }) {
  const selBoneObj = doc.bones.find((b) => b.id === state.selBone);
  return (
    <div className="me-texinspector">
      <div className="me-sub">Tekstura moba</div>
      <p className="muted">{doc.texture.width}×{doc.texture.height} px · jasne pola trafiają na model</p>
      <label className="me-field">
        <span>Rozmiar tekstury</span>
        <select
          value={`${doc.texture.width}x${doc.texture.height}`}
          onChange={(e) => { const [w, h] = e.target.value.split('x').map(Number); runTexture('size', { width: w, height: h }); }}
        >
          {textureSizeChoices(doc.texture.width, doc.texture.height).map(([w, h]) => <option key={`${w}x${h}`} value={`${w}x${h}`}>{w}×{h}</option>)}
        </select>
      </label>
      <button type="button" onClick={() => runTexture('layout')}>Ułóż wykrojki automatycznie</button>
      <button type="button" onClick={() => runTexture('shade')}>Cieniowanie automatyczne</button>
      <div className="me-field">
        <span>Materiał</span>
        <div className="me-vec">
          <select aria-label="Rodzaj materiału" value={state.material.kind} onChange={(e) => dispatch({ type: 'material', patch: { kind: e.target.value } })}>
            {materialKinds.map((m) => <option key={m.id} value={m.id}>{m.label}</option>)}
          </select>
          <input type="color" aria-label="Kolor materiału" value={state.material.color} onChange={(e) => dispatch({ type: 'material', patch: { color: e.target.value } })} />
          <NumberInput aria-label="Frędzle" min={0} max={8} whole value={state.material.fringe} fallback={0} onValue={(fringe) => dispatch({ type: 'material', patch: { fringe } })} />
        </div>
      </div>
      <button type="button" disabled={!selBoneObj} onClick={() => runTexture('paint', { ...state.material, bone: state.selBone })}>Pomaluj zaznaczoną część</button>
      <button type="button" onClick={() => runTexture('palette')}>Uprość paletę</button>
      <button type="button" onClick={() => runTexture('style')}>Oceń styl</button>
      {state.style && (
        <div className="me-style">
          <p>{styleSummary(state.style)}</p>
          {state.style.notes.map((n) => <p key={n} className="muted">{n}</p>)}
        </div>
      )}
    </div>
  );
}

export default function TextureWorkspace({ doc, state, painterRef, runTexture, dispatch }) {
  const vanilla = useMemo(() => mobToEntityModel(doc), [doc]);
  const uvRegions = useMemo(() => (vanilla ? entityUvRegions(vanilla, doc.texture.width, doc.texture.height) : null), [vanilla, doc.texture.width, doc.texture.height]);
  const blankUrl = useMemo(
    () => (!state.texture ? rgbaToDataUrl(doc.texture.width, doc.texture.height, new Uint8ClampedArray(doc.texture.width * doc.texture.height * 4)) : null),
    [state.texture, doc.texture.width, doc.texture.height],
  );
  const editPath = `entity/${doc.id || 'mob'}`;
  const render3D = vanilla
    ? (url, { onClick }) => (
      <Suspense fallback={null}>
        <ModelViewer
          model={EMPTY_BLOCK_MODEL}
          entity={vanilla}
          editedPath={editPath}
          liveUrl={url}
          loadTexture={noTexture}
          onClick={onClick}
          title={onClick ? 'Kliknij, żeby powiększyć · przeciągnij, żeby obrócić' : undefined}
        />
      </Suspense>
    )
    : undefined;
  return (
    <div className="me-texture">
      <Suspense fallback={<div className="muted">Wczytuję teksturę...</div>}>
        <PixelEditor
          ref={painterRef}
          initialDataUrl={state.texture || blankUrl}
          initialSize={doc.texture.width}
          sideTop={<TextureInspector doc={doc} state={state} runTexture={runTexture} dispatch={dispatch} />}
          onDirtyChange={(d) => dispatch({ type: 'painterDirty', dirty: d })}
          render3D={render3D}
          uvRegions={uvRegions}
        />
      </Suspense>
    </div>
  );
}
