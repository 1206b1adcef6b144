// Runs each loader once when the page mounts; an answer or failure reaches its callback only
// while the page is still shown.
import { useEffect, useRef } from 'react';

// loads: list of [loader, onAnswer, onFailure?]
export function useLoadOnMount(...loads) {
  const first = useRef(loads);
  useEffect(() => {
    let live = true;
    for (const [load, onAnswer, onFailure] of first.current) {
      Promise.resolve()
        .then(load)
        .then(
          (v) => live && onAnswer(v),
          (err) => live && onFailure?.(err),
        );
    }
    return () => {
      live = false;
    };
  }, []);
}
