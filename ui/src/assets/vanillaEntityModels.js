// Cuboid geometry of the game's entities, keyed by "<entity path>#<layer>", and for each entity
// texture (below textures/entity, without ".png") the models drawn with it. Units are model pixels;
// models whose entity flips are written with y pointing down, the others (chests, bells, pots,
// conduits) with y up. Rotations are radians. Loaded on demand as its own chunk.

export const version = '26.3';

const H = Math.PI / 2;
const PI = Math.PI;

// A cuboid: texture origin, from, size and optional extras (g inflation, m mirror, v faces, ts).
const B = (u, v, f, s, x) => ({ u: [u, v], f, s, ...(x || {}) });
// A part: offset, cuboids, children and rotation; empty members are left out.
const P = (o, c, k, r) => {
  const p = {};
  if (o) p.o = o;
  if (r) p.r = r;
  if (c && c.length) p.c = c;
  if (k) p.k = k;
  return p;
};
const G = (g, extra) => (g ? { g, ...(extra || {}) } : extra);

// A copy of a model with every texture origin and size scaled by k, for a texture k times as
// large or small, drawn at the given scale (baby models on their own smaller textures).
const rescale = (part, k) => {
  const out = { ...part };
  if (part.c) out.c = part.c.map((c) => ({ ...c, u: [c.u[0] * k, c.u[1] * k], ts: [(c.ts ? c.ts[0] : 1) * k, (c.ts ? c.ts[1] : 1) * k] }));
  if (part.k) out.k = Object.fromEntries(Object.entries(part.k).map(([n, p]) => [n, rescale(p, k)]));
  return out;
};
const baby = (model, k, size = 0.55) => ({
  t: [model.t[0] * k, model.t[1] * k],
  p: { s: [size, size, size], k: { body: rescale(model.p, k) } },
});
const inflate = (part, g) => {
  const out = { ...part };
  if (part.c) out.c = part.c.map((c) => ({ ...c, g: (typeof c.g === 'number' ? c.g : 0) + g }));
  if (part.k) out.k = Object.fromEntries(Object.entries(part.k).map(([n, p]) => [n, inflate(p, g)]));
  return out;
};

// A humanoid on the 64 × 64 player layout; slim arms are 3 pixels wide. mirrored: the left limbs
// take the right limbs' texture, mirrored, as on the 64 × 32 layout (zombies, husks).
const humanoid = (g = 0, { armsForward = false, slim = false, hat = true, mirrored = false } = {}) => {
  const aw = slim ? 3 : 4;
  const r = armsForward ? [-H, 0, 0] : undefined;
  return P(null, null, {
    head: P(null, [B(0, 0, [-4, -8, -4], [8, 8, 8], G(g))]),
    ...(hat ? { hat: P(null, [B(32, 0, [-4, -8, -4], [8, 8, 8], { g: g + 0.5 })]) } : {}),
    body: P(null, [B(16, 16, [-4, 0, -2], [8, 12, 4], G(g))]),
    right_arm: P([-5, 2, 0], [B(40, 16, [-aw + 1, -2, -2], [aw, 12, 4], G(g))], null, r),
    left_arm: P([5, 2, 0], [mirrored ? B(40, 16, [-1, -2, -2], [aw, 12, 4], G(g, { m: true })) : B(32, 48, [-1, -2, -2], [aw, 12, 4], G(g))], null, r),
    right_leg: P([-1.9, 12, 0], [B(0, 16, [-2, 0, -2], [4, 12, 4], G(g))]),
    left_leg: P([1.9, 12, 0], [mirrored ? B(0, 16, [-2, 0, -2], [4, 12, 4], G(g, { m: true })) : B(16, 48, [-2, 0, -2], [4, 12, 4], G(g))]),
  });
};

// The baby zombie's own small layout (64 × 64): a 6-pixel head, a 4 × 5 × 2 body, 5-pixel arms
// held forward and 4-pixel legs, each limb with its own texture. The outer layer has no head,
// only the hat.
const zombieBaby = (g = 0, { outer = false } = {}) => P(null, null, {
  ...(outer ? {} : { head: P([0, 15, 0], [B(3, 3, [-3, -6, -3], [6, 6, 6], G(g))]) }),
  hat: P([0, 15, 0], [B(35, 3, [-3, -6, -3], [6, 6, 6], { g: g + 0.5 })]),
  body: P(null, [B(16, 16, [-2, 15, -1], [4, 5, 2], G(g))]),
  right_arm: P([-3, 16, 0], [B(28, 16, [-1, -1, -1], [2, 5, 2], G(g))], null, [-H, 0, 0]),
  left_arm: P([3, 16, 0], [B(36, 16, [-1, -1, -1], [2, 5, 2], G(g))], null, [-H, 0, 0]),
  right_leg: P([-1, 20, 0], [B(0, 16, [-1, 0, -1], [2, 4, 2], G(g))]),
  left_leg: P([1, 20, 0], [B(8, 16, [-1, 0, -1], [2, 4, 2], G(g))]),
});

// The player's outer layers (jacket, sleeves, trousers) over the body.
const playerOuter = (slim) => {
  const p = humanoid(0, { slim });
  const aw = slim ? 3 : 4;
  p.k.jacket = P(null, [B(16, 32, [-4, 0, -2], [8, 12, 4], { g: 0.25 })]);
  p.k.right_sleeve = P([-5, 2, 0], [B(40, 32, [-aw + 1, -2, -2], [aw, 12, 4], { g: 0.25 })]);
  p.k.left_sleeve = P([5, 2, 0], [B(48, 48, [-1, -2, -2], [aw, 12, 4], { g: 0.25 })]);
  p.k.right_pants = P([-1.9, 12, 0], [B(0, 32, [-2, 0, -2], [4, 12, 4], { g: 0.25 })]);
  p.k.left_pants = P([1.9, 12, 0], [B(0, 48, [-2, 0, -2], [4, 12, 4], { g: 0.25 })]);
  return p;
};

// Armour on the 64 × 32 layout: the outer set (helmet, chestplate, boots) or the leggings.
const armor = (outer) => {
  const g = outer ? 1 : 0.5;
  const k = outer
    ? {
      head: P(null, [B(0, 0, [-4, -8, -4], [8, 8, 8], { g })]),
      body: P(null, [B(16, 16, [-4, 0, -2], [8, 12, 4], { g })]),
      right_arm: P([-5, 2, 0], [B(40, 16, [-3, -2, -2], [4, 12, 4], { g })]),
      left_arm: P([5, 2, 0], [B(40, 16, [-1, -2, -2], [4, 12, 4], { g, m: true })]),
      right_boot: P([-1.9, 12, 0], [B(0, 16, [-2, 0, -2], [4, 12, 4], { g })]),
      left_boot: P([1.9, 12, 0], [B(0, 16, [-2, 0, -2], [4, 12, 4], { g, m: true })]),
    }
    : {
      body: P(null, [B(16, 16, [-4, 0, -2], [8, 12, 4], { g })]),
      right_leg: P([-1.9, 12, 0], [B(0, 16, [-2, 0, -2], [4, 12, 4], { g })]),
      left_leg: P([1.9, 12, 0], [B(0, 16, [-2, 0, -2], [4, 12, 4], { g, m: true })]),
    };
  return { t: [64, 32], p: P(null, null, k) };
};

// A thin-limbed skeleton on the 64 × 32 layout.
const skeletonBody = (g = 0) => P(null, null, {
  head: P(null, [B(0, 0, [-4, -8, -4], [8, 8, 8], G(g))]),
  hat: P(null, [B(32, 0, [-4, -8, -4], [8, 8, 8], { g: g + 0.5 })]),
  body: P(null, [B(16, 16, [-4, 0, -2], [8, 12, 4], G(g))]),
  right_arm: P([-5, 2, 0], [B(40, 16, [-1, -2, -1], [2, 12, 2], G(g))], null, [-H, 0, 0]),
  left_arm: P([5, 2, 0], [B(40, 16, [-1, -2, -1], [2, 12, 2], G(g, { m: true }))], null, [-H, 0, 0]),
  right_leg: P([-2, 12, 0], [B(0, 16, [-1, 0, -1], [2, 12, 2], G(g))]),
  left_leg: P([2, 12, 0], [B(0, 16, [-1, 0, -1], [2, 12, 2], G(g, { m: true }))]),
});

// A piglin: wide head with snout, tusks and ears over the player body layout.
const piglinBody = (g = 0) => {
  const p = humanoid(g, { hat: false });
  p.k.head = P(null, [
    B(0, 0, [-5, -8, -4], [10, 8, 8], G(g)),
    B(31, 1, [-2, -4, -5], [4, 4, 1], G(g)),
    B(2, 4, [2, -2, -5], [1, 2, 1], G(g)),
    B(2, 0, [-3, -2, -5], [1, 2, 1], G(g)),
  ], {
    left_ear: P([4.5, -6, 0], [B(51, 6, [0, 0, -2], [1, 5, 4], G(g))], null, [0, 0, -0.52]),
    right_ear: P([-4.5, -6, 0], [B(39, 6, [-1, 0, -2], [1, 5, 4], G(g))], null, [0, 0, 0.52]),
  });
  return p;
};

// A villager-shaped body (64 × 64): long head, nose, robe, folded arms.
const villagerBody = ({ hatRim = true, arms = 'folded' } = {}) => {
  const k = {
    head: P(null, [B(0, 0, [-4, -10, -4], [8, 10, 8])], {
      hat: P(null, [B(32, 0, [-4, -10, -4], [8, 10, 8], { g: 0.51 })], hatRim ? {
        hat_rim: P(null, [B(30, 47, [-8, -8, -6], [16, 16, 1])], null, [-H, 0, 0]),
      } : undefined),
      nose: P([0, -2, 0], [B(24, 0, [-1, -1, -6], [2, 4, 2])]),
    }),
    body: P(null, [B(16, 20, [-4, 0, -3], [8, 12, 6]), B(0, 38, [-4, 0, -3], [8, 20, 6], { g: 0.5 })]),
    right_leg: P([-2, 12, 0], [B(0, 22, [-2, 0, -2], [4, 12, 4])]),
    left_leg: P([2, 12, 0], [B(0, 22, [-2, 0, -2], [4, 12, 4], { m: true })]),
  };
  if (arms === 'folded') {
    k.arms = P([0, 3, -1], [B(44, 22, [-8, -2, -2], [4, 8, 4]), B(44, 22, [4, -2, -2], [4, 8, 4], { m: true }), B(40, 38, [-4, 2, -2], [8, 4, 4])], null, [-0.75, 0, 0]);
  } else {
    k.right_arm = P([-5, 2, 0], [B(40, 46, [-3, -2, -2], [4, 12, 4])], null, arms === 'forward' ? [-H, 0, 0] : undefined);
    k.left_arm = P([5, 2, 0], [B(40, 46, [-1, -2, -2], [4, 12, 4], { m: true })], null, arms === 'forward' ? [-H, 0, 0] : undefined);
  }
  return P(null, null, k);
};

// A young villager's own layout (64 × 64): a big head with a nose over a small body, short legs;
// arms folded in front, or held forward as two arms of their own (the young zombie villager).
const villagerBabyBody = (zombie = false) => P(null, null, {
  head: P([0, 16, 0], [B(0, 0, [-4, -8, -3.5], [8, 8, 7])], {
    nose: P([0, -2, -3.5], [B(23, 0, [-1, -1, -1], [2, 2, 1])]),
  }),
  body: P(null, [B(0, 15, [-2, 16, -1.5], [4, 5, 3])]),
  ...(zombie
    ? {
      right_arm: P([-3, 17, 0], [B(16, 15, [-1, -1, -1], [2, 5, 2])], null, [-H, 0, 0]),
      left_arm: P([3, 17, 0], [B(24, 15, [-1, -1, -1], [2, 5, 2])], null, [-H, 0, 0]),
    }
    : {
      arms: P([0, 17, -1], [B(16, 15, [-4, -1, -1], [2, 4, 2]), B(36, 15, [2, -1, -1], [2, 4, 2]), B(24, 17, [-2, 1, -1], [4, 2, 2])], null, [-0.75, 0, 0]),
    }),
  right_leg: P([-1, 21, 0], [B(0, 23, [-1, 0, -1], [2, 3, 2])]),
  left_leg: P([1, 21, 0], [B(8, 23, [-1, 0, -1], [2, 3, 2])]),
});

// An illager (64 × 64): villager head and robe, taller hat.
const illagerBody = (arms = 'folded') => {
  const p = villagerBody({ hatRim: false, arms });
  p.k.head.k.hat = P(null, [B(32, 0, [-4, -10, -4], [8, 12, 8], { g: 0.45 })]);
  return p;
};

// A four-legged animal: head (with extra head cuboids), body turned to lie along z, four legs.
const quadruped = ({ head, headAt, body, bodyAt, leg, legU, legAt, g = 0, extra }) => {
  const [lx, ly, lzf, lzb] = legAt;
  const [lw, lh, ld] = leg;
  const L = (x, z, m) => P([x, ly, z], [B(legU[0], legU[1], [-lw / 2, 0, -ld / 2], leg, G(g, m ? { m: true } : undefined))]);
  return P(null, null, {
    head: P(headAt, head.map((c) => (g ? { ...c, g } : c))),
    body: P(bodyAt, body.map((c) => (g ? { ...c, g } : c)), null, [H, 0, 0]),
    right_hind_leg: L(-lx, lzb),
    left_hind_leg: L(lx, lzb, true),
    right_front_leg: L(-lx, lzf),
    left_front_leg: L(lx, lzf, true),
    ...(extra || {}),
  });
};

const pigBody = (g) => quadruped({
  head: [B(0, 0, [-4, -4, -8], [8, 8, 8]), B(16, 16, [-2, 0, -9], [4, 3, 1])],
  headAt: [0, 12, -6],
  body: [B(28, 8, [-5, -10, -7], [10, 16, 8])],
  bodyAt: [0, 11, 2],
  leg: [4, 6, 4], legU: [0, 16], legAt: [3, 18, -5, 7], g,
});

const cowBody = (horns = 'normal', g = 0) => {
  const head = [B(0, 0, [-4, -4, -6], [8, 8, 6])];
  if (horns === 'normal') head.push(B(22, 0, [-5, -5, -4], [1, 3, 1]), B(22, 0, [4, -5, -4], [1, 3, 1]));
  if (horns === 'long') head.push(B(27, 0, [-8, -3, -5], [4, 2, 2]), B(39, 0, [4, -3, -5], [4, 2, 2]));
  if (horns === 'curled') head.push(B(22, 0, [-6, -6, -4], [2, 4, 2]), B(22, 0, [4, -6, -4], [2, 4, 2], { m: true }));
  return quadruped({
    head, headAt: [0, 4, -8],
    body: [B(18, 4, [-6, -10, -7], [12, 18, 10]), B(52, 0, [-2, 2, -8], [4, 6, 1])],
    bodyAt: [0, 5, 2],
    leg: [4, 12, 4], legU: [0, 16], legAt: [4, 12, -6, 7], g,
  });
};

const sheepBody = (headG, bodyG, legG, legH = 12) => quadruped({
  head: [B(0, 0, [-3, -4, -6], [6, 6, 8], G(headG))],
  headAt: [0, 6, -8],
  body: [B(28, 8, [-4, -10, -7], [8, 16, 6], G(bodyG))],
  bodyAt: [0, 5, 2],
  leg: [4, legH, 4], legU: [0, 16], legAt: [3, 12, -5, 7],
  g: legG,
});

const wolfBody = (g) => ({
  k: {
    head: {
      o: [-1, 13.5, -7],
      c: [{ u: [0, 0], f: [-2, -3, -2], s: [6, 6, 4], g }],
      k: {
        right_ear: { c: [{ u: [16, 14], f: [-2, -5, 0], s: [2, 2, 1], g }] },
        left_ear: { c: [{ u: [16, 14], f: [2, -5, 0], s: [2, 2, 1], g }] },
        nose: { c: [{ u: [0, 10], f: [-0.5, -0.001, -5], s: [3, 3, 4], g }] },
      },
    },
    body: { o: [0, 14, 2], r: [H, 0, 0], c: [{ u: [18, 14], f: [-3, -2, -3], s: [6, 9, 6], g }] },
    upper_body: { o: [-1, 14, -3], r: [H, 0, 0], c: [{ u: [21, 0], f: [-3, -3, -3], s: [8, 6, 7], g }] },
    right_hind_leg: { o: [-2.5, 16, 7], c: [{ u: [0, 18], f: [0, 0, -1], s: [2, 8, 2], g }] },
    left_hind_leg: { o: [0.5, 16, 7], c: [{ u: [0, 18], f: [0, 0, -1], s: [2, 8, 2], g }] },
    right_front_leg: { o: [-2.5, 16, -4], c: [{ u: [0, 18], f: [0, 0, -1], s: [2, 8, 2], g }] },
    left_front_leg: { o: [0.5, 16, -4], c: [{ u: [0, 18], f: [0, 0, -1], s: [2, 8, 2], g }] },
    tail: { o: [-1, 12, 8], r: [0.63, 0, 0], c: [{ u: [9, 18], f: [0, 0, -1], s: [2, 8, 2], g }] },
  },
});

// A cat or ocelot (64 × 32).
const catBody = (g = 0) => P(null, null, {
  head: P([0, 15, -9], [
    B(0, 0, [-2.5, -2, -3], [5, 4, 5], G(g)),
    B(0, 24, [-1.5, 0, -4], [3, 2, 2], G(g)),
    B(0, 10, [-2, -3, 0], [1, 1, 2], G(g)),
    B(6, 10, [1, -3, 0], [1, 1, 2], G(g)),
  ]),
  body: P([0, 12, -10], [B(20, 0, [-2, 3, -8], [4, 16, 6], G(g))], null, [H, 0, 0]),
  tail1: P([0, 15, 8], [B(0, 15, [-0.5, 0, 0], [1, 8, 1], G(g))], null, [0.9, 0, 0]),
  tail2: P([0, 20, 14], [B(4, 15, [-0.5, 0, 0], [1, 8, 1], G(g))], null, [1.7, 0, 0]),
  left_hind_leg: P([1.1, 18, 5], [B(8, 13, [-1, 0, 1], [2, 6, 2], G(g))]),
  right_hind_leg: P([-1.1, 18, 5], [B(8, 13, [-1, 0, 1], [2, 6, 2], G(g))]),
  left_front_leg: P([1.2, 14.1, -5], [B(40, 0, [-1, 0, 0], [2, 10, 2], G(g))]),
  right_front_leg: P([-1.2, 14.1, -5], [B(40, 0, [-1, 0, 0], [2, 10, 2], G(g))]),
});

