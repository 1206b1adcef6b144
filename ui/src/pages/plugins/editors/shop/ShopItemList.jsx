// The categories tab's middle column: the category's head, the fixed list or the rotation pool
// with sorting and filters, and the window that moves items between the two.
import { Shuffle, Trash2, Undo2 } from 'lucide-react';
import { MaterialIcon } from '../../kits/ItemKit.jsx';
import { ListToggle, McText } from '../../kits/textWidgets.jsx';
import { ConfirmRow, RefIcon } from './ShopCategoryWidgets.jsx';
import { customProblem, detectSort, itemName, refMaterial, setRotationEnabled, sortItems } from './shopEdit.js';
import { sellNotBelowBuy, newShopItem } from './shopModel.js';
import { listKey, listOf, nextSortDir, priceSummary, shownItems } from './shopCategoryView.js';

const FILTERS = [
  ['all', 'wszystko', 'Cała lista'],
  ['buy', 'kupno', 'Tylko do kupienia - sklep tego nie skupuje'],
  ['sell', 'skup', 'Tylko do sprzedania - kupić się nie da'],
  ['both', 'oba', 'Da się i kupić, i sprzedać'],
];

function ItemRow({ it, i, pool, tab }) {
  const { cat, catalogue, iconPackDir, sel, setSel, setDeleting } = tab;
  const problem = customProblem(it.ref, catalogue);
  const key = `${pool ? 'p' : 'f'}:${i}`;
  const selected = sel.kind === 'item' && sel.pool === pool && sel.index === i;
  return (
    <div className={`row shop-item-row${selected ? ' selected' : ''}`}>
      <button type="button" className="shop-item-main" onClick={() => setSel({ kind: 'item', pool, index: i })}>
        <RefIcon refValue={it.ref} catalogue={catalogue} iconPackDir={iconPackDir} /> <McText text={itemName(it, catalogue)} /> <span className="small muted">{priceSummary(it)}</span>
      </button>
      {sellNotBelowBuy(it) && <span className="badge warn">skup ≥ kupno</span>}
      {problem && (
        <span className="badge warn" title={problem}>
          nie pokaże się w sklepie
        </span>
      )}
      {pool && (
        <button type="button" title="Wróć do stałych - przedmiot znów będzie w sklepie zawsze" onClick={() => tab.fromPool([i])}>
          <Undo2 size={14} />
        </button>
      )}
      {!pool && cat.rotation?.enabled && (
        <button type="button" title="Do puli rotacji - sklep będzie ten przedmiot losował co jakiś czas, zamiast mieć go zawsze" onClick={() => tab.toPool([i], false)}>
          <Shuffle size={14} />
        </button>
      )}
      <button type="button" title="Usuń przedmiot" onClick={() => setDeleting(`item:${key}`)}>
        <Trash2 size={14} />
      </button>
    </div>
  );
}

function SortBar({ active, filter, onSort, onFilter }) {
  return (
    <div className="row small shop-sortbar">
      Ułóż:
      {['buy', 'sell'].map((by) => (
        <button
          key={by}
          type="button"
          className={active?.by === by ? 'tab-active' : undefined}
          title={active?.by === by && active.dir === 'asc' ? 'Od najdroższego - kliknij, żeby odwrócić' : 'Od najtańszego - kliknij drugi raz, żeby odwrócić'}
          onClick={() => onSort(by)}
        >
          {by === 'buy' ? 'kupno' : 'skup'}
          {active?.by === by ? (active.dir === 'asc' ? ' ↑' : ' ↓') : ''}
        </button>
      ))}
      Pokaż:
      {FILTERS.map(([f, label, title]) => (
        <button key={f} type="button" title={title} className={filter === f ? 'tab-active' : undefined} onClick={() => onFilter(f)}>
          {label}
        </button>
      ))}
    </div>
  );
}

function ItemListPanel({ pool, tab, lists }) {
  const { cat, cur, setList, setSel, deleting, setDeleting } = tab;
  const list = listOf(cat, pool);
  const lkey = listKey(cur, pool);
  const filter = lists.filters[lkey] ?? 'all';
  const { shown, label } = shownItems(list, filter, pool);
  const active = lists.sorts[lkey] ?? detectSort(list);
  const sortBy = (by) => {
    const dir = nextSortDir(active, by);
    lists.setSorts((s) => ({ ...s, [lkey]: { by, dir } }));
    setList(pool, (l) => sortItems(l, by, dir));
  };
  const row = (it, i) => {
    const key = `${pool ? 'p' : 'f'}:${i}`;
    if (deleting !== `item:${key}`) return <ItemRow key={key} it={it} i={i} pool={pool} tab={tab} />;
    const remove = () => {
      setList(pool, (l) => l.filter((_, j) => j !== i));
      setSel({ kind: 'cat' });
      setDeleting(null);
    };
    return <ConfirmRow key={key} question="Usunąć ten przedmiot?" onYes={remove} onNo={() => setDeleting(null)} />;
  };
  return (
    <div className="shop-list">
      <ListToggle open={lists.expanded} onToggle={() => lists.setExpanded(!lists.expanded)} label={label} />
      {lists.expanded && (
        <>
          {list.length > 1 && <SortBar active={active} filter={filter} onSort={sortBy} onFilter={(f) => lists.setFilters((x) => ({ ...x, [lkey]: f }))} />}
          {shown.map(([it, i]) => row(it, i))}
        </>
      )}
      <button
        type="button"
        onClick={() => {
          setList(pool, (l) => [...l, newShopItem()]);
          setSel({ kind: 'item', pool, index: list.length });
        }}
      >
        {pool ? '+ Dodaj do puli' : '+ Dodaj przedmiot'}
      </button>
    </div>
  );
}

