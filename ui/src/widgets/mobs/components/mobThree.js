// Bone and cube groups of a mob in the viewport's layout: a root scaled (−1, −1, 1) at height 24
// (times `unit`), bones in boneOrder, each cube a group at its centre holding meshFor(bone, cube).
// onCube(bone, cube, cubeGroup, mesh) and onBone(bone, boneGroup), after the bone's cubes, may add more.
export function buildMobGroups(THREE, mob, {
  boneOrder, boneGroupTransform, cubeGroupTransform, pose = {}, unit = 1, meshFor, cubeGroupFor, onCube, onBone,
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
    (bone.parent != null && boneGroups.get(bone.parent) ? boneGroups.get(bone.parent) : root).add(g);
    boneGroups.set(bone.id, g);
    for (const cube of bone.cubes || []) {
      const make = () => {
        const group = new THREE.Group();
        const ct = cubeGroupTransform(cube);
        group.position.set(...ct.position);
        group.rotation.set(...ct.rotation, 'ZYX');
        const m = meshFor(bone, cube);
        group.add(m);
        return { group, mesh: m };
      };
      // A caller may hand back the group it made for the same box before.
      const { group: cg, mesh } = cubeGroupFor ? cubeGroupFor(bone, cube, make) : make();
      cg.userData = { kind: 'cube', bone: bone.id, cube: cube.id };
      mesh.userData = { bone: bone.id, cube: cube.id };
      meshes.push(mesh);
      onCube?.(bone, cube, cg, mesh);
      g.add(cg);
      cubeGroups.set(cube.id, cg);
    }
    onBone?.(bone, g);
  }
  return { root, boneGroups, cubeGroups, meshes };
}