// A kitten's own layout (32 × 32, the young ocelot's too): a small head with ears and a muzzle, a
// short body, four stub legs and a thin tail held up.
const kittenBody = (g = 0) => P(null, null, {
  head: P([0, 19, -3.5], [B(0, 0, [-2.5, -3, -4], [5, 4, 4], G(g)), B(18, 3, [-1.5, -1, -5], [3, 2, 1], G(g))], {
    right_ear: P(null, [B(18, 0, [-2, -4, -2], [1, 1, 2], G(g))]),
    left_ear: P(null, [B(24, 0, [1, -4, -2], [1, 1, 2], G(g))]),
  }),
  body: P(null, [B(0, 8, [-2, 19, -3.5], [4, 3, 7], G(g))]),
  tail: P([0, 19.5, 3.5], [B(0, 18, [-0.5, -0.5, 0], [1, 1, 5], G(g))], null, [0.5, 0, 0]),
  right_front_leg: P([-1, 22, -2.5], [B(12, 18, [-0.5, 0, -1], [1, 2, 2], G(g))]),
  left_front_leg: P([1, 22, -2.5], [B(18, 18, [-0.5, 0, -1], [1, 2, 2], G(g))]),
  right_hind_leg: P([-1, 22, 2.5], [B(12, 22, [-0.5, 0, -1], [1, 2, 2], G(g))]),
  left_hind_leg: P([1, 22, 2.5], [B(18, 22, [-0.5, 0, -1], [1, 2, 2], G(g))]),
});

// A horse-shaped body (64 × 64). Donkeys and mules have long ears of their own and chests and
// no mane; the skeleton horse has neither ears nor tail (its texture leaves them clear).
const horseBody = (g = 0, { longEars = false, chests = false, mane = !longEars, ears = true, tail = true } = {}) => {
  const ear = (x) => (longEars ? B(0, 12, [x, -16, 4], [2, 7, 1], G(g)) : B(19, 16, [x, -13, 4], [2, 3, 1], G(g)));
  const head = P([0, 4, -12], [B(0, 35, [-2, -11, -2], [4, 12, 7], G(g))], {
    head: P(null, [B(0, 13, [-3, -11, -2], [6, 5, 7], G(g))]),
    ...(mane ? { mane: P(null, [B(56, 36, [-1, -11, 5.01], [2, 16, 2], G(g))]) } : {}),
    upper_mouth: P(null, [B(0, 25, [-2, -11, -7], [4, 5, 5], G(g))]),
    ...(ears ? { left_ear: P(null, [ear(0.55)]), right_ear: P(null, [ear(-2.55)]) } : {}),
  }, [0.52, 0, 0]);
  const leg = (x, z, u) => P([x, 14, z], [B(u[0], u[1], [-2, -1, -2], [4, 11, 4], G(g))]);
  const k = {
    body: P([0, 5, 2], [B(0, 32, [-5, -8, -17], [10, 10, 22], G(g))], tail ? {
      tail: P([0, -5, 2], [B(42, 36, [-1.5, 0, 0], [3, 14, 4], G(g))], null, [0.52, 0, 0]),
    } : undefined),
    head_parts: head,
    left_hind_leg: leg(3, 7, [48, 21]),
    right_hind_leg: leg(-3, 7, [48, 21]),
    left_front_leg: leg(3, -10, [48, 21]),
    right_front_leg: leg(-3, -10, [48, 21]),
  };
  if (chests) {
    k.left_chest = P([6, 6, 3], [B(26, 21, [-4, 0, -2], [8, 8, 3], G(g))], null, [0, -H, 0]);
    k.right_chest = P([-6, 6, 3], [B(26, 21, [-4, 0, -2], [8, 8, 3], G(g))], null, [0, H, 0]);
  }
  return P(null, null, k);
};

// A foal's own layout (64 × 64): a long low head on an upright neck, a short body, long legs
// each with its own texture, a mane along the neck and a thin tail. The young donkey and mule
// have long ears, a shorter body and legs and their pieces a row higher; the young skeleton
// horse has no ears, mane or tail.
const foalBody = ({ donkey = false, ears = true, mane = true, tail = true } = {}) => {
  const up = donkey ? 1 : 0;
  const bodyH = donkey ? 6 : 7;
  const legH = donkey ? 8 : 9;
  const top = 24 - legH - bodyH;
  const earH = donkey ? 7 : 3;
  const leg = (x, z, u, v) => P([x, 24 - legH, z], [B(u, v, [-1.5, 0, -1.5], [3, legH, 3])]);
  const neck = P([0, top + 2, -5], [B(30, donkey ? 9 : 0, [-2, -8, -2], [4, 8, 4])], {
    head: P(null, [B(0, 0, [-3, -11, -6], [6, 4, 9])], ears ? {
      right_ear: P(null, [B(0, 0, [-2.5, -11 - earH, 1], [2, earH, 1])]),
      left_ear: P(null, [B(donkey ? 22 : 0, donkey ? 0 : 4, [0.5, -11 - earH, 1], [2, earH, 1])]),
    } : undefined),
    ...(mane ? { mane: P([0, -8, 2], [B(24, 33 - up, [0, -3, 0], [0, 3, 9])], null, [-H, 0, 0]) } : {}),
  }, [0.52, 0, 0]);
  return P(null, null, {
    body: P(null, [B(0, 13, [-4, top, -7], [8, bodyH, 14])], tail ? {
      tail: P([0, top + 1, 7], [B(32, 34 - up, [-1, 0, -0.5], [2, 7, 1])], null, [0.52, 0, 0]),
    } : undefined),
    neck,
    right_front_leg: leg(-2.5, -5, 0, 34 - up),
    left_front_leg: leg(2.5, -5, 12, 34 - up),
    right_hind_leg: leg(-2.5, 5, 0, 46 - 2 * up),
    left_hind_leg: leg(2.5, 5, 12, 46 - 2 * up),
  });
};

const llamaBody = (g = 0) => P(null, null, {
  head: P([0, 7, -6], [
    B(0, 0, [-2, -14, -10], [4, 4, 9], G(g)),
    B(0, 14, [-4, -16, -6], [8, 18, 6], G(g)),
    B(17, 0, [-4, -19, -4], [3, 3, 2], G(g)),
    B(17, 0, [1, -19, -4], [3, 3, 2], G(g)),
  ]),
  body: P([0, 5, 2], [B(29, 0, [-6, -10, -7], [12, 18, 10], G(g))], null, [H, 0, 0]),
  right_chest: P([-8.5, 3, 3], [B(45, 28, [-3, 0, 0], [8, 8, 3], G(g))], null, [0, H, 0]),
  left_chest: P([5.5, 3, 3], [B(45, 41, [-3, 0, 0], [8, 8, 3], G(g))], null, [0, H, 0]),
  right_hind_leg: P([-3.5, 10, 6], [B(29, 29, [-2, 0, -2], [4, 14, 4], G(g))]),
  left_hind_leg: P([3.5, 10, 6], [B(29, 29, [-2, 0, -2], [4, 14, 4], G(g))]),
  right_front_leg: P([-3.5, 10, -5], [B(29, 29, [-2, 0, -2], [4, 14, 4], G(g))]),
  left_front_leg: P([3.5, 10, -5], [B(29, 29, [-2, 0, -2], [4, 14, 4], G(g))]),
});

const camelBody = (g = 0) => P(null, null, {
  body: P([0, 4, 9.5], [
    B(0, 25, [-7.5, -12, -23.5], [15, 12, 27], G(g)),
  ], {
    hump: P(null, [B(74, 0, [-4.5, -17, -12.5], [9, 5, 11], G(g))]),
    tail: P([0, -9, 3.5], [B(122, 0, [-1.5, 0, 0], [3, 14, 0], G(g))]),
    head: P([0, -3, -19.5], [
      B(60, 24, [-3.5, -7, -15], [7, 8, 19], G(g)),
      B(21, 0, [-3.5, -21, -15], [7, 14, 7], G(g)),
      B(50, 0, [-2.5, -21, -21], [5, 5, 6], G(g)),
    ], {
      left_ear: P([2.5, -21, -9.5], [B(45, 0, [-0.5, 0.5, -1], [3, 1, 2], G(g))]),
      right_ear: P([-2.5, -21, -9.5], [B(67, 0, [-2.5, 0.5, -1], [3, 1, 2], G(g))]),
    }),
  }),
  left_hind_leg: P([4.9, 1, 9], [B(58, 16, [-2.5, 2, -2.5], [5, 21, 5], G(g))]),
  right_hind_leg: P([-4.9, 1, 9], [B(94, 16, [-2.5, 2, -2.5], [5, 21, 5], G(g))]),
  left_front_leg: P([4.9, 1, -10.5], [B(0, 26, [-2.5, 2, -2.5], [5, 21, 5], G(g))]),
  right_front_leg: P([-4.9, 1, -10.5], [B(0, 0, [-2.5, 2, -2.5], [5, 21, 5], G(g))]),
});

const chestHalf = (x1, width) => ({
  c: [
    { u: [0, 19], f: [x1, 0, 1], s: [width, 10, 14] },
    { u: [0, 0], f: [x1, 9, 1], s: [width, 5, 14] },
  ],
});

// A spider: head, neck, body and eight legs spread to the sides (64 × 32 layout).
const spiderBody = () => {
  const legs = {};
  [[2, 0.785, 0.785], [1, 0.3927, 0.58], [0, -0.3927, 0.58], [-1, -0.785, 0.785]].forEach(([z, yaw, roll], i) => {
    legs[`right_leg_${i}`] = { o: [-4, 15, z], r: [0, yaw, -roll], c: [{ u: [18, 0], f: [-15, -1, -1], s: [16, 2, 2] }] };
    legs[`left_leg_${i}`] = { o: [4, 15, z], r: [0, -yaw, roll], c: [{ u: [18, 0], f: [-1, -1, -1], s: [16, 2, 2] }] };
  });
  return {
    k: {
      head: { o: [0, 15, -3], c: [{ u: [32, 4], f: [-4, -4, -8], s: [8, 8, 8] }] },
      body0: { o: [0, 15, 0], c: [{ u: [0, 0], f: [-3, -3, -3], s: [6, 6, 6] }] },
      body1: { o: [0, 15, 9], c: [{ u: [0, 12], f: [-5, -4, -6], s: [10, 8, 12] }] },
      ...legs,
    },
  };
};

// Boats (128 × 64): a bottom, four sides and two paddles; a chest boat (128 × 128) adds a chest.
const boatBody = (chest) => {
  const k = {
    bottom: P([0, 3, 1], [B(0, 0, [-14, -9, -3], [28, 16, 3])], null, [H, 0, 0]),
    back: P([-15, 4, 4], [B(0, 19, [-13, -7, -1], [18, 6, 2])], null, [0, 3 * H, 0]),
    front: P([15, 4, 0], [B(0, 27, [-8, -7, -1], [16, 6, 2])], null, [0, H, 0]),
    right: P([0, 4, -9], [B(0, 35, [-14, -7, -1], [28, 6, 2])], null, [0, PI, 0]),
    left: P([0, 4, 9], [B(0, 43, [-14, -7, -1], [28, 6, 2])]),
    left_paddle: P([3, -5, 9], [B(62, 0, [-1, 0, -5], [2, 2, 18]), B(62, 0, [-1.001, -3, 8], [1, 6, 7])], null, [0, 0, 0.2]),
    right_paddle: P([3, -5, -9], [B(62, 20, [-1, 0, -5], [2, 2, 18]), B(62, 20, [0.001, -3, 8], [1, 6, 7])], null, [0, PI, 0.2]),
  };
  if (chest) {
    k.chest_bottom = P([-2, -5, -6], [B(0, 76, [0, 0, 0], [12, 8, 12])], null, [0, -H, 0]);
    k.chest_lid = P([-2, -9, -6], [B(0, 59, [0, 0, 0], [12, 4, 12])], null, [0, -H, 0]);
    k.chest_lock = P([-1, -6, -1], [B(0, 59, [0, 0, 15], [2, 4, 1])], null, [0, -H, 0]);
  }
  return { t: chest ? [128, 128] : [128, 64], p: P(null, null, k) };
};

// A bamboo raft (128 × 64), or with a chest (128 × 128).
const raftBody = (chest) => {
  const k = {
    bottom: P([0, -2.1, 1], [B(0, 0, [-14, -11, -4], [28, 20, 4]), B(0, 0, [-14, -9, -8], [28, 16, 4])], null, [H, 0, 0]),
    left_paddle: P([3, -4, 9], [B(0, 24, [-1, 0, -5], [2, 2, 18]), B(40, 24, [-1.001, -3, 8], [1, 6, 7])], null, [0, 0, 0.2]),
    right_paddle: P([3, -4, -9], [B(0, 24, [-1, 0, -5], [2, 2, 18]), B(40, 24, [0.001, -3, 8], [1, 6, 7])], null, [0, PI, 0.2]),
  };
  if (chest) {
    k.chest_bottom = P([-2, -10.1, -6], [B(0, 76, [0, 0, 0], [12, 8, 12])], null, [0, -H, 0]);
    k.chest_lid = P([-2, -14.1, -6], [B(0, 59, [0, 0, 0], [12, 4, 12])], null, [0, -H, 0]);
    k.chest_lock = P([-1, -11.1, -1], [B(0, 59, [0, 0, 15], [2, 4, 1])], null, [0, -H, 0]);
  }
  return { t: chest ? [128, 128] : [128, 64], p: P(null, null, k) };
};

// Fish pieces: a body with fins and a tail along z.
const fishBody = (body, tail, fins) => P([0, 22, 0], body, { tail: P([0, 0, body[0].f[2] + body[0].s[2]], tail), ...(fins || {}) });

const headOnly = (extra) => P([0, 24, 0], [B(0, 0, [-4, -8, -4], [8, 8, 8]), ...(extra || [])]);

export const models = {};
const M = (id, t, p) => { models[id] = { t, p }; };

// Players, armour and the humanoid mobs.
M('player#main', [64, 64], playerOuter(false));
M('player_slim#main', [64, 64], playerOuter(true));
models['player#inner_armor'] = armor(false);
models['player#outer_armor'] = armor(true);
M('player_head#main', [64, 64], headOnly([B(32, 0, [-4, -8, -4], [8, 8, 8], { g: 0.25 })]));
M('zombie#main', [64, 64], humanoid(0, { armsForward: true, mirrored: true }));
M('zombie_baby#main', [64, 64], zombieBaby());
models['zombie#inner_armor'] = armor(false);
models['zombie#outer_armor'] = armor(true);
M('husk#main', [64, 64], { s: [1.0625, 1.0625, 1.0625], k: humanoid(0, { armsForward: true, mirrored: true }).k });
M('husk_baby#main', [64, 64], zombieBaby());
M('drowned#main', [64, 64], humanoid(0, { armsForward: true }));
M('drowned#outer', [64, 64], humanoid(0.25, { armsForward: true }));
M('drowned_baby#main', [64, 64], zombieBaby());
M('drowned_baby#outer', [64, 64], zombieBaby(0.25, { outer: true }));
M('giant#main', [64, 64], { s: [6, 6, 6], k: humanoid(0, { armsForward: true, mirrored: true }).k });
M('skeleton#main', [64, 32], skeletonBody());
models['skeleton#inner_armor'] = armor(false);
models['skeleton#outer_armor'] = armor(true);
M('stray#main', [64, 32], skeletonBody());
M('stray#outer', [64, 32], skeletonBody(0.25));
M('wither_skeleton#main', [64, 32], { s: [1.2, 1.2, 1.2], k: skeletonBody().k });
M('bogged#main', [64, 32], (() => {
  const p = skeletonBody();
  p.k.head.k = {
    mushrooms: P(null, [B(50, 16, [-3, -14, 0], [6, 6, 0]), B(50, 16, [0, -14, -3], [0, 6, 6]), B(50, 22, [-5, -12, -2], [6, 4, 0])]),
  };
  return p;
})());
M('bogged#outer', [64, 32], skeletonBody(0.2));
M('parched#main', [64, 32], skeletonBody());
M('piglin#main', [64, 64], piglinBody());
models['piglin#inner_armor'] = armor(false);
models['piglin#outer_armor'] = armor(true);
M('piglin_brute#main', [64, 64], piglinBody());
M('zombified_piglin#main', [64, 64], (() => {
  const p = piglinBody();
  delete p.k.head.k.right_ear;
  return p;
})());
M('piglin_head#main', [64, 64], P([0, 24, 0], [B(0, 0, [-5, -8, -4], [10, 8, 8]), B(31, 1, [-2, -4, -5], [4, 4, 1])], {
  left_ear: P([4.5, -6, 0], [B(51, 6, [0, 0, -2], [1, 5, 4])], null, [0, 0, -0.52]),
  right_ear: P([-4.5, -6, 0], [B(39, 6, [-1, 0, -2], [1, 5, 4])], null, [0, 0, 0.52]),
}));
M('skeleton_skull#main', [64, 32], headOnly());
M('dragon_skull#main', [256, 256], P([0, 24, 0], [
  B(112, 30, [-6, -1, -24], [12, 5, 16]),
  B(112, 0, [-5, -3, -22], [2, 2, 4]),
  B(112, 0, [3, -3, -22], [2, 2, 4]),
  B(176, 44, [-8, -8, -10], [16, 16, 16]),
  B(0, 0, [-5, -12, -4], [2, 4, 6]),
  B(0, 0, [3, -12, -4], [2, 4, 6], { m: true }),
], { jaw: P([0, 4, -8], [B(176, 65, [-6, 0, -16], [12, 4, 16])]) }));
M('armor_stand#main', [64, 64], P(null, null, {
  head: P(null, [B(0, 0, [-1, -7, -1], [2, 7, 2])]),
  body: P(null, [B(0, 26, [-6, 0, -1.5], [12, 3, 3])]),
  right_arm: P([-5, 2, 0], [B(24, 0, [-2, -2, -1], [2, 12, 2])]),
  left_arm: P([5, 2, 0], [B(32, 16, [0, -2, -1], [2, 12, 2], { m: true })]),
  right_leg: P([-1.9, 12, 0], [B(8, 0, [-1, 0, -1], [2, 11, 2])]),
  left_leg: P([1.9, 12, 0], [B(40, 16, [-1, 0, -1], [2, 11, 2], { m: true })]),
  right_body_stick: P(null, [B(16, 0, [-3, 3, -1], [2, 7, 2])]),
  left_body_stick: P(null, [B(48, 16, [1, 3, -1], [2, 7, 2])]),
  shoulder_stick: P(null, [B(0, 48, [-4, 10, -1], [8, 2, 2])]),
  base_plate: P([0, 12, 0], [B(0, 32, [-6, 11, -6], [12, 1, 12])]),
}));

