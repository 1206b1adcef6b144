// The size and kind of a new HUD / GUI element; menu backgrounds can start from the game's window.
import { useState } from 'react';
import { customAscent, GLYPH_TEMPLATES, MENU_FROM_GAME, menuStartError, menuWindow } from './packContent.js';
import { errorText } from './packLogic.js';
import { NumberInput } from '../../widgets/NumberInput.jsx';

const loadImage = (url) => new Promise((resolve, reject) => {
  const img = new Image();
  img.onload = () => resolve(img);
  img.onerror = () => reject(new Error('Nie udało się wczytać obrazka.'));
  img.src = url;
});

async function startPicture(t, fromGame, loadVanilla) {
  const c = document.createElement('canvas');
  c.width = t.width;
  c.height = t.height;
  if (t.kind === 'menu' && fromGame) {
    const hopper = t.key === 'hopper';
    let img;
    try {
      const { url } = await loadVanilla('gui', menuWindow(t).texture);
      img = await loadImage(url);
    } catch (err) {
      throw new Error(menuStartError(errorText(err), t));
    }
    const s = img.naturalWidth / 256;
    const g = c.getContext('2d');
    g.imageSmoothingEnabled = false;
    if (hopper) g.drawImage(img, 0, 0, 176 * s, 133 * s, 0, 0, 176, 133);
    else {
      const top = 17 + 18 * t.rows;
      g.drawImage(img, 0, 0, 176 * s, top * s, 0, 0, 176, top);
      g.drawImage(img, 0, 126 * s, 176 * s, 96 * s, 0, top, 176, 96);
    }
  }
  return c.toDataURL('image/png');
}

export default function GlyphPicker({ loadVanilla, onPick, onError }) {
  const [w, setW] = useState(32);
  const [h, setH] = useState(32);
  const [fromGame, setFromGame] = useState(true);
  const [busy, setBusy] = useState(false);
  const clamp = (v) => Math.max(1, Math.min(256, Math.round(Number(v) || 1)));

  const choose = async (t) => {
    setBusy(true);
    try {
      const url = await startPicture(t, fromGame, loadVanilla);
      onPick({ kind: t.kind, width: t.width, height: t.height, ascent: t.ascent, url });
    } catch (err) {
      onError(errorText(err));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="tpt">
      <div className="tpt-head">
        <h2>Nowy element HUD / GUI</h2>
        <p className="muted">Każdy element dostaje własny znak - wklejasz go do configu pluginu (tytuł menu, actionbar, tablista, scoreboard, czat), a gracz widzi obrazek.</p>
      </div>
      <div className="tpt-grid gp-grid">
        {GLYPH_TEMPLATES.map((t) => {
          const sw = Math.min(64, t.width);
          return (
            <button key={t.key} type="button" className="tpt-kind gp-card" disabled={busy} onClick={() => choose(t)}>
              <span className="gp-shape" style={{ width: sw, height: Math.round((sw * t.height) / t.width) }} />
              <span className="tpt-kind-label">{t.label}</span>
              <span className="gp-size">{t.desc} · {t.width}×{t.height}</span>
            </button>
          );
        })}
        <div className="tpt-kind gp-card">
          <span className="tpt-kind-label">Własny rozmiar</span>
          <span className="gp-size">
            <NumberInput min={1} max={256} value={w} read={clamp} onValue={setW} /> ×{' '}
            <NumberInput min={1} max={256} value={h} read={clamp} onValue={setH} />
          </span>
          <button type="button" disabled={busy}
            onClick={() => choose({ key: 'custom', kind: 'custom', width: w, height: h, ascent: customAscent(h) })}>
            Utwórz
          </button>
        </div>
      </div>
      <label className="checkbox">
        <input type="checkbox" checked={fromGame} onChange={(e) => setFromGame(e.target.checked)} />
        {MENU_FROM_GAME} (łatwiej trafić w sloty)
      </label>
    </div>
  );
}
