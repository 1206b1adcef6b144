// The world preview over the mob editor. Props: mob, textureUrl, particleFrames, loadBlocks() -> Promise<atlas|null>,
// onClose(), initial {action, daytime, wander, shaders, variant, biome, photo}.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { rpSavePngBytes } from '../../../api/commands.js';
import { save } from '../../../api/dialog.js';
import { desktopDir } from '../../../api/path.js';
import { loadImageFromUrl } from '../../models/images.js';
import { NO_WEBGL_TEXT, WebGLUnavailable } from '../../viewport/viewport.js';
import {
  NOTE_FAILED, NOTE_NO_VERSION, PHOTO_NOT_SAVED, animById, cameraShots, downloadedMessage, initialSettings, mobTitle, photoFileName, photoFilters,
  photoFailedMessage, photoMultiples, savedMessage, scrubText, tempos,
} from './sceneLogic.js';
import { previewBiomes } from './terrain.js';
import './WorldPreviewScene.css';

const HINT = 'podgląd w świecie · LPM obrót, PPM przesuwanie, kółko zoom · Spacja pauza · Esc zamyka';
// [id, top-bar label, its hint, photo-bar label]
const DAYTIMES = [['day', 'Dzień', 'Dzień', 'Dzień'], ['sunset', 'Zachód słońca', 'Zachód słońca', 'Zachód'], ['night', 'Noc', 'Noc - świecące części widać najlepiej', 'Noc']];

function Toggle({ label, checked, onChange, title }) {
  return (
    <label className="wp-toggle" title={title || label}>
      <input type="checkbox" checked={checked} onChange={(e) => onChange(e.target.checked)} />
      <span>{label}</span>
    </label>
  );
}

// A photo the desktop folder did not take goes where the user says, through the save dialog.
async function saveElsewhere(base64, name) {
  const path = await save({ defaultPath: name, filters: [{ name: 'PNG', extensions: ['png'] }] });
  if (!path) return null;
  const cut = path.lastIndexOf('/');
  const file = path.slice(cut + 1);
  await rpSavePngBytes(cut > 0 ? path.slice(0, cut) : '/', file, base64);
  return file;
}

