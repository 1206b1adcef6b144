import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import App from './app/App.jsx';
import { beginStartupCheck } from './state/AuthContext.jsx';
import { beginEarlyProfiles } from './state/ProfilesContext.jsx';
import './app/styles.css';

// The web view's context menu only on editable text.
window.addEventListener('contextmenu', (e) => {
  const target = e.target instanceof Element ? e.target : null;
  if (target?.closest('input, textarea, [contenteditable="true"]')) return;
  e.preventDefault();
});

// The title font's sheet is fetched without holding the first frame, and applied once it is there.
const titleFont = document.getElementById('title-font');
if (titleFont) {
  if (titleFont.sheet) titleFont.media = 'all';
  else titleFont.addEventListener('load', () => (titleFont.media = 'all'), { once: true });
}

// The shop's session check goes out before the first render, which waits a moment for it: answered
// by then, the shell is the first thing drawn instead of the loading page. So does the list of
// server profiles, so that the first frame shows them, not their loading text.
const firstRenderWaitMs = 100;
// The first render runs in one go, without yielding to the page between its slices: nothing else
// is waiting for the page yet.
const early = Promise.all([beginStartupCheck(), beginEarlyProfiles()]);
Promise.race([early, new Promise((resolve) => setTimeout(resolve, firstRenderWaitMs))]).then(() => {
  const root = createRoot(document.getElementById('root'));
  flushSync(() =>
    root.render(
      <StrictMode>
        <App />
      </StrictMode>,
    ),
  );
});
