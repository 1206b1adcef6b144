// The pack-file commands the mob export writes with. A command whose wrapper is missing from the
// command module fails with "Niedostępne." instead of breaking the import.
import * as commands from '../../api/commands.js';

export function pickCommand(module, name) {
  return typeof module[name] === 'function'
    ? (...args) => module[name](...args)
    : () => Promise.reject(new Error('Niedostępne.'));
}

export const rpWriteTextFile = pickCommand(commands, 'rpWriteTextFile');
export const rpSavePngBytes = pickCommand(commands, 'rpSavePngBytes');
export const rpMakeTransparent = pickCommand(commands, 'rpMakeTransparent');
