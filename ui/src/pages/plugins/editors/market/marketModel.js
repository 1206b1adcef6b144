// The market plugin's market.yml: limits, prices, expiry, tax, the box and the window; its
// live listings; the window operations and the checks before sending.
import { boundedWrite, dumpYaml, flowDumpOptions, isMapping, loadMappingDoc } from '../../framework/yamlIo.js';
import { setKeys } from '../../framework/keptKeys.js';
import { recordDoc } from '../../kits/workbenchModel.js';
import { readWindowSize, windowSizes } from '../../kits/windowSize.js';

const num = (v, d) => (typeof v === 'number' && Number.isFinite(v) ? v : d);
const bool = (v, d) => (typeof v === 'boolean' ? v : d);

export const marketButtonKeys = ['prev', 'next', 'search', 'mine', 'close', 'sort', 'mailbox'];
export const marketButtonLabels = {
  prev: 'Poprzednia strona',
  next: 'Następna strona',
  search: 'Szukaj',
  mine: 'Moje oferty',
  close: 'Zamknij / wróć do menu',
  sort: 'Sortowanie',
  mailbox: 'Do odebrania',
};
export const defaultMarketButtons = () => ({
  prev: { slot: 45, material: 'SPECTRAL_ARROW' },
  next: { slot: 53, material: 'SPECTRAL_ARROW' },
  search: { slot: 46, material: 'OAK_SIGN' },
  mine: { slot: 47, material: 'HOPPER' },
  close: { slot: 49, material: 'BARRIER' },
  sort: { slot: 51, material: 'COMPARATOR' },
  mailbox: { slot: 52, material: 'CHEST' },
});
export const marketSizes = windowSizes;

export function defaultOfferSlots(size, taken = []) {
  const r = size / 9;
  const out = [];
  if (r < 3) for (let s = 0; s < size; s++) out.push(s);
  else {
    const last = r >= 5 ? r - 3 : r - 2;
    for (let row = 1; row <= last; row++) for (let c = 1; c <= 7; c++) out.push(row * 9 + c);
  }
  return out.filter((s) => !taken.includes(s)).sort((a, b) => a - b);
}

export function defaultMarketConfig() {
  return {
    defaultLimit: 10,
    rankLimits: [],
    minPrice: 1,
    maxPrice: 10000000,
    expireDays: 7,
    mailbox: true,
    taxEnabled: false,
    taxPercent: 5,
    title: '',
    background: 'GRAY_STAINED_GLASS_PANE',
    size: 54,
    offerSlots: defaultOfferSlots(54),
    buttons: defaultMarketButtons(),
    raw: {},
  };
}


export function parseMarketYaml(text) {
  const doc = loadMappingDoc(text);
  const d = defaultMarketConfig();
  const limits = isMapping(doc.limits) ? doc.limits : {};
  const tax = isMapping(doc.tax) ? doc.tax : {};
  const menu = isMapping(doc.menu) ? doc.menu : {};
  const oldTax = num(doc['tax-percent'], null);
  const { size, outside } = readWindowSize(menu.size, 54);
  // A Set keeps a long list from costing its square.
  const slots = Array.isArray(menu['offer-slots']) ? [...new Set(menu['offer-slots'].filter((s) => typeof s === 'number' && Number.isFinite(s)))] : [];
  const btn = isMapping(menu.buttons) ? menu.buttons : {};
  const buttons = {};
  for (const k of marketButtonKeys) {
    const b = isMapping(btn[k]) ? btn[k] : {};
    buttons[k] = { slot: num(b.slot, d.buttons[k].slot), material: typeof b.material === 'string' ? b.material : d.buttons[k].material };
  }
  return {
    defaultLimit: num(limits.default, 10),
    rankLimits: isMapping(limits.ranks) ? Object.entries(limits.ranks).map(([rank, v]) => ({ rank, limit: num(v, 1) })) : [],
    minPrice: num(doc['min-price'], 1),
    maxPrice: num(doc['max-price'], 10000000),
    expireDays: num(doc['expire-days'], 7),
    mailbox: bool(doc.mailbox, true),
    taxEnabled: bool(tax.enabled, oldTax !== null && oldTax > 0),
    taxPercent: num(tax.percent, oldTax ?? 5),
    title: typeof menu.title === 'string' ? menu.title : '',
    background: typeof menu.background === 'string' ? menu.background : 'GRAY_STAINED_GLASS_PANE',
    size,
    ...(outside ? { fileSize: menu.size } : {}),
    offerSlots: Array.isArray(menu['offer-slots']) ? slots : d.offerSlots,
    buttons,
    raw: doc,
  };
}


