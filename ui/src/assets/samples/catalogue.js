// The sample catalogue: nine finished mobs and seventeen item and block textures to start from.
// Only names and descriptions live here; the documents and pictures are drawn by their own modules,
// which load on demand as chunks of their own.
//
// A sample mob's module is "<camelName>.js" beside this file (lodowy_golem → lodowyGolem.js) and
// exports "<camelName>Mob" (the document) and "<camelName>TextureUrl" (a function answering the
// texture as a PNG data URL; "<camelName>Texture", a data URL or such a function, is read too).
// A sample whose module is not in the folder is left out of `sampleMobs` until its file is added.
import { mobDocumentProblem } from '../../kits/mobs/mobDocument.js';
import { pngDataUrl } from './png.js';

const MOB_TABLE = [
  ['burzowy_gryf', 'Burzowy Gryf (pokazowy, styl gry)', 'Orzeł z przodu, lew z tyłu: skrzydła składane jak u ptaka i rozkładane w locie, pióra i kita z przezroczystości, tekstura w stylu gry (44 kolory). Chód, galop, lot z falującym skrzydłem, szybowanie, start, lądowanie, atak, skok, krzyk, ładowanie burzy (wariant z błyskawicami), czyszczenie piór, otrząsanie, sen, zranienie, śmierć - 16 animacji'],
  ['aeternus', 'Aeternus, Tytan Pękniętego Nieba (boss)', 'Lewitujący kolos z obsydianu: rdzeń, aureola kryształów, laser z wizjera, uderzenie, salwa, ryk, przywołanie, druga faza (wściekły wygląd), szarża, zasłona, śmierć - 12 animacji'],
  ['olbrzymia_tkaczka', 'Olbrzymia Tkaczka', 'Wielki pająk: 8 nóg po 3 segmenty, 8 oczu, kły, wzór na odwłoku; chód czwórkami nóg, bieg, ukąszenie, groźba, pajęczyna, skok, oplatanie, śmierć - 11 animacji'],
  ['mszak', 'Mszak', 'Przyjazne puchate stworzonko z mchem, grzybkami i kwiatkiem: radosny skok z obrotem, sen, jedzenie, otrzepywanie, turlanie, głaskanie - 11 animacji'],
  ['lodowy_golem', 'Lodowy Golem', '14 części, rogi, świecące oczy i kryształy na orbicie, 4 animacje, śnieg i iskry'],
  ['bagienny_mutant', 'Bagienny Mutant', 'Gigantyczna zmutowana żaba: grzyby na garbie, język z otwieranego pyska, skok z fikołkiem, trucizna i muszki'],
  ['piekielny_smok', 'Piekielny Smok', 'Duży płonący smok z rogami diabła: zieje ogniem, beczka przy starcie i lądowaniu, podpala ziemię, gaśnie na czarno i rozpala się na nowo'],
  ['pryszczaty_wiesniak', 'Pryszczaty Wieśniak', 'Prosty wieśniak z pryszczami i słomkowym kapeluszem - drapie pryszcza, a w animacji robi breakdance z headspinem'],
  ['drzewiec', 'Drzewiec', 'Wielkie iglaste drzewo: świecące oczy, dziupla z ptakami, ręce z palcami-patykami, rzut igłami, wielki skok i upadek z zawrotem głowy'],
];

const anim = (frametime, interpolate) => `{"animation": {"frametime": ${frametime}${interpolate ? ', "interpolate": true' : ''}}}`;

const TEXTURE_TABLE = [
  ['miecz_elektryczny', 'Miecz Elektryczny', 'handheld', anim(1), 'Miecz 32x32 (wygląd I) - stal, pulsujący żółty rdzeń, przeskakujące łuki, miedziane zwoje (animacja)'],
  ['miecz_tesli', 'Miecz Tesli', 'handheld', anim(2), 'Miecz elektryczny 32x32 (wygląd II) - ciemna klinga z miedzianymi pierścieniami, turkusowe wyładowania (animacja)'],
  ['lodowe_ostrze', 'Lodowe Ostrze', 'handheld', anim(3), 'Miecz lodowy 32x32 (wygląd I) - półprzezroczysty lód, sople na jelcu, wędrujące śnieżynki (animacja)'],
  ['mrozny_kiel', 'Mroźny Kieł', 'handheld', anim(2), 'Miecz lodowy 32x32 (wygląd II) - poszarpana kryształowa klinga z zębami, drobinki lodu (animacja)'],
  ['korona', 'Korona', 'generated', anim(3), 'Złota korona 32x32 - pięć zębów, rubin, szafiry i szmaragdy, wędrujący błysk (animacja)'],
  ['kamien_energetyczny', 'Kamień Energetyczny', 'generated', anim(2, true), 'Szlifowany kryształ - pulsujący rdzeń, poświata i krążące iskry (animacja)'],
  ['obraz_z_pieskiem', 'Obraz z pieskiem', 'generated', null, 'Obraz 32x32 w złotej ramie - piesek z obrożą na tle pejzażu'],
  ['zlota_plotka', 'Złota Płotka', 'generated', null, 'Ryba - złota łuska, czerwone płetwy, połyski'],
  ['lodowy_pstrag', 'Lodowy Pstrąg', 'generated', null, 'Ryba - lodowobłękitna, szronowe cętki, półprzezroczyste płetwy'],
  ['lawowy_sum', 'Lawowy Sum', 'generated', anim(5, true), 'Ryba - czarna, pęknięcia z pulsującą lawą, wąsy (animacja)'],
  ['karp_koi', 'Karp Koi', 'generated', null, 'Ryba - biała z czerwonymi i czarnymi plamami'],
  ['widmowa_ryba_glebin', 'Widmowa Ryba Głębin', 'generated', anim(3, true), 'Ryba głębinowa - paszcza z zębami, pulsująca przynęta (animacja)'],
  ['ostrze_plomienia', 'Ostrze Płomienia', 'handheld', anim(2), 'Epicki miecz 32x32 - rozżarzony rdzeń i płomienie wzdłuż klingi (animacja)'],
  ['miecz_burzy', 'Miecz Burzy', 'handheld', anim(2), 'Epicki miecz 32x32 - fioletowy rdzeń i pełzające błyskawice (animacja)'],
  ['kilof_ametystowy', 'Kilof Ametystowy', 'handheld', anim(4), 'Kilof 32x32 - kryształowa głowica, iskrzenie (animacja)'],
  ['kilof_runiczny', 'Kilof Runiczny', 'handheld', anim(3), 'Kilof 32x32 - ciemna stal, pulsujące runy (animacja)'],
  ['generator_energii', 'Generator Energii', 'block', anim(2, true), 'Blok - stalowa obudowa, nity, wentylacja, wirujący rdzeń (animacja)'],
];

