// Path rule of the remote folder picker.

// The folder above `path`, with "/" as the only separator; "/" when nothing is left.
export function parentFolder(path) {
  const trimmed = String(path).replace(/\/+$/, '');
  const cut = trimmed.lastIndexOf('/');
  const before = cut < 0 ? '' : trimmed.slice(0, cut);
  return before || '/';
}