export const marketYamlHeader = '# Tessarin Market - settings (edited in the Gantrix app). Texts are in lang/en.yml and lang/pl.yml.';

export const writeMarketYaml = (c) => boundedWrite(c, marketText, 'market.yml');

function marketText(c) {
  const raw = isMapping(c.raw) ? c.raw : {};
  const ranks = {};
  for (const r of c.rankLimits) {
    const name = String(r.rank ?? '').trim().toLowerCase();
    if (name) ranks[name] = r.limit;
  }
  const oldMenu = isMapping(raw.menu) ? raw.menu : {};
  const oldButtons = isMapping(oldMenu.buttons) ? oldMenu.buttons : {};
  const buttons = setKeys(
    oldButtons,
    marketButtonKeys.map((k) => [k, setKeys(oldButtons[k], [['slot', c.buttons[k].slot], ['material', c.buttons[k].material]])]),
  );
  const out = setKeys(raw, [
    ['limits', setKeys(raw.limits, [['default', c.defaultLimit], ['ranks', ranks]])],
    ['min-price', c.minPrice],
    ['max-price', c.maxPrice],
    ['expire-days', c.expireDays],
    ['mailbox', c.mailbox],
    ['tax', setKeys(raw.tax, [['enabled', c.taxEnabled], ['percent', c.taxPercent]])],
    [
      'menu',
      setKeys(oldMenu, [
        ['title', c.title],
        ['background', c.background],
        ['size', c.size],
        ['offer-slots', [...c.offerSlots].sort((a, b) => a - b)],
        ['buttons', buttons],
      ]),
    ],
  ]);
  return `${marketYamlHeader}\n${dumpYaml(out, flowDumpOptions(3))}`;
}

export function validateMarket(c) {
  const out = [];
  const passed = [];
  for (const k of marketButtonKeys) {
    const { slot } = c.buttons[k];
    const label = marketButtonLabels[k];
    if (slot < 0 || slot >= c.size) out.push(`Przycisk „${label}” stoi poza oknem - nie pokaże się.`);
    else if (c.offerSlots.includes(slot)) out.push(`Przycisk „${label}” stoi na polu ofert (${slot}) - nie pokaże się.`);
    else {
      const earlier = passed.find((p) => c.buttons[p].slot === slot);
      if (earlier) out.push(`Przyciski „${marketButtonLabels[earlier]}” i „${label}” są na tym samym polu (${slot}).`);
      passed.push(k);
    }
  }
  if (!c.offerSlots.some((s) => s < c.size)) out.push('W oknie nie ma żadnego pola na oferty - gracze nic nie zobaczą.');
  if (c.defaultLimit < 1) out.push('Limit ofert musi wynosić co najmniej 1.');
  if (c.minPrice < 1 || c.maxPrice < c.minPrice) out.push('Ceny: najniższa musi być co najmniej 1 i nie większa od najwyższej.');
  if (c.taxPercent < 0 || c.taxPercent > 100) out.push('Podatek musi być od 0 do 100%.');
  if (c.expireDays < 0) out.push('Wygasanie nie może być ujemne (0 = nigdy).');
  return out;
}

