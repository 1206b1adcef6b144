// The mob editor workspace: bone tree, 3D viewport, texture painter, timeline and the mob's settings.
// The parts live beside it; this holds the state and lays them out.
import { lazy, Suspense, useMemo, useReducer, useRef } from 'react';
import MobViewport from '../components/MobViewport.jsx';
import { applyVariant, poseAt, variantAt } from '../../../kits/mobs/mobModel.js';
import { createEditorState, currentAnim, editorReducer } from './mobEditorModel.js';
import { effectiveSnap } from './mobEditorKeys.js';
import { useMobCheck } from './useMobCheck.js';
import { useUnsavedState } from './useUnsavedState.js';
import { useEditorKeyboard } from './useEditorKeyboard.js';
import { usePlayback } from './usePlayback.js';
import { useParticleFrames } from './useParticleFrames.js';
import { useMobActions } from './useMobActions.js';
import EditorBar from './EditorBar.jsx';
import KeyboardHelp from './KeyboardHelp.jsx';
import MobPanel from './MobPanel.jsx';
import Outliner from './MobOutliner.jsx';
import SelectionPanel from './SelectionPanel.jsx';
import TextureWorkspace from './TextureWorkspace.jsx';
import Timeline from './MobTimeline.jsx';
import './mobEditor.css';

export { ROW_GUESS, ROW_OVERSCAN, rowWindow } from './outlinerRows.js';

const WorldPreviewScene = lazy(() => import('../preview/WorldPreviewScene.jsx'));

const NO_DEFS = [];
const NO_IDS = [];
const noTexture = () => Promise.resolve(null);
// The game version's blocks for the preview's land, loaded with the preview.
const loadPreviewBlocks = () => import('../preview/previewBlocks.js').then((m) => m.loadPreviewBlocks());
const LEVEL_COLOURS = { ok: '#4ade80', warn: '#fbbf24', error: '#f87171' };
const NO_LEVEL_COLOUR = '#8b8fa8';

export default function MobEditor({
  initial, isNew = false, existingIds = NO_IDS, particleDefs = NO_DEFS, loadTexture = noTexture, onSave, onDirtyChange, leaveQuestion,
}) {
  const [state, dispatch] = useReducer(editorReducer, initial, createEditorState);
  const stateRef = useRef(state);
  stateRef.current = state;
  const { doc } = state;
  const anim = currentAnim(state);
  const unsaved = useUnsavedState(state, stateRef, { isNew, onDirtyChange, leaveQuestion });
  useEditorKeyboard(stateRef, dispatch);
  usePlayback(state.playing, dispatch);
  const particleFrames = useParticleFrames(doc.effects, particleDefs, loadTexture);
  const { painterRef, switchTab, runTexture, save, openPreview } = useMobActions(stateRef, dispatch, { resize: state.resize, initial, isNew, existingIds, onSave });

  const pose = useMemo(() => (state.tab === 'anim' ? poseAt(anim, state.time) : undefined), [state.tab, anim, state.time]);
  const appearance = state.tab === 'anim' && anim ? variantAt(anim, state.time) : state.previewVariant;
  const shown = useMemo(() => applyVariant(doc, appearance), [doc, appearance]);
  const effectState = { anim: state.tab === 'anim' ? anim : null, t: state.time, variant: appearance };
  const checked = useMobCheck(doc);

  const hint = state.tab === 'anim'
    ? (anim ? 'Ustaw chwilę na osi czasu i obróć/przesuń część - zapisze się klatka kluczowa (K = z obecnej pozy)' : 'Dodaj animację poniżej')
    : 'G przesuń · R obróć · S rozciągnij · M lustro · ? skróty';

  return (
    <div className="mob-editor">
      <EditorBar state={state} isNew={isNew} unsaved={unsaved} switchTab={switchTab} openPreview={openPreview} save={save} dispatch={dispatch} />

      {state.tab === 'texture' ? (
        <TextureWorkspace doc={doc} state={state} painterRef={painterRef} runTexture={runTexture} dispatch={dispatch} />
      ) : (
        <div className="me-main">
          <Outliner doc={doc} state={state} anim={state.tab === 'anim' ? anim : null} dispatch={dispatch} />
          <div className="me-centre">
            <div className="me-view">
              <MobViewport
                mob={shown}
                pose={pose}
                textureUrl={state.texture}
                selectedBone={state.selBone}
                selectedCube={state.selCube}
                gizmo={state.gizmo}
                snap={effectiveSnap(state.snap, state.ctrl)}
                particleFrames={particleFrames}
                effectState={effectState}
                showHitbox={state.showHitbox}
                view={state.view}
                focusNonce={state.focus}
                onSelect={(bone, cube) => dispatch(bone ? { type: 'select', bone, cube } : { type: 'clearSelection' })}
                onGizmoEnd={(result) => dispatch({ type: 'gizmoEnd', result })}
              />
            </div>
            <div className="me-hint muted">{hint}</div>
            {state.tab === 'anim' && <Timeline doc={doc} state={state} anim={anim} dispatch={dispatch} />}
          </div>
          <div className="me-side">
            <div className="me-panels">
              <button type="button" className={state.panel === 'selection' ? 'active' : ''} onClick={() => dispatch({ type: 'panel', panel: 'selection' })}>Zaznaczenie</button>
              <button type="button" className={state.panel === 'mob' ? 'active' : ''} onClick={() => dispatch({ type: 'panel', panel: 'mob' })}>
                <span className="me-dot" style={{ background: LEVEL_COLOURS[checked?.check.level] ?? NO_LEVEL_COLOUR }} /> Mob
              </button>
            </div>
            {state.panel === 'selection'
              ? <SelectionPanel doc={doc} state={state} anim={anim} dispatch={dispatch} />
              : <MobPanel doc={doc} state={state} checked={checked} particleDefs={particleDefs} dispatch={dispatch} />}
          </div>
        </div>
      )}

      {state.help && <KeyboardHelp dispatch={dispatch} />}

      {state.previewOpen && (
        <div className="me-preview">
          <Suspense fallback={<div className="muted">Wczytuję podgląd...</div>}>
            <WorldPreviewScene
              mob={doc}
              textureUrl={state.texture}
              particleFrames={particleFrames}
              loadBlocks={loadPreviewBlocks}
              onClose={() => dispatch({ type: 'preview', open: false })}
            />
          </Suspense>
        </div>
      )}
    </div>
  );
}
