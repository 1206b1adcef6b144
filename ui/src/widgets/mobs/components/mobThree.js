// Bone and cube groups of a mob in the viewport's layout: a root scaled (−1, −1, 1) at height 24
// (times `unit`), bones in boneOrder, each cube a group at its centre holding meshFor(bone, cube).
// onCube(bone, cube, cubeGroup, mesh) and onBone(bone, boneGroup, boxes), after the bone's cubes,
// may add more.
export function buildMobGroups(THREE, mob, {
  boneOrder, boneGroupTransform, cubeGroupTransform, pose = {}, unit = 1, meshFor, onCube, onBone,
}) {
  const root = new THREE.Group();
  root.scale.set(-unit, -unit, unit);
  root.position.y = 24 * unit;
  const boneGroups = new Map();
  const cubeGroups = new Map();
  const meshes = [];
  for (const bone of boneOrder(mob)) {
    const g = new THREE.Group();
    const t = boneGroupTransform(bone, pose[bone.id]);
    g.position.set(...t.position);
    g.rotation.set(...t.rotation, 'ZYX');
    g.scale.set(...t.scale);
    g.userData = { kind: 'bone', bone: bone.id };
    const parent = bone.parent != null && boneGroups.get(bone.parent) ? boneGroups.get(bone.parent) : root;
    parent.add(g);
    boneGroups.set(bone.id, g);
    const boxes = [];
    (bone.cubes || []).forEach((cube) => {
      const cg = new THREE.Group();
      const ct = cubeGroupTransform(cube);
      cg.position.set(...ct.position);
      cg.rotation.set(...ct.rotation, 'ZYX');
      const mesh = meshFor(bone, cube);
      cg.add(mesh);
      cg.userData = { kind: 'cube', bone: bone.id, cube: cube.id };
      mesh.userData = { bone: bone.id, cube: cube.id };
      const box = { group: cg, mesh };
      meshes.push(mesh);
      onCube?.(bone, cube, cg, mesh);
      g.add(cg);
      cubeGroups.set(cube.id, cg);
      boxes.push(box);
    });
    onBone?.(bone, g, boxes);
  }
  return { root, boneGroups, cubeGroups, meshes };
}

