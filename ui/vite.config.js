import { defineConfig } from 'vite';
import { initialScriptBudget } from './scripts/initialScriptBudget.js';
import { TEST_TIMEOUT_MS, coreCount, timeScale } from './scripts/timeScale.js';

// Test workers: one core is left to the rest of the machine. Every test ceiling scales with how
// slow the machine is, measured here and again as each test file starts (src/testSetup.js).
const workers = Math.max(1, coreCount() - 1);
const scale = timeScale({ ownThreads: workers });

export default defineConfig({
  base: '/',
  // The script loaded before the first paint (React, the router, the shell and the landing page,
  // 108 KB gzip today) fails the build past its budget.
  plugins: [initialScriptBudget(112_000)],
  esbuild: {
    jsx: 'automatic',
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The host's content security policy allows no inline script.
    modulePreload: { polyfill: false },
    rollupOptions: {
      // Libraries marked "use client" for server rendering; the marker means nothing here.
      onwarn(warning, warn) {
        if (warning.code === 'MODULE_LEVEL_DIRECTIVE') return;
        warn(warning);
      },
    },
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/__tests__/**/*.test.{js,jsx}', 'scripts/**/__tests__/**/*.test.js'],
    maxWorkers: workers,
    testTimeout: TEST_TIMEOUT_MS * scale,
    hookTimeout: TEST_TIMEOUT_MS * scale,
    provide: { testWorkers: workers },
    setupFiles: ['src/testSetup.js'],
  },
});
