// The side panel for the whole mob: compatibility, hitbox, particle effects, variants and orbit.
import { Eye } from 'lucide-react';
import { hitboxOf } from '../../../kits/mobs/mobModel.js';
import { particleChoices } from './mobEditorModel.js';
import { fmt, NumField, TextField, VecField } from './mobFields.jsx';
import { NumberInput } from '../../NumberInput.jsx';

function EffectRow({ effect, doc, choices, dispatch }) {
  const set = (field, value) => dispatch({ type: 'effect', id: effect.id, field, value });
  const anims = doc.animations;
  return (
    <div className="me-effect">
      <div className="me-vec">
        <select aria-label="Cząsteczka" value={effect.particle} onChange={(e) => set('particle', e.target.value)}>
          {[...new Set([effect.particle, ...choices])].map((id) => <option key={id} value={id}>{id}</option>)}
        </select>
        <button type="button" title="Usuń efekt" onClick={() => dispatch({ type: 'removeEffect', id: effect.id })}>×</button>
      </div>
      <label className="me-field">
        <span>Przy części</span>
        <select value={effect.bone ?? ''} onChange={(e) => set('bone', e.target.value)}>
          <option value="">(środek moba)</option>
          {doc.bones.map((b) => <option key={b.id} value={b.id}>{b.name}</option>)}
        </select>
      </label>
      <VecField label="Przesunięcie" value={effect.offset} onValue={(i, x) => set('offset', [i, x])} />
      <div className="me-field">
        <span>Na s / rozrzut / w górę</span>
        <div className="me-vec">
          <NumField label="Na s" value={effect.rate} min={0} onValue={(x) => set('rate', x)} />
          <NumField label="Rozrzut" value={effect.spread} min={0} onValue={(x) => set('spread', x)} />
          <NumField label="W górę" value={effect.rise} onValue={(x) => set('rise', x)} />
        </div>
      </div>
      <VecField label="Lot (kierunek)" value={effect.velocity || [0, 0, 0]} step={2} onValue={(i, x) => set('velocity', [i, x])} />
      <label className="me-field">
        <span>Kiedy</span>
        <select value={effect.anim ?? ''} onChange={(e) => set('anim', e.target.value)}>
          <option value="">Zawsze</option>
          {anims.map((a) => <option key={a.id} value={a.id}>Podczas: {a.name}</option>)}
        </select>
      </label>
      {effect.anim != null && (
        <div className="me-field">
          <span>Od / do (s)</span>
          <div className="me-vec">
            <NumberInput aria-label="Od" min={0} step={0.05} value={effect.from ?? ''} fallback={null} onValue={(v) => set('from', v)} />
            <NumberInput aria-label="Do" min={0} step={0.05} value={effect.to ?? ''} fallback={null} onValue={(v) => set('to', v)} />
          </div>
        </div>
      )}
      {(doc.variants || []).length > 0 && (
        <label className="me-field">
          <span>W wyglądzie</span>
          <select value={effect.variant ?? ''} onChange={(e) => set('variant', e.target.value)}>
            <option value="">Każdym</option>
            <option value="base">Podstawowym</option>
            {doc.variants.map((v) => <option key={v.id} value={v.id}>{v.name}</option>)}
          </select>
        </label>
      )}
      <label className="me-field">
        <span>Życie cząsteczki (s)</span>
        <NumField label="Życie cząsteczki" value={effect.life ?? 1.1} step={0.1} min={0.1} onValue={(x) => set('life', x)} />
      </label>
    </div>
  );
}

