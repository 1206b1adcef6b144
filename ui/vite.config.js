import { defineConfig } from 'vite';
import { initialScriptBudget } from './scripts/initialScriptBudget.js';
import { coreCount, machineSlowdown } from './scripts/slowdown.js';

// Test workers: one core is left to the rest of the machine. Every test ceiling scales with how
// loaded the machine is (src/testTiming.js for the tests' own).
const workers = Math.max(1, coreCount() - 1);
const slowdown = machineSlowdown({ ownThreads: workers });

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
    testTimeout: 60_000 * slowdown,
    hookTimeout: 60_000 * slowdown,
    provide: { slowdown },
    setupFiles: ['src/testSetup.js'],
  },
});
