// Where a new block goes and how it is oriented, the way the game orients it for a player who
// clicks that face from that viewpoint; the other half of doors and beds.
import { formatBlockState, parseBlockState } from '../../../widgets/models/blockState.js';

export const HORIZONTAL = { north: [0, 0, -1], south: [0, 0, 1], west: [-1, 0, 0], east: [1, 0, 0] };
const OPPOSITE = { north: 'south', south: 'north', west: 'east', east: 'west', up: 'down', down: 'up' };
const WALL_ENDING = /(torch|sign|banner|head|skull|fan)$/;
const FACES_CLICKED = /wall_|ladder|tripwire_hook|cocoa/;
const FACES_LOOK = /stairs|_door$|fence_gate|_bed$|trapdoor|anvil|repeater|comparator/;

export function targetCell(hit) {
  const [x, y, z] = hit.cell;
  if (hit.ground) return [x, 0, z];
  const [nx, ny, nz] = hit.normal;
  return [x + nx, y + ny, z + nz];
}

export function faceOf(normal) {
  const [nx, ny, nz] = normal;
  if (ny > 0) return 'up';
  if (ny < 0) return 'down';
  if (nx > 0) return 'east';
  if (nx < 0) return 'west';
  return nz > 0 ? 'south' : 'north';
}

export function lookDirection(look) {
  if (Math.abs(look.x) > Math.abs(look.z)) return look.x > 0 ? 'east' : 'west';
  return look.z > 0 ? 'south' : 'north';
}

const resetProps = (properties) => Object.fromEntries(Object.entries(properties)
  .map(([k, values]) => [k, values.includes('false') ? 'false' : values[0]]));

// The oriented properties of a state for a hit; the name may turn into its wall variant.
function orient(atlas, state, hit, look) {
  let { name, props } = state;
  props = { ...props };
  const face = hit.ground ? 'up' : faceOf(hit.normal);
  const side = !hit.ground && hit.normal[1] === 0;
  const upper = face === 'down' || (side && hit.frac[1] > 0.5);
  const looking = lookDirection(look);
  if (side) {
    const m = WALL_ENDING.exec(name);
    if (m) {
      const wall = `${name.slice(0, m.index)}wall_${m[1]}`;
      if (atlas.has(wall)) {
        name = wall;
        props = resetProps(atlas.properties(wall));
      }
    }
  }
  const known = atlas.properties(name);
  const values = (k) => known[k] || [];
  if (known.facing) {
    const f = values('facing');
    if (f.includes('up') || f.includes('down')) {
      if (hit.ground) { if (f.includes('up')) props.facing = 'up'; } else if (f.includes(face)) props.facing = face;
    } else if (side && (FACES_CLICKED.test(name) || known.face)) {
      props.facing = face;
    } else if (FACES_LOOK.test(name)) {
      props.facing = looking;
    } else {
      props.facing = OPPOSITE[looking];
    }
  }
  if (known.face) props.face = hit.ground || face === 'up' ? 'floor' : face === 'down' ? 'ceiling' : 'wall';
  if (known.axis) props.axis = hit.ground ? 'y' : face === 'up' || face === 'down' ? 'y' : face === 'east' || face === 'west' ? 'x' : 'z';
  if (values('half').includes('top')) props.half = upper ? 'top' : 'bottom';
  if (values('type').includes('top') && values('type').includes('bottom')) props.type = upper ? 'top' : 'bottom';
  if (known.hanging) props.hanging = face === 'down' ? 'true' : 'false';
  if (known.rotation) {
    const a = (Math.atan2(-look.x, look.z) * 180) / Math.PI;
    props.rotation = String(Math.round(((a + 180) * 16) / 360) & 15);
  }
  return { name, props };
}

export function placementFor(atlas, selected, hit, look, automatic) {
  let state = parseBlockState(selected);
  if (automatic) state = orient(atlas, state, hit, look);
  const known = atlas.properties(state.name);
  const cell = targetCell(hit);
  const text = (props) => formatBlockState({ name: state.name, props });
  const halves = known.half || [];
  if (halves.includes('lower') && halves.includes('upper')) {
    return [
      [cell, text({ ...state.props, half: 'lower' })],
      [[cell[0], cell[1] + 1, cell[2]], text({ ...state.props, half: 'upper' })],
    ];
  }
  const step = HORIZONTAL[state.props.facing];
  if ((known.part || []).includes('head') && step) {
    return [
      [cell, text({ ...state.props, part: 'foot' })],
      [[cell[0] + step[0], cell[1], cell[2] + step[2]], text({ ...state.props, part: 'head' })],
    ];
  }
  return [[cell, text(state.props)]];
}

export function partnerCell(stateText, cell) {
  const { props } = parseBlockState(stateText);
  const [x, y, z] = cell;
  if (props.half === 'lower') return [x, y + 1, z];
  if (props.half === 'upper') return [x, y - 1, z];
  const step = HORIZONTAL[props.facing];
  if (step && props.part === 'foot') return [x + step[0], y, z + step[2]];
  if (step && props.part === 'head') return [x - step[0], y, z - step[2]];
  return null;
}
