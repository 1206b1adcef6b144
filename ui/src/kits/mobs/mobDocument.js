// Reading and writing a mob document. A document read from a pack or a file is checked for its
// shape and size before anything uses it.

export const mobDocumentPath = (id) => `assets/tessarin/mobs/${id}.json`;
export const mobTexturePath = (id) => `assets/tessarin/textures/entity/${id}.png`;
export const serializeMob = (mob) => `${JSON.stringify(mob, null, 2)}\n`;

export const MOB_LIMITS = Object.freeze({
  textBytes: 8 * 1024 * 1024,
  bones: 1000,
  cubes: 10000,
  animations: 500,
  keys: 200000,
  effects: 200,
  variants: 64,
  textureSize: 4096,
  idLength: 200,
});

class ShapeError extends Error {}
const fail = (what) => { throw new ShapeError(what); };

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const num = (v, where) => { if (typeof v !== 'number' || !Number.isFinite(v)) fail(`${where} nie jest liczbą`); };
const text = (v, where) => {
  if (typeof v !== 'string') fail(`${where} nie jest tekstem`);
  if (v.length > MOB_LIMITS.idLength) fail(`${where} jest za długie`);
};
const vecN = (v, n, where) => {
  if (!Array.isArray(v) || v.length !== n) fail(`${where} musi mieć ${n} liczby`);
  v.forEach((x) => num(x, where));
};
const list = (v, max, where) => {
  if (!Array.isArray(v)) fail(`${where} nie jest listą`);
  if (v.length > max) fail(`${where}: za dużo elementów (${v.length}, najwyżej ${max})`);
};
const unique = (items, where) => {
  const seen = new Set();
  for (const it of items) {
    if (seen.has(it.id)) fail(`${where} „${it.id}” powtarza się`);
    seen.add(it.id);
  }
  return seen;
};

