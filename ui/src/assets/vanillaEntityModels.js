// Cuboid geometry of the game's entities, keyed by "<entity path>#<layer>", and for each entity
// texture (below textures/entity, without ".png") the models drawn with it. Units are model pixels;
// models whose entity flips are written with y pointing down, the others (chests, bells, pots,
// conduits) with y up. Rotations are radians. Loaded on demand as its own chunk.

export const version = '26.3';

const H = Math.PI / 2;

// A humanoid body: head, hat, body, arms and legs on the 64 × 64 player layout.
const humanoid = (g = 0, armsForward = false) => ({
  k: {
    head: { c: [{ u: [0, 0], f: [-4, -8, -4], s: [8, 8, 8], g }] },
    hat: { c: [{ u: [32, 0], f: [-4, -8, -4], s: [8, 8, 8], g: g + 0.5 }] },
    body: { c: [{ u: [16, 16], f: [-4, 0, -2], s: [8, 12, 4], g }] },
    right_arm: { o: [-5, 2, 0], r: armsForward ? [-H, 0, 0] : undefined, c: [{ u: [40, 16], f: [-3, -2, -2], s: [4, 12, 4], g }] },
    left_arm: { o: [5, 2, 0], r: armsForward ? [-H, 0, 0] : undefined, c: [{ u: [32, 48], f: [-1, -2, -2], s: [4, 12, 4], g }] },
    right_leg: { o: [-1.9, 12, 0], c: [{ u: [0, 16], f: [-2, 0, -2], s: [4, 12, 4], g }] },
    left_leg: { o: [1.9, 12, 0], c: [{ u: [16, 48], f: [-2, 0, -2], s: [4, 12, 4], g }] },
  },
});

