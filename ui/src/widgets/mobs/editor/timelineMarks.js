// What the animation track shows: tenth-second ticks, every key's time and the selected bone's.
const CHANNELS = ['rotation', 'position', 'scale'];

const keyTimes = (track) => CHANNELS.flatMap((ch) => (track?.[ch] || []).map((k) => k.t));

/** Tick times every 0.1 s up to the length, the distinct key times of all bones and of `selBone`. */
export function timelineMarks(anim, selBone) {
  if (!anim) return { ticks: [], allTimes: [], boneTimes: [] };
  const allTimes = [...new Set(Object.values(anim.tracks || {}).flatMap(keyTimes))];
  const boneTimes = selBone ? [...new Set(keyTimes(anim.tracks?.[selBone]))] : [];
  // The small margin keeps the last tick of lengths such as 2.3 s, whose tenths round below.
  const ticks = Array.from({ length: Math.floor(anim.length * 10 + 1e-6) + 1 }, (_, i) => i / 10);
  return { ticks, allTimes, boneTimes };
}

/** Where a time sits along the track, as a CSS percentage. */
export const trackPercent = (anim, t) => `${(anim && anim.length ? (t / anim.length) * 100 : 0)}%`;
