// The timeline: play, the frames to pick and reorder, frame actions and the times of the animation.
import { useMemo, useRef } from 'react';
import { Blend, Copy, CopyPlus, FilePlus, Pause, Play, Trash2 } from 'lucide-react';
import Btn from './Btn.jsx';
import { NumberInput } from '../NumberInput.jsx';
import { MAX_FRAMES } from './frames.js';
import { pngDataUrl } from '../../kits/png.js';
import { frameTitle } from './view.js';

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

// playback: from usePlayback; version: the painter's change count; previewUrl: the shown frame's picture.
export default function Timeline({ p, version, playback, previewUrl, lockFrames, onion, onToggleOnion }) {
  const { doc } = p;
  const { playing, play } = playback;
  const multi = doc.frames.length > 1;
  const canAdd = doc.frames.length < MAX_FRAMES;
  const dragFrom = useRef(null);
  // While playing, the preview is the played frame, so the current frame's thumbnail is made apart.
  const currentThumb = useMemo(() => (playing ? pngDataUrl(doc.w, doc.h, p.frameView()) : null), [version, playing]);

  return (
    <div className="px-timeline">
      <button
        type="button"
        className={playing ? 'px-play active' : 'px-play'}
        title={multi ? 'Odtwórz w tempie gry (spacja)' : 'Dodaj drugą klatkę, żeby odtworzyć animację'}
        aria-label={multi ? 'Odtwórz w tempie gry (spacja)' : 'Dodaj drugą klatkę, żeby odtworzyć animację'}
        disabled={!multi}
        onClick={playback.toggle}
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
            <Btn title="Onion skin - poprzednia klatka półprzezroczyście pod bieżącą" active={onion} onClick={onToggleOnion}>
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
              <NumberInput min={1} max={1200} whole value={doc.times[doc.current]} fallback={doc.times[doc.current]} onValue={(t) => p.setTime(t)} />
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
  );
}
