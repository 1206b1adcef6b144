// Builds the sample structures (all, or the ones named) and writes each as a gzip data URL module.
// Run: node scripts/make-samples.mjs [domTudorowski samotnaGora mitycznaArena notreDame niebianskaArena]
import { makeKit, writeSample, stairs, slab, log, pane, fence, wall, leaves, lantern, ladder, torch, chest, bed, candle, door, WATER } from './sampleKit.mjs';

// A three-storey half-timbered house with a veranda, dormers and a chimney, in a garden.
function domTudorowski() {
  const { v, set, box, walls, disc } = makeKit();
  const beam = 'dark_oak_log[axis=y]';
  const plaster = 'white_terracotta';
  box(0, 0, 0, 24, 0, 26, 'grass_block[snowy=false]');
  // House x 3..17, z 3..13: stone ground floor, timber-framed upper floors.
  box(3, 0, 3, 17, 0, 13, 'spruce_planks');
  walls(3, 1, 3, 17, 4, 13, 'stone_bricks');
  walls(3, 5, 3, 17, 12, 13, plaster);
  for (const y of [5, 9]) {
    box(4, y, 4, 16, y, 12, 'dark_oak_planks');
    for (const [x0, z0, x1, z1, ax] of [[3, 3, 17, 3, 'x'], [3, 13, 17, 13, 'x'], [3, 3, 3, 13, 'z'], [17, 3, 17, 13, 'z']]) box(x0, y, z0, x1, y, z1, log('dark_oak_log', ax));
  }
  for (let y = 6; y <= 12; y++) {
    if (y === 9) continue;
    for (let x = 3; x <= 17; x += 2) for (const z of [3, 13]) set(x, y, z, beam);
    for (let z = 3; z <= 13; z += 2) for (const x of [3, 17]) set(x, y, z, beam);
  }
  // Windows on every floor, the front door and ladders between the floors.
  for (const y of [2, 3, 7, 11]) {
    for (const x of [5, 9, 13, 15]) for (const z of [3, 13]) if (!(y < 5 && x === 9 && z === 13)) set(x + (y > 4 ? 1 : 0), y, z, pane());
    for (const z of [6, 10]) for (const x of [3, 17]) set(x, y, z + (y > 4 ? 1 : 0), pane());
  }
  set(9, 1, 13, door('dark_oak', 'south', 'lower'));
  set(9, 2, 13, door('dark_oak', 'south', 'upper'));
  for (let y = 1; y <= 12; y++) set(4, y, 12, ladder('east'));
  set(4, 5, 12, ladder('east'));
  set(4, 9, 12, ladder('east'));
  // Gable roof along x from both long sides up to a slab ridge; plastered gable ends.
  for (let step = 0; step <= 5; step++) {
    const y = 13 + step;
    for (let x = 2; x <= 18; x++) {
      set(x, y, 2 + step, stairs('dark_oak', 'south'));
      set(x, y, 14 - step, stairs('dark_oak', 'north'));
    }
    for (let z = 3 + step; z <= 13 - step; z++) for (const x of [3, 17]) set(x, y, z, plaster);
  }
  for (let x = 2; x <= 18; x++) set(x, 18, 8, slab('dark_oak'));
  box(3, 13, 3, 17, 13, 13, 'dark_oak_planks');
  box(4, 13, 12, 4, 13, 12, ladder('east'));
  // Dormers on the south slope.
  for (const x of [7, 13]) {
    box(x - 1, 14, 12, x + 1, 15, 12, plaster);
    set(x, 14, 12, pane());
    box(x - 1, 14, 10, x + 1, 15, 11, 'air');
    for (let dx = -1; dx <= 1; dx++) {
      set(x + dx, 16, 12, slab('dark_oak'));
      set(x + dx, 16, 11, slab('dark_oak'));
    }
  }
  // Chimney through the roof.
  box(16, 1, 8, 16, 21, 8, 'bricks');
  set(16, 1, 7, 'campfire[facing=north,lit=true,signal_fire=false,waterlogged=false]');
  // Veranda along the front.
  box(3, 0, 14, 17, 0, 17, 'spruce_planks');
  for (const x of [3, 7, 11, 15, 17]) box(x, 1, 17, x, 3, 17, fence('spruce'));
  box(3, 4, 14, 17, 4, 17, slab('spruce'));
  set(6, 1, 15, stairs('spruce', 'south'));
  set(12, 1, 15, stairs('spruce', 'south'));
  set(9, 0, 18, stairs('spruce', 'north'));
  // Ground floor: kitchen and dining room.
  set(5, 1, 4, 'furnace[facing=south,lit=false]');
  set(6, 1, 4, 'crafting_table');
  set(7, 1, 4, 'barrel[facing=up,open=false]');
  set(8, 1, 4, 'smoker[facing=south,lit=false]');
  set(11, 1, 8, fence('dark_oak'));
  set(11, 2, 8, 'oak_pressure_plate[powered=false]');
  set(10, 1, 8, stairs('dark_oak', 'west'));
  set(12, 1, 8, stairs('dark_oak', 'east'));
  set(11, 1, 5, 'bookshelf');
  set(12, 1, 5, 'bookshelf');
  set(14, 1, 11, 'red_carpet');
  set(11, 3, 8, lantern());
  // First floor: two bedrooms.
  for (const [x, colour] of [[7, 'red'], [13, 'blue']]) {
    set(x, 6, 4, bed(colour, 'north', 'head'));
    set(x, 6, 5, bed(colour, 'north', 'foot'));
    set(x + 1, 6, 4, chest('south'));
  }
  box(10, 6, 4, 10, 8, 12, 'spruce_planks');
  set(10, 6, 10, door('spruce', 'east', 'lower'));
  set(10, 7, 10, door('spruce', 'east', 'upper'));
  set(15, 6, 11, 'bookshelf');
  set(6, 8, 8, lantern(true));
  // Second floor: study and sewing room.
  set(6, 10, 4, 'lectern[facing=south,has_book=false,powered=false]');
  set(8, 10, 4, 'loom[facing=south]');
  set(12, 10, 4, 'cartography_table');
  box(14, 10, 4, 16, 11, 4, 'bookshelf');
  set(10, 10, 8, 'green_carpet');
  set(11, 10, 8, 'green_carpet');
  set(10, 12, 8, lantern(true));
  // Attic: chests.
  set(8, 14, 8, chest('south'));
  set(12, 14, 8, 'barrel[facing=up,open=false]');
  for (const [x, z, f] of [[5, 7, 'east'], [15, 7, 'west']]) set(x, 3, z, torch(f));
  // Garden: cherry tree, well, vegetable patch.
  box(21, 1, 21, 21, 5, 21, log('cherry_log'));
  for (let y = 5; y <= 8; y++) disc(21, y, 21, y === 8 ? 1.5 : y === 5 ? 2.3 : 2.9, leaves('cherry'));
  box(21, 5, 21, 21, 7, 21, log('cherry_log'));
  set(20, 1, 20, 'pink_petals[facing=north,flower_amount=4]');
  set(22, 1, 23, 'pink_petals[facing=east,flower_amount=2]');
  walls(4, 1, 20, 6, 1, 22, 'cobblestone');
  set(5, 0, 21, WATER);
  set(5, 1, 21, WATER);
  for (const [x, z] of [[4, 20], [6, 20], [4, 22], [6, 22]]) box(x, 2, z, x, 3, z, fence('spruce'));
  box(4, 4, 20, 6, 4, 22, slab('spruce'));
  set(5, 3, 21, 'chain[axis=y,waterlogged=false]');
  box(10, 0, 20, 16, 0, 24, 'farmland[moisture=7]');
  box(13, 0, 20, 13, 0, 24, WATER);
  for (let x = 10; x <= 16; x++) {
    if (x === 13) continue;
    const crop = x < 12 ? 'carrots[age=7]' : x === 12 ? 'potatoes[age=7]' : x < 15 ? 'beetroots[age=3]' : 'wheat[age=7]';
    for (let z = 20; z <= 24; z++) set(x, 1, z, crop);
  }
  for (const [x, z] of [[1, 1], [23, 1], [1, 25], [23, 25]]) set(x, 1, z, 'rose_bush[half=lower]'), set(x, 2, z, 'rose_bush[half=upper]');
  return v;
}

