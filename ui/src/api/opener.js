import { invoke } from './bridge.js';

export const openUrl = (url) => invoke('plugin:opener|open_url', { url });