// Villagers, illagers and golems.
M('villager#main', [64, 64], villagerBody());
M('villager_baby#main', [64, 64], villagerBabyBody());
M('wandering_trader#main', [64, 64], villagerBody());
M('witch#main', [64, 128], (() => {
  const p = villagerBody({ hatRim: false });
  p.k.head.k.hat = P([-5, -10.03, -5], [B(0, 64, [0, 0, 0], [10, 2, 10])], {
    hat2: P([1.75, -4, 2], [B(0, 76, [0, 0, 0], [7, 4, 7])], {
      hat3: P([1.75, -4, 2], [B(0, 87, [0, 0, 0], [4, 4, 4])], {
        hat4: P([1.75, -2, 2], [B(0, 95, [0, 0, 0], [1, 2, 1], { g: 0.25 })], null, [-0.2, 0, 0.1]),
      }, [-0.1, 0, 0.05]),
    }, [-0.05, 0, 0.03]),
  });
  p.k.head.k.nose.k = { mole: P(null, [B(0, 0, [0, 3, -6.75], [1, 1, 1], { g: -0.25 })]) };
  return p;
})());
M('zombie_villager#main', [64, 64], {
  k: {
    head: {
      c: [{ u: [0, 0], f: [-4, -10, -4], s: [8, 10, 8] }, { u: [32, 0], f: [-4, -10, -4], s: [8, 10, 8], g: 0.5 }],
      k: { nose: { o: [0, -2, 0], c: [{ u: [24, 0], f: [-1, -1, -6], s: [2, 4, 2] }] } },
    },
    body: { c: [{ u: [16, 20], f: [-4, 0, -3], s: [8, 12, 6] }, { u: [0, 38], f: [-4, 0, -3], s: [8, 20, 6], g: 0.05 }] },
    right_arm: { o: [-5, 2, 0], r: [-H, 0, 0], c: [{ u: [44, 22], f: [-3, -2, -2], s: [4, 12, 4] }] },
    left_arm: { o: [5, 2, 0], r: [-H, 0, 0], c: [{ u: [44, 22], f: [-1, -2, -2], s: [4, 12, 4], m: true }] },
    right_leg: { o: [-2, 12, 0], c: [{ u: [0, 22], f: [-2, 0, -2], s: [4, 12, 4] }] },
    left_leg: { o: [2, 12, 0], c: [{ u: [0, 22], f: [-2, 0, -2], s: [4, 12, 4], m: true }] },
  },
});
M('zombie_villager_baby#main', [64, 64], villagerBabyBody(true));
M('pillager#main', [64, 64], illagerBody('forward'));
M('vindicator#main', [64, 64], illagerBody('folded'));
M('evoker#main', [64, 64], illagerBody('folded'));
M('illusioner#main', [64, 64], illagerBody('forward'));
M('vex#main', [32, 32], P([0, 23.5, 0], null, {
  head: P([0, -4, 0], [B(0, 0, [-2.5, -5, -2.5], [5, 5, 5])]),
  body: P([0, -4, 0], [B(0, 10, [-1.5, 0, -1], [3, 4, 2]), B(0, 16, [-1.5, 1, -1], [3, 5, 2], { g: -0.2 })], {
    right_arm: P([-1.75, 0.25, 0], [B(23, 0, [-1.25, -0.5, -1], [2, 4, 2], { g: -0.1 })]),
    left_arm: P([1.75, 0.25, 0], [B(23, 6, [-0.75, -0.5, -1], [2, 4, 2], { g: -0.1 })]),
    right_wing: P([-0.5, 1, 1], [B(16, 14, [0, 0, 0], [0, 5, 8])], null, [0, -0.6, 0]),
    left_wing: P([0.5, 1, 1], [B(16, 14, [0, 0, 0], [0, 5, 8], { m: true })], null, [0, 0.6, 0]),
  }),
}));
M('allay#main', [32, 32], {
  o: [0, 23.5, 0],
  k: {
    head: { o: [0, -3.99, 0], c: [{ u: [0, 0], f: [-2.5, -5, -2.5], s: [5, 5, 5] }] },
    body: {
      o: [0, -4, 0],
      c: [{ u: [0, 10], f: [-1.5, 0, -1], s: [3, 4, 2] }, { u: [0, 16], f: [-1.5, 0, -1], s: [3, 5, 2], g: -0.2 }],
      k: {
        right_arm: { o: [-1.75, 0.5, 0], c: [{ u: [23, 0], f: [-0.75, -0.5, -1], s: [1, 4, 2], g: -0.01 }] },
        left_arm: { o: [1.75, 0.5, 0], c: [{ u: [23, 6], f: [-0.25, -0.5, -1], s: [1, 4, 2], g: -0.01 }] },
        right_wing: { o: [-0.5, 0, 1], r: [0, -0.6, 0], c: [{ u: [16, 14], f: [0, 1, 0], s: [0, 5, 8] }] },
        left_wing: { o: [0.5, 0, 1], r: [0, 0.6, 0], c: [{ u: [16, 14], f: [0, 1, 0], s: [0, 5, 8], m: true }] },
      },
    },
  },
});
M('ravager#main', [128, 128], P(null, null, {
  neck: P([0, -7, 5.5], [B(68, 73, [-5, -1, -18], [10, 10, 18])], {
    head: P([0, 16, -17], [B(0, 0, [-8, -20, -14], [16, 20, 16]), B(0, 0, [-2, -6, -18], [4, 8, 4])], {
      right_horn: P([-10, -14, -8], [B(74, 55, [0, -14, -2], [2, 14, 4])], null, [1.1, 0, 0]),
      left_horn: P([8, -14, -8], [B(74, 55, [0, -14, -2], [2, 14, 4], { m: true })], null, [1.1, 0, 0]),
      mouth: P([0, -2, 2], [B(0, 36, [-8, 0, -16], [16, 3, 16])]),
    }),
  }),
  body: P([0, 1, 2], [B(0, 55, [-7, -10, -7], [14, 16, 20]), B(0, 91, [-6, 6, -7], [12, 13, 18])], null, [H, 0, 0]),
  right_hind_leg: P([-8, -13, 18], [B(96, 0, [-4, 0, -4], [8, 37, 8])]),
  left_hind_leg: P([8, -13, 18], [B(96, 0, [-4, 0, -4], [8, 37, 8], { m: true })]),
  right_front_leg: P([-8, -13, -5], [B(64, 0, [-4, 0, -4], [8, 37, 8])]),
  left_front_leg: P([8, -13, -5], [B(64, 0, [-4, 0, -4], [8, 37, 8], { m: true })]),
}));
M('evoker_fangs#main', [64, 32], P(null, [B(0, 0, [0, 0, 0], [10, 12, 10])], {
  upper_jaw: P([1.5, 24, 4], [B(40, 0, [0, 0, 0], [4, 14, 8])], null, [0, 0, 2.7]),
  lower_jaw: P([-1.5, 24, 4], [B(40, 0, [0, 0, 0], [4, 14, 8], { m: true })], null, [0, PI, 2.7]),
}));
M('iron_golem#main', [128, 128], P(null, null, {
  head: P([0, -7, -2], [B(0, 0, [-4, -12, -5.5], [8, 10, 8]), B(24, 0, [-1, -5, -7.5], [2, 4, 2])]),
  body: P([0, -7, 0], [B(0, 40, [-9, -2, -6], [18, 12, 11]), B(0, 70, [-4.5, 10, -3], [9, 5, 6], { g: 0.5 })]),
  right_arm: P([0, -7, 0], [B(60, 21, [-13, -2.5, -3], [4, 30, 6])]),
  left_arm: P([0, -7, 0], [B(60, 58, [9, -2.5, -3], [4, 30, 6])]),
  right_leg: P([-4, 11, 0], [B(37, 0, [-3.5, -3, -3], [6, 16, 5])]),
  left_leg: P([5, 11, 0], [B(60, 0, [-3.5, -3, -3], [6, 16, 5], { m: true })]),
}));
M('snow_golem#main', [64, 64], P(null, null, {
  head: P([0, 4, 0], [B(0, 0, [-4, -8, -4], [8, 8, 8], { g: -0.5 })]),
  upper_body: P([0, 13, 0], [B(0, 16, [-5, -10, -5], [10, 10, 10], { g: -0.5 })]),
  lower_body: P([0, 24, 0], [B(0, 36, [-6, -12, -6], [12, 12, 12], { g: -0.5 })]),
  right_arm: P([0, 6, 0], [B(32, 0, [-1, 0, -1], [12, 2, 2], { g: -0.5 })], null, [0, 0, 1]),
  left_arm: P([0, 6, 0], [B(32, 0, [-1, 0, -1], [12, 2, 2], { g: -0.5 })], null, [0, PI, -1]),
}));
M('copper_golem#main', [64, 64], P([0, 24, 0], null, {
  body: P([0, -5, 0], [B(0, 15, [-4, -6, -3], [8, 6, 6])], {
    head: P([0, -6, 0], [B(0, 0, [-4, -5, -5], [8, 5, 10]), B(56, 0, [-1, -7, -1], [2, 2, 2]), B(37, 8, [-2, -11, -2], [4, 4, 4])]),
    right_arm: P([-4, -6, 0], [B(36, 16, [-3, -1, -2], [3, 10, 4])]),
    left_arm: P([4, -6, 0], [B(50, 16, [0, -1, -2], [3, 10, 4])]),
  }),
  right_leg: P([0, -5, 0], [B(0, 27, [-4, 0, -2], [4, 5, 4])]),
  left_leg: P([0, -5, 0], [B(16, 27, [0, 0, -2], [4, 5, 4])]),
}));

