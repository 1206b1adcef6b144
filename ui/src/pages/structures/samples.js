// Sample structures of the schematics page: Sponge schematics (version 2, data version 3953),
// made by scripts/make-sample-house.mjs and scripts/make-samples.mjs. `load` gives the bytes;
// `preview` is the URL of the sample's picture.
import domTudorowski from '../../assets/samples/domTudorowski.js';
import samotnaGora from '../../assets/samples/samotnaGora.js';
import mitycznaArena from '../../assets/samples/mitycznaArena.js';
import notreDame from '../../assets/samples/notreDame.js';
import niebianskaArena from '../../assets/samples/niebianskaArena.js';
import domWiejski from '../../assets/samples/domWiejski.js';
import { base64ToBytes } from './schematics.js';

// Pictures drawn by scripts/make-sample-previews.mjs.
const previews = import.meta.glob('../../assets/samples/previews/*.png', { eager: true, import: 'default' });
const previewOf = (id) => previews[`../../assets/samples/previews/${id}.png`] ?? null;

const fromDataUrl = (url) => base64ToBytes(url.slice(url.indexOf(',') + 1));

const sample = (id, name, description, url) => ({ id, name, description, preview: previewOf(id), load: async () => fromDataUrl(url) });

export const SAMPLES = [
  sample('dom_tudorowski', 'Dom tudorowski', '25×22×27: szachulec, weranda, lukarny, komin; pełne wyposażenie 3 kondygnacji; ogród z wiśnią, studnią i warzywnikiem', domTudorowski),
  sample('samotna_gora', 'Samotna Góra (Erebor)', '67×30×59, ~8,7 tys. bloków: Erebor z bramą, posągami i salą ze skarbem, Dal nad Bystrą Rzeką, Kruczy Grzbiet i Smaug', samotnaGora),
  sample('mityczna_arena', 'Mityczna Arena', '35×34×81, ~3,9 tys. bloków: lewitująca wyspa, arena w fioletach, smok z północy i wąż z południa, wieże, kryształy, beacony', mitycznaArena),
  sample('notre_dame', 'Katedra Notre-Dame', 'W małej skali (23×35×48, ~5,1 tys. bloków): wieże 27 m, iglica 34 m, rozety, Galeria Królów, łuki przyporowe, obejście, urządzone wnętrze', notreDame),
  sample('niebianska_arena', 'Niebiańska Arena', 'Okrągła arena na chmurach (53×36×43, ~3,9 tys. bloków): złote słońce, trybuny, kolumnada, bramy i dwa 22-metrowe marmurowe anioły w złotych zbrojach, z mieczami', niebianskaArena),
  sample('dom_wiejski', 'Dom wiejski', '15×12×15: szkielet z bali, dach ze schodów, komin z ogniskiem, grządki z kwiatami, urządzone wnętrze', domWiejski),
];
