import { invoke, listen } from './bridge.js';

const RESIZED = 'gantrix://resize';
const CLOSE_REQUESTED = 'gantrix://close-requested';

const destroy = () => invoke('plugin:window|destroy');

async function answerCloseRequest(handler) {
  let prevented = false;
  const event = {
    preventDefault() {
      prevented = true;
    },
  };
  try {
    await handler(event);
  } catch (err) {
    // A failing handler keeps the window open.
    console.error(err);
    return;
  }
  if (prevented) return;
  try {
    await destroy();
  } catch (err) {
    console.error(err);
  }
}

export const appWindow = {
  minimize: () => invoke('plugin:window|minimize'),
  toggleMaximize: () => invoke('plugin:window|toggle_maximize'),
  isMaximized: () => invoke('plugin:window|is_maximized'),
  destroy,
  // A close request: the host raises the close-requested event while the page listens.
  close: () => invoke('plugin:window|close'),
  onResized: (handler) => listen(RESIZED, handler),
  // handler(event) may call event.preventDefault() to keep the window; otherwise it is destroyed.
  onCloseRequested: (handler) => listen(CLOSE_REQUESTED, () => answerCloseRequest(handler)),
};
