// The animation strip: the animations, the current one's fields and its track of keys and switches.
import { useRef } from 'react';
import { newAnimationKinds } from './mobEditorModel.js';
import { fmt, NumField, TextField } from './mobFields.jsx';
import { timelineMarks, trackPercent } from './timelineMarks.js';

export default function Timeline({ doc, state, anim, dispatch }) {
  const trackRef = useRef(null);
  const timeAt = (clientX) => {
    const r = trackRef.current?.getBoundingClientRect();
    if (!r || !r.width) return 0;
    return ((clientX - r.left) / r.width) * anim.length;
  };
  const onDown = (e) => {
    if (e.button !== 0 || !anim) return;
    e.currentTarget.setPointerCapture?.(e.pointerId);
    dispatch({ type: 'scrub', t: timeAt(e.clientX) });
  };
  const onMove = (e) => { if (e.buttons & 1 && anim) dispatch({ type: 'scrub', t: timeAt(e.clientX) }); };
  const pct = (t) => trackPercent(anim, t);
  const { ticks, allTimes, boneTimes } = timelineMarks(anim, state.selBone);
  const variants = doc.variants || [];
  return (
    <div className="me-timeline">
      <div className="me-chips">
        {doc.animations.map((a) => (
          <button key={a.id} type="button" className={`me-chip${a.id === state.animId ? ' active' : ''}`} onClick={() => dispatch({ type: 'selectAnim', id: a.id, play: true })}>{a.name}</button>
        ))}
        {!doc.animations.length && <span className="muted">Brak animacji - dodaj z listy obok</span>}
        <select aria-label="Nowa animacja" value="" onChange={(e) => e.target.value && dispatch({ type: 'newAnimation', kind: e.target.value })}>
          <option value="">+ Nowa animacja…</option>
          {newAnimationKinds.map((k) => <option key={k.id} value={k.id}>{k.label}</option>)}
        </select>
        {anim && doc.animations.length > 1 && state.selBone && (
          <select
            aria-label="Warstwa"
            value=""
            onChange={(e) => e.target.value && dispatch({ type: 'layer', other: e.target.value })}
          >
            <option value="">+ Warstwa dla zaznaczonej części…</option>
            {doc.animations.filter((a) => a.id !== anim.id).map((a) => <option key={a.id} value={a.id}>{a.name}</option>)}
          </select>
        )}
      </div>
      {anim && (
        <>
          <div className="me-animfields">
            <TextField key={`${anim.id}:n:${anim.name}`} label="Nazwa" value={anim.name} onCommit={(v) => dispatch({ type: 'animField', field: 'name', value: v })} />
            <label className="me-field">
              <span>Długość (s)</span>
              <NumField label="Długość" value={anim.length} step={0.05} min={0.05} onValue={(v) => dispatch({ type: 'animField', field: 'length', value: v })} />
            </label>
            <label className="me-check">
              <input type="checkbox" checked={anim.loop} onChange={(e) => dispatch({ type: 'animField', field: 'loop', value: e.target.checked })} />
              w pętli
            </label>
            <button type="button" onClick={() => dispatch({ type: 'togglePlay' })}>{state.playing ? '⏸' : '▶'}</button>
            {variants.length > 0 && (
              <label className="me-field">
                <span>Wygląd od {state.time.toFixed(2)} s:</span>
                <select value="" onChange={(e) => e.target.value && dispatch({ type: 'variantSwitch', variant: e.target.value })}>
                  <option value="">…</option>
                  <option value="base">Podstawowy</option>
                  {variants.map((v) => <option key={v.id} value={v.id}>{v.name}</option>)}
                </select>
              </label>
            )}
            <span className="me-time">{state.time.toFixed(2)} / {fmt(anim.length)} s</span>
          </div>
          <div className="me-track" ref={trackRef} onPointerDown={onDown} onPointerMove={onMove} data-testid="me-track">
            {ticks.map((t) => {
              const whole = Math.abs(t - Math.round(t)) < 1e-6;
              return <span key={t} className={`me-tick${whole ? ' major' : ''}`} style={{ left: pct(t) }}>{whole ? `${Math.round(t)}` : ''}</span>;
            })}
            {allTimes.map((t) => <span key={`a${t}`} className="me-key all" style={{ left: pct(t) }} />)}
            {boneTimes.map((t) => (
              <button
                key={`b${t}`}
                type="button"
                className="me-key bone"
                style={{ left: pct(t) }}
                title={`${fmt(t)} s`}
                onPointerDown={(e) => { e.stopPropagation(); dispatch({ type: 'scrub', t, exact: true }); }}
              />
            ))}
            {(anim.variants || []).map((s, i) => (
              <span
                key={`v${i}`}
                className="me-switch"
                style={{ left: pct(s.t) }}
                title={s.v === 'base' ? 'Podstawowy' : variants.find((v) => v.id === s.v)?.name || s.v}
                onContextMenu={(e) => { e.preventDefault(); dispatch({ type: 'removeSwitch', index: i }); }}
              />
            ))}
            <span className="me-cursor" style={{ left: pct(state.time) }} />
          </div>
        </>
      )}
    </div>
  );
}
