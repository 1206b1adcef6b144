// The shop's categories and items: the category list, the fixed list and the pool, the category
// editor and the item editor with its prices.
import { useRef, useState } from 'react';
import { ArrowUp, Shuffle, Trash2, Undo2 } from 'lucide-react';
import { Link } from 'react-router';
import { storageGet, storageSet } from '../../../../state/storage.js';
import { askText } from '../../../../widgets/askText.jsx';
import { UnitNumberField } from '../../framework/fields.jsx';
import { fillPlaceholders } from '../../framework/pluginFiles.js';
import { ItemStackField, MaterialIcon, useIconPack } from '../../kits/ItemKit.jsx';
import { McLinesEditor, McTextInput } from '../../kits/McTextInput.jsx';
import { everyDaysText, plPlural } from '../../kits/rewards.js';
import { CommandTips, FoldSection, HelpButton, ListToggle, McText } from '../../kits/textWidgets.jsx';
import {
  addCategory,
  categoryName,
  customProblem,
  detectSort,
  filterShows,
  isPackMode,
  moveCategoryUp,
  moveItem,
  moveToPool,
  plainName,
  randomPick,
  refMaterial,
  removeCategory,
  returnFromPool,
  setBuyPerPiece,
  setRotationEnabled,
  sortItems,
  switchLotMode,
  toggleBuy,
  toggleSell,
  typedNumber,
  updateCat,
  itemName,
} from './shopEdit.js';
import { formatShopPrice, newShopItem, perPiecePrice, sellNotBelowBuy, shopItemKey, validateShop } from './shopModel.js';

const instruments = ['ponder_goat_horn', 'sing_goat_horn', 'seek_goat_horn', 'feel_goat_horn', 'admire_goat_horn', 'call_goat_horn', 'yearn_goat_horn', 'dream_goat_horn'];
const ROT_KEY = 'gx-shop-rotation-tabs';

export function priceSummary(it) {
  const parts = [];
  if (it.buy != null) parts.push(`kupno ${formatShopPrice(perPiecePrice(it.buy, it.amount))} za szt.`);
  if (it.sell != null) parts.push(isPackMode(it) && it.sellAmount > 1 ? `skup ${formatShopPrice(it.sell)} za ${it.sellAmount} szt.` : `skup ${formatShopPrice(it.sell)}`);
  return parts.length ? parts.join(', ') : 'brak cen';
}

export function RefIcon({ refValue, catalogue, iconPackDir }) {
  const m = refMaterial(refValue, catalogue);
  if (!m) return <span title={`custom: ${refValue.custom}`}>✦</span>;
  return <MaterialIcon material={m} iconPackDir={iconPackDir} />;
}

function ConfirmRow({ question, onYes, onNo }) {
  return (
    <div className="row shop-confirm-row">
      <span>{question}</span>
      <button type="button" className="danger" onClick={onYes}>
        Tak, usuń
      </button>
      <button type="button" onClick={onNo}>
        Anuluj
      </button>
    </div>
  );
}

