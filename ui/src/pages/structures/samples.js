// Sample structures of the schematics page: Sponge schematics (version 2, data version 3953).
// `load` gives the bytes; more samples are added as rows of this list.
import domWiejski from '../../assets/samples/domWiejski.js';
import { base64ToBytes } from './schematics.js';

const fromDataUrl = (url) => base64ToBytes(url.slice(url.indexOf(',') + 1));

export const SAMPLES = [
  {
    id: 'dom_wiejski',
    name: 'Dom wiejski',
    description: '15×12×15: szkielet z bali, dach ze schodów, komin z ogniskiem, grządki z kwiatami, urządzone wnętrze',
    preview: null,
    load: async () => fromDataUrl(domWiejski),
  },
];
