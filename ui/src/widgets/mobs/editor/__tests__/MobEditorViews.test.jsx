import { afterAll, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { installFakeContexts, stillHeld } from '../../../viewport/__tests__/heldViews.js';
import MobEditor from '../MobEditor.jsx';

const restore = installFakeContexts();
// A size observer whose callbacks stay referenced after it is disconnected, as the web view can keep
// them a while.
const observed = [];
globalThis.ResizeObserver = class {
  constructor(callback) { observed.push(callback); }

  observe() {}

  disconnect() {}
};
afterAll(() => { restore(); delete globalThis.ResizeObserver; });

const mob = (id) => ({
  format_version: 1, id, name: id, texture: { width: 64, height: 64 },
  bones: [{ id: 'b1', name: 'body', parent: null, pivot: [0, 24, 0], rotation: [0, 0, 0], cubes: [{ id: 'c1', from: [-4, -8, -4], size: [8, 8, 8], uv: [0, 0] }] }],
  animations: [],
});
const editor = (id) => <MobEditor key={id} initial={{ mob: mob(id), textureUrl: null }} existingIds={[id]} onSave={() => {}} onDirtyChange={() => {}} />;
async function keepCanvas(kept, selector, label) {
  for (let i = 0; i < 500 && !document.querySelector(selector); i++) await act(() => new Promise((r) => setTimeout(r, 10)));
  const canvas = document.querySelector(selector);
  expect(canvas, label).toBeTruthy();
  kept.push({ label, ref: new WeakRef(canvas) });
}

it('the views of a closed mob, of a mob left for another and of a closed world preview go to the collector', async () => {
  const kept = [];
  const view = render(editor('golem'));
  await keepCanvas(kept, '.mob-viewport canvas', 'left for another mob');
  view.rerender(editor('lis'));
  await keepCanvas(kept, '.mob-viewport canvas', 'closed');
  fireEvent.click(screen.getByRole('button', { name: 'Podgląd w świecie' }));
  await keepCanvas(kept, '.me-preview canvas', 'world preview');
  await act(() => { fireEvent.keyDown(window, { key: 'Escape' }); });
  expect(document.querySelector('.me-preview')).toBeNull();
  expect(await stillHeld(kept.slice(2))).toEqual([]);
  view.unmount();
  cleanup();
  expect(await stillHeld(kept)).toEqual([]);
  expect(observed.length).toBeGreaterThan(1);
});
