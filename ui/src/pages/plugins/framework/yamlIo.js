// The editors' YAML reading and writing lives with the kits shared across pages.
export * from '../../../kits/yamlIo.js';
