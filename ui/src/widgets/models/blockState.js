// The text form of a block state: name[key=value,...].

export function parseBlockState(text) {
  const s = String(text ?? '').trim();
  const open = s.indexOf('[');
  let name = open < 0 ? s : s.slice(0, open);
  if (name.startsWith('minecraft:')) name = name.slice(10);
  const props = {};
  if (open >= 0) {
    const close = s.lastIndexOf(']');
    const inner = close > open ? s.slice(open + 1, close) : s.slice(open + 1);
    for (const piece of inner.split(',')) {
      const parts = piece.split('=');
      if (parts.length < 2) continue;
      const key = parts[0].trim();
      if (!key) continue;
      props[key] = parts[1].trim();
    }
  }
  return { name, props };
}

export function formatBlockState(state) {
  const keys = Object.keys(state.props || {}).sort();
  if (!keys.length) return state.name;
  return `${state.name}[${keys.map((k) => `${k}=${state.props[k]}`).join(',')}]`;
}
