// The pack-file commands the mob export writes with. A command whose wrapper is missing from the
// command module fails with "Niedostępne." instead of breaking the import.
import * as commands from '../../../api/commands.js';

const pick = (name) => (typeof commands[name] === 'function'
  ? (...args) => commands[name](...args)
  : () => Promise.reject(new Error('Niedostępne.')));

export const rpWriteTextFile = pick('rpWriteTextFile');
export const rpSavePngBytes = pick('rpSavePngBytes');
export const rpMakeTransparent = pick('rpMakeTransparent');