function checkShape(doc) {
  if (!isObj(doc)) fail('to nie jest obiekt JSON');
  text(doc.id, 'id');
  text(doc.name, 'name');
  if (!isObj(doc.texture)) fail('brak texture');
  for (const k of ['width', 'height']) {
    const v = doc.texture[k];
    if (!Number.isInteger(v) || v < 1 || v > MOB_LIMITS.textureSize) fail(`texture.${k} musi być liczbą całkowitą od 1 do ${MOB_LIMITS.textureSize}`);
  }
  list(doc.bones, MOB_LIMITS.bones, 'bones');
  let cubes = 0;
  doc.bones.forEach((b, i) => {
    const w = `bones[${i}]`;
    if (!isObj(b)) fail(`${w} nie jest obiektem`);
    text(b.id, `${w}.id`);
    text(b.name, `${w}.name`);
    if (b.parent !== null) text(b.parent, `${w}.parent`);
    vecN(b.pivot, 3, `${w}.pivot`);
    vecN(b.rotation, 3, `${w}.rotation`);
    if (b.scale !== undefined) vecN(b.scale, 3, `${w}.scale`);
    list(b.cubes, MOB_LIMITS.cubes, `${w}.cubes`);
    cubes += b.cubes.length;
    if (cubes > MOB_LIMITS.cubes) fail(`za dużo pudełek (najwyżej ${MOB_LIMITS.cubes})`);
    b.cubes.forEach((c, j) => {
      const cw = `${w}.cubes[${j}]`;
      if (!isObj(c)) fail(`${cw} nie jest obiektem`);
      text(c.id, `${cw}.id`);
      vecN(c.from, 3, `${cw}.from`);
      vecN(c.size, 3, `${cw}.size`);
      if (c.size.some((s) => s < 0)) fail(`${cw}.size ma wartość ujemną`);
      vecN(c.uv, 2, `${cw}.uv`);
      if (c.grow !== undefined) vecN(c.grow, 3, `${cw}.grow`);
      if (c.faces !== undefined && (!Array.isArray(c.faces) || c.faces.length > 6 || c.faces.some((f) => !Number.isInteger(f) || f < 0 || f > 5))) fail(`${cw}.faces musi być listą liczb 0-5`);
      if (c.rotation !== undefined) {
        if (!isObj(c.rotation) || !['x', 'y', 'z'].includes(c.rotation.axis)) fail(`${cw}.rotation.axis musi być x, y albo z`);
        num(c.rotation.angle, `${cw}.rotation.angle`);
      }
    });
  });
  unique(doc.bones, 'Część');
  unique(doc.bones.flatMap((b) => b.cubes), 'Pudełko');
  list(doc.animations, MOB_LIMITS.animations, 'animations');
  let keys = 0;
  doc.animations.forEach((a, i) => {
    const w = `animations[${i}]`;
    if (!isObj(a)) fail(`${w} nie jest obiektem`);
    text(a.id, `${w}.id`);
    text(a.name, `${w}.name`);
    num(a.length, `${w}.length`);
    if (!(a.length > 0)) fail(`${w}.length musi być większe od 0`);
    if (typeof a.loop !== 'boolean') fail(`${w}.loop nie jest wartością logiczną`);
    if (!isObj(a.tracks)) fail(`${w}.tracks nie jest obiektem`);
    for (const [bone, tr] of Object.entries(a.tracks)) {
      if (!isObj(tr)) fail(`${w}.tracks.${bone} nie jest obiektem`);
      for (const ch of ['rotation', 'position', 'scale']) {
        if (tr[ch] === undefined) continue;
        list(tr[ch], MOB_LIMITS.keys, `${w}.tracks.${bone}.${ch}`);
        keys += tr[ch].length;
        if (keys > MOB_LIMITS.keys) fail(`za dużo klatek kluczowych (najwyżej ${MOB_LIMITS.keys})`);
        for (const k of tr[ch]) {
          if (!isObj(k)) fail(`klatka w ${w} nie jest obiektem`);
          num(k.t, `${w}: czas klatki`);
          vecN(k.v, 3, `${w}: wartość klatki`);
          if (k.e !== undefined && typeof k.e !== 'string') fail(`${w}: wygładzanie klatki nie jest tekstem`);
        }
      }
    }
    if (a.variants !== undefined) {
      list(a.variants, MOB_LIMITS.keys, `${w}.variants`);
      for (const s of a.variants) {
        if (!isObj(s)) fail(`${w}.variants zawiera coś innego niż obiekt`);
        num(s.t, `${w}.variants: czas`);
        text(s.v, `${w}.variants: wariant`);
      }
    }
  });
  unique(doc.animations, 'Animacja');
  if (doc.effects !== undefined) {
    list(doc.effects, MOB_LIMITS.effects, 'effects');
    doc.effects.forEach((e, i) => {
      const w = `effects[${i}]`;
      if (!isObj(e)) fail(`${w} nie jest obiektem`);
      text(e.id, `${w}.id`);
      if (e.bone !== null) text(e.bone, `${w}.bone`);
      text(e.particle, `${w}.particle`);
      vecN(e.offset, 3, `${w}.offset`);
      for (const k of ['rate', 'spread', 'rise']) num(e[k], `${w}.${k}`);
      if (e.velocity !== undefined) vecN(e.velocity, 3, `${w}.velocity`);
      for (const k of ['life', 'from', 'to']) if (e[k] !== undefined) num(e[k], `${w}.${k}`);
      for (const k of ['anim', 'variant']) if (e[k] !== undefined) text(e[k], `${w}.${k}`);
    });
  }
  if (doc.variants !== undefined) {
    list(doc.variants, MOB_LIMITS.variants, 'variants');
    doc.variants.forEach((v, i) => {
      const w = `variants[${i}]`;
      if (!isObj(v)) fail(`${w} nie jest obiektem`);
      text(v.id, `${w}.id`);
      text(v.name, `${w}.name`);
      vecN(v.uvOffset, 2, `${w}.uvOffset`);
    });
    unique(doc.variants, 'Wariant');
  }
  if (doc.settings !== undefined) {
    if (!isObj(doc.settings)) fail('settings nie jest obiektem');
    const h = doc.settings.hitbox;
    if (h !== undefined) {
      if (!isObj(h)) fail('settings.hitbox nie jest obiektem');
      num(h.width, 'settings.hitbox.width');
      num(h.height, 'settings.hitbox.height');
    }
  }
}

// The reason a value is not a usable mob document, or null when it is one.
export function mobDocumentProblem(doc) {
  try {
    checkShape(doc);
    return null;
  } catch (e) {
    if (e instanceof ShapeError) return `Nieprawidłowy dokument moba: ${e.message}.`;
    throw e;
  }
}

// Parses a stored document; throws an Error with a Polish text when it cannot be used.
export function parseMobDocument(textValue) {
  if (typeof textValue !== 'string') throw new Error('Nieprawidłowy dokument moba: brak treści.');
  if (textValue.length > MOB_LIMITS.textBytes) throw new Error('Nieprawidłowy dokument moba: plik jest za duży.');
  let doc;
  try {
    doc = JSON.parse(textValue);
  } catch {
    throw new Error('Nieprawidłowy dokument moba: to nie jest poprawny JSON.');
  }
  const problem = mobDocumentProblem(doc);
  if (problem) throw new Error(problem);
  return doc;
}
