// The shown window of the shop's window editor and its edits: what stands where, and placing,
// removing and dragging on the grid.
import { updateCat } from './shopEdit.js';
import { categorySlotMap, clearMenuSlot, dragSlots, drawnToRotation, hideCategory, placeCategoryAt, placeItemAt, previewSlotMap, updateSettings } from './shopLayout.js';

export function useShopScreen({ state, setState, screen, previewId, picks, page, fillerMaterial, setPlacing, setSlotWin }) {
  const s = state.settings;
  const preview = state.cats.find((c) => c.id === previewId) ?? state.cats[0] ?? null;
  const own = screen === 'category-page' && !s.sharedCategoryLayout && preview;
  const edited = own ? preview.layout ?? s.menus['category-page'] : s.menus[screen];
  const { layout, size } = edited;
  const order = s.categoryOrder;
  const sort = s.categorySort;

  const setScreenData = (next, extra = {}) => {
    if (own) setState((st) => updateCat(st, preview.id, (c) => ({ ...c, ...extra, layout: next })));
    else
      setState((st) => {
        const base = extra.items ? updateCat(st, preview.id, (c) => ({ ...c, items: extra.items })) : st;
        return { ...base, settings: updateSettings(base.settings, { menus: { ...base.settings.menus, [screen]: next }, ...(extra.order ? { categoryOrder: extra.order } : {}) }) };
      });
  };
  const setLayout = (l, extra) => setScreenData({ size, layout: l }, extra);
  const setItems = (items) => setState((st) => updateCat(st, preview.id, (c) => ({ ...c, items })));
  const onMain = screen === 'main-menu';
  const onCat = screen === 'category-page' && preview;
  const tiles = onMain ? categorySlotMap(layout, order) : [];
  const pv = onCat ? previewSlotMap(layout, preview, picks?.[preview.id], sort, page) : null;

  const catById = (id) => state.cats.find((c) => c.id === id);
  const applyMain = (r) => setState((st) => ({ ...st, settings: updateSettings(st.settings, { categoryOrder: r.order, menus: { ...st.settings.menus, 'main-menu': { size, layout: r.layout } } }) }));

  const placeRole = (role, slot) => {
    let base = layout;
    if (role === 'ROTATION_SLOT' && onCat && !layout.some((e) => e.role === 'ROTATION_SLOT')) base = drawnToRotation(layout, pv.map);
    const entry = { slot, role, ...(role === 'AMOUNT_SLOT' ? { amount: 1 } : {}), ...(role === 'FILLER' ? { material: fillerMaterial || 'BLACK_STAINED_GLASS_PANE' } : {}) };
    if (onMain) {
      const r = clearMenuSlot(base, order, slot);
      applyMain({ layout: [...r.layout, entry], order: r.order });
    } else setLayout([...base.filter((e) => e.slot !== slot), entry]);
  };
  const placeAt = (what, slot) => {
    if (what.category) applyMain(placeCategoryAt(layout, order, what.category, slot));
    else if (what.item !== undefined) {
      const r = placeItemAt(layout, preview.items, what.item, slot, pv.page);
      if (r.layoutChanged) setLayout(r.layout, { items: r.items });
      else setItems(r.items);
    } else placeRole(what.role, slot);
    setPlacing(null);
    setSlotWin(null);
  };

  const removeAt = (slot) => {
    const entries = layout.filter((e) => e.slot === slot);
    if (entries.some((e) => e.role === 'ROTATION_SLOT')) return setLayout(layout.filter((e) => e.slot !== slot));
    const shown = pv?.map.get(slot);
    if (shown?.kind === 'fixed') return setItems(preview.items.filter((_, i) => i !== shown.index));
    if (shown?.kind === 'drawn') return undefined;
    const tile = tiles.find((t) => t.slot === slot && t.id);
    if (tile) return applyMain(hideCategory(layout, order, tile.id));
    if (onMain) return applyMain(clearMenuSlot(layout, order, slot));
    return setLayout(layout.filter((e) => e.slot !== slot));
  };

  const drag = (a, b) => {
    const r = dragSlots({ layout, a, b, map: pv?.map ?? null, items: preview?.items ?? null, sort });
    if (r.layout !== layout) setLayout(r.layout);
    else if (r.items && r.items !== preview?.items) setItems(r.items);
  };

  return { preview, edited, layout, size, order, sort, onMain, onCat, tiles, pv, catById, applyMain, setLayout, setScreenData, placeAt, removeAt, drag };
}