// A hollow mountain with a gate, statues and a treasure hall with a dragon, a town by a river, a hill with a watchtower.
function samotnaGora() {
  const { v, set, box, walls, ring } = makeKit();
  const cx = 24, cz = 22, R = 21, peak = 30;
  const height = (x, z) => {
    const d = Math.hypot(x - cx, z - cz);
    if (d > R) return 0;
    const bump = Math.round(1.5 * Math.sin(x * 0.9) * Math.cos(z * 0.7));
    return Math.max(1, Math.round(peak * (1 - d / R) ** 1.2) + bump);
  };
  for (let x = cx - R; x <= cx + R; x++)
    for (let z = cz - R; z <= cz + R; z++) {
      const h = height(x, z);
      if (h <= 0) continue;
      const low = Math.min(h, ...[[1, 0], [-1, 0], [0, 1], [0, -1]].map(([a, b]) => height(x + a, z + b)));
      for (let y = Math.max(1, low - 1); y <= h; y++) set(x, y, z, y >= 24 ? 'snow_block' : y === h && h < 6 ? 'moss_block' : (x + y + z) % 5 ? 'stone' : 'andesite');
    }
  box(cx - R, 0, cz - R, cx + R + 20, 0, cz + R + 16, 'grass_block[snowy=false]');
  // The hall inside: floor, pillars, a hoard of gold and the dragon on it.
  ring(cx, cz, 0, 12, (x, z) => set(x, 0, z, 'polished_deepslate'));
  for (const [dx, dz] of [[-7, -5], [7, -5], [-7, 4], [7, 4]]) box(cx + dx, 1, cz + dz, cx + dx, 12, cz + dz, 'deepslate_bricks');
  ring(cx, cz - 2, 0, 6, (x, z, d) => {
    const h = Math.round(3 - d / 2);
    for (let y = 1; y <= h; y++) set(x, y, z, (x + z) % 3 ? 'gold_block' : 'raw_gold_block');
  });
  for (const [x, z] of [[cx - 3, cz - 6], [cx + 4, cz], [cx - 5, cz + 1]]) set(x, 1, z, chest('south'));
  // Smaug: body and tail over the hoard, neck and head, folded wings.
  for (let i = 0; i <= 14; i++) {
    const x = cx - 7 + i, y = 4 + Math.round(Math.sin(i / 2.5)), z = cz - 2 + Math.round(2 * Math.sin(i / 3));
    box(x, y, z, x, y + (i > 3 && i < 11 ? 1 : 0), z + (i > 3 && i < 11 ? 1 : 0), 'red_terracotta');
  }
  box(cx + 8, 5, cz - 3, cx + 10, 7, cz - 2, 'red_terracotta');
  set(cx + 10, 7, cz - 3, 'gold_block');
  set(cx + 11, 6, cz - 3, 'red_nether_bricks');
  for (const side of [-1, 1]) box(cx - 1, 6, cz - 2 + side * 2, cx + 4, 6, cz - 2 + side * 4, 'crimson_planks');
  // The gate on the south face: carved opening, framed, with two statues.
  const gz = cz + R - 8;
  box(cx - 3, 1, gz - 8, cx + 3, 8, cz + R, 'air');
  walls(cx - 4, 0, cz + 7, cx + 4, 9, cz + 7, 'stone_bricks');
  box(cx - 3, 1, cz + 7, cx + 3, 7, cz + 7, 'air');
  box(cx - 4, 9, cz + 7, cx + 4, 9, cz + 7, 'chiseled_stone_bricks');
  for (const side of [-1, 1]) {
    const x = cx + side * 7, z = cz + 11;
    box(x - 1, 1, z, x + 1, 1, z + 1, 'polished_andesite');
    box(x, 2, z, x, 7, z, 'stone_bricks');
    box(x - 1, 5, z, x + 1, 8, z, 'stone_bricks');
    box(x - 2, 5, z, x - 2, 7, z, 'stone_bricks');
    box(x + 2, 5, z, x + 2, 7, z, 'stone_bricks');
    box(x, 9, z, x, 10, z, 'chiseled_stone_bricks');
    set(x + 2, 8, z, 'iron_block');
  }
  // The river from the gate southwards past the town, a bridge over it.
  for (let z = cz + 3; z <= cz + R + 16; z++) {
    const x = cx + Math.round(2 * Math.sin(z / 5));
    for (let dx = -1; dx <= 1; dx++) set(x + dx, 0, z, WATER);
  }
  for (let x = cx - 3; x <= cx + 4; x++) set(x, 1, cz + R + 8, 'spruce_planks');
  // Dale: small houses east of the river.
  for (const [hx, hz] of [[cx + 9, cz + R - 1], [cx + 16, cz + R + 2], [cx + 10, cz + R + 8], [cx + 17, cz + R + 10]]) {
    box(hx, 1, hz, hx + 4, 3, hz + 4, 'cobblestone');
    box(hx + 1, 1, hz + 1, hx + 3, 3, hz + 3, 'air');
    set(hx + 2, 1, hz, door('spruce', 'north', 'lower'));
    set(hx + 2, 2, hz, door('spruce', 'north', 'upper'));
    set(hx, 2, hz + 2, pane());
    for (let step = 0; step <= 2; step++) for (let x = hx - 1; x <= hx + 5; x++) {
      set(x, 4 + step, hz - 1 + step, stairs('spruce', 'south'));
      set(x, 4 + step, hz + 5 - step, stairs('spruce', 'north'));
    }
    box(hx, 4, hz + 2, hx + 4, 4, hz + 2, 'spruce_planks');
    box(hx - 1, 6, hz + 2, hx + 5, 6, hz + 2, slab('spruce'));
    box(hx, 4, hz, hx, 5, hz + 4, 'spruce_planks');
    box(hx + 4, 4, hz, hx + 4, 5, hz + 4, 'spruce_planks');
  }
  // Ravenhill: a spur west of the gate with a watchtower.
  const rx = cx - R + 2, rz = cz + R + 4;
  ring(rx, rz, 0, 6, (x, z, d) => box(x, 1, z, x, Math.max(1, Math.round(6 - d)), z, d > 5 ? 'moss_block' : 'stone'));
  walls(rx - 1, 7, rz - 1, rx + 1, 13, rz + 1, 'stone_bricks');
  set(rx, 7, rz - 1, 'air');
  set(rx, 8, rz - 1, 'air');
  box(rx - 2, 14, rz - 2, rx + 2, 14, rz + 2, 'stone_brick_slab[type=bottom,waterlogged=false]');
  set(rx, 15, rz, lantern());
  return v;
}