// Monsters.
const creeper = (g) => P(null, null, {
  head: P([0, 6, 0], [B(0, 0, [-4, -8, -4], [8, 8, 8], G(g))]),
  body: P([0, 6, 0], [B(16, 16, [-4, 0, -2], [8, 12, 4], G(g))]),
  right_hind_leg: P([-2, 18, 4], [B(0, 16, [-2, 0, -2], [4, 6, 4], G(g))]),
  left_hind_leg: P([2, 18, 4], [B(0, 16, [-2, 0, -2], [4, 6, 4], G(g))]),
  right_front_leg: P([-2, 18, -4], [B(0, 16, [-2, 0, -2], [4, 6, 4], G(g))]),
  left_front_leg: P([2, 18, -4], [B(0, 16, [-2, 0, -2], [4, 6, 4], G(g))]),
});
M('creeper#main', [64, 32], creeper(0));
M('creeper#armor', [64, 32], creeper(2));
const enderman = () => P(null, null, {
  head: P([0, -14, 0], [B(0, 0, [-4, -8, -4], [8, 8, 8], { g: -0.5 })]),
  hat: P([0, -14, 0], [B(0, 16, [-4, -8, -4], [8, 8, 8], { g: -0.5 })]),
  body: P([0, -14, 0], [B(32, 16, [-4, 0, -2], [8, 12, 4])]),
  right_arm: P([-5, -12, 0], [B(56, 0, [-1, -2, -1], [2, 30, 2])]),
  left_arm: P([5, -12, 0], [B(56, 0, [-1, -2, -1], [2, 30, 2], { m: true })]),
  right_leg: P([-2, -5, 0], [B(56, 0, [-1, 0, -1], [2, 30, 2])]),
  left_leg: P([2, -5, 0], [B(56, 0, [-1, 0, -1], [2, 30, 2], { m: true })]),
});
M('enderman#main', [64, 32], enderman());
M('enderman#eyes', [64, 32], enderman());
M('endermite#main', [64, 32], P(null, null, {
  segment0: P([0, 21, -3.5], [B(0, 0, [-2, 0, -1], [4, 3, 2])]),
  segment1: P([0, 20, -0.5], [B(0, 5, [-3, 0, -2.5], [6, 4, 5])]),
  segment2: P([0, 21, 2.5], [B(0, 14, [-1.5, 0, -0.5], [3, 3, 1])]),
  segment3: P([0, 22, 3.5], [B(0, 18, [-0.5, 0, -0.5], [1, 2, 1])]),
}));
M('silverfish#main', [64, 32], P(null, null, {
  segment0: P([0, 22, -3.5], [B(0, 0, [-1.5, 0, -1], [3, 2, 2])]),
  segment1: P([0, 21, -1.5], [B(0, 4, [-2, 0, -1], [4, 3, 2])]),
  segment2: P([0, 20, 1], [B(0, 9, [-3, 0, -1.5], [6, 4, 3])]),
  segment3: P([0, 21, 4], [B(0, 16, [-1.5, 0, -1.5], [3, 3, 3])]),
  segment4: P([0, 22, 7], [B(0, 22, [-1, 0, -1.5], [2, 2, 3])]),
  segment5: P([0, 23, 9.5], [B(11, 0, [-1, 0, -1], [2, 1, 2])]),
  segment6: P([0, 23, 11.5], [B(13, 4, [-0.5, 0, -1], [1, 1, 2])]),
  layer0: P([0, 16, 1], [B(20, 0, [-5, 0, -1.5], [10, 8, 3])]),
  layer1: P([0, 20, 4], [B(20, 11, [-3, 0, -1.5], [6, 4, 3])]),
  layer2: P([0, 19, -1.5], [B(20, 18, [-3, 0, -1], [6, 5, 2])]),
}));
M('spider#main', [64, 32], spiderBody());
M('spider#eyes', [64, 32], spiderBody());
M('cave_spider#main', [64, 32], { s: [0.7, 0.7, 0.7], k: spiderBody().k });
M('slime#main', [64, 32], P([0, 24, 0], [B(0, 16, [-3, -7, -3], [6, 6, 6])], {
  right_eye: P(null, [B(32, 0, [-3.25, -6, -3.5], [2, 2, 2])]),
  left_eye: P(null, [B(32, 4, [1.25, -6, -3.5], [2, 2, 2])]),
  mouth: P(null, [B(32, 8, [0, -3, -3.5], [1, 1, 1])]),
}));
M('slime#outer', [64, 32], P([0, 24, 0], [B(0, 0, [-4, -8, -4], [8, 8, 8])]));
// Eight one-pixel slices (64 × 64: four down the left half, four down the right) round a core.
M('magma_cube#main', [64, 64], P([0, 24, 0], [
  ...Array.from({ length: 8 }, (_, i) => B(i < 4 ? 0 : 32, (i % 4) * 9, [-4, i - 8, -4], [8, 1, 8])),
  B(24, 40, [-2, -6, -2], [4, 4, 4]),
]));
const rods = (n, r, u, len) => Object.fromEntries(Array.from({ length: n }, (_, i) => {
  const a = (i / n) * 2 * PI;
  return [`rod_${i}`, P([Math.cos(a) * r, (i % 3) * 4, Math.sin(a) * r], [B(u[0], u[1], [-1, 0, -1], [2, len, 2])])];
}));
M('blaze#main', [64, 32], P(null, [B(0, 0, [-4, -4, -4], [8, 8, 8])], rods(12, 8, [0, 16], 8)));
const tentacles = (n, u, len) => Object.fromEntries(Array.from({ length: n }, (_, i) => [
  `tentacle_${i}`, P([((i % 3) - 1) * 5, 7, (Math.floor(i / 3) - 1) * 5 - 2], [B(u[0], u[1], [-1, 0, -1], [2, len + (i % 3), 2])]),
]));
M('ghast#main', [64, 32], P([0, 17.6, 0], [B(0, 0, [-8, -8, -8], [16, 16, 16])], tentacles(9, [0, 0], 9)));
const happyGhast = (g = 0) => P([0, 16, 0], [B(0, 0, [-8, -8, -8], [16, 16, 16], G(g))], tentacles(9, [0, 0], 5));
M('happy_ghast#main', [64, 64], happyGhast());
M('happy_ghast#ropes', [64, 64], P([0, 16, 0], [B(0, 0, [-8, -8, -8], [16, 16, 16], { g: 0.25 })]));
M('happy_ghast#harness', [64, 64], P([0, 16, 0], [B(0, 0, [-8, -16, -8], [16, 16, 16], { g: 0.5 }), B(0, 32, [-8, -8, -8.5], [16, 5, 0])]));
models['happy_ghast_baby#main'] = baby(models['happy_ghast#main'], 1, 0.25);
const phantom = () => P([0, 22, 0], [B(0, 8, [-3, -2, -8], [5, 3, 9])], {
  tail_base: P([0, -2, 1], [B(3, 20, [-1.5, 0, 0], [3, 2, 6])], {
    tail_tip: P([0, 0.5, 6], [B(4, 29, [-0.5, 0, 0], [1, 1, 6])]),
  }),
  left_wing_base: P([2, -2, -8], [B(23, 12, [0, 0, 0], [6, 2, 9])], {
    left_wing_tip: P([6, 0, 0], [B(16, 24, [0, 0, 0], [13, 1, 9])]),
  }, [0, 0, 0.1]),
  right_wing_base: P([-3, -2, -8], [B(23, 12, [-6, 0, 0], [6, 2, 9], { m: true })], {
    right_wing_tip: P([-6, 0, 0], [B(16, 24, [-13, 0, 0], [13, 1, 9], { m: true })]),
  }, [0, 0, -0.1]),
  head: P([0, 1, -7], [B(0, 0, [-4, -2, -5], [7, 3, 5])], null, [0.2, 0, 0]),
});
M('phantom#main', [64, 64], phantom());
M('phantom#eyes', [64, 64], phantom());
const guardian = () => {
  const spikes = {};
  const dirs = [[1, 0, 0], [-1, 0, 0], [0, 0, 1], [0, 0, -1], [1, 1, 1], [-1, 1, 1], [1, 1, -1], [-1, 1, -1], [1, -1, 1], [-1, -1, 1], [1, -1, -1], [-1, -1, -1]];
  dirs.forEach(([x, y, z], i) => { spikes[`spike${i}`] = P([x * 7, 16 + y * 7, z * 7], [B(0, 0, [-1, -4.5, -1], [2, 9, 2])], null, [z * 0.78, 0, x * 0.78]); });
  return P(null, [
    B(0, 0, [-6, 10, -8], [12, 12, 16]),
    B(0, 28, [-8, 10, -6], [2, 12, 12]),
    B(0, 28, [6, 10, -6], [2, 12, 12], { m: true }),
    B(16, 40, [-6, 8, -6], [12, 2, 12]),
    B(16, 40, [-6, 22, -6], [12, 2, 12]),
  ], {
    ...spikes,
    eye: P([0, 15, 0], [B(8, 0, [-1, 0, -8.25], [2, 2, 1])]),
    tail0: P([0, 16, 8], [B(40, 0, [-2, -2, 0], [4, 4, 8])], {
      tail1: P([0, 0, 8], [B(0, 54, [-1.5, -1.5, 0], [3, 3, 7])], {
        tail2: P([0, 0, 7], [B(41, 32, [-1, -1, 0], [2, 2, 6]), B(25, 19, [0, -4.5, 3], [1, 9, 9])]),
      }),
    }),
  });
};
M('guardian#main', [64, 64], guardian());
M('elder_guardian#main', [64, 64], { s: [2.35, 2.35, 2.35], k: { body: guardian() } });
M('shulker#main', [64, 64], P(null, null, {
  lid: P([0, 24, 0], [B(0, 0, [-8, -16, -8], [16, 12, 16])]),
  base: P([0, 24, 0], [B(0, 28, [-8, -8, -8], [16, 8, 16])]),
  head: P([0, 12, 0], [B(0, 52, [-3, 0, -3], [6, 6, 6])]),
}));
M('shulker_bullet#main', [64, 32], P([0, 0, 0], [B(0, 0, [-4, -4, -1], [8, 8, 2]), B(0, 10, [-1, -4, -4], [2, 8, 8]), B(20, 0, [-4, -1, -4], [8, 2, 8])]));
const wither = (g = 0) => P(null, null, {
  shoulders: P(null, [B(0, 16, [-10, 3.9, -0.5], [20, 3, 3], G(g))]),
  ribcage: P([-2, 6.9, -0.5], [
    B(0, 22, [0, 0, 0], [3, 10, 3], G(g)),
    B(24, 22, [-4, 1.5, 0.5], [11, 2, 2], G(g)),
    B(24, 22, [-4, 4, 0.5], [11, 2, 2], G(g)),
    B(24, 22, [-4, 6.5, 0.5], [11, 2, 2], G(g)),
  ], null, [0.2, 0, 0]),
  tail: P([-2, 16.9, 1.5], [B(12, 22, [0, 0, 0], [3, 6, 3], G(g))], null, [0.83, 0, 0]),
  center_head: P(null, [B(0, 0, [-4, -4, -4], [8, 8, 8], G(g))]),
  right_head: P([-8, 4, 0], [B(32, 0, [-4, -4, -4], [6, 6, 6], G(g))]),
  left_head: P([10, 4, 0], [B(32, 0, [-4, -4, -4], [6, 6, 6], G(g))]),
});
M('wither#main', [64, 64], wither());
M('wither#armor', [64, 64], wither(0.5));
M('wither_skull#main', [64, 64], P([0, 0, 0], [B(0, 35, [-4, -8, -4], [8, 8, 8])]));
M('ender_dragon#main', [256, 256], (() => {
  const neck = (i) => P([0, 0, -10 * i], [B(192, 104, [-5, -5, -5], [10, 10, 10]), B(48, 0, [-1, -9, -3], [2, 4, 6])]);
  const tail = (i) => P([0, 0, 60 + 10 * i], [B(192, 104, [-5, -5, -5], [10, 10, 10]), B(48, 0, [-1, -9, -3], [2, 4, 6])]);
  const wing = (side) => P([side * 12, -19, 2], [B(112, 88, [side > 0 ? 0 : -56, -4, -4], [56, 8, 8]), B(-56, 88, [side > 0 ? 0 : -56, 0, 2], [56, 0, 56], side > 0 ? { m: true } : undefined)], {
    tip: P([side * 56, 0, 0], [B(112, 136, [side > 0 ? 0 : -56, -2, -2], [56, 4, 4]), B(-56, 144, [side > 0 ? 0 : -56, 0, 2], [56, 0, 56], side > 0 ? { m: true } : undefined)]),
  });
  const leg = (x, z, u, s) => P([x, -8, z], [B(u[0], u[1], [-s[0] / 2, 0, -s[2] / 2], s)]);
  const k = {
    head: P([0, -4, -60], [B(176, 44, [-8, -8, -10], [16, 16, 16]), B(112, 30, [-6, -1, -24], [12, 5, 16]), B(112, 0, [-5, -3, -22], [2, 2, 4]), B(112, 0, [3, -3, -22], [2, 2, 4])], {
      jaw: P([0, 4, -8], [B(176, 65, [-6, 0, -16], [12, 4, 16])]),
    }),
    body: P([0, 4, 8], [B(0, 0, [-12, -24, -16], [24, 24, 64]), B(220, 53, [-1, -30, -10], [2, 6, 12]), B(220, 53, [-1, -30, 10], [2, 6, 12]), B(220, 53, [-1, -30, 30], [2, 6, 12])]),
    left_wing: wing(1),
    right_wing: wing(-1),
    left_front_leg: leg(12, -2, [112, 104], [8, 24, 8]),
    right_front_leg: leg(-12, -2, [112, 104], [8, 24, 8]),
    left_hind_leg: leg(16, 42, [0, 104], [16, 32, 16]),
    right_hind_leg: leg(-16, 42, [0, 104], [16, 32, 16]),
  };
  for (let i = 1; i <= 5; i++) k[`neck${i}`] = neck(i);
  for (let i = 1; i <= 10; i++) k[`tail${i}`] = tail(i);
  return P([0, 24, 0], null, k);
})());
M('end_crystal#main', [64, 32], P(null, null, {
  glass: P([0, 24, 0], [B(0, 0, [-4, -4, -4], [8, 8, 8])]),
  inner_glass: P([0, 24, 0], [B(0, 0, [-4, -4, -4], [8, 8, 8], { g: -0.9 })], null, [0.78, 0, 0.62]),
  cube: P([0, 24, 0], [B(32, 0, [-4, -4, -4], [8, 8, 8], { g: -1.8 })], null, [0.62, 0.78, 0]),
  base: P([0, 36, 0], [B(0, 16, [-6, 0, -6], [12, 4, 12])]),
}));
M('warden#main', [128, 128], P([0, 24, 0], null, {
  body: P([0, -21, 0], [B(0, 0, [-9, -13, -4], [18, 21, 11])], {
    head: P([0, -13, 0], [B(0, 32, [-8, -16, -5], [16, 16, 10])], {
      right_tendril: P([-7, -13, 0], [B(52, 32, [-16, -13, 0], [16, 16, 0])]),
      left_tendril: P([7, -13, 0], [B(58, 0, [0, -13, 0], [16, 16, 0])]),
    }),
    right_arm: P([-13, -13, 1], [B(44, 50, [-4, 0, -4], [8, 28, 8])]),
    left_arm: P([13, -13, 1], [B(0, 58, [-4, 0, -4], [8, 28, 8])]),
  }),
  right_leg: P([-5.9, -13, 0], [B(76, 48, [-3.1, 0, -3], [6, 13, 6])]),
  left_leg: P([5.9, -13, 0], [B(76, 76, [-2.9, 0, -3], [6, 13, 6])]),
}));
M('breeze#main', [32, 32], {
  o: [0, 0, 0],
  k: {
    head: { o: [0, 4, 0], c: [{ u: [4, 24], f: [-5, -5, -4.2], s: [10, 3, 4] }, { u: [0, 0], f: [-4, -8, -4], s: [8, 8, 8] }] },
    rods: {
      o: [0, 8, 0],
      k: {
        rod_1: { o: [2.6, 2, -1.5], r: [-0.27, -1.04, 0.4], c: [{ u: [0, 17], f: [-1, 0, -3], s: [2, 8, 2] }] },
        rod_2: { o: [-2.6, 2, -1.5], r: [-0.27, 1.04, -0.4], c: [{ u: [0, 17], f: [-1, 0, -3], s: [2, 8, 2] }] },
        rod_3: { o: [0, 2, 3], r: [0.5, 0, 0], c: [{ u: [0, 17], f: [-1, 0, -1], s: [2, 8, 2] }] },
      },
    },
  },
});
M('breeze#wind', [128, 128], {
  o: [0, 0, 0],
  k: {
    wind_top: { o: [0, 0, 0], c: [{ u: [0, 0], f: [-9, 8, -9], s: [18, 8, 18] }, { u: [0, 26], f: [-6, 8, -6], s: [12, 8, 12] }] },
    wind_mid: { o: [0, 0, 0], c: [{ u: [74, 28], f: [-6, 16, -6], s: [12, 6, 12] }, { u: [78, 32], f: [-4, 16, -4], s: [8, 6, 8] }] },
    wind_bottom: { o: [0, 0, 0], c: [{ u: [1, 83], f: [-2.5, 22, -2.5], s: [5, 7, 5] }] },
  },
});
M('wind_charge#main', [64, 32], P([0, 0, 0], [B(0, 9, [-4, -4, -4], [8, 8, 8], { g: -0.5 }), B(0, 0, [-2, -2, -2], [4, 4, 4])], {
  wind: P(null, [B(15, 20, [-4, -1, -4], [8, 2, 8]), B(0, 25, [-3, -1, -3], [6, 1, 6], { g: 0.2 })]),
}));
const creaking = () => P([0, 24, 0], null, {
  upper_body: P([-1, -19, 0], [B(0, 16, [0, 0, -3], [6, 13, 5])], {
    head: P([1, 0, 0], [B(0, 0, [-3, -10, -3], [6, 10, 6]), B(28, 31, [-3, -13, -3], [6, 3, 0]), B(12, 40, [3, -13, 0], [9, 14, 0]), B(34, 12, [-12, -14, 0], [9, 14, 0])]),
    right_arm: P([-1, 0, 0], [B(22, 13, [-3, -1.5, -1.5], [3, 21, 3]), B(46, 0, [-3, 19.5, -1.5], [3, 4, 3])]),
    left_arm: P([7, 0, 0], [B(30, 40, [0, -1, -1.5], [3, 21, 3]), B(52, 12, [0, -5, -1.5], [3, 4, 3])]),
  }),
  left_leg: P([1.5, -16, 0.5], [B(42, 40, [-1.5, 0, -1.5], [3, 16, 3]), B(45, 55, [-1.5, 15.7, -4.5], [5, 0, 9])]),
  right_leg: P([-1, -17.5, 0.5], [B(0, 34, [-3, -1.5, -1.5], [3, 19, 3]), B(45, 46, [-5, 17.2, -4.5], [5, 0, 9])]),
});
M('creaking#main', [64, 64], creaking());
M('creaking#eyes', [64, 64], creaking());
// A young hoglin's own layout (64 × 64): a long head tilted down with ears and horns, a short
// body with a bristle mane (the young zoglin's texture leaves it clear), four legs.
const hogletBody = (mane = true) => P(null, null, {
  head: P([0, 12, -7], [B(0, 0, [-5, -2, -12], [10, 4, 12])], {
    right_ear: P([-5, -1, -2], [B(32, 0, [-6, -0.5, -2], [6, 1, 4])], null, [0, 0, -0.7]),
    left_ear: P([5, -1, -2], [B(32, 5, [0, -0.5, -2], [6, 1, 4])], null, [0, 0, 0.7]),
    right_horn: P([-5, 1, -10], [B(44, 29, [-1, -5, -1], [2, 5, 2])]),
    left_horn: P([5, 1, -10], [B(52, 29, [-1, -5, -1], [2, 5, 2])]),
  }, [0.5, 0, 0]),
  body: P(null, [B(0, 16, [-4, 10, -7], [8, 8, 14])], mane ? {
    mane: P(null, [B(24, 39, [0, 4, -5.5], [0, 6, 11])]),
  } : undefined),
  right_front_leg: P([-2.5, 18, -5], [B(0, 38, [-1.5, 0, -1.5], [3, 6, 3])]),
  left_front_leg: P([2.5, 18, -5], [B(12, 38, [-1.5, 0, -1.5], [3, 6, 3])]),
  right_hind_leg: P([-2.5, 18, 5], [B(0, 47, [-1.5, 0, -1.5], [3, 6, 3])]),
  left_hind_leg: P([2.5, 18, 5], [B(12, 47, [-1.5, 0, -1.5], [3, 6, 3])]),
});
// The zoglin's texture leaves the hoglin's mane clear.
const hoglin = (mane = true) => P(null, null, {
  head: P([0, 2, -12], [B(61, 1, [-7, -3, -19], [14, 6, 19])], {
    right_ear: P([-6, -2, -3], [B(1, 1, [-6, -1, -2], [6, 1, 4])], null, [0, 0, -0.7]),
    left_ear: P([6, -2, -3], [B(1, 6, [0, -1, -2], [6, 1, 4])], null, [0, 0, 0.7]),
    right_horn: P([-7, 2, -12], [B(10, 13, [-1, -11, -1], [2, 11, 2])]),
    left_horn: P([7, 2, -12], [B(1, 13, [-1, -11, -1], [2, 11, 2])]),
  }, [0.87, 0, 0]),
  body: P([0, 7, 0], [B(1, 1, [-8, -7, -13], [16, 14, 26])], mane ? {
    mane: P([0, -14, -5], [B(90, 33, [0, 0, -9], [0, 10, 19], { g: 0.001 })]),
  } : undefined),
  right_front_leg: P([-4, 10, -8.5], [B(66, 42, [-3, 0, -3], [6, 14, 6])]),
  left_front_leg: P([4, 10, -8.5], [B(41, 42, [-3, 0, -3], [6, 14, 6])]),
  right_hind_leg: P([-5, 13, 10], [B(21, 45, [-2.5, 0, -2.5], [5, 11, 5])]),
  left_hind_leg: P([5, 13, 10], [B(0, 45, [-2.5, 0, -2.5], [5, 11, 5])]),
});
M('hoglin#main', [128, 64], hoglin());
M('hoglin_baby#main', [64, 64], hogletBody());
M('zoglin#main', [128, 64], hoglin(false));
M('zoglin_baby#main', [64, 64], hogletBody(false));
const strider = (g = 0) => P(null, null, {
  right_leg: P([-4, 8, 0], [B(0, 32, [-2, 0, -2], [4, 16, 4], G(g))]),
  left_leg: P([4, 8, 0], [B(0, 55, [-2, 0, -2], [4, 16, 4], G(g))]),
  body: P([0, 1, 0], [B(0, 0, [-8, -6, -8], [16, 14, 16], G(g))], {
    right_bottom_bristle: P([-8, 4, 0], [B(16, 65, [-12, 0, 0], [12, 0, 16], { m: true })], null, [0, 0, 1.1]),
    right_middle_bristle: P([-8, -1, 0], [B(16, 49, [-12, 0, 0], [12, 0, 16], { m: true })], null, [0, 0, 1.1]),
    right_top_bristle: P([-8, -5, 0], [B(16, 33, [-12, 0, 0], [12, 0, 16], { m: true })], null, [0, 0, 1.1]),
    left_top_bristle: P([8, -6, 0], [B(16, 33, [0, 0, 0], [12, 0, 16])], null, [0, 0, -1.1]),
    left_middle_bristle: P([8, -2, 0], [B(16, 49, [0, 0, 0], [12, 0, 16])], null, [0, 0, -1.1]),
    left_bottom_bristle: P([8, 3, 0], [B(16, 65, [0, 0, 0], [12, 0, 16])], null, [0, 0, -1.1]),
  }),
});
M('strider#main', [64, 128], strider());
M('strider#saddle', [64, 128], strider(0.5));
// The young strider's own layout (32 × 32): a round body on two legs, two tufts of bristles on top.
M('strider_baby#main', [32, 32], P(null, null, {
  body: P(null, [B(0, 0, [-3.5, 13, -4], [7, 7, 8])], {
    front_bristles: P([0, 13, -1], [B(0, 15, [-2.5, -3, 0], [5, 3, 0])], null, [-0.3, 0, 0]),
    back_bristles: P([0, 13, 1.5], [B(0, 19, [-3, -5, 0], [6, 5, 0])], null, [0.3, 0, 0]),
  }),
  right_leg: P([-2, 20, 0], [B(0, 24, [-1, 0, -1], [2, 4, 2])]),
  left_leg: P([2, 20, 0], [B(8, 24, [-1, 0, -1], [2, 4, 2])]),
}));

