import { useEffect, useImperativeHandle, useLayoutEffect, useMemo, useReducer, useRef, useState } from 'react';
import {
  Blend,
  Copy,
  CopyPlus,
  Eraser,
  Eye,
  FilePlus,
  FlipHorizontal2,
  FlipVertical2,
  Grid2x2,
  Grid3x3,
  ImageUp,
  Layers,
  Maximize,
  Minus,
  PaintBucket,
  Palette,
  Pause,
  Pencil,
  Pipette,
  Play,
  Redo2,
  Replace,
  RotateCw,
  Scan,
  Square,
  SquareDashed,
  SunMoon,
  Trash2,
  Undo2,
  Wand,
  ZoomIn,
  ZoomOut,
} from 'lucide-react';
import { CURRENT_COLOR_LABEL, MATERIALS, isCompleteHex, parseHex, shadeRow, toHex } from './colorTools.js';
import { drawStage } from './canvasDraw.js';
import { MAX_FRAMES, MAX_IMPORT, SQUARE_SIZES, blendFrames, playbackPosition } from './frames.js';
import { decodeFile, decodeImage, loadPlainImage } from './imageIo.js';
import { createPainter } from './painter.js';
import { pngDataUrl } from '../../kits/png.js';
import { pointerPixel } from './tools.js';
import { isClick } from '../models/viewerMath.js';
import {
  GUI_SCALES,
  PALETTE,
  PLAY_TICK_MS,
  PREVIEW_THROTTLE_MS,
  TOOLS,
  fitZoom,
  frameTitle,
  keyCommand,
  noiseLabel,
  opacityLabel,
  sizeOptions,
  slotSize,
  statusText,
  toolTitle,
  zoomIn,
  zoomOut,
  zoomPercent,
} from './view.js';
import './painter.css';
import { polishErrorText } from '../outcome.js';

const SMALL_3D_TITLE = 'Kliknij, żeby powiększyć · przeciągnij, żeby obrócić';

const TOOL_ICONS = {
  pencil: Pencil,
  eraser: Eraser,
  fill: PaintBucket,
  picker: Pipette,
  line: Minus,
  rect: Square,
  rectFill: Square,
  select: SquareDashed,
  shade: SunMoon,
  replace: Replace,
};
const BRUSH_TOOLS = new Set(['pencil', 'eraser', 'shade']);
const START_ZOOM = 24;

// Thumbnails of frames other than the current one, per frame array.
const thumbCache = new WeakMap();
function thumbUrl(frame, w, h) {
  let url = thumbCache.get(frame);
  if (!url) {
    url = pngDataUrl(w, h, frame);
    thumbCache.set(frame, url);
  }
  return url;
}

function Btn({ title, active, onClick, disabled, children, className = 'px-icon-btn' }) {
  return (
    <button
      type="button"
      className={active ? `${className} active` : className}
      title={title}
      aria-label={title}
      aria-pressed={active === undefined ? undefined : active}
      onClick={onClick}
      disabled={disabled}
    >
      {children}
    </button>
  );
}

function RecolorPopover({ color, onPick }) {
  const [open, setOpen] = useState(false);
  const pick = (hex) => {
    onPick(hex);
    setOpen(false);
  };
  return (
    <span className="px-pop-anchor">
      <Btn title="Przebarw materiałem (np. diament -> rubin)" active={open} onClick={() => setOpen(!open)}>
        <Palette size={16} />
      </Btn>
      {open && (
        <div className="px-pop" role="dialog" aria-label="Przebarw na">
          <div className="px-pop-title">Przebarw na</div>
          <div className="px-materials">
            {[...MATERIALS, { label: CURRENT_COLOR_LABEL, color }].map((m) => (
              <button key={m.label} type="button" className="px-material" onClick={() => pick(m.color)}>
                <span className="px-material-dot" style={{ background: m.color }} />
                {m.label}
              </button>
            ))}
          </div>
          <div className="px-pop-note">Zmienia główny kolor tekstury z zachowaniem cieniowania, na wszystkich klatkach.</div>
        </div>
      )}
    </span>
  );
}

