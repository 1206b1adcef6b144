import { invoke } from './bridge.js';

// name: "AppData" | "Desktop" | "Home" | "Document" | "Download" | "Temp"
export function resolveDirectory(name, path) {
  const args = { directory: name };
  if (path !== undefined) args.path = path;
  return invoke('plugin:path|resolve_directory', args);
}

export const join = (...parts) => invoke('plugin:path|join', { paths: parts });

export const appDataDir = () => resolveDirectory('AppData');

export const desktopDir = () => resolveDirectory('Desktop');
