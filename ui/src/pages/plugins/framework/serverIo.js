// The editors' server file access lives with the kits shared across pages.
export * from '../../../kits/serverIo.js';