export default function PixelEditor({
  ref,
  initialDataUrl = null,
  initialMcmeta = null,
  initialSize = 16,
  compareUrl = null,
  sideTop = null,
  onDirtyChange,
  render3D,
  lockFrames = false,
  uvRegions = null,
}) {
  const painterRef = useRef(null);
  if (!painterRef.current) painterRef.current = createPainter({ size: initialSize, lockFrames });
  const p = painterRef.current;
  p.lockFrames = lockFrames;
  const [version, bump] = useReducer((n) => n + 1, 0);
  useEffect(() => p.subscribe(bump), [p]);

  const [grid, setGrid] = useState(true);
  const [onion, setOnion] = useState(true);
  const [tiled, setTiled] = useState(false);
  const [showUv, setShowUv] = useState(true);
  const [zoom, setZoom] = useState(START_ZOOM);
  const [fit, setFit] = useState(true);
  const [area, setArea] = useState(null);
  const [hover, setHover] = useState(null);
  const [playing, setPlaying] = useState(false);
  const [tick, setTick] = useState(0);
  const [comparing, setComparing] = useState(false);
  const [compareImg, setCompareImg] = useState(null);
  const [big3d, setBig3d] = useState(false);
  const [previewUrl, setPreviewUrl] = useState('');
  const [loadError, setLoadError] = useState(null);

  const canvasRef = useRef(null);
  const areaRef = useRef(null);
  const fileRef = useRef(null);
  const dragFrom = useRef(null);
  const lastPreview = useRef(0);
  const previewTimer = useRef(null);
  const dirtyRef = useRef(false);

  const { doc } = p;
  const tiles = tiled ? 3 : 1;
  const multi = doc.frames.length > 1;

  // Loading whenever the picture, its .mcmeta or the new size change; late loads are dropped.
  useEffect(() => {
    let live = true;
    setLoadError(null);
    if (!initialDataUrl) {
      p.loadNew(initialSize);
      setPlaying(false);
      return undefined;
    }
    decodeImage(initialDataUrl).then(
      (pic) => {
        if (!live) return;
        p.loadPicture(pic, initialMcmeta);
        setTick(0);
        setPlaying(p.doc.frames.length >= 2);
      },
      (err) => {
        if (live) setLoadError(String(err?.message ?? err));
      },
    );
    return () => {
      live = false;
    };
  }, [p, initialDataUrl, initialMcmeta, initialSize]);

  useEffect(() => {
    if (!compareUrl) {
      setCompareImg(null);
      return undefined;
    }
    let live = true;
    loadPlainImage(compareUrl).then((img) => live && setCompareImg(img), () => live && setCompareImg(null));
    return () => {
      live = false;
    };
  }, [compareUrl]);

  // Dirtiness is reported only when it changes.
  const dirty = p.isDirty();
  useEffect(() => {
    if (dirty === dirtyRef.current) return;
    dirtyRef.current = dirty;
    onDirtyChange?.(dirty);
  });

  useImperativeHandle(
    ref,
    () => ({
      exportPngBase64: () => p.exportPngBase64(),
      exportAnimation: () => p.exportAnimation(),
      isEmpty: () => p.isEmpty(),
      size: () => p.size(),
      isDirty: () => p.isDirty(),
      markSaved: () => p.markSaved(),
      exportFrames: () => p.exportFrames(),
    }),
    [p],
  );

  // Playback: one tick every 50 ms; stops when one frame is left.
  useEffect(() => {
    if (!playing) return undefined;
    const id = setInterval(() => setTick((t) => t + 1), PLAY_TICK_MS);
    return () => clearInterval(id);
  }, [playing]);
  useEffect(() => {
    if (playing && !multi) setPlaying(false);
  }, [playing, multi]);

  const play = playing ? playbackPosition(doc.times, tick) : null;
  const currentThumb = useMemo(() => (playing ? pngDataUrl(doc.w, doc.h, p.frameView()) : null), [version, playing]);
  const shownFrame = () => {
    if (!play) return p.frameView();
    const f = p.frameView(play.index);
    if (!doc.interpolate) return f;
    return blendFrames(f, p.frameView((play.index + 1) % doc.frames.length), play.fraction);
  };

  // Fitting to the window follows the stage area's size.
  useLayoutEffect(() => {
    const el = areaRef.current;
    if (!el) return undefined;
    const measure = () => setArea({ w: el.clientWidth, h: el.clientHeight });
    measure();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const ro = new ResizeObserver(measure);
    ro.observe(el);
    return () => ro.disconnect();
  }, []);
  const fitValue = area && area.w > 0 && area.h > 0 ? fitZoom(area.w, area.h, doc.w, doc.h, tiles) : START_ZOOM;
  const shownZoom = fit ? fitValue : zoom;

  // The preview picture of the shown frame, at most every 80 ms during a stroke.
  const stroking = !!p.stroke;
  useEffect(() => {
    const build = () => {
      lastPreview.current = Date.now();
      previewTimer.current = null;
      setPreviewUrl(pngDataUrl(doc.w, doc.h, shownFrame()));
    };
    if (!stroking) {
      clearTimeout(previewTimer.current);
      build();
      return;
    }
    if (previewTimer.current) return;
    const wait = PREVIEW_THROTTLE_MS - (Date.now() - lastPreview.current);
    if (wait <= 0) build();
    else previewTimer.current = setTimeout(build, wait);
  }, [version, tick, playing, stroking]);
  useEffect(() => () => clearTimeout(previewTimer.current), []);

  // The canvas after every change.
  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    const under = onion && multi && !play ? p.frameView((doc.current - 1 + doc.frames.length) % doc.frames.length) : null;
    const hoverBox =
      hover && p.tool !== 'select' ? { x: hover.x, y: hover.y, size: BRUSH_TOOLS.has(p.tool) ? p.brush : 1 } : null;
    drawStage(canvas, {
      w: doc.w,
      h: doc.h,
      zoom: shownZoom,
      tiles,
      frame: shownFrame(),
      under,
      compare: comparing && compareImg ? compareImg : null,
      uvRegions,
      showUv,
      grid,
      selection: p.selection,
      hover: hoverBox,
      hoverTile: hover ? { x: hover.tx * doc.w * shownZoom, y: hover.ty * doc.h * shownZoom } : null,
    });
  });


  const stepFrame = (d) => {
    const n = doc.frames.length;
    if (n > 1) p.setCurrent((doc.current + d + n) % n);
  };
  const setTool = (tool) => p.set({ tool });
  const applyZoom = (z) => {
    setZoom(z);
    setFit(false);
  };
  const togglePlay = () => {
    if (!multi) return;
    if (!playing) setTick(0);
    setPlaying(!playing);
  };

  // Window keys.
  const keyRef = useRef(null);
  keyRef.current = (e) => {
    const cmd = keyCommand(e);
    if (!cmd || (cmd.type === 'move' && !p.selection)) return;
    e.preventDefault();
    switch (cmd.type) {
      case 'undo': p.undo(); break;
      case 'redo': p.redo(); break;
      case 'copy': p.copy(); break;
      case 'cut': p.cut(); break;
      case 'paste': p.paste(); break;
      case 'selectAll': p.selectAll(); break;
      case 'escape':
        if (big3d) setBig3d(false);
        else p.clearSelection();
        break;
      case 'enter': p.clearSelection(); break;
      case 'delete': p.deleteSelection(); break;
      case 'move': p.moveSelection(cmd.dx, cmd.dy); break;
      case 'tool': setTool(cmd.tool); break;
      case 'mirrorH': p.set({ mirrorH: !p.mirrorH }); break;
      case 'zoomIn': applyZoom(zoomIn(shownZoom)); break;
      case 'zoomOut': applyZoom(zoomOut(shownZoom)); break;
      case 'fit': setFit(true); break;
      case 'tiles': setTiled((t) => !t); break;
      case 'prevFrame': stepFrame(-1); break;
      case 'nextFrame': stepFrame(1); break;
      case 'play': togglePlay(); break;
      default:
    }
  };
  useEffect(() => {
    const onKey = (e) => keyRef.current(e);
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  // Pointer on the canvas.
  const pixelOf = (e) => {
    const rect = canvasRef.current.getBoundingClientRect();
    if (!(rect.width > 0 && rect.height > 0)) return null;
    const [x, y] = pointerPixel(e.clientX, e.clientY, rect, doc.w, doc.h, tiles);
    const tile = (v, edge, span) => Math.min(tiles - 1, Math.max(0, Math.floor(((v - edge) / span) * tiles)));
    return { x, y, tx: tile(e.clientX, rect.left, rect.width), ty: tile(e.clientY, rect.top, rect.height) };
  };
  const onPointerDown = (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    const at = pixelOf(e);
    if (!at) return;
    e.preventDefault();
    e.currentTarget.setPointerCapture?.(e.pointerId);
    if (playing) setPlaying(false);
    p.pointerDown(at.x, at.y, e.button);
  };
  const onPointerMove = (e) => {
    const at = pixelOf(e);
    if (!at) return;
    if (!hover || hover.x !== at.x || hover.y !== at.y || hover.tx !== at.tx || hover.ty !== at.ty) setHover(at);
    if (p.stroke) p.pointerMove(at.x, at.y);
  };
  const onPointerUp = () => p.pointerUp();

  const onImport = async (e) => {
    const file = e.target.files?.[0];
    e.target.value = '';
    if (!file) return;
    try {
      const pic = await decodeFile(file, MAX_IMPORT);
      if (p.importPicture(pic) === 'document') setFit(true);
    } catch (err) {
      setLoadError(String(err?.message ?? err));
    }
  };

  const onResize = (e) => {
    const side = Number(e.target.value);
    if (!side) return;
    if (p.resize(side)) setFit(true);
  };

  const onHex = (e) => p.setHexText(e.target.value);
  const hexValue = isCompleteHex(p.color) ? toHex(...parseHex(p.color)) : '#000000';
  const shades = useMemo(() => shadeRow(p.baseColor), [p.baseColor]);
  const currentHex = isCompleteHex(p.color) ? toHex(...parseHex(p.color)) : null;

  const status = statusText({
    w: doc.w,
    h: doc.h,
    times: doc.times,
    current: doc.current,
    selection: p.selection,
    hover: hover ? [hover.x, hover.y] : null,
    tool: p.tool,
  });
  const slotLabel = `W grze${playing ? ' · animacja' : multi ? ` · klatka ${doc.current + 1}` : ''}`;
  const sizes = sizeOptions(doc.w, doc.h, SQUARE_SIZES);
  const sizeValue = sizes[0].side === null ? 'current' : `${doc.w}`;
  const canAdd = doc.frames.length < MAX_FRAMES;
  const show3dBig = big3d && render3D;

  const openBig = () => setBig3d(true);
  const closeBig = () => setBig3d(false);
  // The small preview turns the model on a drag; only a click (a press that hardly moved) opens the big view.
  const press3d = useRef(null);
  const onSmall3dClick = (e) => {
    const at = press3d.current;
    press3d.current = null;
    if (!at || isClick(e.clientX - at.x, e.clientY - at.y)) openBig();
  };

  return (
    <div className="px-editor">
      <div className="px-tools" role="toolbar" aria-label="Narzędzia">
        {TOOLS.map((t) => {
          const Icon = TOOL_ICONS[t.id];
          return (
            <Btn key={t.id} className="px-tool" title={toolTitle(t)} active={p.tool === t.id} onClick={() => setTool(t.id)}>
              <Icon size={16} fill={t.id === 'rectFill' ? 'currentColor' : 'none'} />
            </Btn>
          );
        })}
        <span className="px-tools-sep" />
        <Btn
          className="px-tool"
          title="Lustro poziome - to, co rysujesz, odbija się na drugiej połowie (M)"
          active={p.mirrorH}
          onClick={() => p.set({ mirrorH: !p.mirrorH })}
        >
          <FlipHorizontal2 size={16} />
        </Btn>
        <Btn className="px-tool" title="Lustro pionowe - rysunek odbija się góra/dół" active={p.mirrorV} onClick={() => p.set({ mirrorV: !p.mirrorV })}>
          <FlipVertical2 size={16} />
        </Btn>
      </div>

      <div className="px-stage">
        <div className="px-stage-bar">
          <Btn title="Siatka - linie między pikselami" active={grid} onClick={() => setGrid(!grid)}>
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
          <RecolorPopover color={currentHex ?? '#000000'} onPick={(hex) => p.recolor(hex)} />
          {uvRegions && (
            <Btn
              title="Wykrojka modelu - jasne pola trafiają na model, przyciemnione nie są nigdzie widoczne"
              active={showUv}
              onClick={() => setShowUv(!showUv)}
            >
              <Layers size={16} />
            </Btn>
          )}
          <Btn title="Kafelki 3×3 - widać szwy na łączeniach bloków (T)" active={tiled} onClick={() => setTiled(!tiled)}>
            <Grid2x2 size={16} />
          </Btn>
          {compareUrl && (
            <button
              type="button"
              className={comparing ? 'px-icon-btn active' : 'px-icon-btn'}
              title="Przytrzymaj, żeby zobaczyć oryginał"
              aria-label="Przytrzymaj, żeby zobaczyć oryginał"
              onPointerDown={() => setComparing(true)}
              onPointerUp={() => setComparing(false)}
              onPointerLeave={() => setComparing(false)}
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
          <Btn title="Oddal (-)" onClick={() => applyZoom(zoomOut(shownZoom))}>
            <ZoomOut size={16} />
          </Btn>
          <span className="px-zoom">{zoomPercent(shownZoom, fitValue)}</span>
          <Btn title="Przybliż (+)" onClick={() => applyZoom(zoomIn(shownZoom))}>
            <ZoomIn size={16} />
          </Btn>
          <Btn title="Dopasuj do okna (0)" active={fit} onClick={() => setFit(true)}>
            <Maximize size={16} />
          </Btn>
        </div>

        <div className="px-canvas-area" ref={areaRef}>
          {show3dBig ? (
            <>
              <div className="px-3d big">{render3D(previewUrl, { big: true })}</div>
              <div className="px-3d-hint">Przeciągnij, żeby obrócić · dwuklik - widok domyślny · Esc - wróć do edycji</div>
              <button type="button" className="px-2d-mini" title="Wróć do edycji 2D (Esc)" onClick={closeBig}>
                {previewUrl && <img src={previewUrl} alt="" />}
                <span className="px-3d-tag">2D</span>
              </button>
            </>
          ) : (
            <div className="px-canvas-wrap">
              <canvas
                ref={canvasRef}
                className={p.tool === 'select' ? 'px-canvas select' : 'px-canvas'}
                style={{ width: doc.w * tiles * shownZoom, height: doc.h * tiles * shownZoom }}
                onPointerDown={onPointerDown}
                onPointerMove={onPointerMove}
                onPointerUp={onPointerUp}
                onPointerCancel={onPointerUp}
                onPointerLeave={() => setHover(null)}
                onContextMenu={(e) => e.preventDefault()}
              />
              {comparing && compareImg && <span className="px-original-tag">Oryginał</span>}
            </div>
          )}
          {render3D && !show3dBig && (
            <div className="px-3d" onPointerDownCapture={(e) => { press3d.current = { x: e.clientX, y: e.clientY }; }} onClick={onSmall3dClick}>
              {render3D(previewUrl, { big: false, onClick: openBig, title: SMALL_3D_TITLE })}
              <span className="px-3d-tag">3D</span>
            </div>
          )}
        </div>

        <div className="px-timeline">
          <button
            type="button"
            className={playing ? 'px-play active' : 'px-play'}
            title={multi ? 'Odtwórz w tempie gry (spacja)' : 'Dodaj drugą klatkę, żeby odtworzyć animację'}
            aria-label={multi ? 'Odtwórz w tempie gry (spacja)' : 'Dodaj drugą klatkę, żeby odtworzyć animację'}
            disabled={!multi}
            onClick={togglePlay}
          >
            {playing ? <Pause size={16} /> : <Play size={16} />}
          </button>
          <div className="px-frames">
            {doc.frames.map((f, i) => {
              const cls = ['px-frame', i === doc.current && 'active', play && play.index === i && 'playing'].filter(Boolean).join(' ');
              const url = i === doc.current ? (currentThumb ?? previewUrl) : thumbUrl(f, doc.w, doc.h);
              return (
                <button
                  key={i}
                  type="button"
                  className={cls}
                  title={frameTitle(i + 1, doc.times[i])}
                  draggable={!lockFrames}
                  onClick={() => p.setCurrent(i)}
                  onDragStart={() => {
                    dragFrom.current = i;
                  }}
                  onDragOver={(e) => e.preventDefault()}
                  onDrop={(e) => {
                    e.preventDefault();
                    if (dragFrom.current !== null) p.moveFrame(dragFrom.current, i);
                    dragFrom.current = null;
                  }}
                >
                  {url && <img src={url} alt="" draggable={false} />}
                  <span className="px-frame-num">{i + 1}</span>
                  <span className="px-frame-time">{`${doc.times[i]}t`}</span>
                </button>
              );
            })}
            {!lockFrames && (
              <button
                type="button"
                className="px-frame px-frame-add"
                title="Nowa klatka - kopia bieżącej"
                aria-label="Nowa klatka - kopia bieżącej"
                disabled={!canAdd}
                onClick={() => p.addFrame(true)}
              >
                <CopyPlus size={16} />
              </button>
            )}
          </div>
          <div className="px-timeline-side">
            {!lockFrames && (
              <div className="px-timeline-actions">
                <Btn title="Nowa pusta klatka" onClick={() => p.addFrame(false)} disabled={!canAdd}>
                  <FilePlus size={16} />
                </Btn>
                <Btn title="Duplikuj klatkę" onClick={() => p.addFrame(true)} disabled={!canAdd}>
                  <Copy size={16} />
                </Btn>
                <Btn title="Usuń klatkę" onClick={() => p.deleteFrame()} disabled={!multi}>
                  <Trash2 size={16} />
                </Btn>
                <Btn title="Onion skin - poprzednia klatka półprzezroczyście pod bieżącą" active={onion} onClick={() => setOnion(!onion)}>
                  <Blend size={16} />
                </Btn>
              </div>
            )}
            {lockFrames ? (
              <div className="px-timeline-hint">Seria plików gry - każda klatka to osobna tekstura</div>
            ) : multi ? (
              <div className="px-timeline-settings">
                <label title="Czas wyświetlania bieżącej klatki - 20 ticków = 1 sekunda">
                  Czas
                  <input
                    type="number"
                    min={1}
                    max={1200}
                    value={doc.times[doc.current]}
                    onChange={(e) => e.target.value !== '' && p.setTime(Number(e.target.value))}
                  />
                  t
                </label>
                <button type="button" className="px-link" title="Ten sam czas dla wszystkich klatek" onClick={() => p.setAllTimes(doc.times[doc.current])}>
                  wszystkim
                </button>
                <label className="px-check" title="Płynne przejście kolorów między klatkami (interpolate)">
                  <input type="checkbox" checked={doc.interpolate} onChange={() => p.toggleInterpolate()} />
                  płynnie
                </label>
              </div>
            ) : (
              <div className="px-timeline-hint">Dodaj klatkę, żeby zrobić animację</div>
            )}
          </div>
        </div>

        <div className="px-status" role="status">{status}</div>
        {loadError && <div className="px-status error">{polishErrorText(loadError)}</div>}
      </div>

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
            <input type="text" className="px-hex" aria-label="Kolor hex" value={p.color} onChange={onHex} spellCheck={false} />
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
          <div className="px-swatches">
            {PALETTE.map((c) => (
              <button
                key={c}
                type="button"
                className={c === currentHex ? 'px-swatch active' : 'px-swatch'}
                style={{ background: c }}
                title={c}
                aria-label={c}
                onClick={() => p.pickColor(c, 255)}
              />
            ))}
          </div>
        </section>
        {p.recent.length > 0 && (
          <section className="px-section">
            <h4>Ostatnie</h4>
            <div className="px-swatches">
              {p.recent.map((c) => (
                <button
                  key={c}
                  type="button"
                  className={c === currentHex ? 'px-swatch active' : 'px-swatch'}
                  style={{ background: c }}
                  title={c}
                  aria-label={c}
                  onClick={() => p.pickColor(c)}
                />
              ))}
            </div>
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
    </div>
  );
}
