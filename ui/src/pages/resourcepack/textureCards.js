// Cards of the texture browser: names, series, variant groups, merged objects and the other filters.
import { countText } from '../../kits/plural.js';
import { animationOf } from '../../widgets/painter/frames.js';
import { GLYPH_KIND_LABELS } from './packContent.js';

const textureCount = (n) => countText(n, 'tekstura', 'tekstury', 'tekstur');
export const frameCount = (n) => countText(n, 'klatka', 'klatki', 'klatek');
// A particle's textures: one is a texture, more are the frames it plays.
export const particleTextures = (n) => (n === 1 ? textureCount(1) : frameCount(n));

export const CATEGORY_LABELS = {
  block: 'Bloki', item: 'Itemy', gui: 'HUD i menu', entity: 'Moby i byty', particle: 'Cząsteczki',
  painting: 'Obrazy', trims: 'Wzory zbroi', mob_effect: 'Efekty mikstur', map: 'Mapy', environment: 'Otoczenie',
  misc: 'Różne', font: 'Czcionki', colormap: 'Mapy kolorów', effect: 'Efekty', models: 'Modele',
};

export const humanise = (s) => {
  const t = String(s ?? '').replace(/_/g, ' ');
  return t.charAt(0).toUpperCase() + t.slice(1);
};

export const categoryLabel = (id) => CATEGORY_LABELS[id] ?? humanise(id);

export const SUFFIXES = [
  ['top', 'Góra'], ['bottom', 'Dół'], ['side', 'Bok'], ['front', 'Przód'], ['back', 'Tył'], ['end', 'Koniec'],
  ['inner', 'Środek'], ['outer', 'Zewnątrz'], ['on', 'włączony'], ['off', 'wyłączony'], ['lit', 'zapalony'],
  ['overlay', 'nakładka'], ['snow', 'ze śniegiem'], ['upper', 'Górna część'], ['lower', 'Dolna część'],
  ['open', 'otwarty'], ['particle', 'cząsteczka'], ['north', 'północ'], ['south', 'południe'], ['east', 'wschód'],
  ['west', 'zachód'], ['base', 'Podstawa'], ['tip', 'Czubek'], ['middle', 'Środek'], ['frustum', 'Stożek'],
  ['merge', 'Łączenie'], ['body', 'Korpus'], ['head', 'Głowa'], ['foot', 'Nogi'], ['empty', 'pusty'],
  ['occupied', 'zajęty'], ['highlighted', 'podświetlony'], ['disabled', 'wyłączony'], ['enabled', 'włączony'],
  ['selected', 'wybrany'], ['unselected', 'niewybrany'], ['hovered', 'najechany'],
];
const SUFFIX_LABEL = Object.fromEntries(SUFFIXES);
const VARIANT_ORDER = ['front', 'side', 'top', 'upper', 'back', 'bottom', 'lower'];

export const OBJECT_FOLDERS = {
  boat: 'Boat', chest_boat: 'Boat with Chest', signs: 'Sign', hanging: 'Hanging Sign', hanging_signs: 'Hanging Sign',
  bed: 'Bed', shulker: 'Shulker Box', banner: 'Banner', shield: 'Shield',
};

export const SUBFOLDER_LABELS = {
  humanoid: 'zbroja', humanoid_leggings: 'spodnie zbroi', humanoid_baby: 'zbroja małych mobów', horse_body: 'zbroja konia',
  nautilus_body: 'zbroja łodzika', wolf_body: 'zbroja wilka', llama_body: 'dywan lamy', profession_level: 'odznaka wieśniaka',
  profession: 'zawód wieśniaka', type: 'strój wieśniaka', baby: 'młode', slot: 'pusty slot', trim: 'paleta zdobień',
};

const MERGE_ORDER = ['block', 'item', 'entity', 'gui'];
const ROLE_LABELS = { item: 'Ikona w ekwipunku', entity: 'W świecie', gui: 'W menu' };

