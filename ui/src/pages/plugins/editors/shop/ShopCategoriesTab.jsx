// The shop's categories and items: the category list, the fixed list and the pool, the category
// editor and the item editor with its prices.
import { useRef, useState } from 'react';
import { storageGet, storageSet } from '../../../../state/storage.js';
import { askText } from '../../../../widgets/askText.jsx';
import { useIconPack } from '../../kits/ItemKit.jsx';
import { CategoryEditor } from './ShopCategoryEditor.jsx';
import { CategoryList } from './ShopCategoryList.jsx';
import { ItemEditor } from './ShopItemEditor.jsx';
import { ItemListColumn, PoolPicker } from './ShopItemList.jsx';
import { addCategory, moveToPool, removeCategory, returnFromPool, updateCat } from './shopEdit.js';
import { validateShop } from './shopModel.js';

export { RefIcon } from './ShopCategoryWidgets.jsx';
export { priceSummary } from './shopCategoryView.js';

const ROT_KEY = 'gx-shop-rotation-tabs';

export function ShopCategoriesTab({ state, setState, saved, server, hasProfile, chosen, setChosen, catalogue, onHelp, onOpenTexts, unsaved, onRevert }) {
  const { iconPackDir } = useIconPack();
  const [sel, setSel] = useState({ kind: 'cat' });
  const [deleting, setDeleting] = useState(null);
  const [sorts, setSorts] = useState({});
  const [filters, setFilters] = useState({});
  const [expanded, setExpanded] = useState(true);
  const [rotationViews, setRotationViews] = useState(() => storageGet(ROT_KEY) !== 'hidden');
  const [view, setView] = useState('fixed');
  const [picker, setPicker] = useState(null);
  const [rotationFold, setRotationFold] = useState(false);
  const memory = useRef(new Map());

  if (!state) return <p className="muted">{hasProfile ? 'Wczytywanie...' : 'Wybierz serwer, żeby wczytać sklep.'}</p>;
  const settings = state.settings;
  const cat = state.cats.find((c) => c.id === chosen) ?? state.cats[0] ?? null;
  const cur = cat?.id;
  const unit = String(catalogue.currency ?? '$').replace(/\s/g, '');
  const selectCat = (id) => {
    setChosen(id);
    setSel({ kind: 'cat' });
    setDeleting(null);
  };
  const changeCat = (change) => setState((s) => updateCat(s, cur, change));
  const showViews = (on) => {
    setRotationViews(on);
    storageSet(ROT_KEY, on ? 'shown' : 'hidden');
    if (!on) setView('fixed');
  };

  const newCategory = async () => {
    const answer = await askText('Nazwa nowej kategorii (może mieć spacje, np. Rudy i minerały):');
    const r = addCategory(state, answer);
    if (!r) return;
    setState(() => r.state);
    selectCat(r.id);
  };
  const deleteCategory = (id) => {
    const next = removeCategory(state, id);
    setState(() => next);
    setChosen(next.cats[0]?.id ?? null);
    setSel({ kind: 'cat' });
    setDeleting(null);
  };

  const setList = (pool, change) => changeCat((c) => (pool ? { ...c, rotation: { ...c.rotation, pool: change(c.rotation.pool) } } : { ...c, items: change(c.items) }));
  const toPool = (indices, select) => {
    changeCat((c) => moveToPool(c, indices));
    if (select && cat.rotation) {
      showViews(true);
      setView('pool');
      setSel({ kind: 'item', pool: true, index: cat.rotation.pool.length + indices.length - 1 });
    }
  };
  const fromPool = (indices) => {
    const reference = server?.cats.find((c) => c.id === cur)?.items ?? saved?.cats.find((c) => c.id === cur)?.items ?? null;
    changeCat((c) => returnFromPool(c, indices, reference));
    setSel({ kind: 'cat' });
  };

  // What every part of the tab reads and changes.
  const tab = { state, cat, cur, catalogue, iconPackDir, sel, setSel, deleting, setDeleting, setState, changeCat, setList, selectCat, deleteCategory, toPool, fromPool };
  const lists = { sorts, setSorts, filters, setFilters, expanded, setExpanded };
  const views = { rotationViews, showViews, view, setView, setRotationFold };
  const warnings = cat ? validateShop(settings, [cat]) : [];
  return (
    <div className="shop-columns">
      <CategoryList tab={tab} hasProfile={hasProfile} onNew={newCategory} />
      <div className="shop-col shop-col-list">
        <ItemListColumn tab={tab} lists={lists} views={views} hasProfile={hasProfile} />
      </div>
      <div className="shop-col shop-col-editor">
        {cat &&
          (sel.kind === 'item' ? (
            <ItemEditor tab={tab} memory={memory} unit={unit} rounding={settings.rounding} onHelp={onHelp} />
          ) : (
            <CategoryEditor tab={tab} texts={state.texts} rotationFold={rotationFold} onPick={setPicker} onHelp={onHelp} onOpenTexts={onOpenTexts} />
          ))}
        {warnings.length > 0 && (
          <div className="shop-warnings">
            {warnings.map((w) => (
              <span key={w} className="badge warn">
                {w}
              </span>
            ))}
          </div>
        )}
        <button type="button" disabled={!unsaved} onClick={onRevert}>
          Cofnij niezapisane
        </button>
      </div>
      {picker && cat && <PoolPicker to={picker === 'to'} tab={tab} onClose={() => setPicker(null)} />}
    </div>
  );
}