export const camelName = (id) => id.replace(/_([a-z0-9])/g, (_, c) => c.toUpperCase());

// Every sample mob module that can exist; the glob finds those present when the program is built.
const MOB_MODULES = import.meta.glob([
  './burzowyGryf.js', './aeternus.js', './olbrzymiaTkaczka.js', './mszak.js', './lodowyGolem.js', './bagiennyMutant.js',
  './piekielnySmok.js', './pryszczatyWiesniak.js', './drzewiec.js',
]);

// The mob and its texture from a loaded sample module; the document is a copy with the sample's id.
export function sampleFromModule(mod, id, name) {
  const camel = camelName(id);
  const doc = mod?.[`${camel}Mob`];
  const tex = mod?.[`${camel}TextureUrl`] ?? mod?.[`${camel}Texture`];
  const textureUrl = typeof tex === 'function' ? tex() : tex;
  if (!doc || typeof textureUrl !== 'string' || !textureUrl.startsWith('data:image/png;base64,')) {
    throw new Error(`Przykład „${name}” nie daje się wczytać.`);
  }
  const mob = { ...JSON.parse(JSON.stringify(doc)), id };
  const problem = mobDocumentProblem(mob);
  if (problem) throw new Error(problem);
  return { mob, textureUrl };
}

// The catalogue's mobs whose module is among the loaders (file name → () => Promise<module>).
export function sampleMobsFrom(loaders) {
  return MOB_TABLE.filter(([id]) => loaders[`./${camelName(id)}.js`]).map(([id, name, desc]) => {
    const loader = loaders[`./${camelName(id)}.js`];
    let loading = null;
    const load = () => {
      if (!loading) {
        loading = Promise.resolve().then(loader).then((mod) => sampleFromModule(mod, id, name));
        loading.catch(() => { loading = null; });
      }
      // Every caller gets its own copy of the document.
      return loading.then(({ mob, textureUrl }) => ({ mob: JSON.parse(JSON.stringify(mob)), textureUrl }));
    };
    return { id, name, desc, load, loadPreview: () => load().then((s) => s.textureUrl) };
  });
}

export const sampleMobs = sampleMobsFrom(MOB_MODULES);

export const sampleTextures = TEXTURE_TABLE.map(([id, name, kind, mcmeta, desc]) => ({ id, name, desc, kind, mcmeta }));

// The top square of a strip of frames stacked vertically (the whole picture when it is no strip).
export function firstFrame({ width, height, rgba }) {
  const frame = height > width && height % width === 0 ? width : height;
  return { width, height: frame, rgba: rgba.subarray(0, width * frame * 4) };
}

let textureData = null;
const loadTextureData = () => {
  if (!textureData) {
    textureData = import('./index.js').then((m) => new Map(m.sampleTextureData.map((t) => [t.id, t])));
    textureData.catch(() => { textureData = null; });
  }
  return textureData;
};

async function textureOf(sample) {
  const t = (await loadTextureData()).get(sample.id);
  if (!t) throw new Error(`Przykład „${sample.name}” nie daje się wczytać.`);
  return t;
}

// A sample texture as the painter's start: the whole strip as a data URL and its animation file.
export async function loadSampleTexture(sample) {
  const t = await textureOf(sample);
  return { url: pngDataUrl(t.width, t.height, t.rgba), mcmeta: sample.mcmeta };
}

export async function loadSampleTexturePreview(sample) {
  const f = firstFrame(await textureOf(sample));
  return pngDataUrl(f.width, f.height, f.rgba);
}

// Pictures of every card, by card key; a sample that fails to draw gets none.
export async function loadSamplePreviews(mobs = sampleMobs, textures = sampleTextures) {
  const out = {};
  await Promise.all([
    ...textures.map((t) => loadSampleTexturePreview(t).then((url) => { out[`sampleitem|${t.id}`] = url; }, () => {})),
    ...mobs.map((m) => m.loadPreview().then((url) => { out[`sample|${m.id}`] = url; }, () => {})),
  ]);
  return out;
}
