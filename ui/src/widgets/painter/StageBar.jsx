// The bar above the stage: grid, history, frame operations, import, views, size and zoom.
import { useRef } from 'react';
import {
  Eye,
  FlipHorizontal2,
  FlipVertical2,
  Grid2x2,
  Grid3x3,
  ImageUp,
  Layers,
  Maximize,
  Redo2,
  RotateCw,
  Scan,
  Trash2,
  Undo2,
  Wand,
  ZoomIn,
  ZoomOut,
} from 'lucide-react';
import Btn from './Btn.jsx';
import RecolorPopover from './RecolorPopover.jsx';
import { MAX_IMPORT, SQUARE_SIZES } from './frames.js';
import { decodeFile } from './imageIo.js';
import { completeHex, sizeOptions, zoomIn, zoomOut, zoomPercent } from './view.js';

// view: the editor's switches with toggle(name) and setFlag(name, value); zoom: from useStageZoom.
export default function StageBar({ p, view, toggle, setFlag, zoom, uvRegions, compareUrl, onError }) {
  const fileRef = useRef(null);
  const { doc } = p;
  const sizes = sizeOptions(doc.w, doc.h, SQUARE_SIZES);
  const sizeValue = sizes[0].side === null ? 'current' : `${doc.w}`;

  const onImport = async (e) => {
    const file = e.target.files?.[0];
    e.target.value = '';
    if (!file) return;
    try {
      const pic = await decodeFile(file, MAX_IMPORT);
      if (p.importPicture(pic) === 'document') zoom.setFit(true);
    } catch (err) {
      onError(String(err?.message ?? err));
    }
  };

  const onResize = (e) => {
    const side = Number(e.target.value);
    if (!side) return;
    if (p.resize(side)) zoom.setFit(true);
  };

  return (
    <div className="px-stage-bar">
      <Btn title="Siatka - linie między pikselami" active={view.grid} onClick={() => toggle('grid')}>
        <Grid3x3 size={16} />
      </Btn>
      <span className="px-bar-sep" />
      <Btn title="Cofnij (Ctrl+Z)" onClick={() => p.undo()} disabled={!p.canUndo()}>
        <Undo2 size={16} />
      </Btn>
      <Btn title="Ponów (Ctrl+Y)" onClick={() => p.redo()} disabled={!p.canRedo()}>
        <Redo2 size={16} />
      </Btn>
      <span className="px-bar-sep" />
      <Btn title="Odbij klatkę w poziomie" onClick={() => p.flipH()}>
        <FlipHorizontal2 size={16} />
      </Btn>
      <Btn title="Odbij klatkę w pionie" onClick={() => p.flipV()}>
        <FlipVertical2 size={16} />
      </Btn>
      <Btn title="Obróć klatkę o 90°" onClick={() => p.rotate()} disabled={!p.canRotate()}>
        <RotateCw size={16} />
      </Btn>
      <Btn title="Wyczyść klatkę" onClick={() => p.clearFrame()}>
        <Trash2 size={16} />
      </Btn>
      <Btn title="Importuj PNG (mniejszy od tekstury wkleja się jako fragment do przesunięcia)" onClick={() => fileRef.current?.click()}>
        <ImageUp size={16} />
      </Btn>
      <input ref={fileRef} type="file" accept="image/png" hidden onChange={onImport} data-testid="px-import" />
      <span className="px-bar-sep" />
      <Btn title="Automatyczny kontur - ciemny obrys wokół kształtu" onClick={() => p.autoOutline()}>
        <Scan size={16} />
      </Btn>
      <Btn title="Automatyczne cieniowanie - światło z lewego górnego rogu" onClick={() => p.autoShade()}>
        <Wand size={16} />
      </Btn>
      <RecolorPopover color={completeHex(p.color) ?? '#000000'} onPick={(hex) => p.recolor(hex)} />
      {uvRegions && (
        <Btn
          title="Wykrojka modelu - jasne pola trafiają na model, przyciemnione nie są nigdzie widoczne"
          active={view.showUv}
          onClick={() => toggle('showUv')}
        >
          <Layers size={16} />
        </Btn>
      )}
      <Btn title="Kafelki 3×3 - widać szwy na łączeniach bloków (T)" active={view.tiled} onClick={() => toggle('tiled')}>
        <Grid2x2 size={16} />
      </Btn>
      {compareUrl && (
        <button
          type="button"
          className={view.comparing ? 'px-icon-btn active' : 'px-icon-btn'}
          title="Przytrzymaj, żeby zobaczyć oryginał"
          aria-label="Przytrzymaj, żeby zobaczyć oryginał"
          onPointerDown={() => setFlag('comparing', true)}
          onPointerUp={() => setFlag('comparing', false)}
          onPointerLeave={() => setFlag('comparing', false)}
        >
          <Eye size={16} />
        </button>
      )}
      <span className="px-bar-spacer" />
      <select className="px-size" title="Rozmiar" aria-label="Rozmiar" value={sizeValue} onChange={onResize}>
        {sizes.map((o) => (
          <option key={o.value} value={o.value === 'current' ? 'current' : o.value}>
            {o.label}
          </option>
        ))}
      </select>
      <Btn title="Oddal (-)" onClick={() => zoom.applyZoom(zoomOut(zoom.shownZoom))}>
        <ZoomOut size={16} />
      </Btn>
      <span className="px-zoom">{zoomPercent(zoom.shownZoom, zoom.fitValue)}</span>
      <Btn title="Przybliż (+)" onClick={() => zoom.applyZoom(zoomIn(zoom.shownZoom))}>
        <ZoomIn size={16} />
      </Btn>
      <Btn title="Dopasuj do okna (0)" active={zoom.fit} onClick={() => zoom.setFit(true)}>
        <Maximize size={16} />
      </Btn>
    </div>
  );
}
