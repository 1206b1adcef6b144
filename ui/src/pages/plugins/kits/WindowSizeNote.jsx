// The short note beside a window whose file held a size the game does not take.
import { windowSizeNote } from './windowSize.js';

export function WindowSizeNote({ fileSize, size }) {
  if (fileSize === undefined) return null;
  return <p className="small status-warning window-size-note">{windowSizeNote(fileSize, size)}</p>;
}
