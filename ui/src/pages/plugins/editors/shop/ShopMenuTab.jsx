// The look of the shop's four chest windows on an inventory grid.
import { useState } from 'react';
import { X } from 'lucide-react';
import { BackgroundSwitch, useBackgroundSwitch } from '../../kits/WorkbenchWidgets.jsx';
import { ask } from '../../../../widgets/ask.jsx';
import { guiRoleMaterials } from '../../kits/items.js';
import { MaterialIcon, useIconPack } from '../../kits/ItemKit.jsx';
import { plPlural } from '../../kits/rewards.js';
import { SlotGrid } from '../../kits/SlotGrid.jsx';
import { sizeLabel } from '../../kits/windowSize.js';
import { WindowSizeNote } from '../../kits/WindowSizeNote.jsx';
import { HelpButton, McText } from '../../kits/textWidgets.jsx';
import { stripLegacyCodes } from '../../kits/mcText.js';
import { categoryName, plainName, refMaterial, updateCat } from './shopEdit.js';
import {
  addAmountButton,
  buttonKeys,
  buttonLabels,
  buttonOfRole,
  buttonOffered,
  categorySlotMap,
  clampAmount,
  clearMenuSlot,
  dragSlots,
  drawnItems,
  drawnToRotation,
  hideCategory,
  placeCategoryAt,
  placeItemAt,
  previewSlotMap,
  resizeScreen,
  roleLabels,
  screenIds,
  screenLabels,
  screenRoles,
  sizeChoices,
  updateSettings,
} from './shopLayout.js';
import { formatShopPrice, perPiecePrice } from './shopModel.js';
import { NumberInput } from '../../../../widgets/NumberInput.jsx';

const BG_KEY = 'gx-shop-menu-bg';
const materialText = (t) => String(t).toUpperCase().replace(/\s+/g, '_');

function MaterialInput({ value, onChange, label, iconPackDir }) {
  return (
    <label className="field">
      <span className="field-label">{label}</span>
      <span className="row">
        {value && <MaterialIcon material={value} iconPackDir={iconPackDir} />}
        <input type="text" aria-label={label} list="app-materials" value={value ?? ''} onChange={(e) => onChange(materialText(e.target.value))} />
      </span>
    </label>
  );
}

