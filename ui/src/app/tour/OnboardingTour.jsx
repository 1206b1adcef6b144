import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { ArrowLeft, ArrowRight } from 'lucide-react';
import { FRAME_MARGIN, cardWidth, findTourTarget, placeCard } from './placement.js';
import { tourSteps } from './tourSteps.js';

const POLL_MS = 150;
const POLL_LIMIT = 21;

function measure(step) {
  const el = step.target ? findTourTarget(step.target) : null;
  if (!el) return null;
  el.scrollIntoView?.({ block: 'nearest' });
  const r = el.getBoundingClientRect();
  return {
    top: r.top - FRAME_MARGIN,
    left: r.left - FRAME_MARGIN,
    width: r.width + 2 * FRAME_MARGIN,
    height: r.height + 2 * FRAME_MARGIN,
  };
}

export function OnboardingTour({ onClose }) {
  const navigate = useNavigate();
  const [index, setIndex] = useState(0);
  const [spot, setSpot] = useState(null);
  const [place, setPlace] = useState({ placement: 'center', top: 0, left: 0, arrow: null });
  const [waiting, setWaiting] = useState(false);
  const dirRef = useRef(1);
  const routeRef = useRef(undefined);
  const cardRef = useRef(null);
  const total = tourSteps.length;
  const step = tourSteps[index];
  const last = index === total - 1;

  const finish = useCallback(() => onClose?.(), [onClose]);
  const next = useCallback(() => {
    dirRef.current = 1;
    if (index === total - 1) finish();
    else setIndex(index + 1);
  }, [index, total, finish]);
  const back = useCallback(() => {
    dirRef.current = -1;
    setIndex(Math.max(0, index - 1));
  }, [index]);

  useLayoutEffect(() => {
    if (step.route && step.route !== routeRef.current) navigate(step.route);
    routeRef.current = step.route;
    setSpot(measure(step));
    const onResize = () => setSpot(measure(step));
    window.addEventListener('resize', onResize);
    let timer = null;
    if (step.target && !findTourTarget(step.target)) {
      if (step.route) setWaiting(true);
      let polls = 0;
      timer = setInterval(() => {
        polls += 1;
        if (findTourTarget(step.target)) {
          clearInterval(timer);
          timer = null;
          setSpot(measure(step));
          setWaiting(false);
        } else if (polls >= POLL_LIMIT) {
          clearInterval(timer);
          timer = null;
          setWaiting(false);
          if (step.optional) setIndex((i) => Math.max(0, Math.min(total - 1, i + dirRef.current)));
        }
      }, POLL_MS);
    } else {
      setWaiting(false);
    }
    return () => {
      window.removeEventListener('resize', onResize);
      if (timer) clearInterval(timer);
    };
  }, [index]);

  const width = cardWidth(spot);
  useLayoutEffect(() => {
    const height = cardRef.current?.offsetHeight ?? 0;
    setPlace(placeCard(spot, { width, height }, { width: window.innerWidth, height: window.innerHeight }));
  }, [spot, index, width]);

  useEffect(() => {
    const onKey = (e) => {
      if (e.key === 'ArrowRight' || e.key === 'Enter') {
        e.preventDefault();
        next();
      } else if (e.key === 'ArrowLeft') {
        e.preventDefault();
        back();
      } else if (e.key === 'Escape') {
        e.preventDefault();
        finish();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [next, back, finish]);

  const centred = place.placement === 'center';
  const arrowStyle =
    place.arrow === null || centred
      ? null
      : place.placement === 'right'
        ? { top: place.arrow }
        : { left: place.arrow };

  return (
    <div className="tour-root" role="dialog" aria-modal="true" aria-label="Przewodnik po aplikacji">
      <div className="tour-blocker" />
      {spot ? (
        <div
          className="tour-spotlight"
          style={{ top: spot.top, left: spot.left, width: spot.width, height: spot.height }}
        />
      ) : (
        <div className="tour-dim" />
      )}
      <div
        ref={cardRef}
        className={`tour-card tour-${place.placement}`}
        style={{ top: place.top, left: place.left, width, visibility: waiting ? 'hidden' : 'visible' }}
      >
        {arrowStyle && <div className="tour-arrow" style={arrowStyle} />}
        <div className="tour-card-inner">
          <div className="tour-progress">
            <div className="tour-progress-fill" style={{ width: `${((index + 1) / total) * 100}%` }} />
          </div>
          <div className="tour-body">
            {!spot && <img className="tour-logo" src="/favicon.svg" alt="" />}
            <div className="tour-counter">
              Krok {index + 1} z {total}
            </div>
            <div className="tour-title">{step.title}</div>
            <p className="tour-text">{step.body}</p>
          </div>
          <div className="tour-actions">
            {!last && (
              <button type="button" className="tour-skip" onClick={finish}>
                Pomiń przewodnik
              </button>
            )}
            {!centred && <span className="tour-spacer" />}
            {index > 0 && (
              <button type="button" className="tour-back" onClick={back}>
                <ArrowLeft size={14} /> Wstecz
              </button>
            )}
            {last ? (
              <>
                <button type="button" className="tour-back" onClick={finish}>
                  Zakończ
                </button>
                <button
                  type="button"
                  className="buy-button tour-next"
                  onClick={() => {
                    finish();
                    navigate('/servers');
                  }}
                >
                  Dodaj serwer <ArrowRight size={14} />
                </button>
              </>
            ) : (
              <button type="button" className="buy-button tour-next" onClick={next}>
                {index === 0 ? 'Zaczynamy' : 'Dalej'} <ArrowRight size={14} />
              </button>
            )}
          </div>
        </div>
      </div>
    </div>
  );
}
