// Values read as defaults because the file held another type lives with the kits shared across pages.
export * from '../../../kits/readAsDefaults.js';
