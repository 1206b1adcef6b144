import { invoke } from './bridge.js';

// options: directory, multiple, filters [{name, extensions}], defaultPath, title
export const open = (options = {}) => invoke('plugin:dialog|open', options);

// options: filters, defaultPath, title
export const save = (options = {}) => invoke('plugin:dialog|save', options);

// options: title, kind ("info" | "warning" | "error")
export const message = (text, options = {}) =>
  invoke('plugin:dialog|message', { ...options, message: text });