// Label and where it appears, per particle type.
export const PARTICLE_LABELS = {
  flame: ['Płomień', 'Pochodnie, piece, świece, spawnery'],
  small_flame: ['Mały płomień', 'Świece i tort ze świeczką'],
  soul_fire_flame: ['Płomień dusz', 'Pochodnie, latarnie i ogniska dusz'],
  copper_fire_flame: ['Miedziany płomień', 'Miedziane pochodnie i latarnie'],
  smoke: ['Dym', 'Pochodnie, zgaszony ogień, spawnery'],
  large_smoke: ['Gęsty dym', 'Ogień, płonące moby, blaze'],
  campfire_cosy_smoke: ['Dym ogniska', 'Ognisko'],
  campfire_signal_smoke: ['Dym sygnałowy', 'Ognisko na belce siana (wysoki słup)'],
  lava: ['Iskry lawy', 'Lawa, ognisko'],
  portal: ['Portal', 'Portal Netheru, enderman, perła Kresu'],
  reverse_portal: ['Odwrócony portal', 'Naładowana kotwica odrodzenia'],
  enchant: ['Runy zaklinania', 'Stół do zaklinania (litery)'],
  end_rod: ['Iskry pręta Kresu', 'Pręt Kresu, pocisk shulkera'],
  note: ['Nuta', 'Blok nutowy'],
  heart: ['Serce', 'Rozmnażanie i oswajanie zwierząt'],
  angry_villager: ['Zły wieśniak', 'Zdenerwowany wieśniak, nieudany handel'],
  happy_villager: ['Zadowolony wieśniak', 'Handel, mączka kostna, rośnięcie roślin'],
  crit: ['Trafienie krytyczne', 'Cios krytyczny, naciągnięta strzała'],
  enchanted_hit: ['Magiczne trafienie', 'Cios zaklętą bronią (np. ostrość)'],
  witch: ['Magia wiedźmy', 'Wiedźma'],
  effect: ['Efekt mikstury', 'Mikstury rzucane, chmura mikstury'],
  entity_effect: ['Efekt na postaci', 'Mob lub gracz pod wpływem mikstury (barwiony)'],
  instant_effect: ['Efekt natychmiastowy', 'Mikstury natychmiastowego leczenia i obrażeń'],
  totem_of_undying: ['Totem nieśmiertelności', 'Użycie totemu nieśmiertelności'],
  glow: ['Poświata', 'Świecąca kałamarnica'],
  electric_spark: ['Iskra elektryczna', 'Piorunochron, piorun w miedzi'],
  wax_on: ['Woskowanie', 'Plaster miodu nałożony na miedź'],
  wax_off: ['Zdjęcie wosku', 'Zdrapanie wosku siekierą z miedzi'],
  scrape: ['Zdrapywanie', 'Zdrapanie patyny siekierą z miedzi'],
  soul: ['Dusza', 'Bieg po piasku dusz z prędkością dusz'],
  sculk_soul: ['Dusza sculku', 'Katalizator sculku (śmierć moba)'],
  sculk_charge: ['Ładunek sculku', 'Rozrost sculku'],
  sculk_charge_pop: ['Pęknięcie ładunku sculku', 'Koniec rozrostu sculku'],
  sonic_boom: ['Fala dźwiękowa', 'Strażnik (warden)'],
  explosion: ['Wybuch', 'Wybuchy (trotyl, creeper)'],
  explosion_emitter: ['Wielki wybuch', 'Duże wybuchy (chmura wybuchów)'],
  firework: ['Fajerwerk', 'Ślad i iskry fajerwerków'],
  flash: ['Błysk', 'Rozbłysk fajerwerku'],
  bubble: ['Bąbelki', 'Pod wodą (pływanie, oddech)'],
  bubble_pop: ['Pęknięcie bąbelka', 'Powierzchnia wody nad kolumną bąbelków'],
  bubble_column_up: ['Kolumna bąbelków', 'Piasek dusz pod wodą'],
  snowflake: ['Płatek śniegu', 'Sypki śnieg'],
  cherry_leaves: ['Płatki wiśni', 'Liście wiśni (opadanie)'],
  pale_oak_leaves: ['Liście bladego dębu', 'Liście bladego dębu (opadanie)'],
  falling_water: ['Spadająca kropla wody', 'Kapanie spod bloków pod wodą'],
  dripping_water: ['Kapiąca woda', 'Bloki pod wodą, mokra gąbka, nacieki'],
  dripping_lava: ['Kapiąca lawa', 'Bloki pod lawą, nacieki'],
  dripping_honey: ['Kapiący miód', 'Pełny ul i gniazdo pszczół'],
  dripping_obsidian_tear: ['Łza obsydianu', 'Płaczący obsydian'],
  spore_blossom_air: ['Zarodniki w powietrzu', 'Kwiat zarodników (otoczenie)'],
  warped_spore: ['Spaczone zarodniki', 'Spaczony las (Nether)'],
  crimson_spore: ['Szkarłatne zarodniki', 'Szkarłatny las (Nether)'],
  ash: ['Popiół', 'Delty bazaltowe (Nether)'],
  white_ash: ['Biały popiół', 'Dolina piasku dusz, delty bazaltowe'],
  dust: ['Pył redstone', 'Redstone (barwiony)'],
  poof: ['Obłoczek', 'Śmierć moba, znikanie'],
  cloud: ['Chmurka', 'Para i kurz (różne efekty)'],
  splash: ['Plusk', 'Wpadanie do wody, łowienie ryb'],
  rain: ['Krople deszczu', 'Deszcz uderzający o ziemię'],
  dolphin: ['Ślad delfina', 'Pływający delfin'],
  nautilus: ['Łodzik', 'Przewodnik (conduit)'],
  squid_ink: ['Atrament', 'Uderzona kałamarnica'],
  glow_squid_ink: ['Świecący atrament', 'Uderzona świecąca kałamarnica'],
  sweep_attack: ['Zamach', 'Cios mieczem w kilku przeciwników'],
  damage_indicator: ['Wskaźnik obrażeń', 'Zadane obrażenia (ciemne serca)'],
  trial_spawner_detection: ['Wykrycie przez spawner prób', 'Spawner prób (gracz w pobliżu)'],
  vault_connection: ['Połączenie skarbca', 'Skarbiec (gracz w pobliżu)'],
  gust: ['Podmuch', 'Ładunek wiatru, bryza'],
  small_gust: ['Mały podmuch', 'Ładunek wiatru (ślad)'],
  infested: ['Zarażenie', 'Efekt zarażenia (rybiki cukrowe)'],
  item_slime: ['Szlam', 'Skaczący szlam'],
  item_snowball: ['Śnieżka', 'Trafienie śnieżką'],
};
export const particleLabel = (id) => PARTICLE_LABELS[id]?.[0] ?? humanise(id);