export default function WorldPreviewScene({ mob, textureUrl, particleFrames, loadBlocks, onClose, initial }) {
  const start = useRef(initialSettings(initial)).current;
  const [s, setS] = useState(() => ({
    biome: start.biome, daytime: start.daytime, wander: start.photo ? false : !!start.wander, shaders: start.photo ? true : !!start.shaders,
    variant: start.variant || 'base', photo: !!start.photo, headLook: false, springs: true, follow: !start.photo, spin: false,
    paused: false, tempo: 1, scrub: null, filter: 'none', multiple: 3, dof: true, grid: true, vignette: true, bars: false,
  }));
  const settings = useRef(s);
  settings.current = s;
  const set = (patch) => setS((old) => ({ ...old, ...(typeof patch === 'function' ? patch(old) : patch) }));
  const host = useRef(null);
  const world = useRef(null);
  const [ready, setReady] = useState(false);
  const [failed, setFailed] = useState(false);
  const [note, setNote] = useState('');
  const [blocks, setBlocks] = useState(undefined);
  const [image, setImage] = useState(null);
  const [action, setAction] = useState(null);
  const [message, setMessage] = useState('');
  const [flash, setFlash] = useState(false);
  const [photoAnim, setPhotoAnim] = useState('');
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  // The scene and its libraries, loaded on demand.
  useLayoutEffect(() => {
    let alive = true;
    import('./previewWorld.js').then((m) => m.createPreviewWorld(host.current, {
      mob, image: null, particleFrames: particleFrames || {}, settings: () => settings.current, onActionTime: (a) => alive && setAction(a),
    })).then((w) => {
      if (!alive) { w.dispose(); return; }
      world.current = w;
      const first = start.action && (animById(mob, start.action) || (mob.animations || []).find((a) => a.name === start.action));
      if (first) w.play(first.id);
      setReady(true);
    }).catch((e) => {
      // The viewport shows its own message when WebGL is missing.
      if (alive && !(e instanceof WebGLUnavailable)) setFailed(true);
    });
    return () => {
      alive = false;
      world.current?.dispose();
      world.current = null;
    };
  }, []); // eslint-disable-line react-hooks/exhaustive-deps

  useEffect(() => {
    let alive = true;
    Promise.resolve().then(() => (loadBlocks ? loadBlocks() : null)).then(
      (atlas) => { if (!alive) return; setBlocks(atlas || null); if (!atlas) setNote(NOTE_NO_VERSION); },
      () => { if (alive) { setBlocks(null); setNote(NOTE_FAILED); } },
    );
    return () => { alive = false; };
  }, []); // eslint-disable-line react-hooks/exhaustive-deps

  useEffect(() => { if (ready && blocks) world.current?.setBlocks(blocks); }, [ready, blocks]);

  useEffect(() => {
    if (!textureUrl) { setImage(null); return undefined; }
    let alive = true;
    loadImageFromUrl(textureUrl).then((img) => alive && setImage(img), () => alive && setImage(null));
    return () => { alive = false; };
  }, [textureUrl]);
  useEffect(() => { if (ready) world.current?.setImage(image); }, [ready, image]);

  useEffect(() => {
    const onKey = (e) => {
      if (e.key === 'Escape') { e.preventDefault(); closeRef.current?.(); return; }
      const tag = e.target?.tagName;
      if (e.key === ' ' && !['INPUT', 'TEXTAREA', 'SELECT', 'BUTTON'].includes(tag) && !e.target?.isContentEditable) {
        e.preventDefault();
        set((o) => ({ paused: !o.paused }));
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  useEffect(() => {
    if (!message) return undefined;
    const t = setTimeout(() => setMessage(''), 5000);
    return () => clearTimeout(t);
  }, [message]);

  const play = (id) => world.current?.play(id);
  const photoMode = (on) => set(on ? { photo: true, shaders: true, wander: false, follow: false } : { photo: false });

  const takePhoto = async () => {
    const w = world.current;
    if (!w) return;
    setFlash(true);
    setTimeout(() => setFlash(false), 180);
    let shot;
    try { shot = await w.photo(settings.current); } catch (e) { setMessage(String(e?.message ?? e)); return; }
    const name = photoFileName(mob?.id);
    const size = [shot.width, shot.height];
    try {
      const dir = await desktopDir();
      await rpSavePngBytes(dir, name, shot.base64);
      setMessage(savedMessage(name, ...size));
    } catch {
      try {
        const file = await saveElsewhere(shot.base64, name);
        setMessage(file ? downloadedMessage(file, ...size) : PHOTO_NOT_SAVED);
      } catch (e) {
        setMessage(photoFailedMessage(e));
      }
    }
  };

  const anims = mob?.animations || [];
  const current = action ? anims.find((a) => a.id === action.id) : null;
  const scrubbing = s.scrub != null;
  const shownTime = scrubbing ? s.scrub : action?.time ?? 0;
  const daytimes = (short) => DAYTIMES.map(([id, label, hint, brief]) => (
    <button key={id} type="button" title={short ? brief : hint} className={s.daytime === id ? 'on' : ''} onClick={() => set({ daytime: id })}>{short ? brief : label}</button>
  ));
  const biomeSelect = (
    <select value={s.biome} onChange={(e) => set({ biome: e.target.value })} aria-label="Biom">
      {previewBiomes.map((b) => <option key={b.id} value={b.id}>{b.label}</option>)}
    </select>
  );
  const paused = scrubbing ? true : s.paused;

  return (
    <div className="world-preview" data-ready={ready ? '1' : '0'}>
      <div className="wp-top">
        <strong className="wp-title">{mobTitle(mob)}</strong>
        <span className="wp-hint">{HINT}</span>
        <div className="wp-group">{daytimes(false)}</div>
        <Toggle label="Spacer" title="Spacer: mob sam chodzi po łące i co jakiś czas coś robi" checked={s.wander} onChange={(v) => set({ wander: v })} />
        <Toggle label="Głowa" title="Głowa śledzi kamerę (domyślnie wyłączone)" checked={s.headLook} onChange={(v) => set({ headLook: v })} />
        <Toggle label="Shadery" title="Shadery: słońce z cieniami, poświata, okluzja, falująca trawa i liście, gradacja kolorów" checked={s.shaders} onChange={(v) => set({ shaders: v })} />
        <Toggle label="Sprężyny" title="Sprężyny: ogon, uszy, peleryna reagują na ruch" checked={s.springs} onChange={(v) => set({ springs: v })} />
        <Toggle label="Kamera podąża za mobem" checked={s.follow} onChange={(v) => set({ follow: v })} />
        <Toggle label="Kamera krąży dookoła" checked={s.spin} onChange={(v) => set({ spin: v })} />
        {biomeSelect}
        <button type="button" className={s.photo ? 'on' : ''} onClick={() => photoMode(!s.photo)}>Tryb zdjęć</button>
        <button type="button" onClick={() => onClose?.()}>Zamknij (Esc)</button>
      </div>
      <div className="wp-stage">
        <div className="wp-canvas" ref={host} />
        {s.photo && s.grid && <div className="wp-thirds" aria-hidden="true" />}
        {flash && <div className="wp-flash" />}
        {failed && <div className="wp-note">{NO_WEBGL_TEXT}</div>}
        {note && <div className="wp-note">{note}</div>}
        {message && <div className="wp-message" role="status">{message}</div>}
      </div>
      {s.photo && (
        <div className="wp-photo">
          <div className="wp-group">
            {cameraShots.map((c) => <button key={c.id} type="button" onClick={() => world.current?.startShot(c.id)}>{c.label}</button>)}
          </div>
          <select value={s.filter} onChange={(e) => set({ filter: e.target.value })} aria-label="Filtr">
            {photoFilters.map((f) => <option key={f.id} value={f.id}>{f.label}</option>)}
          </select>
          <select value={s.multiple} title="Rozdzielczość zdjęcia (wielokrotność okna)" aria-label="Rozdzielczość zdjęcia (wielokrotność okna)" onChange={(e) => set({ multiple: Number(e.target.value) })}>
            {photoMultiples.map((n) => <option key={n} value={n}>{`${n}× jakość`}</option>)}
          </select>
          <Toggle label="Shadery" checked={s.shaders} onChange={(v) => set({ shaders: v })} />
          <Toggle label="Głębia ostrości" checked={s.dof} onChange={(v) => set({ dof: v })} />
          <Toggle label="Głowa śledzi kamerę" checked={s.headLook} onChange={(v) => set({ headLook: v })} />
          <Toggle label="Siatka trójpodziału" checked={s.grid} onChange={(v) => set({ grid: v })} />
          <Toggle label="Winieta" checked={s.vignette} onChange={(v) => set({ vignette: v })} />
          <Toggle label="Pasy kinowe 2.39:1" checked={s.bars} onChange={(v) => set({ bars: v })} />
          <button type="button" onClick={() => set((o) => ({ paused: !o.paused }))}>{s.paused ? 'Wznów ruch' : 'Zatrzymaj klatkę'}</button>
          <label className="wp-toggle">
            <span>Animacja do zdjęcia</span>
            <select value={photoAnim} onChange={(e) => { setPhotoAnim(e.target.value); if (e.target.value) play(e.target.value); }}>
              <option value="">-</option>
              {anims.map((a) => <option key={a.id} value={a.id}>{a.name || a.id}</option>)}
            </select>
          </label>
          {biomeSelect}
          <div className="wp-group">{daytimes(true)}</div>
          <button type="button" className="primary" onClick={takePhoto} disabled={!ready}>Zrób zdjęcie</button>
          <button type="button" onClick={() => photoMode(false)}>Wyjdź</button>
        </div>
      )}
      <div className="wp-bottom">
        <div className="wp-group">
          {anims.map((a) => (
            <button key={a.id} type="button" className={action?.id === a.id ? 'on' : ''} onClick={() => play(a.id)}>{a.name || a.id}</button>
          ))}
        </div>
        <button type="button" className={paused ? 'on' : ''} onClick={() => set((o) => ({ paused: !o.paused }))}>Pauza (Spacja)</button>
        <input
          type="range" min={0} max={current ? Number(current.length) || 1 : 1} step={0.01} value={current ? shownTime : 0} disabled={!current}
          aria-label="Czas animacji"
          onChange={(e) => set({ scrub: Number(e.target.value) })}
          onPointerDown={(e) => set({ scrub: Number(e.target.value) })}
          onPointerUp={() => set({ scrub: null })}
          onBlur={() => set({ scrub: null })}
        />
        <span className="wp-time">{current ? scrubText({ anim: current, time: shownTime }) : scrubText(null)}</span>
        <label className="wp-toggle">
          <span>tempo</span>
          <select value={s.tempo} onChange={(e) => set({ tempo: Number(e.target.value) })}>
            {tempos.map((t) => <option key={t} value={t}>{`${t} ×`}</option>)}
          </select>
        </label>
        <div className="wp-group">
          <button type="button" className={s.variant === 'base' ? 'on' : ''} onClick={() => set({ variant: 'base' })}>Podstawowy</button>
          {(mob?.variants || []).map((v) => (
            <button key={v.id} type="button" className={s.variant === v.id ? 'on' : ''} onClick={() => set({ variant: v.id })}>{v.name || v.id}</button>
          ))}
        </div>
      </div>
    </div>
  );
}
