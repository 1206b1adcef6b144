import { useEffect } from 'react';

// Playback by real elapsed time, while `playing`.
export function usePlayback(playing, dispatch) {
  useEffect(() => {
    if (!playing) return undefined;
    let last = performance.now();
    let frame = requestAnimationFrame(function step(now) {
      dispatch({ type: 'tick', dt: Math.max(0, (now - last) / 1000) });
      last = now;
      frame = requestAnimationFrame(step);
    });
    return () => cancelAnimationFrame(frame);
  }, [playing, dispatch]);
}