export const PROJECTILES = [
  ['entity', 'projectiles/arrow', 'Strzała (w locie)'], ['entity', 'projectiles/spectral_arrow', 'Strzała widmowa (w locie)'],
  ['entity', 'projectiles/tipped_arrow', 'Strzała z efektem (w locie)'], ['entity', 'projectiles/wind_charge', 'Ładunek wiatru (w locie)'],
  ['entity', 'trident', 'Trójząb (w locie)'], ['entity', 'shulker/spark', 'Pocisk shulkera'], ['entity', 'llama/spit', 'Plucie lamy'],
  ['entity', 'enderdragon/dragon_fireball', 'Kula ognia smoka'], ['item', 'arrow', 'Strzała'], ['item', 'spectral_arrow', 'Strzała widmowa'],
  ['item', 'snowball', 'Śnieżka'], ['item', 'egg', 'Jajko'], ['item', 'ender_pearl', 'Perła kresu'], ['item', 'fire_charge', 'Kula ognia'],
  ['item', 'wind_charge', 'Ładunek wiatru'], ['item', 'experience_bottle', 'Butelka doświadczenia'],
  ['item', 'splash_potion', 'Mikstura rzucana'], ['item', 'trident', 'Trójząb'],
];

export const HUD_SHORTCUTS = [
  ['Serca', 'hud/heart'], ['Głód', 'hud/food'], ['Zbroja', 'hud/armor'], ['Pasek XP', 'experience_bar'],
  ['Pasek szybkiego wyboru', 'hotbar'], ['Celownik', 'crosshair'], ['Bossbar', 'boss_bar'],
  ['Okna (skrzynie, piec...)', 'container/'], ['Przyciski', 'widget/button'],
];

