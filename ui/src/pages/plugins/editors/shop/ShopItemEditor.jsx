// The categories tab's editor of one item: what it is, its name and lore, and its prices.
import { Link } from 'react-router';
import { ItemStackField } from '../../kits/ItemKit.jsx';
import { McLinesEditor, McTextInput } from '../../kits/McTextInput.jsx';
import { CommandTips, FoldSection, HelpButton, McText } from '../../kits/textWidgets.jsx';
import { NumberInput, RefIcon } from './ShopCategoryWidgets.jsx';
import { customProblem, isPackMode, itemName, moveItem, setBuyPerPiece, switchLotMode, toggleBuy, toggleSell } from './shopEdit.js';
import { formatShopPrice, perPiecePrice, sellNotBelowBuy, shopItemKey } from './shopModel.js';
import { itemTips, listOf, memoryKey } from './shopCategoryView.js';

const instruments = ['ponder_goat_horn', 'sing_goat_horn', 'seek_goat_horn', 'feel_goat_horn', 'admire_goat_horn', 'call_goat_horn', 'yearn_goat_horn', 'dream_goat_horn'];

function ItemMoves({ tab, last }) {
  const { cat, sel, setSel, setList } = tab;
  const move = (by) => {
    setList(sel.pool, (l) => moveItem(l, sel.index, by));
    setSel({ ...sel, index: sel.index + by });
  };
  return (
    <div className="row">
      {sel.pool && (
        <button type="button" title="Przedmiot wraca na stałą listę kategorii" onClick={() => tab.fromPool([sel.index])}>
          Wróć do stałych
        </button>
      )}
      {!sel.pool && cat.rotation?.enabled && (
        <button type="button" title="Przedmiot przestaje być w sklepie zawsze - sklep będzie go losował co jakiś czas (rotacja tej kategorii)" onClick={() => tab.toPool([sel.index], true)}>
          Do puli rotacji
        </button>
      )}
      <button type="button" disabled={sel.index === 0} onClick={() => move(-1)}>
        Wyżej
      </button>
      <button type="button" disabled={sel.index >= last} onClick={() => move(1)}>
        Niżej
      </button>
    </div>
  );
}

function ItemFields({ it, tab, setItem }) {
  const { catalogue, iconPackDir } = tab;
  const ref = 'custom' in it.ref ? { custom: it.ref.custom } : { item: it.ref.item };
  return (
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
  );
}

function PriceFields({ it, unit, rounding, setItem, withMem, onHelp }) {
  const pack = isPackMode(it);
  return (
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
        {rounding === 'whole' ? (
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
  );
}

// `memory` keeps an item's prices while its buy or sell is switched off, so ticking it again
// brings them back.
export function ItemEditor({ tab, memory, unit, rounding, onHelp }) {
  const { cat, cur, catalogue, iconPackDir, sel, setList } = tab;
  const list = listOf(cat, sel.pool);
  const it = list[sel.index];
  if (!it) return null;
  const problem = customProblem(it.ref, catalogue);
  const key = shopItemKey(it.ref);
  const mk = memoryKey(cur, sel.pool, it, key);
  const setItem = (change) => setList(sel.pool, (l) => l.map((x, j) => (j === sel.index ? change(x) : x)));
  const withMem = (fn) => {
    const r = fn(it, memory.current.get(mk) ?? {});
    memory.current.set(mk, r.mem);
    setItem(() => r.item);
  };
  return (
    <div className="shop-editor">
      <h2 className="row">
        <RefIcon refValue={it.ref} catalogue={catalogue} iconPackDir={iconPackDir} /> <McText text={itemName(it, catalogue)} /> {sel.pool && <span className="small muted">(pula rotacji)</span>}
      </h2>
      <ItemMoves tab={tab} last={list.length - 1} />
      <CommandTips commands={itemTips(key)} />
      {problem && (
        <div className="card error-card">
          <strong>Ten przedmiot nie działa</strong>
          <p>{problem}</p>
          <Link to="/tools">Przejdź do „Twoje pluginy” →</Link>
        </div>
      )}
      <fieldset disabled={Boolean(problem)} className="shop-item-folds">
        <ItemFields it={it} tab={tab} setItem={setItem} />
        <PriceFields it={it} unit={unit} rounding={rounding} setItem={setItem} withMem={withMem} onHelp={onHelp} />
      </fieldset>
    </div>
  );
}
