// Bone and cube groups of a mob in the viewport's layout: a root scaled (−1, −1, 1) at height 24
// (times `unit`), bones in boneOrder, each cube a group at its centre holding meshFor(bone, cube).
// onCube(bone, cube, cubeGroup, mesh) and onBone(bone, boneGroup, boxes, kept), after the bone's
// cubes, may add more. A caller may hand back what it made before: boneGroupFor(bone) a bone's group
// with its boxes ({group, boxes: [{group, mesh}]}, kept as they are), cubeGroupFor(bone, cube, make)
// a box's {group, mesh}; the caller then drops the bone groups left inside kept ones (staleBoneGroups).
export function buildMobGroups(THREE, mob, {
  boneOrder, boneGroupTransform, cubeGroupTransform, pose = {}, unit = 1, meshFor, boneGroupFor, cubeGroupFor, onCube, onBone,
}) {
  const root = new THREE.Group();
  root.scale.set(-unit, -unit, unit);
  root.position.y = 24 * unit;
  const boneGroups = new Map();
  const cubeGroups = new Map();
  const meshes = [];
  for (const bone of boneOrder(mob)) {
    const had = boneGroupFor?.(bone) ?? null;
    const g = had ? had.group : new THREE.Group();
    const t = boneGroupTransform(bone, pose[bone.id]);
    g.position.set(...t.position);
    g.rotation.set(...t.rotation, 'ZYX');
    g.scale.set(...t.scale);
    g.userData = { kind: 'bone', bone: bone.id };
    const parent = bone.parent != null && boneGroups.get(bone.parent) ? boneGroups.get(bone.parent) : root;
    if (g.parent !== parent) parent.add(g);
    boneGroups.set(bone.id, g);
    const boxes = [];
    (bone.cubes || []).forEach((cube, i) => {
      const make = () => {
        const group = new THREE.Group();
        const ct = cubeGroupTransform(cube);
        group.position.set(...ct.position);
        group.rotation.set(...ct.rotation, 'ZYX');
        const m = meshFor(bone, cube);
        group.add(m);
        return { group, mesh: m };
      };
      const box = had ? had.boxes[i] : cubeGroupFor ? cubeGroupFor(bone, cube, make) : make();
      const { group: cg, mesh } = box;
      if (cg.userData.cube !== cube.id || cg.userData.bone !== bone.id) {
        cg.userData = { kind: 'cube', bone: bone.id, cube: cube.id };
        mesh.userData = { bone: bone.id, cube: cube.id };
      }
      meshes.push(mesh);
      onCube?.(bone, cube, cg, mesh);
      if (cg.parent !== g) g.add(cg);
      cubeGroups.set(cube.id, cg);
      boxes.push(box);
    });
    onBone?.(bone, g, boxes, !!had);
  }
  return { root, boneGroups, cubeGroups, meshes };
}

// Bone groups under the given kept ones that are no longer the group of their bone.
export function staleBoneGroups(kept, boneGroups) {
  const out = [];
  for (const g of kept) {
    for (const c of g.children) if (c.userData?.kind === 'bone' && boneGroups.get(c.userData.bone) !== c) out.push(c);
  }
  return out;
}