export const ITEM_KIND_BADGES = { generated: 'item', handheld: 'broń / narzędzie', block: 'blok' };

// Cuts state suffixes off the end, repeatedly, in table order.
export function splitSuffixes(name) {
  let base = name;
  const cut = [];
  let again = true;
  while (again) {
    again = false;
    for (const [s] of SUFFIXES) {
      if (base.endsWith(`_${s}`) && base.length > s.length + 2) {
        base = base.slice(0, -(s.length + 1));
        cut.unshift(s);
        again = true;
      }
    }
  }
  return { base, suffixes: cut };
}

export function variantLabel(name) {
  const { suffixes } = splitSuffixes(name);
  if (!suffixes.length) return 'Główna';
  const t = suffixes.map((s) => SUFFIX_LABEL[s]).join(' · ');
  return t.charAt(0).toUpperCase() + t.slice(1);
}

const displayName = (seg, langNames) => langNames?.[seg] ?? humanise(seg);

export function entryLabel(path, langNames) {
  const segs = path.split('/');
  const last = segs[segs.length - 1];
  const parent = segs.length > 1 ? segs[segs.length - 2] : null;
  if (parent && OBJECT_FOLDERS[parent] && last !== parent) return `${humanise(last)} ${OBJECT_FOLDERS[parent]}`;
  const head = displayName(last, langNames);
  if (parent && parent !== last) return `${head} · ${SUBFOLDER_LABELS[parent] ?? parent.replace(/_/g, ' ')}`;
  return head;
}

export function textureTitle(path, langNames) {
  const segs = path.split('/');
  const last = segs[segs.length - 1];
  if (langNames?.[last]) return langNames[last];
  if (last.length <= 2 && segs.length > 1) return `${humanise(segs[segs.length - 2])} ${last}`;
  return humanise(last);
}

export function lastSegment(base) {
  const t = base.replace(/[/_]+$/, '');
  return t.slice(t.lastIndexOf('/') + 1);
}

export function memberLabel(category, name, merged) {
  const v = variantLabel(name);
  if (!merged || category === 'block') return v;
  const role = ROLE_LABELS[category] ?? categoryLabel(category);
  return v === 'Główna' ? role : `${role} · ${v.toLowerCase()}`;
}

// Numbered series: ≥ 3 members, starting at 0 or 1, no gap, one size.
export function findSeries(entries) {
  const groups = new Map();
  for (const e of entries) {
    const m = /^(.+?)_?(\d+)$/.exec(e.name);
    if (!m || !m[1]) continue;
    if (!groups.has(m[1])) groups.set(m[1], []);
    groups.get(m[1]).push({ n: Number(m[2]), entry: e });
  }
  const out = [];
  for (const [base, list] of groups) {
    if (list.length < 3) continue;
    list.sort((a, b) => a.n - b.n);
    if (list[0].n > 1) continue;
    if (list.some((x, i) => x.n !== list[0].n + i)) continue;
    const { width, height } = list[0].entry;
    if (list.some((x) => x.entry.width !== width || x.entry.height !== height)) continue;
    out.push({ base, entries: list.map((x) => x.entry) });
  }
  return out;
}

function variantRank(name) {
  const { suffixes } = splitSuffixes(name);
  const at = suffixes.length ? VARIANT_ORDER.indexOf(suffixes[0]) : -1;
  return (suffixes.length ? (at < 0 ? 8 : at + 1) : 0) * 10 + suffixes.length;
}

