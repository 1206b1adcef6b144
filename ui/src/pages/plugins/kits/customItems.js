// The custom item catalogue lives with the kits shared across pages.
export { readCustomItems, writeCustomItems } from '../../../kits/customItems.js';