const pigBody = (g) => ({
  k: {
    head: { o: [0, 12, -6], c: [{ u: [0, 0], f: [-4, -4, -8], s: [8, 8, 8], g }, { u: [16, 16], f: [-2, 0, -9], s: [4, 3, 1], g }] },
    body: { o: [0, 11, 2], r: [H, 0, 0], c: [{ u: [28, 8], f: [-5, -10, -7], s: [10, 16, 8], g }] },
    right_hind_leg: { o: [-3, 18, 7], c: [{ u: [0, 16], f: [-2, 0, -2], s: [4, 6, 4], g }] },
    left_hind_leg: { o: [3, 18, 7], c: [{ u: [0, 16], f: [-2, 0, -2], s: [4, 6, 4], g }] },
    right_front_leg: { o: [-3, 18, -5], c: [{ u: [0, 16], f: [-2, 0, -2], s: [4, 6, 4], g }] },
    left_front_leg: { o: [3, 18, -5], c: [{ u: [0, 16], f: [-2, 0, -2], s: [4, 6, 4], g }] },
  },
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

export const models = {
  'allay#main': {
    t: [32, 32],
    p: {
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
    },
  },
  'banner#main': {
    t: [64, 64],
    p: {
      o: [0, 24, 0],
      k: {
        pole: { c: [{ u: [44, 0], f: [-1, -42, -1], s: [2, 42, 2] }] },
        bar: { c: [{ u: [0, 42], f: [-10, -44, -1], s: [20, 2, 2] }] },
      },
    },
  },
  'banner#flag': {
    t: [64, 64],
    p: { o: [0, -20, 1.5], c: [{ u: [0, 0], f: [-10, 0, -2], s: [20, 40, 1] }] },
  },
  'bee#main': {
    t: [64, 64],
    p: {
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
    },
  },
  'bell#main': {
    t: [32, 32],
    p: {
      c: [
        { u: [0, 13], f: [4, 4, 4], s: [8, 2, 8] },
        { u: [0, 0], f: [5, 6, 5], s: [6, 7, 6] },
      ],
    },
  },
  'boat/oak#main': {
    t: [128, 64],
    p: {
      o: [0, 0, 0],
      k: {
        bottom: { o: [0, 3, 1], r: [H, 0, 0], c: [{ u: [0, 0], f: [-14, -9, -3], s: [28, 16, 3] }] },
        back: { o: [-15, 4, 4], r: [0, 3 * H, 0], c: [{ u: [0, 19], f: [-13, -7, -1], s: [18, 6, 2] }] },
        front: { o: [15, 4, 0], r: [0, H, 0], c: [{ u: [0, 27], f: [-8, -7, -1], s: [16, 6, 2] }] },
        right: { o: [0, 4, -9], r: [0, Math.PI, 0], c: [{ u: [0, 35], f: [-14, -7, -1], s: [28, 6, 2] }] },
        left: { o: [0, 4, 9], c: [{ u: [0, 43], f: [-14, -7, -1], s: [28, 6, 2] }] },
        left_paddle: { o: [3, -5, 9], r: [0, 0, 0.2], c: [{ u: [62, 0], f: [-1, 0, -5], s: [2, 2, 18] }, { u: [62, 0], f: [-1.001, -3, 8], s: [1, 6, 7] }] },
        right_paddle: { o: [3, -5, -9], r: [0, Math.PI, 0.2], c: [{ u: [62, 20], f: [-1, 0, -5], s: [2, 2, 18] }, { u: [62, 20], f: [0.001, -3, 8], s: [1, 6, 7] }] },
      },
    },
  },
  'breeze#main': {
    t: [32, 32],
    p: {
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
    },
  },
  'breeze#wind': {
    t: [128, 128],
    p: {
      o: [0, 0, 0],
      k: {
        wind_top: { o: [0, 0, 0], c: [{ u: [0, 0], f: [-9, 8, -9], s: [18, 8, 18] }, { u: [0, 26], f: [-6, 8, -6], s: [12, 8, 12] }] },
        wind_mid: { o: [0, 0, 0], c: [{ u: [74, 28], f: [-6, 16, -6], s: [12, 6, 12] }, { u: [78, 32], f: [-4, 16, -4], s: [8, 6, 8] }] },
        wind_bottom: { o: [0, 0, 0], c: [{ u: [1, 83], f: [-2.5, 22, -2.5], s: [5, 7, 5] }] },
      },
    },
  },
  'chest#main': {
    t: [64, 64],
    p: {
      c: [
        { u: [0, 19], f: [1, 0, 1], s: [14, 10, 14] },
        { u: [0, 0], f: [1, 9, 1], s: [14, 5, 14] },
        { u: [0, 0], f: [7, 7, 0], s: [2, 4, 1] },
      ],
    },
  },
  'double_chest_left#main': { t: [64, 64], p: chestHalf(1, 15) },
  'double_chest_right#main': { t: [64, 64], p: chestHalf(0, 15) },
  'conduit#main': {
    t: [32, 16],
    p: { c: [{ u: [0, 0], f: [5, 5, 5], s: [6, 6, 6] }] },
  },
  'decorated_pot#main': {
    t: [32, 32],
    p: {
      c: [
        { u: [0, 0], f: [4, 17, 4], s: [8, 3, 8] },
        { u: [0, 5], f: [5, 20, 5], s: [6, 1, 6], g: 0.2 },
        { u: [-14, 13], f: [1, 16, 1], s: [14, 0, 14] },
        { u: [-14, 13], f: [1, 0, 1], s: [14, 0, 14] },
      ],
    },
  },
  'decorated_pot#sides': {
    t: [16, 16],
    p: {
      c: [
        { u: [1, 0], f: [1, 0, 1], s: [14, 16, 0], v: [2, 3] },
        { u: [1, 0], f: [1, 0, 15], s: [14, 16, 0], v: [2, 3] },
        { u: [-13, 0], f: [1, 0, 1], s: [0, 16, 14], v: [4, 5] },
        { u: [-13, 0], f: [15, 0, 1], s: [0, 16, 14], v: [4, 5] },
      ],
    },
  },
  'drowned#main': { t: [64, 64], p: humanoid(0, true) },
  'drowned#outer': { t: [64, 64], p: humanoid(0.25, true) },
  'pig#main': { t: [64, 64], p: pigBody(0) },
  'pig#saddle': { t: [64, 64], p: pigBody(0.5) },
  'spider#main': { t: [64, 32], p: spiderBody() },
  'spider#eyes': { t: [64, 32], p: spiderBody() },
  'wolf#main': { t: [64, 32], p: wolfBody(0) },
  'wolf#collar': { t: [64, 32], p: wolfBody(0.01) },
  'wolf#armor': { t: [64, 32], p: wolfBody(0.4) },
  'zombie#main': { t: [64, 64], p: humanoid(0, true) },
  'zombie_villager#main': {
    t: [64, 64],
    p: {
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
    },
  },
};

const bannerPatterns = ['base', 'border', 'bricks', 'circle', 'creeper', 'cross', 'flower', 'globe', 'mojang', 'skull',
  'stripe_bottom', 'stripe_top', 'triangle_bottom'];
const villagerTypes = ['desert', 'jungle', 'plains', 'savanna', 'snow', 'swamp', 'taiga'];
const boatWoods = ['oak'];

export const textures = {
  allay: ['allay#main'],
  'allay/allay': ['allay#main'],
  'bee/bee': ['bee#main'],
  'bee/bee_angry': ['bee#main'],
  'bee/bee_nectar': ['bee#main'],
  'bell/bell_body': ['bell#main'],
  'breeze/breeze': ['breeze#main'],
  'breeze/breeze_wind': ['breeze#wind'],
  'chest/normal': ['chest#main'],
  'chest/trapped': ['chest#main'],
  'chest/ender': ['chest#main'],
  'chest/christmas': ['chest#main'],
  'chest/normal_left': ['double_chest_left#main'],
  'chest/normal_right': ['double_chest_right#main'],
  'chest/trapped_left': ['double_chest_left#main'],
  'chest/trapped_right': ['double_chest_right#main'],
  'conduit/base': ['conduit#main'],
  'decorated_pot/decorated_pot_base': ['decorated_pot#main'],
  'decorated_pot/decorated_pot_side': ['decorated_pot#sides'],
  'pig/pig': ['pig#main'],
  'pig/pig_saddle': ['pig#saddle'],
  'spider/spider': ['spider#main'],
  'spider/cave_spider': ['spider#main'],
  'spider_eyes': ['spider#eyes'],
  'wolf/wolf': ['wolf#main'],
  'wolf/wolf_tame': ['wolf#main'],
  'wolf/wolf_angry': ['wolf#main'],
  'wolf/wolf_collar': ['wolf#collar'],
  'wolf/wolf_armor': ['wolf#armor'],
  'zombie/zombie': ['zombie#main'],
  'zombie/husk': ['zombie#main'],
  'zombie/drowned': ['drowned#main'],
  'zombie/drowned_outer_layer': ['drowned#outer'],
  'zombie_villager/zombie_villager': ['zombie_villager#main'],
};
for (const p of bannerPatterns) textures[`banner/${p}`] = ['banner#main', 'banner#flag'];
for (const t of villagerTypes) textures[`zombie_villager/type/${t}`] = ['zombie_villager#main'];
for (const w of boatWoods) textures[`boat/${w}`] = [`boat/${w}#main`];

export default { version, models, textures };
