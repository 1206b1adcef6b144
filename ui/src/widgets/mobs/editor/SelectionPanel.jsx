// The side panel for the selected bone or box, with the bone's pose when animating.
import { easingChoices, poseAt, vec3 } from '../../../kits/mobs/mobModel.js';
import { keysAt, parentChoices } from './mobEditorModel.js';
import { fmt, NumField, TextField, VecField } from './mobFields.jsx';

export default function SelectionPanel({ doc, state, anim, dispatch }) {
  const bone = doc.bones.find((b) => b.id === state.selBone);
  if (!bone) return <p className="muted">Zaznacz część albo pudełko - na liście po lewej albo klikając w model. Ustawienia całego moba są w zakładce „Mob”.</p>;
  const cube = bone.cubes.find((c) => c.id === state.selCube);
  if (cube) {
    const cf = (field, i, value) => dispatch({ type: 'cubeField', bone: bone.id, cube: cube.id, field, i, value });
    const [nw, nh] = [2 * (cube.size[2] + cube.size[0]), cube.size[2] + cube.size[1]];
    return (
      <div className="me-section">
        <VecField label="Położenie" value={cube.from} step={1} onValue={(i, x) => cf('from', i, x)} />
        <VecField label="Rozmiar" value={cube.size} step={1} min={0} onValue={(i, x) => cf('size', i, x)} />
        <div className="me-field">
          <span>Wykrojka (u, v)</span>
          <div className="me-vec">
            {[0, 1].map((i) => <NumField key={i} label={`Wykrojka ${'uv'[i]}`} value={cube.uv[i]} min={0} onValue={(x) => cf('uv', i, x)} />)}
          </div>
        </div>
        <label className="me-field">
          <span>Powiększenie (warstwa wierzchnia)</span>
          <NumField label="Powiększenie" value={cube.grow?.[0] ?? 0} step={0.05} onValue={(x) => cf('grow', 0, x)} />
        </label>
        <label className="me-check">
          <input type="checkbox" checked={!!cube.mirror} onChange={(e) => cf('mirror', 0, e.target.checked)} />
          Lustro (lewa strona z prawej wykrojki)
        </label>
        <div className="me-field">
          <span>Obrót pudełka</span>
          <div className="me-vec">
            <select aria-label="Oś obrotu" value={cube.rotation?.axis || 'y'} onChange={(e) => cf('rotAxis', 0, e.target.value)}>
              <option value="x">oś X</option><option value="y">oś Y</option><option value="z">oś Z</option>
            </select>
            <select aria-label="Kąt obrotu" value={String(cube.rotation?.angle ?? 0)} onChange={(e) => cf('rotAngle', 0, e.target.value)}>
              {[...new Set([-45, -22.5, 0, 22.5, 45, Number(cube.rotation?.angle ?? 0)])].map((a) => <option key={a} value={String(a)}>{a}</option>)}
            </select>
          </div>
        </div>
        <p className="muted">Wykrojka zajmuje {fmt(nw)}×{fmt(nh)} px. Po zmianie rozmiaru użyj „Ułóż wykrojki” w zakładce Tekstura.</p>
      </div>
    );
  }
  const bv = (field, i, value) => dispatch({ type: 'boneVec', bone: bone.id, field, i, value });
  const pose = state.tab === 'anim' && anim ? poseAt(anim, state.time)[bone.id] || {} : null;
  const hasKeys = pose && keysAt(anim, bone.id, state.time).length > 0;
  const pk = (channel) => (i, value) => dispatch({ type: 'poseKey', channel, i, value });
  return (
    <div className="me-section">
      <TextField key={`${bone.id}:${bone.name}`} label="Nazwa" value={bone.name} onCommit={(name) => dispatch({ type: 'renameBone', bone: bone.id, name })} />
      <label className="me-field">
        <span>Rodzic</span>
        <select value={bone.parent ?? ''} onChange={(e) => dispatch({ type: 'setParent', bone: bone.id, parent: e.target.value || null })}>
          <option value="">(brak - główna)</option>
          {parentChoices(doc, bone.id).map((b) => <option key={b.id} value={b.id}>{b.name}</option>)}
        </select>
      </label>
      <VecField label="Punkt obrotu" value={bone.pivot} onValue={(i, x) => bv('pivot', i, x)} />
      <VecField label="Obrót (°)" value={bone.rotation} step={5} onValue={(i, x) => bv('rotation', i, x)} />
      <VecField label="Skala" value={vec3(bone.scale, 1)} step={0.1} onValue={(i, x) => bv('scale', i, x)} />
      <label className="me-check">
        <input type="checkbox" checked={!!bone.glow} onChange={(e) => dispatch({ type: 'glow', bone: bone.id, on: e.target.checked })} />
        Świeci w ciemności
      </label>
      <p className="muted">Pudełek: {bone.cubes.length}. Zaznacz pudełko na liście albo w 3D, żeby je rozciągać (S).</p>
      {pose && (
        <div className="me-section me-pose">
          <div className="me-sub">Poza w {state.time.toFixed(2)} s</div>
          <VecField label="Obrót (°)" value={pose.rotation || [0, 0, 0]} step={5} onValue={pk('rotation')} />
          <VecField label="Przesunięcie" value={pose.position || [0, 0, 0]} onValue={pk('position')} />
          <VecField label="Skala" value={pose.scale || [1, 1, 1]} step={0.1} onValue={pk('scale')} />
          <button type="button" onClick={() => dispatch({ type: 'keyFromPose' })}>Klatka</button>
          {hasKeys && (
            <>
              <label className="me-field">
                <span>Przejście do następnej klatki</span>
                <select
                  value={keysAt(anim, bone.id, state.time)[0]?.e || 'linear'}
                  onChange={(e) => dispatch({ type: 'easing', easing: e.target.value })}
                >
                  {easingChoices.map((c) => <option key={c.id} value={c.id}>{c.label}</option>)}
                </select>
              </label>
              <button type="button" onClick={() => dispatch({ type: 'deleteKeys' })}>Usuń klatkę</button>
            </>
          )}
          <button type="button" onClick={() => dispatch({ type: 'secondary' })}>Ruch wtórny</button>
        </div>
      )}
    </div>
  );
}