const NumberInput = (field) => <UnitNumberField {...field} read={(v) => typedNumber(v, field.min)} />;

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

  const listOf = (c, pool) => (pool ? c.rotation?.pool ?? [] : c.items);
  const setList = (pool, change) => changeCat((c) => (pool ? { ...c, rotation: { ...c.rotation, pool: change(c.rotation.pool) } } : { ...c, items: change(c.items) }));
  const memKey = (pool, it) => `${cur}|${pool ? 'pool' : 'fixed'}|${shopItemKey(it.ref)}|${it.instrument}`;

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

  const badgeCount = (c) => [...c.items, ...(c.rotation?.pool ?? [])].filter((it) => customProblem(it.ref, catalogue)).length;

  const categoryRows = state.cats.map((c) => {
    const outside = !settings.categoryOrder.includes(c.id);
    const bad = badgeCount(c);
    if (deleting === `cat:${c.id}`) return <ConfirmRow key={c.id} question={`Usunąć kategorię ${categoryName(c)}?`} onYes={() => deleteCategory(c.id)} onNo={() => setDeleting(null)} />;
    return (
      <div key={c.id} className={`row shop-cat-row${c.id === cur ? ' selected' : ''}`}>
        <button type="button" className="shop-cat-name" onClick={() => selectCat(c.id)}>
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
        <span className="badge" title={c.rotation ? `${c.items.length} stałych + ${c.rotation.pool.length} w puli rotacji` : `${c.items.length} ${plPlural(c.items.length, 'przedmiot', 'przedmioty', 'przedmiotów')}`}>
          {c.items.length + (c.rotation?.pool.length ?? 0)}
        </span>
        <button
          type="button"
          title={outside ? 'Wstaw z powrotem do menu (na koniec)' : 'Wyżej w menu'}
          disabled={settings.categoryOrder[0] === c.id}
          onClick={() => setState((s) => ({ ...s, settings: moveCategoryUp(s.settings, c.id) }))}
        >
          <ArrowUp size={14} />
        </button>
        <button type="button" title={`Usuń kategorię ${categoryName(c)}`} onClick={() => setDeleting(`cat:${c.id}`)}>
          <Trash2 size={14} />
        </button>
      </div>
    );
  });

  const itemRow = (it, i, pool) => {
    const problem = customProblem(it.ref, catalogue);
    const key = `${pool ? 'p' : 'f'}:${i}`;
    if (deleting === `item:${key}`)
      return (
        <ConfirmRow
          key={key}
          question="Usunąć ten przedmiot?"
          onYes={() => {
            setList(pool, (l) => l.filter((_, j) => j !== i));
            setSel({ kind: 'cat' });
            setDeleting(null);
          }}
          onNo={() => setDeleting(null)}
        />
      );
    const selected = sel.kind === 'item' && sel.pool === pool && sel.index === i;
    return (
      <div key={key} className={`row shop-item-row${selected ? ' selected' : ''}`}>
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
          <button type="button" title="Wróć do stałych - przedmiot znów będzie w sklepie zawsze" onClick={() => fromPool([i])}>
            <Undo2 size={14} />
          </button>
        )}
        {!pool && cat.rotation?.enabled && (
          <button type="button" title="Do puli rotacji - sklep będzie ten przedmiot losował co jakiś czas, zamiast mieć go zawsze" onClick={() => toPool([i], false)}>
            <Shuffle size={14} />
          </button>
        )}
        <button type="button" title="Usuń przedmiot" onClick={() => setDeleting(`item:${key}`)}>
          <Trash2 size={14} />
        </button>
      </div>
    );
  };

  const listPanel = (pool) => {
    const list = listOf(cat, pool);
    const lkey = `${cur}|${pool ? 'pool' : 'fixed'}`;
    const filter = filters[lkey] ?? 'all';
    const shownIdx = list.map((it, i) => [it, i]).filter(([it]) => filterShows(it, filter));
    const active = sorts[lkey] ?? detectSort(list);
    const sortBy = (by) => {
      const dir = active?.by === by && active.dir === 'asc' ? 'desc' : 'asc';
      setSorts((s) => ({ ...s, [lkey]: { by, dir } }));
      setList(pool, (l) => sortItems(l, by, dir));
    };
    const word = pool ? 'Pula rotacji' : 'Przedmioty';
    const count = shownIdx.length === list.length ? `${word} (${list.length})` : `${word} (${shownIdx.length} z ${list.length})`;
    return (
      <div className="shop-list">
        <ListToggle open={expanded} onToggle={() => setExpanded(!expanded)} label={count} />
        {expanded && (
          <>
            {list.length > 1 && (
              <div className="row small shop-sortbar">
                Ułóż:
                {['buy', 'sell'].map((by) => (
                  <button
                    key={by}
                    type="button"
                    className={active?.by === by ? 'tab-active' : undefined}
                    title={active?.by === by && active.dir === 'asc' ? 'Od najdroższego - kliknij, żeby odwrócić' : 'Od najtańszego - kliknij drugi raz, żeby odwrócić'}
                    onClick={() => sortBy(by)}
                  >
                    {by === 'buy' ? 'kupno' : 'skup'}
                    {active?.by === by ? (active.dir === 'asc' ? ' ↑' : ' ↓') : ''}
                  </button>
                ))}
                Pokaż:
                {[
                  ['all', 'wszystko', 'Cała lista'],
                  ['buy', 'kupno', 'Tylko do kupienia - sklep tego nie skupuje'],
                  ['sell', 'skup', 'Tylko do sprzedania - kupić się nie da'],
                  ['both', 'oba', 'Da się i kupić, i sprzedać'],
                ].map(([f, label, title]) => (
                  <button key={f} type="button" title={title} className={filter === f ? 'tab-active' : undefined} onClick={() => setFilters((x) => ({ ...x, [lkey]: f }))}>
                    {label}
                  </button>
                ))}
              </div>
            )}
            {shownIdx.map(([it, i]) => itemRow(it, i, pool))}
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
  };

  const middle = () => {
    if (!cat) return <p className="muted">{hasProfile ? 'Brak kategorii - dodaj pierwszą albo wczytaj szablon.' : 'Wybierz serwer, żeby wczytać sklep.'}</p>;
    const rotOn = Boolean(cat.rotation?.enabled);
    const poolView = rotationViews && view === 'pool';
    return (
      <>
        <button type="button" className={`row shop-cat-head${sel.kind === 'cat' ? ' selected' : ''}`} onClick={() => setSel({ kind: 'cat' })}>
          <MaterialIcon material={refMaterial(cat.icon, catalogue) ?? 'CHEST'} iconPackDir={iconPackDir} /> <McText text={cat.name || cat.id} /> <span className="small muted">ustawienia kategorii</span>
        </button>
        <ListToggle open={rotationViews} onToggle={() => showViews(!rotationViews)} label="Rotacja" />
        {rotationViews && (
          <div className="row">
            <button type="button" className={view === 'fixed' ? 'tab-active' : undefined} onClick={() => setView('fixed')}>
              Przedmioty ({cat.items.length})
            </button>
            <button type="button" className={view === 'pool' ? 'tab-active' : undefined} onClick={() => setView('pool')}>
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
                changeCat((c) => setRotationEnabled(c, true));
                setSel({ kind: 'cat' });
                setRotationFold(true);
              }}
            >
              Włącz rotację
            </button>
          </div>
        ) : (
          listPanel(poolView)
        )}
      </>
    );
  };

  const broadcastPreview = () => {
    const r = cat.rotation;
    const vals = { category: cat.name, days: r.everyDays };
    const t = state.texts;
    const num = (n) => (Number.isInteger(n) ? String(n) : n.toFixed(2));
    const lines = r.pool.slice(0, Math.min(r.show, 3)).map((it) => ({
      item: plainName(it, catalogue),
      price: num(it.buy ?? it.sell ?? 0),
      amount: it.buy != null ? it.amount : it.sellAmount,
      currency: catalogue.currency,
    }));
    const sample = !r.pool.length;
    if (sample) lines.push({ item: 'Płyta: Cat', price: '20000', amount: '1', currency: catalogue.currency });
    const head = fillPlaceholders(t['rotation.broadcast-header'] ?? '', vals);
    const foot = fillPlaceholders(t['rotation.broadcast-footer'] ?? '', vals);
    return (
      <div className="card shop-chat-preview">
        <div className="row">
          <strong>Tak to wygląda na czacie{sample ? ' (przykładowy przedmiot - pula rotacyjna jest pusta)' : ''}</strong>
          <HelpButton id="shop-rotation-preview" title="Po co jest rotacja" onClick={() => onHelp('shop-rotation-preview')} />
          <button type="button" title="Tekst jest wspólny dla wszystkich kategorii - zmieniasz go w Ustawieniach" onClick={() => onOpenTexts('rotation.broadcast-header')}>
            Zmień tekst
          </button>
        </div>
        <div>{head ? <McText text={head} /> : <span className="muted">(pusty nagłówek)</span>}</div>
        {lines.map((v, i) => {
          const line = fillPlaceholders(t['rotation.broadcast-item'] ?? '', v);
          // eslint-disable-next-line react/no-array-index-key
          return <div key={i}>{line ? <McText text={line} /> : <span className="muted">(pusta linijka)</span>}</div>;
        })}
        {!sample && r.show > lines.length && <div className="muted">... i jeszcze {r.show - lines.length} takich linijek</div>}
        <div>{foot ? <McText text={foot} /> : <span className="muted">(pusta stopka)</span>}</div>
      </div>
    );
  };

  const categoryEditor = () => {
    const r = cat.rotation;
    const tips = [
      { cmd: `/shop ${cat.id}`, what: 'gracz od razu otwiera tę kategorię' },
      { cmd: `/@shop npc create ${cat.id} <name>`, what: 'stawia w Twoim miejscu NPC, który otwiera tę kategorię' },
      { cmd: `/@shop sign ${cat.id}`, what: 'patrzysz na tabliczkę - po kliknięciu otwiera tę kategorię' },
      { cmd: `/@shop open <gracz> ${cat.id}`, what: 'otwiera graczowi tę kategorię (do NPC z innych pluginów i menu serwera)' },
      ...(r?.enabled ? [{ cmd: `/@shop rotation force ${cat.id}`, what: 'losuje od razu nową ofertę rotacji' }] : []),
    ];
    const icon = 'custom' in cat.icon ? { custom: cat.icon.custom } : { item: cat.icon.item };
    return (
      <div className="shop-editor">
        <h2 className="row">
          <McText text={cat.name || cat.id} />
          {cat.id === 'kolekcja' && <HelpButton id="shop-collection-info" kind="info" title="Na czym polega Kolekcja" onClick={() => onHelp('shop-collection-info', { category: cat })} />}
        </h2>
        <CommandTips commands={tips} />
        <FoldSection title="Nazwa i ikonka" open>
          <label className="field">
            <span className="field-label">Nazwa</span>
            <McTextInput value={cat.name} placeholder="&e&lNazwa kategorii" onChange={(name) => changeCat((c) => ({ ...c, name }))} />
          </label>
          <div className="field">
            <span className="field-label">Ikonka w menu głównym</span>
            <ItemStackField value={icon} customIds={catalogue.customIds} iconPackDir={iconPackDir} customIcons={catalogue.customMaterials} onChange={(v) => changeCat((c) => ({ ...c, icon: 'custom' in v ? { custom: v.custom } : { item: v.item } }))} />
          </div>
        </FoldSection>
        <FoldSection title="Rotacja" open={rotationFold}>
          <label className="toggle-field">
            <input type="checkbox" checked={Boolean(r?.enabled)} onChange={(e) => changeCat((c) => setRotationEnabled(c, e.target.checked))} /> Włącz rotację
          </label>
          <HelpButton id="shop-rotation" title="Po co jest rotacja" onClick={() => onHelp('shop-rotation')} />
          {r?.enabled && (
            <>
              <NumberInput label="Ilość przedmiotów w rotacji" min={1} step={1} unit="szt." value={r.show} onChange={(show) => changeCat((c) => ({ ...c, rotation: { ...c.rotation, show: Math.floor(show) } }))} />
              <p className="small muted">
                W sklepie naraz widać {r.show} {plPlural(r.show, 'przedmiot wylosowany', 'przedmioty wylosowane', 'przedmiotów wylosowanych')} z puli
              </p>
              <NumberInput label="Co ile dni nowa oferta" min={1} step={1} unit="dni" value={r.everyDays} onChange={(everyDays) => changeCat((c) => ({ ...c, rotation: { ...c.rotation, everyDays: Math.floor(everyDays) } }))} />
              <p className="small muted">Sklep losuje nowe przedmioty {everyDaysText(r.everyDays)}</p>
              <div className="field-label">Pula - z czego sklep losuje</div>
              <p className="small muted">
                Pula ma {r.pool.length} {plPlural(r.pool.length, 'przedmiot', 'przedmioty', 'przedmiotów')}, stałych jest {cat.items.length}.
              </p>
              <div className="row">
                <button type="button" disabled={!cat.items.length} onClick={() => setPicker('to')}>
                  Wybierz z kategorii...
                </button>
                <button type="button" title="Losuje 5 przedmiotów z kategorii i przenosi je do puli" disabled={!cat.items.length} onClick={() => toPool(randomPick(cat.items.length), false)}>
                  Wypełnij losowo
                </button>
                <button type="button" disabled={!r.pool.length} onClick={() => setPicker('back')}>
                  Cofnij z puli...
                </button>
              </div>
              <label className="toggle-field">
                <input type="checkbox" checked={r.announce} onChange={(e) => changeCat((c) => ({ ...c, rotation: { ...c.rotation, announce: e.target.checked } }))} /> Ogłoś na czacie, gdy oferta się zmieni
              </label>
              {r.announce && broadcastPreview()}
            </>
          )}
        </FoldSection>
      </div>
    );
  };

  const itemEditor = () => {
    const list = listOf(cat, sel.pool);
    const it = list[sel.index];
    if (!it) return null;
    const problem = customProblem(it.ref, catalogue);
    const mk = memKey(sel.pool, it);
    const mem = memory.current.get(mk) ?? {};
    const setItem = (change) => setList(sel.pool, (l) => l.map((x, j) => (j === sel.index ? change(x) : x)));
    const withMem = (fn) => {
      const r = fn(it, mem);
      memory.current.set(mk, r.mem);
      setItem(() => r.item);
    };
    const key = shopItemKey(it.ref);
    const pack = isPackMode(it);
    const ref = 'custom' in it.ref ? { custom: it.ref.custom } : { item: it.ref.item };
    return (
      <div className="shop-editor">
        <h2 className="row">
          <RefIcon refValue={it.ref} catalogue={catalogue} iconPackDir={iconPackDir} /> <McText text={itemName(it, catalogue)} /> {sel.pool && <span className="small muted">(pula rotacji)</span>}
        </h2>
        <div className="row">
          {sel.pool && (
            <button type="button" title="Przedmiot wraca na stałą listę kategorii" onClick={() => fromPool([sel.index])}>
              Wróć do stałych
            </button>
          )}
          {!sel.pool && cat.rotation?.enabled && (
            <button type="button" title="Przedmiot przestaje być w sklepie zawsze - sklep będzie go losował co jakiś czas (rotacja tej kategorii)" onClick={() => toPool([sel.index], true)}>
              Do puli rotacji
            </button>
          )}
          <button
            type="button"
            disabled={sel.index === 0}
            onClick={() => {
              setList(sel.pool, (l) => moveItem(l, sel.index, -1));
              setSel({ ...sel, index: sel.index - 1 });
            }}
          >
            Wyżej
          </button>
          <button
            type="button"
            disabled={sel.index >= list.length - 1}
            onClick={() => {
              setList(sel.pool, (l) => moveItem(l, sel.index, 1));
              setSel({ ...sel, index: sel.index + 1 });
            }}
          >
            Niżej
          </button>
        </div>
        <CommandTips
          commands={[
            { cmd: `/@shop info ${key}`, what: 'ceny i stan rynku tego przedmiotu' },
            { cmd: `/@shop event ${key} +50 2h`, what: 'event: skup +50% przez 2 godziny' },
            { cmd: `/@shop event ${key} off`, what: 'kończy event na tym przedmiocie' },
            { cmd: `/@shop reset ${key}`, what: 'skup wraca do normy' },
          ]}
        />
        {problem && (
          <div className="card error-card">
            <strong>Ten przedmiot nie działa</strong>
            <p>{problem}</p>
            <Link to="/tools">Przejdź do „Twoje pluginy” →</Link>
          </div>
        )}
        <fieldset disabled={Boolean(problem)} className="shop-item-folds">
          <FoldSection title="Przedmiot" open>
            <ItemStackField value={ref} customIds={catalogue.customIds} iconPackDir={iconPackDir} customIcons={catalogue.customMaterials} onChange={(v) => setItem((x) => ({ ...x, ref: 'custom' in v ? { custom: v.custom } : { item: v.item } }))} />
            <label className="field">
              <span className="field-label">
                Własna nazwa w sklepie <span className="muted">(puste = nazwa z gry, w języku gracza)</span>
              </span>
              <McTextInput value={it.name} placeholder="np. &d&lBruk" onChange={(name) => setItem((x) => ({ ...x, name }))} />
            </label>
            <div className="field">
              <span className="field-label">Opis na ikonce</span>
              <McLinesEditor value={it.lore} onChange={(lore) => setItem((x) => ({ ...x, lore }))} />
            </div>
            <p className="small muted">Nazwa i opis są tylko na ikonce w sklepie - kupiony przedmiot jest zwykły.</p>
            {'item' in it.ref && it.ref.item === 'GOAT_HORN' && (
              <label className="field">
                <span className="field-label">Dźwięk rogu</span>
                <select value={it.instrument} onChange={(e) => setItem((x) => ({ ...x, instrument: e.target.value }))}>
                  <option value="">zwykły</option>
                  {instruments.map((n) => (
                    <option key={n} value={n}>
                      {n}
                    </option>
                  ))}
                </select>
              </label>
            )}
          </FoldSection>
          <FoldSection title="Cena" open>
            <label className="toggle-field">
              <input type="checkbox" checked={it.buy != null} onChange={(e) => withMem((x, m) => toggleBuy(x, e.target.checked, m))} /> Da się kupić
            </label>
            {it.buy != null && <NumberInput label="Cena kupna za sztukę" min={0} step={0.01} unit={unit} value={pack ? perPiecePrice(it.buy, it.amount) : it.buy} onChange={(v) => setItem((x) => setBuyPerPiece(x, v))} />}
            <label className="toggle-field">
              <input type="checkbox" checked={it.sell != null} onChange={(e) => withMem((x, m) => toggleSell(x, e.target.checked, m))} /> Da się sprzedać
            </label>
            {it.sell != null && (
              <>
                <label className="toggle-field">
                  <input type="checkbox" checked={pack} onChange={(e) => withMem((x, m) => switchLotMode(x, e.target.checked, m))} /> Skup po kilka sztuk naraz
                </label>
                <HelpButton id="shop-price-portion" title="Po co to jest" onClick={() => onHelp('shop-price-portion')} />
                {pack ? (
                  <>
                    <NumberInput label="Gracz sprzedaje po" min={1} step={1} unit="szt. naraz" value={it.sellAmount} onChange={(n) => setItem((x) => ({ ...x, sellAmount: Math.floor(n) }))} />
                    <p className="small muted">Sprzedaje tylko pełne {it.sellAmount} szt. - to, co zostanie ponad nie, zostaje mu w ekwipunku</p>
                    <NumberInput label={`Cena skupu za ${it.sellAmount} szt.`} min={0} step={0.01} unit={unit} value={it.sell} onChange={(sell) => setItem((x) => ({ ...x, sell }))} />
                    <p className="small muted">Czyli {formatShopPrice(perPiecePrice(it.sell, it.sellAmount))} za sztukę</p>
                  </>
                ) : (
                  <NumberInput label="Cena skupu za sztukę" min={0} step={0.01} unit={unit} value={it.sell} onChange={(sell) => setItem((x) => ({ ...x, sell }))} />
                )}
              </>
            )}
            <label className="toggle-field">
              <input type="checkbox" checked={it.dynamic === false} onChange={(e) => setItem((x) => ({ ...x, dynamic: !e.target.checked }))} /> Cena stała
            </label>
            <HelpButton id="shop-fixed-price" title="Po co to jest" onClick={() => onHelp('shop-fixed-price')} />
            <p className="small muted">
              {settings.rounding === 'whole' ? (
                <>
                  <b>Pełne złotówki:</b> niepełna porcja zaokrągla się w górę do złotówki. Zmienisz to w Ustawieniach → Ceny.
                </>
              ) : (
                <>
                  <b>Z groszami:</b> ceny liczą się co do grosza. Zmienisz to w Ustawieniach → Ceny.
                </>
              )}
            </p>
            {sellNotBelowBuy(it) && <p className="small warning">Skup za sztukę jest co najmniej taki jak kupno - gracze zarobią na kupowaniu i sprzedawaniu w kółko.</p>}
          </FoldSection>
        </fieldset>
      </div>
    );
  };

  const pickerWindow = () => {
    const to = picker === 'to';
    const list = to ? cat.items : cat.rotation?.pool ?? [];
    return (
      <div className="modal-overlay" onClick={() => setPicker(null)}>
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
                <button type="button" onClick={() => (to ? toPool([i], false) : fromPool([i]))}>
                  {to ? 'Do rotacji' : 'Cofnij'}
                </button>
              </div>
            ))
          ) : (
            <p className="muted">{to ? 'Kategoria nie ma stałych przedmiotów.' : 'Pula jest pusta.'}</p>
          )}
          <div className="row">
            <button type="button" disabled={!list.length} onClick={() => (to ? toPool(list.map((_, i) => i), false) : fromPool(list.map((_, i) => i)))}>
              {to ? 'Wszystko do rotacji' : 'Cofnij wszystko'}
            </button>
            <button type="button" onClick={() => setPicker(null)}>
              Zamknij
            </button>
          </div>
        </div>
      </div>
    );
  };

  const warnings = cat ? validateShop(settings, [cat]) : [];
  return (
    <div className="shop-columns">
      <div className="shop-col shop-col-cats">
        <h3>Kategorie</h3>
        {categoryRows}
        <button type="button" disabled={!hasProfile} onClick={newCategory}>
          + Nowa kategoria
        </button>
      </div>
      <div className="shop-col shop-col-list">{middle()}</div>
      <div className="shop-col shop-col-editor">
        {cat && (sel.kind === 'item' ? itemEditor() : categoryEditor())}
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
      {picker && cat && pickerWindow()}
    </div>
  );
}