// A floating island with a purple arena, a dragon from the north and a serpent from the south.
function mitycznaArena() {
  const { v, set, box, ring } = makeKit();
  const cx = 0, cz = 0, R = 17, top = 20;
  ring(cx, cz, 0, R, (x, z, d) => {
    set(x, top, z, d < 12 ? 'purpur_block' : 'grass_block[snowy=false]');
    const depth = Math.round((R - d) * 0.9) + ((x * 7 + z * 3) % 3);
    set(x, top - 1, z, 'dirt');
    for (let y = top - depth; y < top - 1; y++) if (y === top - depth || d > R - 1.5) set(x, y, z, (x + y) % 4 ? 'stone' : 'end_stone');
  });
  // Arena floor pattern, ring wall and stands.
  ring(cx, cz, 0, 3, (x, z) => set(x, top, z, 'amethyst_block'));
  ring(cx, cz, 11.5, 12.5, (x, z) => box(x, top + 1, z, x, top + 2, z, 'purple_concrete'));
  ring(cx, cz, 12.5, 13.5, (x, z) => box(x, top + 1, z, x, top + 3, z, 'purpur_block'));
  ring(cx, cz, 13.5, 14.5, (x, z) => box(x, top + 1, z, x, top + 4, z, 'purple_terracotta'));
  for (const [gx, gz] of [[0, 12], [0, 13], [0, 14], [0, -12], [0, -13], [0, -14]]) box(gx - 1, top + 1, gz, gx + 1, top + 4, gz, 'air');
  // Towers with crystals, beacons between them.
  for (const [dx, dz] of [[1, 1], [1, -1], [-1, 1], [-1, -1]]) {
    const x = cx + dx * 11, z = cz + dz * 11;
    box(x, top + 1, z, x + dx, top + 12, z + dz, 'purpur_pillar[axis=y]');
    box(x - 1 + (dx > 0 ? 1 : 0), top + 13, z - 1 + (dz > 0 ? 1 : 0), x + (dx > 0 ? 2 : 0), top + 13, z + (dz > 0 ? 2 : 0), 'purpur_slab[type=bottom,waterlogged=false]');
    box(x, top + 14, z, x, top + 16, z, 'amethyst_block');
    set(x, top + 17, z, 'amethyst_cluster[facing=up,waterlogged=false]');
    set(x + dx, top + 14, z + dz, 'end_rod[facing=up]');
  }
  for (const [x, z] of [[15, 0], [-15, 0], [7, 14], [-7, -14]]) {
    box(x - 1, top + 1, z - 1, x + 1, top + 1, z + 1, 'iron_block');
    set(x, top + 2, z, 'beacon');
  }
  for (const [x, z, h] of [[4, -8, 3], [-5, 7, 2], [8, 5, 4], [-8, -4, 3]]) {
    box(x, top + 1, z, x, top + h, z, 'amethyst_block');
    set(x, top + h + 1, z, 'amethyst_cluster[facing=up,waterlogged=false]');
  }
  // The dragon of the north: body rising towards the arena, wings spread, horns.
  for (let i = 0; i <= 16; i++) {
    const z = -R - 14 + i, y = top + 6 + Math.round(i / 3);
    box(-1, y, z, 1, y + 1, z, i > 13 ? 'black_concrete' : 'purple_concrete');
  }
  for (let i = 0; i < 8; i++) set(0, top + 4 - Math.round(i / 2), -R - 15 - i, 'purple_concrete');
  for (const side of [-1, 1]) for (let i = 2; i <= 10; i++) box(side * i, top + 8 + Math.round(i / 3), -R - 8, side * i, top + 8 + Math.round(i / 3), -R - 6 + Math.round(i / 3), 'magenta_stained_glass');
  box(-1, top + 12, -R + 3, 1, top + 13, -R + 5, 'black_concrete');
  set(-1, top + 13, -R + 5, 'redstone_block');
  set(1, top + 13, -R + 5, 'redstone_block');
  for (const side of [-1, 1]) set(side, top + 14, -R + 3, 'bone_block[axis=y]');
  // The serpent of the south: a winding body along z with a head raised over the wall.
  for (let i = 0; i <= 26; i++) {
    const z = R + 24 - i, x = Math.round(4 * Math.sin(i / 3)), y = top - 2 + Math.round(i / 4);
    box(x, y, z, x + 1, y + 1, z, i % 4 ? 'green_concrete' : 'lime_concrete');
  }
  box(0, top + 5, R - 3, 1, top + 7, R - 1, 'green_concrete');
  set(0, top + 7, R - 3, 'yellow_concrete');
  set(1, top + 7, R - 3, 'yellow_concrete');
  return v;
}

