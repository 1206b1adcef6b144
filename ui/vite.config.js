import { defineConfig } from 'vite';
import { initialScriptBudget } from './scripts/initialScriptBudget.js';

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
    // A loaded two-core machine runs these beside the native suites: allow slow starts.
    testTimeout: 30000,
    setupFiles: ['src/testSetup.js'],
  },
});
