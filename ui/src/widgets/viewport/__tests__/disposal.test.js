import { describe, expect, it, vi } from 'vitest';
import { disposeTree } from '../disposal.js';

const res = () => ({ dispose: vi.fn() });
const node = (extra, children = []) => ({ ...extra, traverse(fn) { fn(this); children.forEach((c) => c.traverse(fn)); } });

describe('disposeTree', () => {
  it('releases every geometry, material and texture once', () => {
    const tex = res();
    const shared = { ...res(), map: tex };
    const g1 = res(); const g2 = res();
    const other = { ...res(), map: tex, alphaMap: res() };
    const light = { isLight: true, dispose: vi.fn() };
    const tree = node({}, [node({ geometry: g1, material: shared }), node({ geometry: g1, material: [shared, other] }, [node({ geometry: g2, material: shared })]), node(light)]);
    disposeTree(tree);
    for (const r of [tex, shared, g1, g2, other, other.alphaMap, light]) expect(r.dispose).toHaveBeenCalledTimes(1);
  });
});
