// The look of the shop's four chest windows on an inventory grid.
import { useState } from 'react';
import { BackgroundSwitch, useBackgroundSwitch } from '../../kits/WorkbenchWidgets.jsx';
import { ask } from '../../../../widgets/ask.jsx';
import { guiRoleMaterials } from '../../kits/items.js';
import { useIconPack } from '../../kits/ItemKit.jsx';
import { SlotGrid } from '../../kits/SlotGrid.jsx';
import { HelpButton } from '../../kits/textWidgets.jsx';
import { stripLegacyCodes } from '../../kits/mcText.js';
import { categoryName } from './shopEdit.js';
import { addAmountButton, buttonOfRole, clearMenuSlot, hideCategory, resizeScreen, roleLabels, screenIds, screenLabels, updateSettings } from './shopLayout.js';
import { menuCells } from './shopMenuCells.js';
import { useShopScreen } from './useShopScreen.js';
import { AmountCard, ButtonsFold, CategoryList, FillerCard, InfoBlock, SizeCard, SlotWindow } from './ShopMenuParts.jsx';

const BG_KEY = 'gx-shop-menu-bg';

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
  const { preview, edited, layout, size, order, sort, onMain, onCat, tiles, pv, catById, applyMain, setLayout, setScreenData, placeAt, removeAt, drag } = useShopScreen({
    state,
    setState,
    screen,
    previewId,
    picks,
    page,
    fillerMaterial,
    setPlacing,
    setSlotWin,
  });

  const roleMaterial = (role) => s.buttons[buttonOfRole(role, screen)] || guiRoleMaterials[role] || 'STONE';
  const content = menuCells({ layout, size, placing, tiles, pv, preview, onCat, cats: state.cats, catalogue, bg, roleMaterial });
  for (const [n, cell] of Object.entries(content)) cell.onClick = () => (placing ? placeAt(placing, Number(n)) : setSlotWin(Number(n)));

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

  const sizeCard = <SizeCard edited={edited} onSize={(n) => setScreenData(resizeScreen(edited, n))} />;
  const pickCategory = (id) => {
    if (onMain) setPlacing(placing?.category === id ? null : { category: id });
    else {
      setPreviewId(id);
      setPage(0);
    }
  };
  const catList = (
    <CategoryList
      cats={state.cats}
      order={order}
      onMain={onMain}
      placing={placing}
      previewId={preview?.id}
      catalogue={catalogue}
      iconPackDir={iconPackDir}
      onPick={pickCategory}
      onHide={(id) => applyMain(hideCategory(layout, order, id))}
      onCancel={() => setPlacing(null)}
    />
  );
  const amountCard = (
    <AmountCard
      layout={layout}
      amountError={amountError}
      onAmount={(e, amount, capped) => {
        setAmountError(capped ? e.slot : null);
        setLayout(layout.map((x) => (x === e ? { ...x, amount } : x)));
      }}
      onRemove={(slot) => setLayout(layout.filter((x) => x.slot !== slot))}
      onAdd={() => setLayout(addAmountButton(layout, size))}
    />
  );
  const fillerCard = <FillerCard layout={layout} iconPackDir={iconPackDir} onMaterial={(e, m) => setLayout(layout.map((x) => (x === e ? { ...x, material: m } : x)))} />;

  const slotWindow = () => {
    const n = slotWin;
    const e = layout.find((x) => x.slot === n);
    const tile = tiles.find((t) => t.slot === n && t.id);
    const clear = () => {
      if (onMain) applyMain(clearMenuSlot(layout, order, n));
      else setLayout(layout.filter((x) => x.slot !== n));
      setSlotWin(null);
    };
    return (
      <SlotWindow
        n={n}
        screen={screen}
        nowText={tile ? categoryName(catById(tile.id)) : e ? roleLabels[e.role] : null}
        tile={Boolean(tile)}
        filled={Boolean(e || tile)}
        onClear={clear}
        onClose={() => setSlotWin(null)}
        preview={preview}
        sort={sort}
        shown={pv?.map.get(n)}
        onMain={onMain}
        cats={state.cats}
        order={order}
        catalogue={catalogue}
        iconPackDir={iconPackDir}
        place={(what) => placeAt(what, n)}
      />
    );
  };

  const buttonsFold = (
    <ButtonsFold
      screen={screen}
      buttons={s.buttons}
      placing={placing}
      setPlacing={setPlacing}
      fillerMaterial={fillerMaterial}
      setFillerMaterial={setFillerMaterial}
      iconPackDir={iconPackDir}
      onButton={(k, m) => setState((st) => ({ ...st, settings: updateSettings(st.settings, { buttons: { ...st.settings.buttons, [k]: m } }) }))}
    />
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
            {onCat && <InfoBlock preview={preview} layout={layout} picks={picks} pv={pv} onPage={setPage} onHelp={onHelp} />}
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