export function groupVariants(entries) {
  const groups = new Map();
  for (const e of entries) {
    const { base } = splitSuffixes(e.name);
    if (!groups.has(base)) groups.set(base, []);
    groups.get(base).push(e);
  }
  const out = [];
  for (const [base, list] of groups) {
    if (list.length < 2) continue;
    list.sort((a, b) => variantRank(a.name) - variantRank(b.name) || (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    out.push({ base, entries: list });
  }
  return out;
}

const atlasThumb = (index, e) => ({
  atlasUrl: index.atlasUrl, atlasWidth: index.atlas_width, atlasHeight: index.atlas_height, cell: index.cell, x: e.x, y: e.y,
});

const changedBadge = (members, overridden) => {
  const k = members.filter((m) => overridden.has(`${m.category}/${m.entry.name}`)).length;
  return k ? [{ text: `zmienione ${k}`, changed: true }] : [];
};

// The cards of one category, series first, then groups, then single textures; search applied.
export function categoryCards(category, index, { langNames, overridden = new Set(), search = '', all = false } = {}) {
  const q = search.trim().toLowerCase();
  const entries = index.entries;
  const series = findSeries(entries);
  const inSeries = new Set(series.flatMap((s) => s.entries.map((e) => e.name)));
  const rest = entries.filter((e) => !inSeries.has(e.name));
  const groups = groupVariants(rest);
  const inGroup = new Set(groups.flatMap((g) => g.entries.map((e) => e.name)));
  const cards = [];
  for (const s of series) {
    const n = s.entries.length;
    const label = `${displayName(lastSegment(s.base), langNames)} · ${n}`;
    if (q && !s.base.toLowerCase().includes(q) && !label.toLowerCase().includes(q)) continue;
    const members = s.entries.map((entry) => ({ category, entry }));
    cards.push({
      key: `seq|${category}|${s.base}`, label, sort: label.toLowerCase(), members, series: true,
      title: `Seria ${n} tekstur (minecraft:${category}/${s.entries[0].name} ... ${s.entries[n - 1].name}) - otwiera się jako klatki`,
      thumb: atlasThumb(index, s.entries[0]),
      badges: [{ text: frameCount(n) }, ...changedBadge(members, overridden)],
    });
  }
  for (const g of groups) {
    const label = entryLabel(g.base, langNames);
    if (q && !g.base.toLowerCase().includes(q) && !label.toLowerCase().includes(q)
      && !g.entries.some((e) => e.name.toLowerCase().includes(q))) continue;
    const members = g.entries.map((entry) => ({ category, entry }));
    cards.push({
      key: `grp|${category}|${g.base}`, label, sort: label.toLowerCase(), members,
      title: `${textureCount(g.entries.length)}: ${g.entries.map((e) => variantLabel(e.name).toLowerCase()).join(', ')}`,
      thumb: atlasThumb(index, g.entries[0]),
      badges: [{ text: textureCount(g.entries.length) }, ...changedBadge(members, overridden)],
    });
  }
  for (const e of rest) {
    if (inGroup.has(e.name)) continue;
    const label = entryLabel(e.name, langNames);
    if (q && !e.name.toLowerCase().includes(q) && !label.toLowerCase().includes(q)) continue;
    const badges = [];
    if (all && category !== 'block' && category !== 'item') badges.push({ text: categoryLabel(category) });
    if (overridden.has(`${category}/${e.name}`)) badges.push({ text: 'zmieniona', changed: true });
    if (e.animated) badges.push({ text: 'animowana' });
    cards.push({
      key: `${category}|${e.name}`, label, sort: label.toLowerCase(), members: [{ category, entry: e }],
      title: `minecraft:${category}/${e.name}`, thumb: atlasThumb(index, e), badges,
    });
  }
  return cards;
}

const simpleMember = ({ category, entry }) => {
  const segs = entry.name.split('/');
  if (segs.length === 1) return true;
  if (segs.length === 2 && OBJECT_FOLDERS[segs[0]]) return true;
  return category === 'gui' && segs.length === 2 && segs[0] === 'container';
};

// One object's textures across categories, merged into one card where the first of them stood.
export function mergeAcrossCategories(cards, overridden = new Set()) {
  const byLabel = new Map();
  cards.forEach((c, i) => {
    if (c.series || !c.members?.every(simpleMember)) return;
    const k = c.label.toLowerCase();
    if (!byLabel.has(k)) byLabel.set(k, []);
    byLabel.get(k).push(i);
  });
  const drop = new Set();
  const replace = new Map();
  for (const [label, idx] of byLabel) {
    if (idx.length < 2) continue;
    const parts = idx.map((i) => cards[i]);
    const rank = (c) => (MERGE_ORDER.includes(c) ? MERGE_ORDER.indexOf(c) : MERGE_ORDER.length);
    const members = parts.flatMap((c) => c.members).map((m, i) => [m, i])
      .sort((a, b) => rank(a[0].category) - rank(b[0].category) || a[1] - b[1]).map(([m]) => m);
    const thumbFrom = parts.find((c) => c.key.startsWith('grp|block') || c.key.startsWith('block|')) ?? parts[0];
    replace.set(idx[0], {
      key: `multi|${label}`, label: parts[0].label, sort: label, members, thumb: thumbFrom.thumb,
      title: `${textureCount(members.length)}: ${members.map((m) => memberLabel(m.category, m.entry.name, true).toLowerCase()).join(', ')}`,
      badges: [{ text: textureCount(members.length) }, ...changedBadge(members, overridden)],
    });
    idx.slice(1).forEach((i) => drop.add(i));
  }
  return cards.flatMap((c, i) => (drop.has(i) ? [] : [replace.get(i) ?? c]));
}

// The cards for the filter "all" or one category id.
export function textureCards({ filter, categories, indexes, langNames, overridden, search }) {
  if (filter === 'all') {
    const cards = categories.filter((c) => indexes[c.id])
      .flatMap((c) => categoryCards(c.id, indexes[c.id], { langNames, overridden, search, all: true }));
    cards.sort((a, b) => a.sort.localeCompare(b.sort));
    return mergeAcrossCategories(cards, overridden);
  }
  if (!indexes[filter]) return [];
  return mergeAcrossCategories(categoryCards(filter, indexes[filter], { langNames, overridden, search }), overridden);
}

export function projectileCards({ indexes, overridden = new Set(), search = '' }) {
  const q = search.trim().toLowerCase();
  const out = [];
  for (const [category, texture, label] of PROJECTILES) {
    const index = indexes[category];
    const e = index?.entries.find((x) => x.name === texture);
    if (!e) continue;
    if (q && !texture.includes(q) && !label.toLowerCase().includes(q)) continue;
    const badges = [{ text: category === 'entity' ? 'z gry · encja' : 'z gry' }];
    if (overridden.has(`${category}/${texture}`)) badges.push({ text: 'zmieniona', changed: true });
    out.push({ key: `${category}|${texture}`, label, title: `minecraft:${category}/${texture}`, thumb: atlasThumb(index, e), badges, members: [{ category, entry: e }] });
  }
  return out;
}

export function effectCards({ indexes, particles, overridden = new Set(), search = '' }) {
  const index = indexes.particle;
  if (!index) return [];
  const q = search.trim().toLowerCase();
  const byName = new Map(index.entries.map((e) => [e.name, e]));
  const users = new Map();
  for (const p of particles ?? []) for (const t of p.textures ?? []) users.set(t, (users.get(t) ?? 0) + 1);
  const out = [];
  for (const p of particles ?? []) {
    const first = byName.get(p.textures?.[0]);
    if (!first) continue;
    const [label, where] = PARTICLE_LABELS[p.id] ?? [humanise(p.id), null];
    if (q && !p.id.includes(q) && !label.toLowerCase().includes(q) && !(where ?? '').toLowerCase().includes(q)) continue;
    const n = p.textures.length;
    const shared = p.textures.some((t) => users.get(t) > 1);
    const members = p.textures.filter((t) => byName.has(t)).map((t) => ({ category: 'particle', entry: byName.get(t) }));
    out.push({
      key: `ptype|${p.id}`, label,
      title: `minecraft:${p.id}${where ? ` - ${where}` : ''} · ${particleTextures(n)}${shared ? ' · tekstura wspólna z innymi efektami' : ''}`,
      thumb: atlasThumb(index, first),
      badges: [...(n > 1 ? [{ text: frameCount(n) }] : []), ...changedBadge(members, overridden)],
    });
  }
  return out;
}

export function customItemCards(items, search = '') {
  const q = search.trim().toLowerCase();
  return items.filter((i) => !q || i.id.includes(q)).map((i) => ({
    key: `custom|${i.id}`, label: i.id, thumb: i.preview ? { src: i.preview } : null,
    badges: [{ text: ITEM_KIND_BADGES[i.kind] ?? 'item' }],
  }));
}

// The pack's mobs: label the name, title the id; search on id or name.
export function mobCards(mobs, search = '') {
  const q = search.trim().toLowerCase();
  return mobs.filter((m) => !q || m.id.includes(q) || m.name.toLowerCase().includes(q)).map((m) => ({
    key: `mob|${m.id}`, label: m.name, title: m.id, thumb: m.preview ? { src: m.preview } : null, badges: [{ text: 'mob' }],
  }));
}

// The pack's own HUD and GUI elements; search on the id.
export function glyphCards(glyphs, search = '') {
  return glyphs.filter((g) => !search.trim() || g.id.includes(search.trim().toLowerCase())).map((g) => ({
    key: `glyph|${g.id}`, label: g.id, title: `${GLYPH_KIND_LABELS[g.kind] ?? g.kind} · ${g.width}×${g.height} · U+${g.code}`,
    thumb: g.preview ? { src: g.preview } : null, badges: [{ text: GLYPH_KIND_LABELS[g.kind] ?? g.kind }],
  }));
}

const SAMPLE_KIND_BADGES = { generated: 'item', handheld: 'narzędzie', block: 'blok' };

// The sample textures, then the sample mobs; pictures come by card key once drawn. Search on the name.
export function sampleCards({ textures, mobs, previews = {}, search = '' }) {
  const q = search.trim().toLowerCase();
  const hit = (s) => !q || s.name.toLowerCase().includes(q);
  const thumb = (key) => (previews[key] ? { src: previews[key] } : null);
  return [
    ...textures.filter(hit).map((t) => ({
      key: `sampleitem|${t.id}`, label: t.name, title: t.desc, thumb: thumb(`sampleitem|${t.id}`),
      badges: [{ text: `${SAMPLE_KIND_BADGES[t.kind] ?? 'item'}${animationOf(t.mcmeta) ? ' · anim.' : ''}` }],
    })),
    ...mobs.filter(hit).map((m) => ({
      key: `sample|${m.id}`, label: m.name, title: m.desc, thumb: thumb(`sample|${m.id}`), badges: [{ text: 'mob · test' }],
    })),
  ];
}

// Pack paths "assets/minecraft/textures/x.png" → overridden keys; "assets/tessarin/textures/item/x.png" → item ids.
export function packListing(paths) {
  const overridden = new Set();
  const items = [];
  const mobs = [];
  for (const p of paths) {
    if (p.startsWith('assets/minecraft/textures/') && p.endsWith('.png')) overridden.add(p.slice(26, -4));
    const item = /^assets\/tessarin\/textures\/item\/([^/]+)\.png$/.exec(p);
    if (item) items.push(item[1]);
    const mob = /^assets\/tessarin\/textures\/entity\/([^/]+)\.png$/.exec(p);
    if (mob) mobs.push(mob[1]);
  }
  return { overridden, items: items.sort(), mobs };
}

export function itemKindOfModel(text) {
  const t = String(text ?? '');
  if (t.includes('item/handheld')) return 'handheld';
  if (t.includes('block/cube_all')) return 'block';
  return 'generated';
}

const countForms = {
  custom: ['item', 'itemy', 'itemów'], hudgui: ['element', 'elementy', 'elementów'], projectiles: ['pocisk', 'pociski', 'pocisków'],
  effects: ['efekt', 'efekty', 'efektów'], mobs: ['mob', 'moby', 'mobów'], samples: ['przykład', 'przykłady', 'przykładów'],
};

// How many cards the filter shows, as "<n> <noun>" in the form the number takes.
export const cardCount = (filter, n) => countText(n, ...(countForms[filter] ?? ['tekstura', 'tekstury', 'tekstur']));

// Opening a particle type: one texture alone, several as a series; null when none is in the index.
export function particleSelection(p, particleIndex) {
  const list = (p?.textures ?? []).map((t) => particleIndex?.entries.find((e) => e.name === t)).filter(Boolean);
  if (!list.length) return null;
  if (list.length === 1) return { kind: 'vanilla', category: 'particle', entry: list[0] };
  return { kind: 'sequence', category: 'particle', base: p.id, entries: list, particle: p.id };
}

// What opening a card selects (page-level kinds only: mob/sample cards are handled by the page).
export function selectionOfCard(key, cards, indexes, particles) {
  const card = cards.find((c) => c.key === key);
  const [kind, a, b] = key.split('|');
  if (card?.members?.length > 1 && kind !== 'ptype' && kind !== 'seq') {
    return { kind: 'vanilla', category: card.members[0].category, entry: card.members[0].entry, group: card.members, groupBase: key };
  }
  if (kind === 'ptype') return particleSelection((particles ?? []).find((x) => x.id === a), indexes.particle);
  if (kind === 'seq') return { kind: 'sequence', category: a, base: b, entries: card.members.map((m) => m.entry) };
  if (kind === 'custom') return { kind: 'item', id: a };
  if (kind === 'glyph') return { kind: 'glyph', id: a };
  const entry = indexes[kind]?.entries.find((e) => e.name === a);
  return entry ? { kind: 'vanilla', category: kind, entry } : null;
}

// The refusal of the pack's symbolic link at, or in a folder above, the game texture
// "category/name"; null when the texture is reached by no link. `links` as the listing reports them.
export function linkRefusalOf(links, key) {
  const path = `assets/minecraft/textures/${key}.png`;
  const hit = (links ?? []).find((l) => path === l.path || path.startsWith(`${l.path}/`));
  return hit ? hit.refusal : null;
}

// A card of a texture that the pack holds as a link says so: a badge, and the refusal as its title.
function markLinked(cards, links) {
  if (!links?.length) return cards;
  return cards.map((c) => {
    const refusal = (c.members ?? []).map((m) => linkRefusalOf(links, `${m.category}/${m.entry.name}`)).find(Boolean);
    return refusal ? { ...c, title: refusal, badges: [...(c.badges ?? []), { text: 'dowiązanie', refused: true }] } : c;
  });
}

function filterCards(filter, search, content, samples) {
  const { categories, indexes, langNames, particles, overridden, items, mobs, glyphs } = content;
  switch (filter) {
    case 'custom': return customItemCards(items, search);
    case 'effects': return effectCards({ indexes, particles, overridden, search });
    case 'projectiles': return projectileCards({ indexes, overridden, search });
    case 'hudgui': return glyphCards(glyphs, search);
    case 'mobs': return mobCards(mobs, search);
    case 'samples': return sampleCards({ textures: samples.textures, mobs: samples.mobs, previews: samples.previews ?? {}, search });
    default: return textureCards({ filter, categories, indexes, langNames, overridden, search });
  }
}

// The cards a filter of the browser shows. `content` is what the opened pack holds, `samples`
// the sample textures and mobs with their drawn pictures.
export function browserCards(filter, search, content, samples) {
  return markLinked(filterCards(filter, search, content, samples), content.links);
}
