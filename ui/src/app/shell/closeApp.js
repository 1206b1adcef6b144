import { appWindow } from '../../api/window.js';
import { ask } from '../../widgets/ask.jsx';
import { closeQuestion } from '../guards.jsx';

// The title bar's close: asks whenever a page is dirty, whatever the close setting says.
export async function closeApp(anyDirty) {
  if (anyDirty) {
    const yes = await ask(closeQuestion, { title: 'Niezapisane zmiany', kind: 'warning' });
    if (!yes) return;
  }
  await appWindow.destroy();
}