// A cathedral: two towers with the rose window and the Gallery of Kings, nave with flying buttresses, transept, spire, apse with an ambulatory.
function notreDame() {
  const { v, set, box, walls, ring, disc } = makeKit();
  const S = 'stone_bricks', P = 'polished_andesite';
  const W0 = 0, W1 = 16, nave0 = 6, nave1 = 36;
  box(W0 - 3, 0, -2, W1 + 3, 0, nave1 + 9, 'smooth_stone');
  // Towers of the west front, 26 high.
  for (const x0 of [W0, W1 - 4]) {
    walls(x0, 1, 0, x0 + 4, 26, 5, S);
    for (let y = 4; y <= 26; y += 6) box(x0, y, 0, x0 + 4, y, 5, P);
    for (const y of [17, 18, 19, 20]) set(x0 + 2, y, 0, 'iron_bars[east=false,north=false,south=false,waterlogged=false,west=false]');
    for (const x of [x0, x0 + 4]) for (const z of [0, 5]) set(x, 27, z, wall('stone_brick'));
    box(x0 + 1, 1, 1, x0 + 3, 1, 4, S);
  }
  // The front between the towers: three portals, the Gallery of Kings, the rose window.
  box(W0 + 5, 1, 0, W1 - 5, 19, 0, S);
  for (const x of [W0 + 2, W1 - 2, 8]) box(x - (x === 8 ? 1 : 0), 1, 0, x + (x === 8 ? 1 : 0), 3, 0, 'air');
  for (const x of [W0 + 2, W1 - 2]) set(x, 1, 0, door('dark_oak', 'north', 'lower')), set(x, 2, 0, door('dark_oak', 'north', 'upper'));
  set(7, 1, 0, door('dark_oak', 'north', 'lower')), set(7, 2, 0, door('dark_oak', 'north', 'upper'));
  set(9, 1, 0, door('dark_oak', 'north', 'lower')), set(9, 2, 0, door('dark_oak', 'north', 'upper'));
  box(W0, 5, -1, W1, 5, -1, slab('stone_brick', 'top'));
  for (let x = W0 + 1; x <= W1 - 1; x += 2) {
    set(x, 6, -1, wall('andesite'));
    set(x, 7, -1, 'chiseled_stone_bricks');
  }
  box(W0, 8, -1, W1, 8, -1, slab('stone_brick'));
  ring(8, 12, 0, 3.2, (x, y) => set(x, y, 0, Math.hypot(x - 8, y - 12) > 2.2 ? 'blue_stained_glass' : (x + y) % 2 ? 'red_stained_glass' : 'yellow_stained_glass'));
  box(W0 + 5, 19, -1, W1 - 5, 19, -1, wall('stone_brick'));
  // Nave x 3..13: walls with tall windows, lead-grey roof.
  walls(3, 1, nave0, 13, 15, nave1, S);
  box(4, 0, nave0, 12, 0, nave1, 'polished_andesite');
  for (let z = nave0 + 2; z <= nave1 - 2; z += 4) {
    if (z >= 20 && z <= 24) continue;
    for (const x of [3, 13]) box(x, 5, z, x, 12, z, 'light_blue_stained_glass_pane[east=false,north=false,south=false,waterlogged=false,west=false]');
  }
  for (let step = 0; step <= 6; step++) {
    for (let z = nave0; z <= nave1; z++) {
      set(2 + step, 16 + step, z, stairs('deepslate_tile', 'east'));
      set(14 - step, 16 + step, z, stairs('deepslate_tile', 'west'));
    }
    for (const z of [nave0]) for (let x = 3 + step; x <= 13 - step; x++) set(x, 16 + step, z, S);
  }
  for (let z = nave0; z <= nave1; z++) set(8, 23, z, 'deepslate_tile_slab[type=bottom,waterlogged=false]');
  // Transept z 20..24 across x 0..16, with rose windows in its ends.
  walls(0, 1, 20, 16, 15, 24, S);
  box(1, 1, 21, 15, 15, 23, 'air');
  box(0, 0, 20, 16, 0, 24, 'polished_andesite');
  for (const x of [0, 16]) {
    ring(22, 10, 0, 1.6, (z, y) => set(x, y, z, 'purple_stained_glass'));
    box(x, 1, 22, x, 2, 22, 'air');
  }
  for (let step = 0; step <= 2; step++) for (let x = 0; x <= 16; x++) {
    set(x, 16 + step, 19 + step, stairs('deepslate_tile', 'south'));
    set(x, 16 + step, 25 - step, stairs('deepslate_tile', 'north'));
  }
  box(0, 16, 22, 16, 18, 22, 'deepslate_tiles');
  // Spire over the crossing, 34 high.
  box(7, 19, 21, 9, 26, 23, 'deepslate_tiles');
  box(8, 27, 22, 8, 34, 22, 'deepslate_tile_wall[east=none,north=none,south=none,up=true,waterlogged=false,west=none]');
  for (const [dx, dz] of [[-1, -1], [1, -1], [-1, 1], [1, 1]]) set(8 + dx, 27, 22 + dz, 'lightning_rod[facing=up,powered=false,waterlogged=false]');
  // Flying buttresses along the nave.
  for (let z = nave0 + 2; z <= nave1 - 1; z += 4) {
    if (z >= 19 && z <= 25) continue;
    for (const [px, side] of [[0, 'east'], [16, 'west']]) {
      box(px, 1, z, px, 11, z, S);
      set(px, 12, z, wall('stone_brick'));
      const inner = px === 0 ? 1 : 15;
      const next = px === 0 ? 2 : 14;
      set(inner, 11, z, stairs('stone_brick', side, 'top'));
      set(next, 12, z, stairs('stone_brick', side, 'top'));
    }
  }
  // Apse with the ambulatory: an outer half ring, an inner colonnade.
  ring(8, nave1, 6.5, 7.5, (x, z) => { if (z > nave1) box(x, 1, z, x, 12, z, S); });
  ring(8, nave1, 0, 7, (x, z) => { if (z > nave1) set(x, 0, z, 'polished_andesite'), set(x, 13, z, slab('deepslate_tile')); });
  ring(8, nave1, 4, 4.6, (x, z) => { if (z > nave1 && (x + z) % 2 === 0) box(x, 1, z, x, 12, z, 'quartz_pillar[axis=y]'); });
  box(4, 1, nave1, 12, 15, nave1, 'air');
  for (const x of [3, 13]) box(x, 1, nave1, x, 15, nave1, S);
  // Interior: pews, altar with candles, chandeliers.
  for (let z = nave0 + 3; z <= 18; z += 2) for (const x of [5, 6, 10, 11]) set(x, 1, z, stairs('dark_oak', 'south'));
  box(7, 1, 33, 9, 1, 33, 'quartz_block');
  set(7, 2, 33, candle(3));
  set(9, 2, 33, candle(3));
  set(8, 2, 33, 'gold_block');
  for (const z of [12, 28]) {
    set(8, 14, z, 'chain[axis=y,waterlogged=false]');
    set(8, 13, z, lantern(true));
  }
  disc(8, 0, 22, 1.5, 'gold_block');
  return v;
}

