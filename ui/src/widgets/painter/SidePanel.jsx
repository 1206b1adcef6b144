// The side panel: the colour with its shades, opacity, brush and noise, the palette, the recent colours
// and the picture as it looks in an inventory slot.
import { useMemo } from 'react';
import { shadeRow } from './colorTools.js';
import { GUI_SCALES, PALETTE, completeHex, noiseLabel, opacityLabel, slotSize } from './view.js';

function Swatches({ colors, currentHex, onPick }) {
  return (
    <div className="px-swatches">
      {colors.map((c) => (
        <button
          key={c}
          type="button"
          className={c === currentHex ? 'px-swatch active' : 'px-swatch'}
          style={{ background: c }}
          title={c}
          aria-label={c}
          onClick={() => onPick(c)}
        />
      ))}
    </div>
  );
}

// slotLabel: the heading of the slot previews; previewUrl: the shown frame's picture.
export default function SidePanel({ p, sideTop, slotLabel, previewUrl }) {
  const currentHex = completeHex(p.color);
  const hexValue = currentHex ?? '#000000';
  const shades = useMemo(() => shadeRow(p.baseColor), [p.baseColor]);

  return (
    <aside className="px-side">
      {sideTop}
      <section className="px-section">
        <h4>Kolor</h4>
        <div className="px-color-row">
          <input
            type="color"
            className="px-color-input"
            aria-label="Kolor"
            value={hexValue}
            onChange={(e) => p.pickColor(e.target.value)}
          />
          <input type="text" className="px-hex" aria-label="Kolor hex" value={p.color} onChange={(e) => p.setHexText(e.target.value)} spellCheck={false} />
        </div>
        <div className="px-shades" title="Odcienie wybranego koloru - od cienia do światła">
          {shades.map((c, i) => (
            <button
              key={i}
              type="button"
              className={['px-shade', c === currentHex && 'active', i === 3 && 'base'].filter(Boolean).join(' ')}
              style={{ background: c }}
              title={c}
              aria-label={c}
              onClick={() => p.set({ color: c })}
            />
          ))}
        </div>
      </section>
      <section className="px-section">
        <label className="px-slider">
          <span>Krycie</span>
          <input type="range" min={0} max={255} value={p.opacity} onChange={(e) => p.set({ opacity: Number(e.target.value) })} />
          <span className="px-slider-val">{opacityLabel(p.opacity)}</span>
        </label>
        <label className="px-slider">
          <span>Pędzel</span>
          <input type="range" min={1} max={3} value={p.brush} onChange={(e) => p.set({ brush: Number(e.target.value) })} />
          <span className="px-slider-val">{`${p.brush} px`}</span>
        </label>
        <label
          className="px-slider"
          title="Maluje losowo bliskimi odcieniami koloru (ołówek, wypełnianie, prostokąty) - jak faktura w teksturach Minecrafta"
        >
          <span>Szum</span>
          <input type="range" min={0} max={3} value={p.noise} onChange={(e) => p.set({ noise: Number(e.target.value) })} />
          <span className="px-slider-val">{noiseLabel(p.noise)}</span>
        </label>
      </section>
      <section className="px-section">
        <h4>Paleta</h4>
        <Swatches colors={PALETTE} currentHex={currentHex} onPick={(c) => p.pickColor(c, 255)} />
      </section>
      {p.recent.length > 0 && (
        <section className="px-section">
          <h4>Ostatnie</h4>
          <Swatches colors={p.recent} currentHex={currentHex} onPick={(c) => p.pickColor(c)} />
        </section>
      )}
      <section className="px-section">
        <h4>{slotLabel}</h4>
        <div className="px-slots" title="Tak item wygląda w slocie ekwipunku przy różnych skalach GUI">
          {GUI_SCALES.map((scale) => {
            const s = slotSize(scale);
            return (
              <div key={scale} className="px-slot-wrap">
                <div className="px-slot" style={{ width: s.slot, height: s.slot, padding: s.padding }}>
                  {previewUrl && <img src={previewUrl} alt="" width={s.picture} height={s.picture} />}
                </div>
                <span className="px-slider-val">{`×${scale}`}</span>
              </div>
            );
          })}
        </div>
      </section>
    </aside>
  );
}
