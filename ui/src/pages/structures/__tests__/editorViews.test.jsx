import { afterAll, expect, it } from 'vitest';
import { act, cleanup, render } from '@testing-library/react';
import { installFakeContexts, stillHeld } from '../../../widgets/viewport/__tests__/heldViews.js';
import { BlockVolume } from '../lib/blockVolume.js';
import StructureEditor from '../editor/StructureEditor.jsx';

const restore = installFakeContexts();
afterAll(restore);

const lib = {
  blockNames: ['stone'], defaultState: (n) => n, properties: () => ({}), icon: () => 'data:,', isFull: () => true, has: () => true,
  atlas: document.createElement('canvas'),
};
const editor = (key) => (
  <StructureEditor key={key} lib={lib} names={{}} initial={new BlockVolume()} name="x" onSave={() => {}} onSend={() => {}}
    onExport={() => {}} onClose={() => {}} onDirtyChange={() => {}} />
);
// Waits for the view's canvas and keeps a weak reference to it.
async function keepCanvas(kept, label) {
  for (let i = 0; i < 500 && !document.querySelector('.structure-viewport canvas'); i++) await act(() => new Promise((r) => setTimeout(r, 10)));
  const canvas = document.querySelector('.structure-viewport canvas');
  expect(canvas, label).toBeTruthy();
  kept.push({ label, ref: new WeakRef(canvas) });
}

it('a closed structure view, or one replaced by a new structure, leaves its canvas to the collector', async () => {
  const kept = [];
  const view = render(editor('a'));
  await keepCanvas(kept, 'replaced by a new structure');
  view.rerender(editor('b'));
  await keepCanvas(kept, 'closed');
  view.unmount();
  cleanup();
  expect(await stillHeld(kept)).toEqual([]);
});