// A round arena on the clouds with a golden sun, stands, a colonnade, gates and two marble angels in golden armour with swords.
function niebianskaArena() {
  const { v, set, box, ring, figure } = makeKit();
  const R = 18, base = 3;
  // Clouds: a layer with puffs beneath the arena.
  ring(0, 0, 0, R + 3, (x, z, d) => {
    if (d > R + 1 && (x * 3 + z * 5) % 4 === 0) return;
    set(x, base - 1, z, 'white_wool');
    if ((x * 7 + z * 11) % 9 === 0 && d > R - 4) box(x, base - 3, z, x, base - 2, z, 'white_wool');
  });
  // Floor with a golden sun pattern, four rings of stands rising outwards.
  ring(0, 0, 0, 9, (x, z, d) => set(x, base, z, d < 2 ? 'gold_block' : Math.abs(x) === Math.abs(z) || x === 0 || z === 0 ? 'smooth_quartz' : 'quartz_block'));
  for (let row = 0; row < 4; row++) {
    ring(0, 0, 9 + row, 10 + row, (x, z, d, dx, dz) => {
      const f = Math.abs(dx) > Math.abs(dz) ? (dx > 0 ? 'west' : 'east') : dz > 0 ? 'north' : 'south';
      box(x, base, z, x, base + row, z, 'smooth_quartz');
      set(x, base + row + 1, z, stairs('quartz', f));
    });
  }
  // Colonnade on the rim with an architrave; gates east and west.
  ring(0, 0, 13.5, 14.5, (x, z) => box(x, base, z, x, base + 4, z, 'smooth_quartz'));
  ring(0, 0, 14.5, 15.5, (x, z, d, dx, dz) => {
    const a = Math.atan2(dz, dx);
    if (Math.abs(Math.sin(a * 12)) < 0.3) box(x, base + 5, z, x, base + 10, z, 'quartz_pillar[axis=y]');
    set(x, base + 11, z, 'chiseled_quartz_block');
  });
  for (const side of [-1, 1]) {
    box(side * 9, base + 1, -1, side * 15, base + 10, 1, 'air');
    box(side * 14, base + 11, -2, side * 15, base + 11, 2, 'gold_block');
    box(side * 15, base, -2, side * 15, base + 10, -2, 'gold_block');
    box(side * 15, base, 2, side * 15, base + 10, 2, 'gold_block');
    box(side * 9, base, -1, side * 15, base, 1, 'smooth_quartz');
  }
  // The golden sun over the north stands.
  const sy = base + 24, sz = -17;
  ring(0, sy, 0, 5, (x, y) => set(x, y, sz, y % 2 && x % 2 ? 'shroomlight' : 'gold_block'));
  for (let i = 0; i < 12; i++) {
    const a = (i * Math.PI) / 6;
    for (let r = 6; r <= 8; r++) set(Math.round(Math.cos(a) * r), sy + Math.round(Math.sin(a) * r), sz, 'glowstone');
  }
  // Two angels on pedestals beside the gates, wings spread, swords raised.
  for (const side of [-1, 1]) {
    const x = side * 20;
    box(x - 2, base, -2, x + 2, base + 1, 2, 'gold_block');
    const f = figure(x, base + 2, 0, 22, { legs: 'quartz_block', body: 'gold_block', arms: 'quartz_block', head: 'quartz_block' });
    box(x - 1, f.top + 1, 0, x + 1, f.top + 1, 1, 'gold_block');
    for (const wing of [-1, 1]) for (let i = 1; i <= 6; i++) box(x + wing * i, base + 10 + i, -1, x + wing * i, base + 18, -1, 'white_wool');
    const [hx, hy, hz] = f.hand;
    set(hx, hy, hz, 'gold_block');
    set(hx, hy + 1, hz, 'gold_block');
    box(hx, hy + 2, hz, hx, hy + 14, hz, 'iron_block');
    set(hx - 1, hy + 2, hz, 'gold_block');
    set(hx + 1, hy + 2, hz, 'gold_block');
  }
  return v;
}

const BUILDERS = {
  domTudorowski: ['Dom tudorowski', domTudorowski],
  samotnaGora: ['Samotna Góra (Erebor)', samotnaGora],
  mitycznaArena: ['Mityczna Arena', mitycznaArena],
  notreDame: ['Katedra Notre-Dame', notreDame],
  niebianskaArena: ['Niebiańska Arena', niebianskaArena],
};
const chosen = process.argv.slice(2);
for (const file of chosen.length ? chosen : Object.keys(BUILDERS)) {
  if (!BUILDERS[file]) throw new Error(`unknown sample: ${file}`);
  const [title, build] = BUILDERS[file];
  await writeSample(build(), file, title);
}