export default function MobPanel({ doc, state, checked, particleDefs, dispatch }) {
  const check = checked?.check;
  const hb = hitboxOf(doc);
  const effects = doc.effects || [];
  const variants = doc.variants || [];
  const choices = particleChoices(particleDefs);
  return (
    <div className="me-section">
      <div className="me-sub">Zgodność z Minecraftem</div>
      <ul className="me-issues">
        {!check && <li className="me-issue muted">Sprawdzam zgodność…</li>}
        {check?.issues.map((it, i) => (
          <li key={i} className={`me-issue ${it.level}`}>
            {it.text}
            {it.fix === 'overlaps' && <button type="button" className="me-issue-fix" onClick={() => dispatch({ type: 'fixOverlaps' })}>Napraw automatycznie</button>}
          </li>
        ))}
      </ul>
      {check && checked.doc !== doc && <p className="muted">Sprawdzam zmiany…</p>}
      <div className="me-sub">Hitbox (bloki)</div>
      <div className="me-field">
        <span>Szer. / wys.</span>
        <div className="me-vec">
          <NumField label="Szerokość hitboxa" value={hb.width} step={0.1} min={0.1} onValue={(x) => dispatch({ type: 'hitbox', field: 'width', value: x })} />
          <NumField label="Wysokość hitboxa" value={hb.height} step={0.1} min={0.1} onValue={(x) => dispatch({ type: 'hitbox', field: 'height', value: x })} />
        </div>
      </div>
      <label className="me-check">
        <input type="checkbox" checked={state.showHitbox} onChange={() => dispatch({ type: 'hitboxShow' })} />
        Pokaż hitbox (H)
      </label>
      <div className="me-sub">Efekty cząsteczek</div>
      {!effects.length && <p className="muted">Np. śnieg wokół moba, płomień nad głową, iskry przy rękach - cząsteczki z gry, widoczne u każdego gracza.</p>}
      {effects.some((e) => e.anim != null) && <p className="muted">Efekty „podczas animacji” widać w zakładce Animacje, przy odtwarzaniu.</p>}
      {effects.map((e) => <EffectRow key={e.id} effect={e} doc={doc} choices={choices} dispatch={dispatch} />)}
      <button type="button" disabled={!particleDefs.length} onClick={() => dispatch({ type: 'addEffect', defs: particleDefs })}>+ Dodaj efekt</button>
      <div className="me-sub">Warianty wyglądu</div>
      {!variants.length && <p className="muted">Np. zgaszony, zraniony, zamrożony - ta sama bryła, inny obszar tekstury. Animacja może przełączać wygląd w dowolnej chwili.</p>}
      {variants.length > 0 && (
        <div className="me-vec">
          <button type="button" className={state.previewVariant === 'base' ? 'active' : ''} onClick={() => dispatch({ type: 'previewVariant', id: 'base' })}>Podstawowy</button>
        </div>
      )}
      {variants.map((v) => (
        <div key={v.id} className="me-vec">
          <button type="button" className={`me-icon${state.previewVariant === v.id ? ' active' : ''}`} title="Pokaż ten wygląd" onClick={() => dispatch({ type: 'previewVariant', id: v.id })}><Eye size={16} /></button>
          <TextField key={`${v.id}:${v.name}`} label="" value={v.name} onCommit={(name) => dispatch({ type: 'renameVariant', id: v.id, name })} />
          <span className="muted">v +{fmt(v.uvOffset[1])}</span>
          <button type="button" title="Usuń wariant" onClick={() => dispatch({ type: 'deleteVariant', id: v.id })}>×</button>
        </div>
      ))}
      <button type="button" onClick={() => dispatch({ type: 'addVariant' })}>+ Dodaj wariant</button>
      <div className="me-sub">Orbita (krążące elementy)</div>
      <p className="muted">Np. śnieżki, kryształy albo tarcze krążące wokół moba - części z pudełkami i gotowa animacja obrotu.</p>
      <div className="me-field">
        <span>Ile / promień / wysokość</span>
        <div className="me-vec">
          <NumField label="Ile" value={state.orbit.count} min={1} onValue={(x) => dispatch({ type: 'orbitField', field: 'count', value: x })} />
          <NumField label="Promień" value={state.orbit.radius} min={2} onValue={(x) => dispatch({ type: 'orbitField', field: 'radius', value: x })} />
          <NumField label="Wysokość" value={state.orbit.height} onValue={(x) => dispatch({ type: 'orbitField', field: 'height', value: x })} />
        </div>
      </div>
      <button type="button" onClick={() => dispatch({ type: 'addOrbit' })}>Dodaj orbitę</button>
    </div>
  );
}