export function parseListings(text) {
  const doc = recordDoc(text);
  const list = isMapping(doc.listings) ? doc.listings : {};
  return Object.entries(list)
    .filter(([, v]) => isMapping(v))
    .map(([id, v]) => ({
      id,
      seller: typeof v['seller-name'] === 'string' ? v['seller-name'] : '?',
      price: num(v.price, 0),
      listedAt: num(v['listed-at'], 0),
      type: typeof v.type === 'string' ? v.type : '',
      amount: num(v.amount, 1),
      name: typeof v.name === 'string' ? v.name : '',
    }))
    .sort((a, b) => b.listedAt - a.listedAt);
}

// Window operations.
export function slotOccupant(c, slot) {
  const b = marketButtonKeys.find((k) => c.buttons[k].slot === slot);
  if (b) return b;
  return c.offerSlots.includes(slot) ? 'offer' : null;
}

export function swapMarketSlots(c, a, b, what) {
  const oldA = slotOccupant(c, a);
  const newA = what !== undefined ? what : slotOccupant(c, b);
  const newB = a !== b ? oldA : undefined;
  if (a !== b && newA === oldA && newB === slotOccupant(c, b)) return c;
  let offers = c.offerSlots.filter((s) => s !== a && (a === b || s !== b));
  const buttons = { ...c.buttons };
  const give = (slot, who) => {
    if (who === 'offer') offers.push(slot);
    else if (who) buttons[who] = { ...buttons[who], slot };
  };
  give(a, newA);
  if (a !== b) give(b, newB);
  offers = [...new Set(offers)].sort((x, y) => x - y);
  return { ...c, offerSlots: offers, buttons };
}

export function placeInMarketSlot(c, slot, what) {
  if (what && what !== 'offer') return swapMarketSlots(c, slot, c.buttons[what].slot, what);
  return swapMarketSlots(c, slot, slot, what ?? null);
}

export function resizeMarketWindow(c, size) {
  const oldBottom = c.size - 9;
  const newBottom = size - 9;
  const placed = {};
  const taken = new Set();
  for (const k of marketButtonKeys) {
    const s = c.buttons[k].slot;
    if (s >= oldBottom && s < c.size) {
      const t = newBottom + (s - oldBottom);
      if (!taken.has(t)) {
        placed[k] = t;
        taken.add(t);
      }
    }
  }
  for (const k of marketButtonKeys) {
    if (k in placed) continue;
    const s = c.buttons[k].slot;
    if (s >= 0 && s < size && !taken.has(s)) {
      placed[k] = s;
      taken.add(s);
    }
  }
  for (const k of marketButtonKeys) {
    if (k in placed) continue;
    let free = -1;
    for (let s = size - 1; s >= 0; s--)
      if (!taken.has(s)) {
        free = s;
        break;
      }
    placed[k] = free;
    if (free >= 0) taken.add(free);
  }
  const buttons = Object.fromEntries(marketButtonKeys.map((k) => [k, { ...c.buttons[k], slot: placed[k] }]));
  return { ...c, size, buttons, offerSlots: defaultOfferSlots(size, Object.values(placed)) };
}

// Templates.
export const builtInMarkets = [
  { id: 'ours', label: 'Gotowy', description: '6 rzędów, 21 ofert na stronie, 10 ofert na gracza' },
  { id: 'empty', label: 'Pusty', description: 'okno bez pól na oferty - układasz je sam w „Wygląd okna”' },
];
export function builtInMarket(id) {
  const c = defaultMarketConfig();
  if (id === 'empty') c.offerSlots = [];
  return { 'market.yml': writeMarketYaml(c) };
}
export const isStoredMarketTemplate = (t) => isMapping(t) && typeof t['market.yml'] === 'string';
export function isValidMarketFile(t) {
  if (!isStoredMarketTemplate(t)) return false;
  try {
    parseMarketYaml(t['market.yml']);
    return true;
  } catch {
    return false;
  }
}

export const marketSignature = (state) => `${writeMarketYaml(state.config)}\n${JSON.stringify(state.texts ?? {})}`;
