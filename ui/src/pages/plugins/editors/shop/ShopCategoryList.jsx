// The categories tab's first column: every category with its badges, moving up and deleting.
import { ArrowUp, Trash2 } from 'lucide-react';
import { plPlural } from '../../kits/rewards.js';
import { McText } from '../../kits/textWidgets.jsx';
import { ConfirmRow } from './ShopCategoryWidgets.jsx';
import { categoryName, moveCategoryUp } from './shopEdit.js';
import { categoryCountTitle, problemCount } from './shopCategoryView.js';

function CategoryRow({ c, tab }) {
  const { state, cur, catalogue, setState, setDeleting } = tab;
  const order = state.settings.categoryOrder;
  const outside = !order.includes(c.id);
  const bad = problemCount(c, catalogue);
  return (
    <div className={`row shop-cat-row${c.id === cur ? ' selected' : ''}`}>
      <button type="button" className="shop-cat-name" onClick={() => tab.selectCat(c.id)}>
        <McText text={c.name || c.id} />
      </button>
      {outside && (
        <span className="badge" title="Kategoria działa, ale nie ma swojego kafelka w menu sklepu">
          poza menu
        </span>
      )}
      {bad > 0 && (
        <span className="badge warn" title={`${bad} ${plPlural(bad, 'przedmiot nie pokaże', 'przedmioty nie pokażą', 'przedmiotów nie pokaże')} się w sklepie - kliknij kategorię, żeby zobaczyć które`}>
          {bad}
        </span>
      )}
      <span className="badge" title={categoryCountTitle(c)}>
        {c.items.length + (c.rotation?.pool.length ?? 0)}
      </span>
      <button
        type="button"
        title={outside ? 'Wstaw z powrotem do menu (na koniec)' : 'Wyżej w menu'}
        disabled={order[0] === c.id}
        onClick={() => setState((s) => ({ ...s, settings: moveCategoryUp(s.settings, c.id) }))}
      >
        <ArrowUp size={14} />
      </button>
      <button type="button" title={`Usuń kategorię ${categoryName(c)}`} onClick={() => setDeleting(`cat:${c.id}`)}>
        <Trash2 size={14} />
      </button>
    </div>
  );
}

export function CategoryList({ tab, hasProfile, onNew }) {
  return (
    <div className="shop-col shop-col-cats">
      <h3>Kategorie</h3>
      {tab.state.cats.map((c) =>
        tab.deleting === `cat:${c.id}` ? (
          <ConfirmRow key={c.id} question={`Usunąć kategorię ${categoryName(c)}?`} onYes={() => tab.deleteCategory(c.id)} onNo={() => tab.setDeleting(null)} />
        ) : (
          <CategoryRow key={c.id} c={c} tab={tab} />
        ),
      )}
      <button type="button" disabled={!hasProfile} onClick={onNew}>
        + Nowa kategoria
      </button>
    </div>
  );
}
