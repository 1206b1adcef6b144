// The developer commands (GANTRIX_DEV_COMMANDS=1), which are no part of the command set: only
// developer-only mounts use them, to tell whether the switch is on.
import { invoke } from './bridge.js';

export const devEcho = (value) => invoke('dev_echo', { value });