// Farm animals and other passive mobs.
M('pig#main', [64, 64], pigBody(0));
M('pig#saddle', [64, 64], pigBody(0.5));
M('cold_pig#main', [64, 64], (() => {
  const p = pigBody(0);
  p.k.body.c.push(B(28, 32, [-5, -10, -7], [10, 16, 8], { g: 0.5 }));
  return p;
})());
models['pig_baby#main'] = baby(models['pig#main'], 0.5);
M('cow#main', [64, 64], cowBody('normal'));
M('cold_cow#main', [64, 64], (() => {
  const p = cowBody('curled');
  p.k.body.c.push(B(20, 32, [-6, -10, -7], [12, 18, 10], { g: 0.5 }));
  return p;
})());
M('warm_cow#main', [64, 64], cowBody('long'));
M('mooshroom#main', [64, 64], cowBody('normal'));
// The calf's own layout (64 × 64, every climate and the mooshroom alike): a short body, a head
// with a muzzle and two stub horns, four legs each with its own texture.
const calf = () => P(null, null, {
  body: P(null, [B(0, 0, [-4, 12, -6], [8, 6, 12])]),
  head: P([0, 14, -6], [B(0, 18, [-3, -6, -5], [6, 6, 5]), B(12, 29, [-2, -3, -6], [4, 3, 1])], {
    right_horn: P(null, [B(4, 29, [-3, -8, -3], [1, 2, 1])]),
    left_horn: P(null, [B(8, 29, [2, -8, -3], [1, 2, 1])]),
  }),
  right_front_leg: P([-2.5, 18, -4.5], [B(22, 18, [-1.5, 0, -1.5], [3, 6, 3])]),
  left_front_leg: P([2.5, 18, -4.5], [B(34, 18, [-1.5, 0, -1.5], [3, 6, 3])]),
  right_hind_leg: P([-2.5, 18, 4.5], [B(22, 27, [-1.5, 0, -1.5], [3, 6, 3])]),
  left_hind_leg: P([2.5, 18, 4.5], [B(34, 27, [-1.5, 0, -1.5], [3, 6, 3])]),
});
M('cow_baby#main', [64, 64], calf());
M('mooshroom_baby#main', [64, 64], calf());
const chicken = (fluff) => P(null, null, {
  head: P([0, 15, -4], [B(0, 0, [-2, -6, -2], [4, 6, 3])], {
    beak: P(null, [B(14, 0, [-2, -4, -4], [4, 2, 2])]),
    red_thing: P(null, [B(14, 4, [-1, -2, -3], [2, 2, 2])]),
  }),
  body: P([0, 16, 0], [B(0, 9, [-3, -4, -3], [6, 8, 6]), ...(fluff ? [B(38, 9, [-3, -4, -3], [6, 8, 6], { g: 0.5 })] : [])], null, [H, 0, 0]),
  right_leg: P([-2, 19, 1], [B(26, 0, [-1, 0, -3], [3, 5, 3])]),
  left_leg: P([1, 19, 1], [B(26, 0, [-1, 0, -3], [3, 5, 3])]),
  right_wing: P([-4, 13, 0], [B(24, 13, [0, 0, -3], [1, 4, 6])]),
  left_wing: P([4, 13, 0], [B(24, 13, [-1, 0, -3], [1, 4, 6])]),
});
M('chicken#main', [64, 32], chicken(false));
M('cold_chicken#main', [64, 32], chicken(true));
models['chicken_baby#main'] = baby(models['chicken#main'], 0.5);
M('sheep#main', [64, 32], sheepBody(0, 0, 0));
M('sheep#wool', [64, 32], sheepBody(0.6, 1.75, 0.5, 6));
M('sheep#wool_undercoat', [64, 32], sheepBody(0.3, 1, 0.25, 6));
models['sheep_baby#main'] = baby(models['sheep#main'], 1);
models['sheep_baby#wool'] = baby(models['sheep#wool'], 1);
M('wolf#main', [64, 32], wolfBody(0));
M('wolf#collar', [64, 32], wolfBody(0.01));
M('wolf#armor', [64, 32], wolfBody(0.4));
models['wolf_baby#main'] = baby(models['wolf#main'], 1);
M('cat#main', [64, 32], catBody());
M('cat#collar', [64, 32], catBody(0.01));
M('cat_baby#main', [32, 32], kittenBody());
M('cat_baby#collar', [32, 32], kittenBody(0.01));
// The persian kitten's flat face has no muzzle.
M('cat_persian_baby#main', [32, 32], (() => {
  const p = kittenBody();
  p.k.head.c = p.k.head.c.slice(0, 1);
  return p;
})());
M('ocelot#main', [64, 32], catBody());
M('ocelot_baby#main', [32, 32], kittenBody());
M('fox#main', [48, 32], P(null, null, {
  head: P([-1, 16.5, -3], [B(1, 5, [-3, -2, -5], [8, 6, 6]), B(6, 18, [-1, 2.01, -8], [4, 2, 3])], {
    right_ear: P(null, [B(8, 1, [-3, -4, -4], [2, 2, 1])]),
    left_ear: P(null, [B(15, 1, [3, -4, -4], [2, 2, 1])]),
  }),
  body: P([0, 16, -6], [B(24, 15, [-3, 3.999, -3.5], [6, 11, 6])], null, [H, 0, 0]),
  right_hind_leg: P([-5, 17.5, 7], [B(13, 24, [2, 0.5, -1], [2, 6, 2], { g: 0.001 })]),
  left_hind_leg: P([-1, 17.5, 7], [B(4, 24, [2, 0.5, -1], [2, 6, 2], { g: 0.001 })]),
  right_front_leg: P([-5, 17.5, 0], [B(13, 24, [2, 0.5, -1], [2, 6, 2], { g: 0.001 })]),
  left_front_leg: P([-1, 17.5, 0], [B(4, 24, [2, 0.5, -1], [2, 6, 2], { g: 0.001 })]),
  tail: P([-4, 15, -1], [B(30, 0, [2, 0, -1], [4, 9, 5])], null, [-0.05, 0, 0]),
}));
models['fox_baby#main'] = baby(models['fox#main'], 1);
// A rabbit (64 × 64): a broad body with the haunches in it, hind feet, short front legs, a round tail.
M('rabbit#main', [64, 64], P(null, null, {
  body: P([0, 22, 7], [B(0, 0, [-4, -6, -10], [8, 6, 10])], null, [-0.2, 0, 0]),
  right_hind_foot: P([-3, 23, 3.5], [B(20, 24, [-1, 0, -3], [2, 1, 6])]),
  left_hind_foot: P([3, 23, 3.5], [B(36, 24, [-1, 0, -3], [2, 1, 6])]),
  right_front_leg: P([-2.5, 20, -2], [B(36, 18, [-1, 0, -1], [2, 4, 2])]),
  left_front_leg: P([2.5, 20, -2], [B(44, 18, [-1, 0, -1], [2, 4, 2])]),
  head: P([0, 16, -2], [B(0, 16, [-2.5, -4, -5], [5, 5, 5])], {
    right_ear: P(null, [B(26, 0, [-2.5, -9, -1.5], [2, 5, 1])], null, [0, -0.26, 0]),
    left_ear: P(null, [B(32, 0, [0.5, -9, -1.5], [2, 5, 1])], null, [0, 0.26, 0]),
  }),
  tail: P([0, 18, 7.5], [B(20, 16, [-2, -2, -1.5], [4, 4, 4])], null, [-0.2, 0, 0]),
}));
// The young rabbit's own layout (32 × 32): a big head with long ears, a small body, thin front
// legs, flat hind feet and a round tail.
M('rabbit_baby#main', [32, 32], P(null, null, {
  body: P(null, [B(0, 8, [-2, 19, -3], [4, 3, 6])]),
  head: P([0, 19, -2], [B(0, 0, [-2.5, -4, -4], [5, 4, 4])], {
    right_ear: P(null, [B(18, 0, [-2.5, -8, -1.5], [2, 4, 1])], null, [0, -0.2, 0]),
    left_ear: P(null, [B(24, 0, [0.5, -8, -1.5], [2, 4, 1])], null, [0, 0.2, 0]),
  }),
  right_front_leg: P([-1.5, 21, -2.5], [B(14, 8, [-0.5, 0, -0.5], [1, 3, 1])]),
  left_front_leg: P([1.5, 21, -2.5], [B(18, 8, [-0.5, 0, -0.5], [1, 3, 1])]),
  right_hind_foot: P([-2, 23, 2], [B(0, 17, [-1, 0, -1.5], [2, 1, 3])]),
  left_hind_foot: P([2, 23, 2], [B(10, 17, [-1, 0, -1.5], [2, 1, 3])]),
  tail: P([0, 19.5, 2.5], [B(0, 21, [-1.5, -1.5, 0], [3, 3, 3])]),
}));
M('horse#main', [64, 64], horseBody());
M('horse#armor', [64, 64], horseBody(0.1));
M('horse#saddle', [64, 64], horseBody(0.5));
M('horse_baby#main', [64, 64], foalBody());
M('donkey#main', [64, 64], horseBody(0, { longEars: true, chests: true }));
M('donkey#saddle', [64, 64], horseBody(0.5, { longEars: true }));
M('donkey_baby#main', [64, 64], foalBody({ donkey: true }));
M('mule#main', [64, 64], horseBody(0, { longEars: true, chests: true }));
M('mule#saddle', [64, 64], horseBody(0.5, { longEars: true }));
M('mule_baby#main', [64, 64], foalBody({ donkey: true }));
M('skeleton_horse#main', [64, 64], horseBody(0, { ears: false, tail: false }));
M('skeleton_horse#saddle', [64, 64], horseBody(0.5, { ears: false, tail: false }));
M('skeleton_horse_baby#main', [64, 64], foalBody({ ears: false, mane: false, tail: false }));
M('zombie_horse#main', [64, 64], horseBody());
M('zombie_horse#saddle', [64, 64], horseBody(0.5));
M('zombie_horse_baby#main', [64, 64], foalBody());
M('camel#main', [128, 128], camelBody());
M('camel#saddle', [128, 128], camelBody(0.1));
// The young camel's own layout (64 × 64): no hump yet, a short neck under an upright head with a
// long muzzle and small ears, a body on long legs, a thin tail with a tuft.
M('camel_baby#main', [64, 64], P(null, null, {
  body: P(null, [B(0, 14, [-4.5, 3, -8], [9, 8, 16])], {
    tail: P([0, 4, 8], [B(53, 38, [-1.5, 0, 0], [3, 9, 0])], null, [0.3, 0, 0]),
  }),
  neck: P([0, 4, -8], [B(0, 14, [-2.5, -4, -2], [5, 4, 3])], {
    head: P([0, -4, -1], [B(0, 0, [-2.5, -9, -2.5], [5, 9, 5]), B(20, 0, [-2.5, -9, -9.5], [5, 5, 7])], {
      right_ear: P(null, [B(37, 0, [-4.5, -9, 0], [3, 1, 2])]),
      left_ear: P(null, [B(48, 0, [1.5, -9, 0], [3, 1, 2])]),
    }),
  }, [0.2, 0, 0]),
  right_front_leg: P([-3, 11, -6], [B(36, 14, [-1.5, 0, -1.5], [3, 13, 3])]),
  left_front_leg: P([3, 11, -6], [B(48, 14, [-1.5, 0, -1.5], [3, 13, 3])]),
  right_hind_leg: P([-3, 11, 6], [B(0, 38, [-1.5, 0, -1.5], [3, 13, 3])]),
  left_hind_leg: P([3, 11, 6], [B(12, 38, [-1.5, 0, -1.5], [3, 13, 3])]),
}));
M('camel_husk#main', [128, 128], camelBody());
M('camel_husk#saddle', [128, 128], camelBody(0.1));
M('llama#main', [128, 64], llamaBody());
M('llama#decor', [128, 64], llamaBody(0.5));
models['llama_baby#main'] = baby(models['llama#main'], 1);
M('trader_llama#main', [128, 64], llamaBody());
M('llama_spit#main', [64, 32], P([0, 0, 0], [
  B(0, 0, [-4, 0, 0], [2, 2, 2]), B(0, 0, [0, -4, 0], [2, 2, 2]), B(0, 0, [0, 0, -4], [2, 2, 2]),
  B(0, 0, [0, 0, 0], [2, 2, 2]), B(0, 0, [2, 0, 0], [2, 2, 2]), B(0, 0, [0, 2, 0], [2, 2, 2]), B(0, 0, [0, 0, 2], [2, 2, 2]),
]));
M('panda#main', [64, 64], quadruped({
  head: [B(0, 6, [-6.5, -5, -4], [13, 10, 9]), B(45, 16, [-3.5, 0, -6], [7, 5, 2]), B(52, 25, [-8.5, -8, -1], [5, 4, 1]), B(52, 25, [3.5, -8, -1], [5, 4, 1], { m: true })],
  headAt: [0, 11.5, -17],
  body: [B(0, 25, [-9.5, -13, -6.5], [19, 26, 13])],
  bodyAt: [0, 10, 0],
  leg: [6, 9, 6], legU: [40, 0], legAt: [5.5, 15, -9, 9],
}));
// The cub's own layout (64 × 64, every panda gene alike): a round head with a snout and ears, a
// stout body, short legs.
M('panda_baby#main', [64, 64], P(null, null, {
  head: P([0, 15, -5], [B(0, 0, [-3.5, -3, -5], [7, 6, 5]), B(24, 6, [-2, 0, -6], [4, 2, 1])], {
    right_ear: P(null, [B(24, 0, [-4.5, -5, -3], [3, 3, 1])]),
    left_ear: P(null, [B(33, 0, [1.5, -5, -3], [3, 3, 1])]),
  }),
  body: P(null, [B(0, 11, [-4.5, 15, -5.5], [9, 7, 11])]),
  right_front_leg: P([-3, 22, -3.5], [B(0, 29, [-1.5, 0, -1.5], [3, 2, 3])]),
  left_front_leg: P([3, 22, -3.5], [B(12, 29, [-1.5, 0, -1.5], [3, 2, 3])]),
  right_hind_leg: P([-3, 22, 3.5], [B(0, 34, [-1.5, 0, -1.5], [3, 2, 3])]),
  left_hind_leg: P([3, 22, 3.5], [B(12, 34, [-1.5, 0, -1.5], [3, 2, 3])]),
}));
M('polar_bear#main', [128, 64], quadruped({
  head: [B(0, 0, [-3.5, -3, -3], [7, 7, 7]), B(0, 44, [-2.5, 1, -6], [5, 3, 3]), B(26, 0, [-4.5, -4, -1], [2, 2, 1]), B(26, 0, [2.5, -4, -1], [2, 2, 1], { m: true })],
  headAt: [0, 10, -16],
  body: [B(0, 19, [-5, -13, -7], [14, 14, 11]), B(39, 0, [-4, -25, -7], [12, 12, 10])],
  bodyAt: [-2, 9, 12],
  leg: [4, 10, 8], legU: [50, 22], legAt: [4.5, 14, -8, 6],
}));
// The cub's own layout (64 × 64): a head with a snout and round ears, a long body, short legs.
M('polar_bear_baby#main', [64, 64], P(null, null, {
  head: P([0, 15, -6], [B(0, 0, [-3, -3, -4], [6, 5, 4]), B(20, 3, [-2, -1, -6], [4, 2, 2])], {
    right_ear: P(null, [B(20, 0, [-3, -5, -2], [2, 2, 1])]),
    left_ear: P(null, [B(26, 0, [1, -5, -2], [2, 2, 1])]),
  }),
  body: P(null, [B(0, 9, [-4, 14, -6], [8, 7, 12])]),
  right_front_leg: P([-2.5, 21, -4], [B(0, 28, [-1.5, 0, -1.5], [3, 3, 3])]),
  left_front_leg: P([2.5, 21, -4], [B(12, 28, [-1.5, 0, -1.5], [3, 3, 3])]),
  right_hind_leg: P([-2.5, 21, 4], [B(0, 34, [-1.5, 0, -1.5], [3, 3, 3])]),
  left_hind_leg: P([2.5, 21, 4], [B(12, 34, [-1.5, 0, -1.5], [3, 3, 3])]),
}));
M('parrot#main', [32, 32], P(null, null, {
  body: P([0, 16.5, -3], [B(2, 8, [-1.5, 0, -1.5], [3, 6, 3])], null, [0.49, 0, 0]),
  tail: P([0, 21.1, 1.2], [B(22, 1, [-1.5, -1, -1], [3, 4, 1])], null, [1.01, 0, 0]),
  left_wing: P([1.5, 16.9, -2.8], [B(19, 8, [-0.5, 0, -1.5], [1, 5, 3])], null, [-0.69, -PI, 0]),
  right_wing: P([-1.5, 16.9, -2.8], [B(19, 8, [-0.5, 0, -1.5], [1, 5, 3])], null, [-0.69, -PI, 0]),
  head: P([0, 15.69, -2.76], [B(2, 2, [-1, -1.5, -1], [2, 3, 2]), B(10, 0, [-1, -0.5, -2], [2, 1, 4]), B(11, 7, [-0.5, -1.7, -2.9], [1, 2, 1]), B(16, 7, [-0.5, -1.75, -2.95], [1, 2, 1], { g: -0.1 })], {
    feather: P([0, -2.15, 0.15], [B(2, 18, [0, -4, -2], [0, 5, 4])], null, [-0.2, 0, 0]),
  }),
  left_leg: P([1, 22, -1.05], [B(14, 18, [-0.5, 0, -0.5], [1, 2, 1])]),
  right_leg: P([-1, 22, -1.05], [B(14, 18, [-0.5, 0, -0.5], [1, 2, 1])]),
}));
M('bat#main', [32, 32], P([0, 17, 0], [B(0, 7, [-1.5, 0, -1], [3, 5, 2])], {
  head: P([0, 0, -1], [B(0, 0, [-2, -3, -1], [4, 3, 2])], {
    right_ear: P([-1.5, -2, 0], [B(1, 15, [-2.5, -4, 0], [3, 5, 0])]),
    left_ear: P([1.1, -3, 0], [B(8, 15, [-0.1, -3, 0], [3, 5, 0])]),
  }),
  right_wing: P([-1.5, 0, 0], [B(12, 0, [-2, -2, 0], [2, 7, 0])], {
    right_wing_tip: P([-2, 0, 0], [B(16, 0, [-6, -2, 0], [6, 8, 0])]),
  }),
  left_wing: P([1.5, 0, 0], [B(12, 7, [0, -2, 0], [2, 7, 0])], {
    left_wing_tip: P([2, 0, 0], [B(16, 8, [0, -2, 0], [6, 8, 0])]),
  }),
  feet: P([0, 5, 0], [B(16, 16, [-1.5, 0, 0], [3, 2, 0])]),
}));
M('bee#main', [64, 64], {
  o: [0, 19, 0],
  c: [{ u: [0, 0], f: [-3.5, -4, -5], s: [7, 7, 10] }, { u: [26, 7], f: [0, -1, 5], s: [0, 1, 2] }],
  k: {
    left_antenna: { o: [0, -2, -5], c: [{ u: [2, 0], f: [1.5, -2, -3], s: [1, 2, 3] }] },
    right_antenna: { o: [0, -2, -5], c: [{ u: [2, 3], f: [-2.5, -2, -3], s: [1, 2, 3] }] },
    right_wing: { o: [-1.5, -4, -3], r: [0.26, 0, -0.3], c: [{ u: [0, 18], f: [-9, 0, 0], s: [9, 0, 6] }] },
    left_wing: { o: [1.5, -4, -3], r: [0.26, 0, 0.3], c: [{ u: [0, 18], f: [0, 0, 0], s: [9, 0, 6], m: true }] },
    front_legs: { o: [1.5, 3, -2], c: [{ u: [26, 1], f: [-5, 0, 0], s: [7, 2, 0] }] },
    middle_legs: { o: [1.5, 3, 0], c: [{ u: [26, 3], f: [-5, 0, 0], s: [7, 2, 0] }] },
    back_legs: { o: [1.5, 3, 2], c: [{ u: [26, 5], f: [-5, 0, 0], s: [7, 2, 0] }] },
  },
});
// The young bee's own layout (32 × 32): a round body, two curled antennae and a row of legs; its
// texture has no wings.
M('bee_baby#main', [32, 32], P([0, 19, 0], [B(0, 0, [-2, -2, -2.5], [4, 4, 5])], {
  right_antenna: P([-1, -2, -2.5], [B(0, 6, [0, -3, -3], [0, 3, 3])]),
  left_antenna: P([1, -2, -2.5], [B(6, 6, [0, -3, -3], [0, 3, 3])]),
  legs: P([0, 2, 0], [B(3, 14, [-2.5, 0, 0], [5, 2, 0])]),
}));
// Two crossed planes on the same strip of the texture.
M('bee_stinger#main', [16, 16], P([0, 0, 0], [B(0, 0, [-1, -0.5, 0], [2, 1, 0]), B(0, -2, [0, -0.5, -1], [0, 1, 2])]));
M('goat#main', [64, 64], quadruped({
  head: [B(2, 61, [-6, -11, -10], [3, 2, 1]), B(2, 61, [2, -11, -10], [3, 2, 1], { m: true }), B(23, 52, [-0.5, -3, -14], [0, 7, 5]), B(12, 55, [-0.01, -16, -10], [2, 7, 2]), B(12, 55, [-2.99, -16, -10], [2, 7, 2]), B(34, 46, [-3, -4, -8], [5, 7, 10])],
  headAt: [1, 14, 0],
  body: [B(1, 1, [-4, -17, -7], [9, 11, 16]), B(0, 28, [-5, -18, -8], [11, 14, 11])],
  bodyAt: [0, 24, 0],
  leg: [3, 10, 3], legU: [36, 29], legAt: [2, 14, -4, 4],
}));
// The kid's own layout (64 × 64): a long head with stub horns and ears, a small body in a coat
// one pixel larger (clear underneath), four legs.
M('goat_baby#main', [64, 64], P(null, null, {
  head: P([0, 14, -3], [B(0, 0, [-2, -4, -6], [4, 4, 6])], {
    right_horn: P(null, [B(20, 0, [-1.5, -6, -2], [1, 2, 1])]),
    left_horn: P(null, [B(24, 0, [0.5, -6, -2], [1, 2, 1])]),
    right_ear: P(null, [B(0, 10, [-4, -3.5, -2], [2, 1, 1])]),
    left_ear: P(null, [B(0, 12, [2, -3.5, -2], [2, 1, 1])]),
  }, [0.3, 0, 0]),
  body: P(null, [B(0, 24, [-2.5, 15, -4], [5, 4, 8]), B(0, 10, [-3, 14.5, -4.5], [6, 5, 9])]),
  right_front_leg: P([-1.5, 19, -3], [B(21, 5, [-1, 0, -1], [2, 5, 2])]),
  left_front_leg: P([1.5, 19, -3], [B(29, 5, [-1, 0, -1], [2, 5, 2])]),
  right_hind_leg: P([-1.5, 19, 3], [B(21, 12, [-1, 0, -1], [2, 5, 2])]),
  left_hind_leg: P([1.5, 19, 3], [B(29, 12, [-1, 0, -1], [2, 5, 2])]),
}));
M('armadillo#main', [64, 64], P(null, null, {
  body: P([0, 21, 4], [B(0, 20, [-4, -7, -10], [8, 8, 12], { g: 0.3 }), B(0, 40, [-4, -7, -10], [8, 8, 12])], {
    tail: P([0, -3, 1], [B(44, 53, [-0.5, -0.07, -0.2], [1, 6, 1])], null, [0.5, 0, 0]),
    head: P([0, -2, -11], [B(43, 15, [-1.5, -1, -1], [3, 5, 2])], {
      right_ear: P([-1, -1, 0], [B(43, 10, [-2, -3, 0], [2, 5, 0])]),
      left_ear: P([1, -2, 0], [B(47, 10, [0, -3, 0], [2, 5, 0])]),
    }, [-0.5, 0, 0]),
  }),
  right_hind_leg: P([-2, 21, 4], [B(51, 31, [-1, 0, -1], [2, 3, 2])]),
  left_hind_leg: P([2, 21, 4], [B(42, 31, [-1, 0, -1], [2, 3, 2])]),
  right_front_leg: P([-2, 21, -4], [B(51, 43, [-1, 0, -1], [2, 3, 2])]),
  left_front_leg: P([2, 21, -4], [B(42, 43, [-1, 0, -1], [2, 3, 2])]),
}));
// The pup's own layout (64 × 64): a small body under its shell, a long thin head and tail, stub legs.
M('armadillo_baby#main', [64, 64], P(null, null, {
  body: P(null, [B(0, 11, [-2.5, 18, -3], [5, 4, 6]), B(0, 0, [-2.5, 18, -3.5], [5, 4, 7], { g: 0.3 })], {
    head: P([0, 20, -3], [B(20, 17, [-1, -1, -4], [2, 2, 4])], null, [0.5, 0, 0]),
    tail: P([0, 20, 3], [B(22, 11, [-0.5, -0.5, 0], [1, 1, 4])], null, [0.6, 0, 0]),
  }),
  right_front_leg: P([-1.5, 22, -2], [B(24, 0, [-1, 0, -1], [2, 2, 2])]),
  left_front_leg: P([1.5, 22, -2], [B(24, 4, [-1, 0, -1], [2, 2, 2])]),
  right_hind_leg: P([-1.5, 22, 2], [B(20, 23, [-1, 0, -1], [2, 2, 2])]),
  left_hind_leg: P([1.5, 22, 2], [B(20, 27, [-1, 0, -1], [2, 2, 2])]),
}));
M('sniffer#main', [192, 192], P(null, null, {
  body: P([0, 5, 0], [B(62, 68, [-12.5, -14, -20], [25, 29, 40]), B(62, 0, [-12.5, -14, -20], [25, 24, 40], { g: 0.5 }), B(87, 68, [-12.5, 12, -20], [25, 0, 40])], {
    head: P([0, 6.5, -19.48], [B(8, 15, [-6.5, -7.5, -11.5], [13, 18, 11]), B(8, 4, [-6.5, 7.5, -11.5], [13, 0, 11])], {
      left_ear: P([6.51, -7.5, -4.51], [B(2, 0, [0, 0, -3], [1, 19, 7])]),
      right_ear: P([-6.51, -7.5, -4.51], [B(48, 0, [-1, 0, -3], [1, 19, 7])]),
      nose: P([0, -4.5, -11.5], [B(10, 45, [-6.5, -2, -9], [13, 2, 9])]),
      lower_beak: P([0, 2.5, -11.5], [B(10, 57, [-6.5, -7, -8], [13, 12, 9])]),
    }),
  }),
  right_front_leg: P([-7.5, 10, -15], [B(32, 87, [-3.5, -1, -4], [7, 10, 8])]),
  right_mid_leg: P([-7.5, 10, 0], [B(32, 105, [-3.5, -1, -4], [7, 10, 8])]),
  right_hind_leg: P([-7.5, 10, 15], [B(32, 123, [-3.5, -1, -4], [7, 10, 8])]),
  left_front_leg: P([7.5, 10, -15], [B(0, 87, [-3.5, -1, -4], [7, 10, 8])]),
  left_mid_leg: P([7.5, 10, 0], [B(0, 105, [-3.5, -1, -4], [7, 10, 8])]),
  left_hind_leg: P([7.5, 10, 15], [B(0, 123, [-3.5, -1, -4], [7, 10, 8])]),
}));
// The snifflet's own layout (128 × 128): a body under a mossy coat with its belly a plane of its
// own (painted underneath), a head with a broad nose and lower beak, long ears hanging at its sides and six legs.
M('sniffer_baby#main', [128, 128], P(null, null, {
  body: P(null, [B(0, 0, [-7, 5, -10], [14, 14, 20]), B(0, 35, [-7, 5, -10], [14, 7, 20], { g: 0.5 }), B(54, 0, [-7, 19, -10], [14, 0, 20])], {
    head: P([0, 12, -10], [B(68, 20, [-5, -4, -9], [10, 8, 9]), B(78, 20, [-5, 4, -9], [10, 0, 9])], {
      nose: P(null, [B(68, 38, [-5, -3, -13], [10, 5, 4])]),
      lower_beak: P(null, [B(68, 47, [-5, 2, -13], [10, 3, 4])]),
      right_ear: P([-5, -4, -4.5], [B(96, 38, [-1, 0, -1.5], [1, 10, 3])]),
      left_ear: P([5, -4, -4.5], [B(104, 38, [0, 0, -1.5], [1, 10, 3])]),
    }),
  }),
  right_front_leg: P([-5, 19, -6], [B(0, 69, [-2, 0, -2], [4, 5, 4])]),
  left_front_leg: P([5, 19, -6], [B(16, 69, [-2, 0, -2], [4, 5, 4])]),
  right_mid_leg: P([-5, 19, 0], [B(0, 78, [-2, 0, -2], [4, 5, 4])]),
  left_mid_leg: P([5, 19, 0], [B(16, 78, [-2, 0, -2], [4, 5, 4])]),
  right_hind_leg: P([-5, 19, 6], [B(0, 87, [-2, 0, -2], [4, 5, 4])]),
  left_hind_leg: P([5, 19, 6], [B(16, 87, [-2, 0, -2], [4, 5, 4])]),
}));
M('frog#main', [48, 48], P([0, 24, 0], null, {
  body: P([0, -2, 4], [B(3, 1, [-3.5, -2, -8], [7, 3, 9]), B(0, 22, [-3.5, -1, -8], [7, 0, 9])], {
    head: P([0, -2, -1], [B(0, 13, [-3.5, -1, -7], [7, 3, 9])], {
      right_eye: P([-2, -3, -5], [B(0, 0, [-1.5, -1, -1.5], [3, 2, 3])]),
      left_eye: P([2, -3, -5], [B(0, 5, [-1.5, -1, -1.5], [3, 2, 3])]),
    }),
    tongue: P([0, -1.01, 1], [B(17, 13, [-2, 0, -7.1], [4, 0, 7])]),
    left_arm: P([4, -1, -6.5], [B(0, 32, [-1, 0, -1], [2, 3, 3])]),
    right_arm: P([-4, -1, -6.5], [B(0, 38, [-1, 0, -1], [2, 3, 3])]),
  }),
  left_leg: P([3.5, -3, 4], [B(14, 25, [-1, 0, -2], [3, 3, 4])]),
  right_leg: P([-3.5, -3, 4], [B(0, 25, [-2, 0, -2], [3, 3, 4])]),
}));
M('tadpole#main', [16, 16], P([0, 22, -3], [B(0, 0, [-1.5, -1, 0], [3, 2, 3])], {
  tail: P([0, 0, 3], [B(0, 0, [0, -1, 0], [0, 2, 7])]),
}));
M('axolotl#main', [64, 64], P([0, 20, 5], [B(0, 11, [-4, -2, -9], [8, 4, 10]), B(2, 17, [0, -3, -8], [0, 5, 9])], {
  head: P([0, 0, -9], [B(0, 1, [-4, -3, -5], [8, 5, 5])], {
    top_gills: P([0, -3, -1], [B(3, 37, [-4, -3, 0], [8, 3, 0])]),
    left_gills: P([-4, 0, -1], [B(0, 40, [-3, -5, 0], [3, 7, 0])]),
    right_gills: P([4, 0, -1], [B(11, 40, [0, -5, 0], [3, 7, 0])]),
  }),
  right_hind_leg: P([-3.5, 1, -1], [B(2, 13, [-1, 0, 0], [3, 5, 0])]),
  left_hind_leg: P([3.5, 1, -1], [B(2, 13, [-2, 0, 0], [3, 5, 0])]),
  right_front_leg: P([-3.5, 1, -8], [B(2, 13, [-1, 0, 0], [3, 5, 0])]),
  left_front_leg: P([3.5, 1, -8], [B(2, 13, [-2, 0, 0], [3, 5, 0])]),
  tail: P([0, 0, 1], [B(2, 19, [0, -3, 0], [0, 5, 12])]),
}));
// The young axolotl's own layout (32 × 32): a flat body with a fin running on into the tail, a
// wide head with three gills, four little legs on one shared texture.
M('axolotl_baby#main', [32, 32], P(null, null, {
  body: P(null, [B(0, 0, [-2, 20, -3], [4, 2, 6]), B(0, 4, [0, 18, -2], [0, 3, 13])]),
  head: P([0, 22, -3], [B(0, 8, [-3, -3, -4], [6, 3, 4])], {
    top_gills: P([0, -3, -1], [B(26, 0, [-1.5, -3, 0], [3, 3, 0])]),
    right_gills: P([-3, -2, -1], [B(20, 4, [-3, -2, 0], [3, 4, 0])]),
    left_gills: P([3, -2, -1], [B(20, 9, [0, -2, 0], [3, 4, 0])]),
  }),
  right_front_leg: P([-2, 21, -2], [B(21, 13, [-3, 0, 0], [3, 4, 0])], null, [0, 0.3, 0]),
  left_front_leg: P([2, 21, -2], [B(21, 13, [0, 0, 0], [3, 4, 0])], null, [0, -0.3, 0]),
  right_hind_leg: P([-2, 21, 2], [B(21, 13, [-3, 0, 0], [3, 4, 0])], null, [0, -0.3, 0]),
  left_hind_leg: P([2, 21, 2], [B(21, 13, [0, 0, 0], [3, 4, 0])], null, [0, 0.3, 0]),
}));
M('turtle#main', [128, 64], P(null, null, {
  head: P([0, 19, -10], [B(3, 0, [-3, -1, -3], [6, 5, 6])]),
  body: P([0, 11, -10], [B(7, 37, [-9.5, 3, -10], [19, 20, 6]), B(31, 1, [-5.5, 3, -13], [11, 18, 3])], null, [H, 0, 0]),
  right_hind_leg: P([-3.5, 22, 11], [B(1, 23, [-2, 0, 0], [4, 1, 10])]),
  left_hind_leg: P([3.5, 22, 11], [B(1, 12, [-2, 0, 0], [4, 1, 10])]),
  right_front_leg: P([-5, 21, -4], [B(27, 30, [-13, 0, -2], [13, 1, 5])]),
  left_front_leg: P([5, 21, -4], [B(27, 24, [0, 0, -2], [13, 1, 5])]),
}));
models['turtle_baby#main'] = baby(models['turtle#main'], 1, 0.3);
M('dolphin#main', [64, 64], P([0, 22, -5], null, {
  body: P(null, [B(22, 0, [-4, -7, 0], [8, 7, 13])], {
    back_fin: P([0, 0, 0], [B(51, 0, [-0.5, 0, 8], [1, 4, 5])], null, [PI / 3, 0, 0]),
    left_fin: P([2, -2, 4], [B(48, 20, [-0.5, -4, 0], [1, 4, 7])], null, [1.05, 0, 2.09]),
    right_fin: P([-2, -2, 4], [B(48, 20, [-0.5, -4, 0], [1, 4, 7], { m: true })], null, [1.05, 0, -2.09]),
    tail: P([0, -2.5, 11], [B(0, 19, [-2, -2.5, 0], [4, 5, 11])], {
      tail_fin: P([0, 0, 9], [B(19, 20, [-5, -0.5, 0], [10, 1, 6])]),
    }, [-0.1, 0, 0]),
    head: P([0, -4, -3], [B(0, 0, [-4, -3, -3], [8, 7, 6]), B(0, 13, [-1, 2, -7], [2, 2, 4])]),
  }),
}));
models['dolphin_baby#main'] = baby(models['dolphin#main'], 1, 0.5);
const squid = () => {
  const k = {};
  for (let i = 0; i < 8; i++) {
    const a = (i * PI * 2) / 8;
    k[`tentacle${i}`] = P([Math.cos(a) * 5, 15, Math.sin(a) * 5], [B(48, 0, [-1, 0, -1], [2, 18, 2])], null, [0, -a + H, 0]);
  }
  return P(null, [B(0, 0, [-6, -8, -6], [12, 16, 12])], k);
};
M('squid#main', [64, 32], squid());
models['squid_baby#main'] = baby(models['squid#main'], 1, 0.5);
M('glow_squid#main', [64, 32], squid());
M('cod#main', [32, 32], fishBody([B(0, 0, [-1, -2, 0], [2, 4, 7])], [B(22, 3, [0, -2, 0], [0, 4, 4])], {
  head: P([0, 0, 0], [B(11, 0, [-1, -2, -3], [2, 4, 3])]),
  nose: P([0, 0, 0], [B(0, 0, [-1, -2, -1], [2, 3, 1])]),
  right_fin: P([-1, 1, 0], [B(22, 1, [-2, 0, -1], [2, 0, 2])], null, [0, 0, -0.78]),
  left_fin: P([1, 1, 0], [B(22, 4, [0, 0, -1], [2, 0, 2])], null, [0, 0, 0.78]),
  top_fin: P([0, -2, 0], [B(20, -6, [0, -1, 0], [0, 1, 6])]),
}));
const salmon = () => P([0, 20, 0], null, {
  body_front: P([0, 0, -4], [B(0, 0, [-1.5, -2.5, 0], [3, 5, 8])], {
    head: P([0, 0, 0], [B(22, 0, [-1, -2, -3], [2, 4, 3])]),
    top_front_fin: P([0, -2.5, 0], [B(4, 2, [0, -2, 0], [0, 2, 3])]),
  }),
  body_back: P([0, 0, 4], [B(0, 13, [-1.5, -2.5, 0], [3, 5, 8])], {
    tail: P([0, 0, 8], [B(20, 10, [0, -2.5, 0], [0, 5, 6])]),
    top_back_fin: P([0, -2.5, 0], [B(2, 3, [0, -3, 0], [0, 3, 4])]),
  }),
  right_fin: P([-1.5, 1.5, 0], [B(4, 0, [-2, 0, 0], [2, 0, 2])], null, [0, 0, -0.78]),
  left_fin: P([1.5, 1.5, 0], [B(0, 0, [0, 0, 0], [2, 0, 2])], null, [0, 0, 0.78]),
});
M('salmon#main', [32, 32], salmon());
M('salmon_small#main', [32, 32], { s: [0.5, 0.5, 0.5], k: { fish: salmon() } });
M('salmon_large#main', [32, 32], { s: [1.5, 1.5, 1.5], k: { fish: salmon() } });
M('pufferfish_small#main', [32, 32], P([0, 23, 0], [B(0, 27, [-1.5, -2, -1.5], [3, 2, 3])], {
  right_eye: P(null, [B(24, 6, [-1.5, -3, -1.5], [1, 1, 1])]),
  left_eye: P(null, [B(28, 6, [0.5, -3, -1.5], [1, 1, 1])]),
  back_fin: P(null, [B(-3, 0, [-1.5, -1, 1.5], [3, 0, 3])]),
  right_fin: P([-1.5, 0, -1.5], [B(25, 0, [-1, -1, 0], [1, 0, 2])]),
  left_fin: P([1.5, 0, -1.5], [B(25, 0, [0, -1, 0], [1, 0, 2])]),
}));
M('pufferfish_medium#main', [32, 32], P([0, 22, 0], [B(12, 22, [-2.5, -5, -2.5], [5, 5, 5])], {
  right_blue_fin: P([-2.5, -1, -1.5], [B(24, 0, [-2, 0, 0], [2, 0, 2])]),
  left_blue_fin: P([2.5, -1, -1.5], [B(24, 3, [0, 0, 0], [2, 0, 2])]),
  top_front_fin: P([0, -5, -2.5], [B(15, 16, [-2.5, -1, 0], [5, 1, 0])], null, [0.78, 0, 0]),
  top_back_fin: P([0, -5, 2.5], [B(10, 16, [-2.5, -1, 0], [5, 1, 0])], null, [-0.78, 0, 0]),
  bottom_front_fin: P([0, 0, -2.5], [B(20, 17, [-2.5, 0, 0], [5, 1, 0])], null, [-0.78, 0, 0]),
}));
M('pufferfish_big#main', [32, 32], P([0, 22, 0], [B(0, 0, [-4, -8, -4], [8, 8, 8])], {
  right_blue_fin: P([-4, -7, 0], [B(24, 0, [-2, 0, -1], [2, 1, 2])]),
  left_blue_fin: P([4, -7, 0], [B(24, 3, [0, 0, -1], [2, 1, 2])]),
  top_front_fin: P([0, -8, -4], [B(15, 17, [-4, -1, 0], [8, 1, 0])], null, [0.78, 0, 0]),
  top_middle_fin: P([0, -8, 0], [B(14, 16, [-4, -1, 0], [8, 1, 1])]),
  top_back_fin: P([0, -8, 4], [B(15, 18, [-4, -1, 0], [8, 1, 0])], null, [-0.78, 0, 0]),
  bottom_front_fin: P([0, 0, -4], [B(15, 20, [-4, 0, 0], [8, 1, 0])], null, [-0.78, 0, 0]),
  bottom_middle_fin: P([0, 0, 0], [B(15, 20, [-4, 0, 0], [8, 1, 0])]),
  bottom_back_fin: P([0, 0, 4], [B(15, 20, [-4, 0, 0], [8, 1, 0])], null, [0.78, 0, 0]),
}));
const tropicalSmall = (g = 0) => P([0, 22, 0], [B(0, 0, [-1, -1.5, -3], [2, 3, 6], G(g))], {
  tail: P([0, 0, 3], [B(20, -6, [0, -1.5, 0], [0, 3, 6], G(g))]),
  right_fin: P([-1, 1.5, 0], [B(2, 16, [-2, -1, 0], [2, 2, 0], G(g))], null, [0, 0.78, 0]),
  left_fin: P([1, 1.5, 0], [B(2, 12, [0, -1, 0], [2, 2, 0], G(g))], null, [0, -0.78, 0]),
  top_fin: P([0, -1.5, 0], [B(10, -5, [0, -3, 0], [0, 3, 6], G(g))]),
});
const tropicalLarge = (g = 0) => P([0, 16, 0], [B(0, 20, [-1, -3, -3], [2, 6, 6], G(g))], {
  tail: P([0, 0, 3], [B(21, 16, [0, -3, 0], [0, 6, 5], G(g))]),
  right_fin: P([-1, 3, 0], [B(2, 16, [-2, 0, 0], [2, 2, 0], G(g))], null, [0, 0.78, 0]),
  left_fin: P([1, 3, 0], [B(2, 12, [0, 0, 0], [2, 2, 0], G(g))], null, [0, -0.78, 0]),
  top_fin: P([0, -3, 0], [B(20, 11, [0, -4, 0], [0, 4, 6], G(g))]),
  bottom_fin: P([0, 3, 0], [B(20, 21, [0, 0, 0], [0, 4, 6], G(g))]),
});
M('tropical_fish_small#main', [32, 32], tropicalSmall());
M('tropical_fish_small#pattern', [32, 32], tropicalSmall(0.008));
M('tropical_fish_large#main', [32, 32], tropicalLarge());
M('tropical_fish_large#pattern', [32, 32], tropicalLarge(0.008));
const nautilus = (g = 0) => P([0, 24, 0], null, {
  shell: P([0, -13, 5], [B(0, 0, [-7, -10, -7], [14, 10, 16], G(g)), B(0, 26, [-7, 0, -7], [14, 8, 20], G(g))]),
  body: P([0, -8, -2], [B(0, 54, [-5, -4.51, -3], [10, 8, 14], G(g))], {
    mouth: P([0, 0, -3], [B(54, 54, [-5, -4.5, -3], [10, 8, 2], G(g))]),
  }),
});
M('nautilus#main', [128, 128], nautilus());
M('nautilus#saddle', [128, 128], nautilus(0.2));
M('nautilus#armor', [128, 128], nautilus(0.5));
models['nautilus_baby#main'] = baby(models['nautilus#main'], 1, 0.5);
M('zombie_nautilus#main', [128, 128], nautilus());

