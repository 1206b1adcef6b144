// The animation's playback in game time and the preview picture of the shown frame.
import { useEffect, useRef, useState } from 'react';
import { playbackPosition } from './frames.js';
import { PLAY_TICK_MS, PREVIEW_THROTTLE_MS } from './view.js';

// One tick every 50 ms; stops when one frame is left. play is the played frame and its fraction, or null.
export function usePlayback(times, multi) {
  const [playing, setPlaying] = useState(false);
  const [tick, setTick] = useState(0);
  useEffect(() => {
    if (!playing) return undefined;
    const id = setInterval(() => setTick((t) => t + 1), PLAY_TICK_MS);
    return () => clearInterval(id);
  }, [playing]);
  useEffect(() => {
    if (playing && !multi) setPlaying(false);
  }, [playing, multi]);

  const toggle = () => {
    if (!multi) return;
    if (!playing) setTick(0);
    setPlaying(!playing);
  };
  const play = playing ? playbackPosition(times, tick) : null;
  return { playing, setPlaying, tick, setTick, toggle, play };
}

// The preview picture (made by makeUrl) after each change, at most every 80 ms during a stroke and at
// once when it ends.
export function usePreviewUrl(makeUrl, stroking, changes) {
  const [previewUrl, setPreviewUrl] = useState('');
  const lastPreview = useRef(0);
  const previewTimer = useRef(null);
  useEffect(() => {
    const build = () => {
      lastPreview.current = Date.now();
      previewTimer.current = null;
      setPreviewUrl(makeUrl());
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
  }, [...changes, stroking]);
  useEffect(() => () => clearTimeout(previewTimer.current), []);
  return previewUrl;
}
