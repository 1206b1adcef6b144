// The painter's editor: the tools, the stage with its bar, the timeline and the side panel over one painter.
import { useRef, useState } from 'react';
import SidePanel from './SidePanel.jsx';
import StageArea from './StageArea.jsx';
import StageBar from './StageBar.jsx';
import Timeline from './Timeline.jsx';
import ToolBar from './ToolBar.jsx';
import { pngDataUrl } from '../../kits/png.js';
import { shownFrame, stageOverlays } from './stageView.js';
import { useCompareImage, useDocumentLoad, useOwnerLink, usePainter } from './usePainterDocument.js';
import { usePlayback, usePreviewUrl } from './usePlayback.js';
import { useStageDrawing, useStagePointer, useStageZoom, useWindowKeys } from './useStageView.js';
import { slotLabel, statusText, zoomIn, zoomOut } from './view.js';
import './painter.css';
import { polishErrorText } from '../outcome.js';

const START_VIEW = { grid: true, onion: true, tiled: false, showUv: true, comparing: false, big3d: false };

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
  const [p, version] = usePainter(initialSize, lockFrames);
  const { doc } = p;
  const multi = doc.frames.length > 1;
  const [view, setView] = useState(START_VIEW);
  const setFlag = (name, value) => setView((v) => ({ ...v, [name]: value }));
  const toggle = (name) => setView((v) => ({ ...v, [name]: !v[name] }));
  const tiles = view.tiled ? 3 : 1;

  const playback = usePlayback(doc.times, multi);
  const [loadError, setLoadError] = useDocumentLoad(p, { initialDataUrl, initialMcmeta, initialSize }, playback);
  const compareImg = useCompareImage(compareUrl);
  useOwnerLink(ref, p, onDirtyChange);

  const canvasRef = useRef(null);
  const areaRef = useRef(null);
  const zoom = useStageZoom(areaRef, doc, tiles);
  const { play } = playback;
  const previewUrl = usePreviewUrl(() => pngDataUrl(doc.w, doc.h, shownFrame(p, play)), !!p.stroke, [version, playback.tick, playback.playing]);
  const pointer = useStagePointer(p, canvasRef, { tiles, playing: playback.playing, setPlaying: playback.setPlaying });
  const comparing = view.comparing && !!compareImg;

  useStageDrawing(canvasRef, () => ({
    w: doc.w,
    h: doc.h,
    zoom: zoom.shownZoom,
    tiles,
    frame: shownFrame(p, play),
    compare: comparing ? compareImg : null,
    uvRegions,
    showUv: view.showUv,
    grid: view.grid,
    ...stageOverlays(p, { onion: view.onion, playing: !!play, hover: pointer.hover, zoom: zoom.shownZoom }),
  }));

  const stepFrame = (d) => {
    const n = doc.frames.length;
    if (n > 1) p.setCurrent((doc.current + d + n) % n);
  };
  useWindowKeys(p, {
    big3d: view.big3d,
    closeBig: () => setFlag('big3d', false),
    zoomIn: () => zoom.applyZoom(zoomIn(zoom.shownZoom)),
    zoomOut: () => zoom.applyZoom(zoomOut(zoom.shownZoom)),
    fit: () => zoom.setFit(true),
    tiles: () => toggle('tiled'),
    prevFrame: () => stepFrame(-1),
    nextFrame: () => stepFrame(1),
    play: playback.toggle,
  });

  const status = statusText({
    w: doc.w,
    h: doc.h,
    times: doc.times,
    current: doc.current,
    selection: p.selection,
    hover: pointer.hover ? [pointer.hover.x, pointer.hover.y] : null,
    tool: p.tool,
  });

  return (
    <div className="px-editor">
      <ToolBar p={p} />
      <div className="px-stage">
        <StageBar p={p} view={view} toggle={toggle} setFlag={setFlag} zoom={zoom} uvRegions={uvRegions} compareUrl={compareUrl} onError={setLoadError} />
        <StageArea
          p={p}
          areaRef={areaRef}
          canvasRef={canvasRef}
          handlers={pointer.handlers}
          tiles={tiles}
          shownZoom={zoom.shownZoom}
          showsOriginal={comparing}
          render3D={render3D}
          previewUrl={previewUrl}
          big3d={view.big3d}
          setBig3d={(on) => setFlag('big3d', on)}
        />
        <Timeline
          p={p}
          version={version}
          playback={playback}
          previewUrl={previewUrl}
          lockFrames={lockFrames}
          onion={view.onion}
          onToggleOnion={() => toggle('onion')}
        />
        <div className="px-status" role="status">{status}</div>
        {loadError && <div className="px-status error">{polishErrorText(loadError)}</div>}
      </div>
      <SidePanel p={p} sideTop={sideTop} slotLabel={slotLabel(playback.playing, doc.frames.length, doc.current)} previewUrl={previewUrl} />
    </div>
  );
}
