// Writing a mapping back over the one it was read from lives with the kits shared across pages.
export { hasUnknown, overOld, setKeys, withRaw, writtenOver } from '../../../kits/keepKeys.js';
