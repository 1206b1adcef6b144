// A small authored mob used by the export and kit tests.
export const sampleMob = {
  format_version: 1,
  id: 'Ember Golem',
  name: 'Żarowy golem',
  texture: { width: 64, height: 64 },
  bones: [
    { id: 'Body', name: 'body', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [
      { id: 'c_body', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] },
    ] },
    { id: 'head', name: 'head', parent: 'Body', pivot: [0, -8, 0], rotation: [0, 0, 0], glow: true, cubes: [
      { id: 'c_head', from: [-3, -6, -3], size: [6, 6, 6], uv: [32, 0], grow: [0.25, 0.25, 0.25] },
      { id: 'c_horn', from: [-0.5, -9, -0.5], size: [1, 3, 1], uv: [56, 0], rotation: { axis: 'z', angle: 22.5 }, mirror: true, faces: [0, 1, 2, 3, 4] },
    ] },
    { id: 'orbit', name: 'orbita', parent: 'Body', pivot: [0, -4, 0], rotation: [0, 0, 0], cubes: [] },
    { id: 'banner', name: 'banner', parent: 'Body', pivot: [0, -2, 6], rotation: [0, 0, 0], cubes: [
      { id: 'c_plane', from: [-2, -48, 0], size: [4, 48, 0], uv: [0, 16] },
    ] },
  ],
  animations: [],
  variants: [{ id: 'Cold', name: 'Zimny', uvOffset: [0, 32], noGlow: true }],
};