export function ShopMenuTab({ state, setState, picks, catalogue, onHelp, unsaved, onRevert }) {
  const { iconPackDir } = useIconPack();
  const [screen, setScreenRaw] = useState('main-menu');
  const [previewId, setPreviewId] = useState(null);
  const [page, setPage] = useState(0);
  const [placing, setPlacing] = useState(null);
  const [slotWin, setSlotWin] = useState(null);
  const [fillerMaterial, setFillerMaterial] = useState('BLACK_STAINED_GLASS_PANE');
  const [bg, setBg] = useBackgroundSwitch(BG_KEY);
  const [amountError, setAmountError] = useState(null);
  const s = state.settings;
  const setScreen = (id) => {
    setScreenRaw(id);
    setPlacing(null);
    setSlotWin(null);
  };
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

  const roleMaterial = (role) => s.buttons[buttonOfRole(role, screen)] || guiRoleMaterials[role] || 'STONE';
  const drawnCell = (v) =>
    v.item
      ? { kind: 'item', label: `${plainName(v.item, catalogue)} (z rotacji - zniknie przy następnym losowaniu)`, material: refMaterial(v.item.ref, catalogue), sublabel: formatShopPrice(perPiecePrice(v.item.buy, v.item.amount)), rotating: true }
      : { kind: 'item', label: 'Z rotacji - przedmiot wylosuje się sam z puli', material: 'CHEST', sublabel: '?', rotating: true };

  const content = {};
  for (let n = 0; n < size; n++) {
    const entries = layout.filter((e) => e.slot === n);
    const e = entries[0];
    let cell;
    if (!e) cell = bg ? { kind: 'filler', label: 'Tło (szare szkło)', material: 'GRAY_STAINED_GLASS_PANE' } : { kind: 'filler', label: '' };
    else if (e.role === 'CATEGORY_SLOT') {
      const id = tiles.find((t) => t.slot === n)?.id;
      const c = id ? catById(id) : null;
      cell = c ? { kind: 'item', label: categoryName(c), material: refMaterial(c.icon, catalogue) ?? 'CHEST' } : { kind: 'item', label: 'Wolne miejsce na kategorię', material: bg ? 'GRAY_STAINED_GLASS_PANE' : undefined, dim: true, blank: true };
    } else if (e.role === 'ITEM_SLOT') {
      const v = pv?.map.get(n);
      if (v?.kind === 'fixed') {
        const it = preview.items[v.index];
        cell = { kind: 'item', label: plainName(it, catalogue), material: refMaterial(it.ref, catalogue), sublabel: formatShopPrice(perPiecePrice(it.buy, it.amount)) };
      } else if (v?.kind === 'drawn') cell = drawnCell(v);
      else cell = { kind: 'item', label: preview && onCat ? '' : 'Przedmiot', dim: true };
    } else if (e.role === 'ROTATION_SLOT') {
      const v = pv?.map.get(n);
      cell = v ? drawnCell(v) : { kind: 'item', label: 'Miejsce na przedmiot z rotacji (teraz puste)', dim: true, rotating: true };
    } else if (e.role === 'AMOUNT_SLOT') cell = { kind: 'item', label: `${e.amount ?? 1} szt.`, material: 'LIME_STAINED_GLASS_PANE' };
    else if (e.role === 'FILLER') cell = { kind: 'item', label: 'Tło', material: e.material || 'GRAY_STAINED_GLASS_PANE' };
    else cell = { kind: 'item', label: roleLabels[e.role] ?? e.role, material: roleMaterial(e.role) };
    cell.highlighted = Boolean(placing) && (!e || e.role === 'CATEGORY_SLOT');
    cell.onClick = () => (placing ? placeAt(placing, n) : setSlotWin(n));
    content[n] = cell;
  }

  const toggleShared = async (on) => {
    if (!on) return setState((st) => ({ ...st, settings: { ...st.settings, sharedCategoryLayout: false } }));
    const name = preview?.layout ? ` - taki jak „${stripLegacyCodes(preview.name) || preview.id}”` : '';
    const yes = await ask(`Wszystkie kategorie dostaną jeden wspólny układ${name}. Ich własne układy znikną (możesz to cofnąć przez Cofnij / Ctrl+Z).`, { title: 'Włączyć wspólny układ?', kind: 'warning', okLabel: 'Włącz' });
    if (!yes) return undefined;
    return setState((st) => {
      const pl = st.cats.find((c) => c.id === preview?.id)?.layout;
      const menus = pl ? { ...st.settings.menus, 'category-page': pl } : st.settings.menus;
      return { ...st, cats: st.cats.map((c) => ({ ...c, layout: null })), settings: { ...st.settings, sharedCategoryLayout: true, menus } };
    });
  };

  const sizeCard = (
    <div className="card">
      <div className="card-title">Rozmiar okna</div>
      <select aria-label="Rozmiar okna" value={size} onChange={(e) => setScreenData(resizeScreen(edited, Number(e.target.value)))}>
        {sizeChoices.map((n) => (
          <option key={n} value={n}>
            {sizeLabel(n)}
          </option>
        ))}
      </select>
      <WindowSizeNote fileSize={edited.fileSize} size={size} />
    </div>
  );

  const catList = (
    <div className="card">
      <p className="small muted">
        {onMain ? 'Kliknij pole w siatce i wybierz, co ma tam stać. Możesz też przeciągać myszką, a krzyżykiem usuwać.' : 'Kliknij kategorię, żeby zobaczyć jej przedmioty w polach. Potem kliknij pole i wybierz przedmiot albo przeciągnij go myszką.'}
      </p>
      <div className="card-title">Kategorie</div>
      {state.cats.map((c) => {
        const inOrder = order.includes(c.id);
        const active = onMain ? placing?.category === c.id : preview?.id === c.id;
        return (
          <div key={c.id} className={`row shop-cat-row${active ? ' selected' : ''}`}>
            <button
              type="button"
              className="shop-cat-name"
              onClick={() => {
                if (onMain) setPlacing(placing?.category === c.id ? null : { category: c.id });
                else {
                  setPreviewId(c.id);
                  setPage(0);
                }
              }}
            >
              <MaterialIcon material={refMaterial(c.icon, catalogue) ?? 'CHEST'} iconPackDir={iconPackDir} /> <McText text={c.name || c.id} />
            </button>
            {onMain && !inOrder && <span className="badge">poza menu</span>}
            {onMain && inOrder && (
              <button type="button" title="Schowaj z menu (kategoria zostaje w sklepie)" onClick={() => applyMain(hideCategory(layout, order, c.id))}>
                <X size={14} />
              </button>
            )}
          </div>
        );
      })}
      {onMain && placing?.category && (
        <button type="button" onClick={() => setPlacing(null)}>
          Anuluj wybór
        </button>
      )}
    </div>
  );

  const amounts = layout.filter((e) => e.role === 'AMOUNT_SLOT').sort((a, b) => a.slot - b.slot);
  const amountCard = (
    <div className="card">
      <div className="card-title">Przyciski ilości</div>
      <p className="small muted">Ile sztuk kupuje gracz po kliknięciu przycisku. Najwięcej 64 szt. na przycisk.</p>
      {amounts.length === 0 && <p className="small warning">Brak przycisków - gracz nie będzie mógł nic kupić.</p>}
      {amounts.map((e, i) => (
        <div key={e.slot} className="row">
          <span>Przycisk {i + 1}</span>
          <NumberInput
            aria-label={`Przycisk ${i + 1}`}
            min={1}
            value={e.amount ?? 1}
            read={(t) => clampAmount(t).amount}
            onValue={(amount, typed) => {
              setAmountError(clampAmount(typed).capped ? e.slot : null);
              setLayout(layout.map((x) => (x === e ? { ...x, amount } : x)));
            }}
          />
          <button type="button" title="Usuń ten przycisk" onClick={() => setLayout(layout.filter((x) => x.slot !== e.slot))}>
            <X size={14} />
          </button>
          {amountError === e.slot && <span className="small warning">Najwięcej można 64 szt. (pełny stack) - ustawiono 64.</span>}
        </div>
      ))}
      <button type="button" onClick={() => setLayout(addAmountButton(layout, size))}>
        + Dodaj przycisk
      </button>
    </div>
  );

  const fillers = layout.filter((e) => e.role === 'FILLER');
  const fillerCard = fillers.length > 0 && (
    <div className="card">
      <div className="card-title">Własne tło na polach</div>
      {fillers.map((e) => (
        <MaterialInput key={e.slot} label={`Pole ${e.slot}`} iconPackDir={iconPackDir} value={e.material ?? ''} onChange={(m) => setLayout(layout.map((x) => (x === e ? { ...x, material: m } : x)))} />
      ))}
    </div>
  );

  const infoBlock = () => {
    if (!onCat) return null;
    const r = preview.rotation;
    const rotPlaces = layout.filter((e) => e.role === 'ROTATION_SLOT').length;
    const places = layout.filter((e) => e.role === 'ITEM_SLOT').length;
    const drawn = drawnItems(preview, picks?.[preview.id]).items.length;
    const lines = [];
    if (r?.enabled && rotPlaces > 0 && rotPlaces < r.show) {
      const missing = r.show - rotPlaces;
      lines.push(
        `Rotacja pokazuje ${r.show} ${plPlural(r.show, 'przedmiot', 'przedmioty', 'przedmiotów')}, a pól rotacji jest ${rotPlaces}. Dodaj jeszcze ${missing} ${plPlural(missing, 'pole', 'pola', 'pól')} (klik w pole → „Przedmiot z rotacji”) albo zmniejsz liczbę w zakładce Kategorie - inaczej część wylosowanych przedmiotów się nie pokaże.`,
      );
    }
    if (!r?.enabled && rotPlaces > 0) lines.push('Ta kategoria nie ma włączonej rotacji - pola rotacji zostaną w grze puste (tło).');
    return (
      <div className="card shop-info">
        {lines.map((l) => (
          <p key={l} className="small warning">
            {l}
          </p>
        ))}
        <p className="small">
          <McText text={preview.name || preview.id} /> {preview.items.length + drawn} {plPlural(preview.items.length + drawn, 'przedmiot', 'przedmioty', 'przedmiotów')}{places ? `, po ${places} na stronie` : ' - brak pól na przedmioty'}
        </p>
        {pv.pages > 1 && (
          <div className="row">
            <button type="button" disabled={pv.page === 0} onClick={() => setPage(pv.page - 1)}>
              ←
            </button>
            <span className="small">
              strona {pv.page + 1} z {pv.pages}
            </span>
            <button type="button" disabled={pv.page >= pv.pages - 1} onClick={() => setPage(pv.page + 1)}>
              →
            </button>
          </div>
        )}
        {drawn > 0 && (
          <p className="small muted">
            {drawn} {plPlural(drawn, 'przykładowy przedmiot', 'przykładowe przedmioty', 'przykładowych przedmiotów')} z puli rotacji. W grze co jakiś czas losują się tu nowe.
            {rotPlaces === 0 && ' Teraz stoją za stałymi przedmiotami - przeciągnij któryś, żeby postawić je, gdzie chcesz.'}
            <HelpButton id="shop-rotation" title="Po co jest rotacja" onClick={() => onHelp('shop-rotation')} />
          </p>
        )}
      </div>
    );
  };

  const slotWindow = () => {
    const n = slotWin;
    const e = layout.find((x) => x.slot === n);
    const tile = tiles.find((t) => t.slot === n && t.id);
    const nowText = tile ? categoryName(catById(tile.id)) : e ? roleLabels[e.role] : null;
    const roles = screenRoles[screen].filter((r) => r !== 'CATEGORY_SLOT');
    const shown = pv?.map.get(n);
    return (
      <div className="modal-overlay" onClick={() => setSlotWin(null)}>
        <div className="modal card" role="dialog" aria-label="Co ma być w tym polu?" onClick={(ev) => ev.stopPropagation()}>
          <h2>Co ma być w tym polu?</h2>
          <p className="small">
            {screenLabels[screen]}, pole {n + 1}
            {nowText ? ` - teraz: ${nowText}` : ' - teraz puste'}
          </p>
          {screen === 'category-page' &&
            (!preview ? (
              <p className="small muted">Wybierz kategorię z listy po lewej, żeby wstawiać jej przedmioty w pola.</p>
            ) : sort !== 'order' ? (
              <p className="small muted">Przedmioty ustawiają się teraz same po cenie. Żeby wstawiać je w wybrane pola, ustaw „Kolejność przedmiotów: Twoja kolejność” po lewej, pod listą kategorii.</p>
            ) : (
              <>
                <div className="field-label">Przedmiot z kategorii {categoryName(preview)}</div>
                <div className="row wrap">
                  {preview.items.map((it, i) => (
                    // eslint-disable-next-line react/no-array-index-key
                    <button key={i} type="button" className={shown?.kind === 'fixed' && shown.index === i ? 'tab-active' : undefined} onClick={() => placeAt({ item: i }, n)}>
                      <MaterialIcon material={refMaterial(it.ref, catalogue)} iconPackDir={iconPackDir} /> {plainName(it, catalogue)}
                    </button>
                  ))}
                </div>
              </>
            ))}
          {onMain && (
            <>
              <div className="field-label">Kategoria</div>
              <div className="row wrap">
                {state.cats.map((c) => (
                  <button key={c.id} type="button" onClick={() => placeAt({ category: c.id }, n)}>
                    {categoryName(c)}
                    {order.includes(c.id) ? '' : ' (poza menu)'}
                  </button>
                ))}
              </div>
            </>
          )}
          <div className="field-label">Przycisk</div>
          <div className="row wrap">
            {roles.map((r) => (
              <button key={r} type="button" onClick={() => placeAt({ role: r }, n)}>
                {roleLabels[r]}
                {r === 'AMOUNT_SLOT' ? ' (1 szt.)' : ''}
              </button>
            ))}
          </div>
          {(e || tile) && (
            <button
              type="button"
              onClick={() => {
                if (onMain) applyMain(clearMenuSlot(layout, order, n));
                else setLayout(layout.filter((x) => x.slot !== n));
                setSlotWin(null);
              }}
            >
              {tile ? 'Zabierz kategorię z tego pola' : 'Wyczyść pole'}
            </button>
          )}
          <p className="small muted">Rzeczy w siatce możesz też przeciągać myszką, żeby je przestawić.</p>
          <button type="button" onClick={() => setSlotWin(null)}>
            Zamknij
          </button>
        </div>
      </div>
    );
  };

  const buttonsFold = (
    <details className="ci-fold" open>
      <summary>Przyciski</summary>
      <p className="small muted">
        Ikonka przycisku i stawianie go w oknie. „Postaw” podnosi przycisk - potem klikasz pole w siatce wyżej, tak samo jak przy kategoriach. Przyciski, których nie ma na wybranym ekranie, są bez tej opcji.
      </p>
      {buttonKeys.map((k) => {
        const role = { search: 'SEARCH', exit: 'EXIT', back: 'NAV_BACK', 'picker-back': 'NAV_BACK', prev: 'NAV_PREV', next: 'NAV_NEXT', sort: 'SORT' }[k];
        const offered = buttonOffered(k, screen);
        const active = placing?.role === role && offered;
        return (
          <div key={k} className="row">
            <MaterialInput label={buttonLabels[k]} iconPackDir={iconPackDir} value={s.buttons[k]} onChange={(m) => setState((st) => ({ ...st, settings: updateSettings(st.settings, { buttons: { ...st.settings.buttons, [k]: m } }) }))} />
            {offered && (
              <button type="button" onClick={() => setPlacing(active ? null : { role })}>
                {active ? 'Anuluj' : 'Postaw'}
              </button>
            )}
          </div>
        );
      })}
      {screenRoles[screen].includes('ITEM_SLOT') && (
        <div className="row">
          <span>Przedmiot ze sklepu</span> <span className="small muted">pole wypełnia się towarem z kategorii</span>
          <button type="button" onClick={() => setPlacing(placing?.role === 'ITEM_SLOT' ? null : { role: 'ITEM_SLOT' })}>
            {placing?.role === 'ITEM_SLOT' ? 'Anuluj' : 'Postaw'}
          </button>
        </div>
      )}
      <div className="row">
        <MaterialInput label="Tło (puste pola)" iconPackDir={iconPackDir} value={fillerMaterial} onChange={setFillerMaterial} />
        <button type="button" onClick={() => setPlacing(placing?.role === 'FILLER' ? null : { role: 'FILLER' })}>
          {placing?.role === 'FILLER' ? 'Anuluj' : 'Postaw'}
        </button>
      </div>
    </details>
  );

  return (
    <div className="shop-menu-tab">
      <details className="ci-fold" open>
        <summary>Układ okien w grze</summary>
        <div className="row">
          {screenIds.map((id) => (
            <button key={id} type="button" className={screen === id ? 'tab-active' : undefined} aria-pressed={screen === id} onClick={() => setScreen(id)}>
              {screenLabels[id]}
            </button>
          ))}
        </div>
        <div className="shop-menu-body">
          <div className="shop-menu-side">
            {(onMain || screen === 'category-page') && catList}
            {screen === 'category-page' && (
              <div className="card">
                <div className="row card-title">
                  Kolejność przedmiotów <HelpButton id="shop-category-sort" title="Jak stoją przedmioty w oknie" onClick={() => onHelp('shop-category-sort')} />
                </div>
                <select aria-label="Kolejność przedmiotów" value={sort} onChange={(e) => setState((st) => ({ ...st, settings: updateSettings(st.settings, { categorySort: e.target.value }) }))}>
                  <option value="order">Twoja kolejność</option>
                  <option value="buy">Od najtańszego kupna</option>
                  <option value="sell">Od najwyższego skupu</option>
                </select>
                {sizeCard}
                <label className="toggle-field" title={s.sharedCategoryLayout ? 'Włączony - zmiana w siatce zmienia wszystkie kategorie' : 'Wyłączony - każda kategoria ma swój układ, zmieniasz tylko wybraną'}>
                  <input type="checkbox" checked={s.sharedCategoryLayout} onChange={(e) => toggleShared(e.target.checked)} /> Wspólny układ dla wszystkich
                </label>
              </div>
            )}
            {screen === 'buy-picker' && amountCard}
            {screen === 'search-results' && (
              <div className="card">
                <div className="card-title">Wyniki wyszukiwania</div>
                <p className="small muted">Pola „Przedmiot” to miejsca na przedmioty pasujące do tego, co gracz wpisze w „Szukaj”. Kliknij pole, żeby dodać albo usunąć miejsce.</p>
              </div>
            )}
            {screen !== 'category-page' && sizeCard}
            {fillerCard}
          </div>
          <div className="shop-menu-main">
            {infoBlock()}
            <div className="row">
              <BackgroundSwitch on={bg} onChange={setBg} />
              <HelpButton id={`shop-screen-${screen}`} title={`Co to jest: ${screenLabels[screen]}`} onClick={() => onHelp(`shop-screen-${screen}`)} />
            </div>
            <SlotGrid content={content} size={size} editable allowSwap iconPackDir={iconPackDir} onMoveSlot={drag} onRemoveSlot={removeAt} />
          </div>
        </div>
      </details>
      {buttonsFold}
      <button type="button" disabled={!unsaved} onClick={onRevert}>
        Cofnij niezapisane
      </button>
      {slotWin !== null && slotWindow()}
    </div>
  );
}