// Blocks with entity models and other objects.
M('chest#main', [64, 64], {
  c: [
    { u: [0, 19], f: [1, 0, 1], s: [14, 10, 14] },
    { u: [0, 0], f: [1, 9, 1], s: [14, 5, 14] },
    { u: [0, 0], f: [7, 7, 0], s: [2, 4, 1] },
  ],
});
M('double_chest_left#main', [64, 64], chestHalf(1, 15));
M('double_chest_right#main', [64, 64], chestHalf(0, 15));
M('bed_head#main', [64, 64], P([0, 24, 0], [B(0, 0, [-8, -6, -8], [16, 6, 16])], {
  left_leg: P(null, [B(50, 6, [5, 0, -8], [3, 3, 3])]),
  right_leg: P(null, [B(50, 18, [-8, 0, -8], [3, 3, 3])]),
}));
M('bed_foot#main', [64, 64], P([0, 24, 0], [B(0, 22, [-8, -6, -8], [16, 6, 16])], {
  left_leg: P(null, [B(50, 0, [5, 0, 5], [3, 3, 3])]),
  right_leg: P(null, [B(50, 12, [-8, 0, 5], [3, 3, 3])]),
}));
M('banner#main', [64, 64], {
  o: [0, 24, 0],
  k: {
    pole: { c: [{ u: [44, 0], f: [-1, -42, -1], s: [2, 42, 2] }] },
    bar: { c: [{ u: [0, 42], f: [-10, -44, -1], s: [20, 2, 2] }] },
  },
});
M('banner#flag', [64, 64], { o: [0, -20, 1.5], c: [{ u: [0, 0], f: [-10, 0, -2], s: [20, 40, 1] }] });
M('shield#main', [64, 64], P(null, null, {
  plate: P(null, [B(0, 0, [-6, -11, -2], [12, 22, 1])]),
  handle: P(null, [B(26, 0, [-1, -3, -1], [2, 6, 6])]),
}));
M('bell#main', [32, 32], { c: [{ u: [0, 13], f: [4, 4, 4], s: [8, 2, 8] }, { u: [0, 0], f: [5, 6, 5], s: [6, 7, 6] }] });
M('conduit#main', [32, 16], { c: [{ u: [0, 0], f: [5, 5, 5], s: [6, 6, 6] }] });
M('conduit#cage', [32, 16], { c: [{ u: [0, 0], f: [4, 4, 4], s: [8, 8, 8] }] });
M('conduit#eye', [16, 16], { c: [{ u: [0, 0], f: [4, 4, 8], s: [8, 8, 0], g: 0.01 }] });
M('conduit#wind', [64, 32], { c: [{ u: [0, 0], f: [0, 0, 0], s: [16, 16, 16] }] });
M('decorated_pot#main', [32, 32], {
  c: [
    { u: [0, 0], f: [4, 17, 4], s: [8, 3, 8] },
    { u: [0, 5], f: [5, 20, 5], s: [6, 1, 6], g: 0.2 },
    { u: [-14, 13], f: [1, 16, 1], s: [14, 0, 14] },
    { u: [-14, 13], f: [1, 0, 1], s: [14, 0, 14] },
  ],
});
M('decorated_pot#sides', [16, 16], {
  c: [
    { u: [1, 0], f: [1, 0, 1], s: [14, 16, 0], v: [2] },
    { u: [-13, 0], f: [1, 0, 15], s: [14, 16, 0], v: [3] },
    { u: [1, -14], f: [1, 0, 1], s: [0, 16, 14], v: [4] },
    { u: [-13, -14], f: [15, 0, 1], s: [0, 16, 14], v: [5] },
  ],
});
M('book#main', [64, 32], P([0, 20, 0], null, {
  left_lid: P([0, 0, -1], [B(0, 0, [-6, -5, -0.005], [6, 10, 0.005])], null, [0, 0.8, 0]),
  right_lid: P([0, 0, 1], [B(16, 0, [0, -5, -0.005], [6, 10, 0.005])], null, [0, -0.8, 0]),
  seam: P(null, [B(12, 0, [-1, -5, 0], [2, 10, 0.005])], null, [0, H, 0]),
  left_pages: P(null, [B(0, 10, [0, -4, -0.99], [5, 8, 1])], null, [0, 0.8, 0]),
  right_pages: P(null, [B(12, 10, [0, -4, -0.01], [5, 8, 1])], null, [0, -0.8, 0]),
  flip_page1: P(null, [B(24, 10, [0, -4, 0], [5, 8, 0.005])], null, [0, 0.3, 0]),
  flip_page2: P(null, [B(24, 10, [0, -4, 0], [5, 8, 0.005])], null, [0, -0.3, 0]),
}));
M('trident#main', [32, 32], P(null, [B(0, 6, [-0.5, 2, -0.5], [1, 25, 1])], {
  base: P(null, [B(4, 0, [-1.5, 0, -0.5], [3, 2, 1])]),
  left_spike: P(null, [B(4, 3, [-2.5, -3, -0.5], [1, 4, 1])]),
  middle_spike: P(null, [B(0, 0, [-0.5, -4, -0.5], [1, 4, 1])]),
  right_spike: P(null, [B(4, 3, [1.5, -3, -0.5], [1, 4, 1], { m: true })]),
}));
M('spin_attack#main', [64, 64], P(null, null, {
  box0: P([0, 0, 0], [B(0, 0, [-8, -12, -8], [16, 32, 16])]),
  box1: P([0, 0, 0], [B(0, 0, [-8, -12, -8], [16, 32, 16], { g: 2 })], null, [0, 0.8, 0]),
}));
M('arrow#main', [32, 32], P(null, [B(0, 0, [-8, -2.5, 0], [16, 5, 0]), B(-5, 5, [-8, 0, -2.5], [16, 0, 5])], {
  back: P([-7, 0, 0], [B(0, 0, [0, -2.5, -2.5], [0, 5, 5])]),
}));
M('leash_knot#main', [32, 32], P(null, [B(0, 0, [-3, -8, -3], [6, 8, 6])]));
M('minecart#main', [64, 32], P(null, null, {
  bottom: P([0, 4, 0], [B(0, 10, [-10, -8, -1], [20, 16, 2])], null, [H, 0, 0]),
  front: P([-9, 4, 0], [B(0, 0, [-8, -9, -1], [16, 8, 2])], null, [0, 3 * H, 0]),
  back: P([9, 4, 0], [B(0, 0, [-8, -9, -1], [16, 8, 2])], null, [0, H, 0]),
  left: P([0, 4, -7], [B(0, 0, [-8, -9, -1], [16, 8, 2])], null, [0, PI, 0]),
  right: P([0, 4, 7], [B(0, 0, [-8, -9, -1], [16, 8, 2])]),
}));
M('elytra#main', [64, 32], P(null, null, {
  left_wing: P([5, 0, 0], [B(22, 0, [-10, 0, 0], [10, 20, 2], { g: 1 })], null, [0.26, 0, -0.26]),
  right_wing: P([-5, 0, 0], [B(22, 0, [0, 0, 0], [10, 20, 2], { g: 1, m: true })], null, [0.26, 0, 0.26]),
}));
M('sign#main', [64, 32], P([0, 0, 0], null, {
  board: P(null, [B(0, 0, [-12, -14, -1], [24, 12, 2])]),
  stick: P(null, [B(0, 14, [-1, -2, -1], [2, 14, 2])]),
}));
M('hanging_sign#main', [64, 32], P([0, 0, 0], null, {
  board: P(null, [B(0, 12, [-7, 0, -1], [14, 10, 2])]),
  plank: P([0, -2, 0], [B(0, 0, [-8, 0, -2], [16, 2, 4])]),
  left_chain: P([5, 0, 0], [B(0, 6, [-1.5, -6, 0], [3, 6, 0])], null, [0, H / 2, 0]),
  right_chain: P([-5, 0, 0], [B(6, 6, [-1.5, -6, 0], [3, 6, 0])], null, [0, -H / 2, 0]),
}));
const woods = ['oak', 'spruce', 'birch', 'jungle', 'acacia', 'dark_oak', 'mangrove', 'cherry', 'pale_oak'];
for (const w of woods) {
  models[`boat/${w}#main`] = boatBody(false);
  models[`chest_boat/${w}#main`] = boatBody(true);
}
models['boat/bamboo#main'] = raftBody(false);
models['chest_boat/bamboo#main'] = raftBody(true);