export function ItemListColumn({ tab, lists, views, hasProfile }) {
  const { cat, catalogue, iconPackDir, sel, setSel } = tab;
  if (!cat) return <p className="muted">{hasProfile ? 'Brak kategorii - dodaj pierwszą albo wczytaj szablon.' : 'Wybierz serwer, żeby wczytać sklep.'}</p>;
  const rotOn = Boolean(cat.rotation?.enabled);
  const poolView = views.rotationViews && views.view === 'pool';
  return (
    <>
      <button type="button" className={`row shop-cat-head${sel.kind === 'cat' ? ' selected' : ''}`} onClick={() => setSel({ kind: 'cat' })}>
        <MaterialIcon material={refMaterial(cat.icon, catalogue) ?? 'CHEST'} iconPackDir={iconPackDir} /> <McText text={cat.name || cat.id} /> <span className="small muted">ustawienia kategorii</span>
      </button>
      <ListToggle open={views.rotationViews} onToggle={() => views.showViews(!views.rotationViews)} label="Rotacja" />
      {views.rotationViews && (
        <div className="row">
          <button type="button" className={views.view === 'fixed' ? 'tab-active' : undefined} onClick={() => views.setView('fixed')}>
            Przedmioty ({cat.items.length})
          </button>
          <button type="button" className={views.view === 'pool' ? 'tab-active' : undefined} onClick={() => views.setView('pool')}>
            {rotOn ? `Pula rotacji (${cat.rotation.pool.length})` : 'Pula rotacji (wyłączona)'}
          </button>
        </div>
      )}
      {poolView && !rotOn ? (
        <div className="card">
          <p>Rotacja w tej kategorii jest wyłączona.</p>
          <button
            type="button"
            onClick={() => {
              tab.changeCat((c) => setRotationEnabled(c, true));
              setSel({ kind: 'cat' });
              views.setRotationFold(true);
            }}
          >
            Włącz rotację
          </button>
        </div>
      ) : (
        <ItemListPanel pool={poolView} tab={tab} lists={lists} />
      )}
    </>
  );
}

export function PoolPicker({ to, tab, onClose }) {
  const { cat, catalogue, iconPackDir } = tab;
  const list = to ? cat.items : cat.rotation?.pool ?? [];
  const all = () => list.map((_, i) => i);
  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className="modal card" onClick={(e) => e.stopPropagation()}>
        <h2>{to ? 'Stałe przedmioty - co idzie do rotacji' : 'Pula rotacji - co wraca na stałe'}</h2>
        <p className="small muted">
          {to
            ? 'Kliknij „Do rotacji” przy przedmiocie - zniknie ze stałej listy i gracz kupi go tylko wtedy, gdy sklep go wylosuje.'
            : 'Kliknij „Cofnij” przy przedmiocie - wróci na stałą listę i będzie w sklepie zawsze, bez losowania.'}
        </p>
        {list.length ? (
          list.map((it, i) => (
            // eslint-disable-next-line react/no-array-index-key
            <div key={i} className="row">
              <RefIcon refValue={it.ref} catalogue={catalogue} iconPackDir={iconPackDir} /> <McText text={itemName(it, catalogue)} /> <span className="small muted">{priceSummary(it)}</span>
              <button type="button" onClick={() => (to ? tab.toPool([i], false) : tab.fromPool([i]))}>
                {to ? 'Do rotacji' : 'Cofnij'}
              </button>
            </div>
          ))
        ) : (
          <p className="muted">{to ? 'Kategoria nie ma stałych przedmiotów.' : 'Pula jest pusta.'}</p>
        )}
        <div className="row">
          <button type="button" disabled={!list.length} onClick={() => (to ? tab.toPool(all(), false) : tab.fromPool(all()))}>
            {to ? 'Wszystko do rotacji' : 'Cofnij wszystko'}
          </button>
          <button type="button" onClick={onClose}>
            Zamknij
          </button>
        </div>
      </div>
    </div>
  );
}
