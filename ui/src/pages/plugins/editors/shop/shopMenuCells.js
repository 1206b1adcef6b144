// The shop's window editor without React: what each slot of the shown window holds, and the
// notes above the category page.
import { plPlural } from '../../kits/rewards.js';
import { categoryName, plainName, refMaterial } from './shopEdit.js';
import { drawnItems, roleLabels } from './shopLayout.js';
import { formatShopPrice, perPiecePrice } from './shopModel.js';

const drawnCell = (v, catalogue) =>
  v.item
    ? { kind: 'item', label: `${plainName(v.item, catalogue)} (z rotacji - zniknie przy następnym losowaniu)`, material: refMaterial(v.item.ref, catalogue), sublabel: formatShopPrice(perPiecePrice(v.item.buy, v.item.amount)), rotating: true }
    : { kind: 'item', label: 'Z rotacji - przedmiot wylosuje się sam z puli', material: 'CHEST', sublabel: '?', rotating: true };

// The cell of slot n. ctx: {entry, tiles, pv, preview, onCat, cats, catalogue, bg, roleMaterial}.
function cellOf(n, { entry: e, tiles, pv, preview, onCat, cats, catalogue, bg, roleMaterial }) {
  if (!e) return bg ? { kind: 'filler', label: 'Tło (szare szkło)', material: 'GRAY_STAINED_GLASS_PANE' } : { kind: 'filler', label: '' };
  if (e.role === 'CATEGORY_SLOT') {
    const id = tiles.find((t) => t.slot === n)?.id;
    const c = id ? cats.find((x) => x.id === id) : null;
    return c ? { kind: 'item', label: categoryName(c), material: refMaterial(c.icon, catalogue) ?? 'CHEST' } : { kind: 'item', label: 'Wolne miejsce na kategorię', material: bg ? 'GRAY_STAINED_GLASS_PANE' : undefined, dim: true, blank: true };
  }
  if (e.role === 'ITEM_SLOT') {
    const v = pv?.map.get(n);
    if (v?.kind === 'fixed') {
      const it = preview.items[v.index];
      return { kind: 'item', label: plainName(it, catalogue), material: refMaterial(it.ref, catalogue), sublabel: formatShopPrice(perPiecePrice(it.buy, it.amount)) };
    }
    if (v?.kind === 'drawn') return drawnCell(v, catalogue);
    return { kind: 'item', label: preview && onCat ? '' : 'Przedmiot', dim: true };
  }
  if (e.role === 'ROTATION_SLOT') {
    const v = pv?.map.get(n);
    return v ? drawnCell(v, catalogue) : { kind: 'item', label: 'Miejsce na przedmiot z rotacji (teraz puste)', dim: true, rotating: true };
  }
  if (e.role === 'AMOUNT_SLOT') return { kind: 'item', label: `${e.amount ?? 1} szt.`, material: 'LIME_STAINED_GLASS_PANE' };
  if (e.role === 'FILLER') return { kind: 'item', label: 'Tło', material: e.material || 'GRAY_STAINED_GLASS_PANE' };
  return { kind: 'item', label: roleLabels[e.role] ?? e.role, material: roleMaterial(e.role) };
}

// Slot -> cell for the shown window: one cell per slot below the size (the first entry of a slot
// wins); `placing` lights the slots a picked thing may go to.
export function menuCells({ layout, size, placing, ...ctx }) {
  const first = new Map();
  for (const e of layout) if (!first.has(e.slot)) first.set(e.slot, e);
  const content = {};
  for (let n = 0; n < size; n++) {
    const entry = first.get(n);
    const cell = cellOf(n, { ...ctx, entry });
    cell.highlighted = Boolean(placing) && (!entry || entry.role === 'CATEGORY_SLOT');
    content[n] = cell;
  }
  return content;
}

// The category page's notes: {warnings, summary, drawn, rotPlaces}.
export function categoryPageInfo(preview, layout, picks) {
  const r = preview.rotation;
  const rotPlaces = layout.filter((e) => e.role === 'ROTATION_SLOT').length;
  const places = layout.filter((e) => e.role === 'ITEM_SLOT').length;
  const drawn = drawnItems(preview, picks?.[preview.id]).items.length;
  const warnings = [];
  if (r?.enabled && rotPlaces > 0 && rotPlaces < r.show) {
    const missing = r.show - rotPlaces;
    warnings.push(
      `Rotacja pokazuje ${r.show} ${plPlural(r.show, 'przedmiot', 'przedmioty', 'przedmiotów')}, a pól rotacji jest ${rotPlaces}. Dodaj jeszcze ${missing} ${plPlural(missing, 'pole', 'pola', 'pól')} (klik w pole → „Przedmiot z rotacji”) albo zmniejsz liczbę w zakładce Kategorie - inaczej część wylosowanych przedmiotów się nie pokaże.`,
    );
  }
  if (!r?.enabled && rotPlaces > 0) warnings.push('Ta kategoria nie ma włączonej rotacji - pola rotacji zostaną w grze puste (tło).');
  const count = preview.items.length + drawn;
  const summary = ` ${count} ${plPlural(count, 'przedmiot', 'przedmioty', 'przedmiotów')}${places ? `, po ${places} na stronie` : ' - brak pól na przedmioty'}`;
  return { warnings, summary, drawn, rotPlaces };
}

// The role a button key stands for.
export const buttonRoles = { search: 'SEARCH', exit: 'EXIT', back: 'NAV_BACK', 'picker-back': 'NAV_BACK', prev: 'NAV_PREV', next: 'NAV_NEXT', sort: 'SORT' };