// Entity textures and the models drawn with each.
export const textures = {};
const T = (paths, ids) => { for (const p of paths) textures[p] = ids; };
const under = (dir, names) => names.map((n) => `${dir}/${n}`);
const colors = ['white', 'orange', 'magenta', 'light_blue', 'yellow', 'lime', 'pink', 'gray', 'light_gray', 'cyan',
  'purple', 'blue', 'brown', 'green', 'red', 'black'];
const patterns = ['base', 'border', 'bricks', 'circle', 'creeper', 'cross', 'curly_border', 'diagonal_left',
  'diagonal_right', 'diagonal_up_left', 'diagonal_up_right', 'flow', 'flower', 'globe', 'gradient', 'gradient_up',
  'guster', 'half_horizontal', 'half_horizontal_bottom', 'half_vertical', 'half_vertical_right', 'mojang', 'piglin',
  'rhombus', 'skull', 'small_stripes', 'square_bottom_left', 'square_bottom_right', 'square_top_left',
  'square_top_right', 'straight_cross', 'stripe_bottom', 'stripe_center', 'stripe_downleft', 'stripe_downright',
  'stripe_left', 'stripe_middle', 'stripe_right', 'stripe_top', 'triangle_bottom', 'triangle_top', 'triangles_bottom',
  'triangles_top'];
