import { invoke } from './bridge.js';

// Never answers: the program restarts.
export const relaunch = () => invoke('plugin:process|restart');
