import { defineConfig } from 'vite';

export default defineConfig({
  base: '/',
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
    include: ['src/**/__tests__/**/*.test.{js,jsx}'],
    // A loaded two-core machine runs these beside the native suites: allow slow starts.
    testTimeout: 30000,
    setupFiles: ['src/testSetup.js'],
  },
});