const sherds = ['angler', 'archer', 'arms_up', 'blade', 'brewer', 'burn', 'danger', 'explorer', 'flow', 'friend',
  'guster', 'heart', 'heartbreak', 'howl', 'miner', 'mourner', 'plenty', 'prize', 'scrape', 'sheaf', 'shelter', 'skull',
  'snort'];
const villagerTypes = ['desert', 'jungle', 'plains', 'savanna', 'snow', 'swamp', 'taiga'];
const professions = ['armorer', 'butcher', 'cartographer', 'cleric', 'farmer', 'fisherman', 'fletcher',
  'leatherworker', 'librarian', 'mason', 'nitwit', 'shepherd', 'toolsmith', 'weaponsmith'];
const levels = ['stone', 'iron', 'gold', 'emerald', 'diamond'];
const signWoods = [...woods, 'bamboo', 'crimson', 'warped'];
const skins = ['steve', 'alex', 'ari', 'efe', 'kai', 'makena', 'noor', 'sunny', 'zuri'];
const catTypes = ['tabby', 'black', 'red', 'siamese', 'british_shorthair', 'calico', 'persian', 'ragdoll', 'white',
  'jellie', 'all_black'];
const wolfTypes = ['', '_ashen', '_black', '_chestnut', '_rusty', '_snowy', '_spotted', '_striped', '_woods'];
const rabbitTypes = ['brown', 'white', 'black', 'white_splotched', 'gold', 'salt', 'caerbannog', 'toast'];
const llamaTypes = ['creamy', 'white', 'brown', 'gray'];
const horseTypes = ['white', 'creamy', 'chestnut', 'brown', 'black', 'gray', 'darkbrown'];
const pandaTypes = ['panda', 'aggressive_panda', 'brown_panda', 'lazy_panda', 'playful_panda', 'weak_panda', 'worried_panda'];
const axolotlTypes = ['lucy', 'wild', 'gold', 'cyan', 'blue'];
const climates = ['temperate', 'warm', 'cold'];

// Block entities.
T(['banner/banner_base', ...under('banner', patterns)], ['banner#main', 'banner#flag']);
T(['shield_base', 'shield_base_nopattern', ...under('shield', patterns)], ['shield#main']);
T(under('bed', colors), ['bed_head#main', 'bed_foot#main']);
T(['shulker/shulker', ...colors.map((c) => `shulker/shulker_${c}`)], ['shulker#main']);
T(['shulker/spark'], ['shulker_bullet#main']);
const chestKinds = ['normal', 'trapped', 'christmas', 'copper', 'copper_exposed', 'copper_weathered', 'copper_oxidized'];
T([...under('chest', chestKinds), 'chest/ender'], ['chest#main']);
T(chestKinds.map((k) => `chest/${k}_left`), ['double_chest_left#main']);
T(chestKinds.map((k) => `chest/${k}_right`), ['double_chest_right#main']);
T(under('signs', signWoods), ['sign#main']);
T(under('signs/hanging', signWoods), ['hanging_sign#main']);
for (const w of [...woods, 'bamboo']) {
  T([`boat/${w}`], [`boat/${w}#main`]);
  T([`chest_boat/${w}`], [`chest_boat/${w}#main`]);
}
T(['decorated_pot/decorated_pot_base'], ['decorated_pot#main']);
T(['decorated_pot/decorated_pot_side', ...sherds.map((s) => `decorated_pot/${s}_pottery_pattern`)], ['decorated_pot#sides']);
T(['conduit/base'], ['conduit#main']);
T(['conduit/cage'], ['conduit#cage']);
T(['conduit/open_eye', 'conduit/closed_eye'], ['conduit#eye']);
T(['conduit/wind', 'conduit/wind_vertical'], ['conduit#wind']);
T(['bell/bell_body'], ['bell#main']);
T(['enchanting_table_book'], ['book#main']);
T(['end_crystal/end_crystal'], ['end_crystal#main']);
T(['armorstand/wood'], ['armor_stand#main']);
T(['minecart'], ['minecart#main']);
T(['lead_knot'], ['leash_knot#main']);
T(['trident'], ['trident#main']);
T(['trident_riptide'], ['spin_attack#main']);
T(under('projectiles', ['arrow', 'tipped_arrow', 'spectral_arrow']), ['arrow#main']);
T(['projectiles/wind_charge'], ['wind_charge#main']);

// Worn equipment.
const armorMaterials = ['leather', 'leather_overlay', 'chainmail', 'iron', 'gold', 'diamond', 'netherite', 'copper'];
T(under('equipment/humanoid', [...armorMaterials, 'turtle_scute']), ['player#outer_armor']);
T(under('equipment/humanoid_leggings', armorMaterials), ['player#inner_armor']);
T(['equipment/wings/elytra'], ['elytra#main']);
T(under('equipment/horse_body', ['leather', 'leather_overlay', 'copper', 'iron', 'gold', 'diamond', 'netherite']), ['horse#armor']);
T(under('equipment/llama_body', [...colors, 'trader_llama']), ['llama#decor']);
T(under('equipment/wolf_body', ['armadillo_scute', 'armadillo_scute_overlay']), ['wolf#armor']);
T(under('equipment/happy_ghast_body', colors.map((c) => `${c}_harness`)), ['happy_ghast#harness']);
T(under('equipment/nautilus_body', ['copper', 'iron', 'gold', 'diamond', 'netherite']), ['nautilus#armor']);
for (const e of ['pig', 'strider', 'horse', 'donkey', 'mule', 'camel', 'camel_husk', 'skeleton_horse', 'zombie_horse', 'nautilus']) {
  T([`equipment/${e}_saddle/saddle`], [`${e}#saddle`]);
}

// Humanoids.
T(under('player/wide', skins), ['player#main']);
T(under('player/slim', skins), ['player_slim#main']);
T(['zombie/zombie'], ['zombie#main']);
T(['zombie/zombie_baby'], ['zombie_baby#main']);
T(['zombie/husk'], ['husk#main']);
T(['zombie/husk_baby'], ['husk_baby#main']);
T(['zombie/drowned'], ['drowned#main']);
T(['zombie/drowned_baby'], ['drowned_baby#main']);
T(['zombie/drowned_outer_layer'], ['drowned#outer']);
T(['zombie/drowned_outer_layer_baby'], ['drowned_baby#outer']);
T(['skeleton/skeleton'], ['skeleton#main']);
T(['skeleton/wither_skeleton'], ['wither_skeleton#main']);
T(['skeleton/stray'], ['stray#main']);
T(['skeleton/stray_overlay'], ['stray#outer']);
T(['skeleton/bogged'], ['bogged#main']);
T(['skeleton/bogged_overlay'], ['bogged#outer']);
T(['skeleton/parched'], ['parched#main']);
T(['piglin/piglin'], ['piglin#main']);
T(['piglin/piglin_brute'], ['piglin_brute#main']);
T(['piglin/zombified_piglin'], ['zombified_piglin#main']);
T(['villager/villager', ...under('villager/type', villagerTypes), ...under('villager/profession', professions),
  ...under('villager/profession_level', levels)], ['villager#main']);
T(['villager/villager_baby', ...under('villager/baby', villagerTypes)], ['villager_baby#main']);
T(['zombie_villager/zombie_villager', ...under('zombie_villager/type', villagerTypes),
  ...under('zombie_villager/profession', professions), ...under('zombie_villager/profession_level', levels)], ['zombie_villager#main']);
T(['zombie_villager/zombie_villager_baby', ...under('zombie_villager/baby', villagerTypes)], ['zombie_villager_baby#main']);
T(['wandering_trader'], ['wandering_trader#main']);
T(['witch'], ['witch#main']);
T(['illager/pillager'], ['pillager#main']);
T(['illager/vindicator'], ['vindicator#main']);
T(['illager/evoker'], ['evoker#main']);
T(['illager/illusioner'], ['illusioner#main']);
T(['illager/ravager'], ['ravager#main']);
T(['illager/vex', 'illager/vex_charging'], ['vex#main']);
T(['illager/evoker_fangs'], ['evoker_fangs#main']);
T(['allay/allay'], ['allay#main']);
T(under('iron_golem', ['iron_golem', 'iron_golem_crackiness_low', 'iron_golem_crackiness_medium', 'iron_golem_crackiness_high']), ['iron_golem#main']);
T(['snow_golem'], ['snow_golem#main']);
T(under('copper_golem', ['copper_golem', 'exposed_copper_golem', 'weathered_copper_golem', 'oxidized_copper_golem']), ['copper_golem#main']);

// Monsters.
T(['creeper/creeper'], ['creeper#main']);
T(['creeper/creeper_armor'], ['creeper#armor']);
T(['enderman/enderman'], ['enderman#main']);
T(['enderman/enderman_eyes'], ['enderman#eyes']);
T(['endermite'], ['endermite#main']);
T(['silverfish'], ['silverfish#main']);
T(['spider/spider'], ['spider#main']);
T(['spider/cave_spider'], ['cave_spider#main']);
T(['spider_eyes'], ['spider#eyes']);
T(['slime/slime'], ['slime#main', 'slime#outer']);
T(['slime/magmacube'], ['magma_cube#main']);
T(['blaze'], ['blaze#main']);
T(['ghast/ghast', 'ghast/ghast_shooting'], ['ghast#main']);
T(['ghast/happy_ghast'], ['happy_ghast#main']);
T(['ghast/happy_ghast_ropes'], ['happy_ghast#ropes']);
T(['ghast/happy_ghast_baby'], ['happy_ghast_baby#main']);
T(['phantom'], ['phantom#main']);
T(['phantom_eyes'], ['phantom#eyes']);
T(['guardian'], ['guardian#main']);
T(['guardian_elder'], ['elder_guardian#main']);
T(['wither/wither', 'wither/wither_invulnerable'], ['wither#main']);
T(['wither/wither_armor'], ['wither#armor']);
T(under('enderdragon', ['dragon', 'dragon_eyes', 'dragon_exploding']), ['ender_dragon#main']);
T(under('warden', ['warden', 'warden_bioluminescent_layer', 'warden_heart', 'warden_pulsating_spots_1', 'warden_pulsating_spots_2']), ['warden#main']);
T(['breeze/breeze'], ['breeze#main']);
T(['breeze/breeze_wind'], ['breeze#wind']);
T(['creaking/creaking'], ['creaking#main']);
T(['creaking/creaking_eyes'], ['creaking#eyes']);
T(['hoglin/hoglin'], ['hoglin#main']);
T(['hoglin/hoglin_baby'], ['hoglin_baby#main']);
T(['hoglin/zoglin'], ['zoglin#main']);
T(['hoglin/zoglin_baby'], ['zoglin_baby#main']);
T(['strider/strider', 'strider/strider_cold'], ['strider#main']);
T(['strider/strider_baby', 'strider/strider_cold_baby'], ['strider_baby#main']);
T(['strider/strider_saddle'], ['strider#saddle']);

// Animals; the babies have textures of their own.
for (const c of climates) {
  T([`pig/pig_${c}`], [c === 'cold' ? 'cold_pig#main' : 'pig#main']);
  T([`pig/pig_${c}_baby`], ['pig_baby#main']);
  T([`cow/cow_${c}`], [{ cold: 'cold_cow#main', warm: 'warm_cow#main' }[c] || 'cow#main']);
  T([`cow/cow_${c}_baby`], ['cow_baby#main']);
  T([`chicken/chicken_${c}`], [c === 'cold' ? 'cold_chicken#main' : 'chicken#main']);
  T([`chicken/chicken_${c}_baby`], ['chicken_baby#main']);
  T([`frog/${c}_frog`], ['frog#main']);
}
T(['pig/pig_saddle'], ['pig#saddle']);
T(['cow/mooshroom_red', 'cow/mooshroom_brown'], ['mooshroom#main']);
T(['cow/mooshroom_red_baby', 'cow/mooshroom_brown_baby'], ['mooshroom_baby#main']);
T(['sheep/sheep'], ['sheep#main']);
T(['sheep/sheep_wool'], ['sheep#wool']);
T(['sheep/sheep_wool_undercoat'], ['sheep#wool_undercoat']);
T(['sheep/sheep_baby'], ['sheep_baby#main']);
T(['sheep/sheep_wool_baby'], ['sheep_baby#wool']);
for (const w of wolfTypes) {
  T([`wolf/wolf${w}`, `wolf/wolf${w}_tame`, `wolf/wolf${w}_angry`], ['wolf#main']);
  T([`wolf/wolf${w}_baby`, `wolf/wolf${w}_tame_baby`, `wolf/wolf${w}_angry_baby`], ['wolf_baby#main']);
}
T(['wolf/wolf_collar'], ['wolf#collar']);
T(['wolf/wolf_collar_baby'], ['wolf_baby#main']);
T(['wolf/wolf_armor'], ['wolf#armor']);
T(under('cat', catTypes), ['cat#main']);
T(catTypes.filter((c) => c !== 'persian').map((c) => `cat/cat_${c}_baby`), ['cat_baby#main']);
T(['cat/cat_persian_baby'], ['cat_persian_baby#main']);
T(['cat/cat_collar'], ['cat#collar']);
T(['cat/cat_collar_baby'], ['cat_baby#collar']);
T(['cat/ocelot'], ['ocelot#main']);
T(['cat/ocelot_baby'], ['ocelot_baby#main']);
T(under('fox', ['fox', 'fox_sleep', 'snow_fox', 'snow_fox_sleep']), ['fox#main']);
T(under('fox', ['fox_baby', 'fox_sleep_baby', 'fox_snow_baby', 'fox_snow_sleep_baby']), ['fox_baby#main']);
T(rabbitTypes.map((r) => `rabbit/rabbit_${r}`), ['rabbit#main']);
T(rabbitTypes.map((r) => `rabbit/rabbit_${r}_baby`), ['rabbit_baby#main']);
T([...horseTypes.map((h) => `horse/horse_${h}`), ...under('horse', ['horse_markings_white', 'horse_markings_whitefield',
  'horse_markings_whitedots', 'horse_markings_blackdots'])], ['horse#main']);
T([...horseTypes.map((h) => `horse/horse_${h}_baby`), ...under('horse', ['horse_markings_white_baby',
  'horse_markings_whitefield_baby', 'horse_markings_whitedots_baby', 'horse_markings_blackdots_baby'])], ['horse_baby#main']);
T(['horse/donkey'], ['donkey#main']);
T(['horse/donkey_baby'], ['donkey_baby#main']);
T(['horse/mule'], ['mule#main']);
T(['horse/mule_baby'], ['mule_baby#main']);
T(['horse/horse_skeleton'], ['skeleton_horse#main']);
T(['horse/horse_skeleton_baby'], ['skeleton_horse_baby#main']);
T(['horse/horse_zombie'], ['zombie_horse#main']);
T(['horse/horse_zombie_baby'], ['zombie_horse_baby#main']);
T(['camel/camel'], ['camel#main']);
T(['camel/camel_baby'], ['camel_baby#main']);
T(['camel/camel_husk'], ['camel_husk#main']);
T(under('llama', llamaTypes), ['llama#main']);
T(llamaTypes.map((l) => `llama/llama_${l}_baby`), ['llama_baby#main']);
T(['llama/spit'], ['llama_spit#main']);
T(under('panda', pandaTypes), ['panda#main']);
T(pandaTypes.map((p) => `panda/${p}_baby`), ['panda_baby#main']);
T(['bear/polarbear'], ['polar_bear#main']);
T(['bear/polarbear_baby'], ['polar_bear_baby#main']);
T(under('parrot', ['parrot_red_blue', 'parrot_blue', 'parrot_green', 'parrot_yellow_blue', 'parrot_grey']), ['parrot#main']);
T(['bat'], ['bat#main']);
T(under('bee', ['bee', 'bee_angry', 'bee_nectar', 'bee_angry_nectar']), ['bee#main']);
T(under('bee', ['bee_baby', 'bee_angry_baby', 'bee_nectar_baby', 'bee_angry_nectar_baby']), ['bee_baby#main']);
T(['bee/bee_stinger'], ['bee_stinger#main']);
T(['goat/goat'], ['goat#main']);
T(['goat/goat_baby'], ['goat_baby#main']);
T(['armadillo/armadillo'], ['armadillo#main']);
T(['armadillo/armadillo_baby'], ['armadillo_baby#main']);
T(['sniffer/sniffer'], ['sniffer#main']);
T(['sniffer/snifflet'], ['sniffer_baby#main']);
T(['tadpole/tadpole'], ['tadpole#main']);
T(axolotlTypes.map((a) => `axolotl/axolotl_${a}`), ['axolotl#main']);
T(axolotlTypes.map((a) => `axolotl/axolotl_${a}_baby`), ['axolotl_baby#main']);
T(['turtle/big_sea_turtle'], ['turtle#main']);
T(['turtle/turtle_baby'], ['turtle_baby#main']);
T(['dolphin/dolphin'], ['dolphin#main']);
T(['dolphin/dolphin_baby'], ['dolphin_baby#main']);
T(['squid/squid'], ['squid#main']);
T(['squid/squid_baby', 'squid/glow_squid_baby'], ['squid_baby#main']);
T(['squid/glow_squid'], ['glow_squid#main']);
T(['fish/cod'], ['cod#main']);
T(['fish/salmon'], ['salmon#main']);
T(['fish/pufferfish'], ['pufferfish_big#main']);
T(['fish/tropical_a'], ['tropical_fish_small#main']);
T(['fish/tropical_b'], ['tropical_fish_large#main']);
for (let i = 1; i <= 6; i++) {
  T([`fish/tropical_a_pattern_${i}`], ['tropical_fish_small#pattern']);
  T([`fish/tropical_b_pattern_${i}`], ['tropical_fish_large#pattern']);
}
T(['nautilus/nautilus'], ['nautilus#main']);
T(['nautilus/nautilus_baby'], ['nautilus_baby#main']);
T(['nautilus/zombie_nautilus', 'nautilus/zombie_nautilus_coral'], ['zombie_nautilus#main']);

export default { version, models, textures };
