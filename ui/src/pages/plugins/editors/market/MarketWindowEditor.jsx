// The market window on an inventory grid: size, title, background, buttons and offer slots.
import { useState } from 'react';
import { BackgroundSwitch, useBackgroundSwitch } from '../../kits/WorkbenchWidgets.jsx';
import { itemDisplayName } from '../../kits/items.js';
import { MaterialIcon, useIconPack } from '../../kits/ItemKit.jsx';
import { McTextInput } from '../../kits/McTextInput.jsx';
import { plPlural } from '../../kits/rewards.js';
import { sizeLabel } from '../../kits/windowSize.js';
import { WindowSizeNote } from '../../kits/WindowSizeNote.jsx';
import { SlotGrid } from '../../kits/SlotGrid.jsx';
import { HelpButton, McText } from '../../kits/textWidgets.jsx';
import { polishAmount, sampleOffer } from './marketIo.js';
import { marketButtonKeys, marketButtonLabels, marketSizes, placeInMarketSlot, resizeMarketWindow, slotOccupant, swapMarketSlots } from './marketModel.js';

const BG_KEY = 'gx-market-bg';
const materialText = (t) => String(t).toUpperCase().replace(/\s+/g, '_');

export function MarketWindowEditor({ config: c, setConfig, texts, currency, onHelp }) {
  const { iconPackDir } = useIconPack();
  const [bg, setBg] = useBackgroundSwitch(BG_KEY);
  const [slotWin, setSlotWin] = useState(null);
  const offers = c.offerSlots.filter((s) => s < c.size);
  const label = (k) => (k === 'mailbox' && !c.mailbox ? `${marketButtonLabels[k]} (skrzynka wyłączona)` : marketButtonLabels[k]);
  const shownTitle = (String(c.title).trim() ? c.title : texts['menu.title'] ?? '').replaceAll('{page}', '1');

  const content = {};
  for (let n = 0; n < c.size; n++) {
    const who = slotOccupant(c, n);
    let cell;
    if (who === 'offer') {
      const [m, price] = sampleOffer(offers.indexOf(n));
      cell = { kind: 'item', label: `Oferta (przykład: ${itemDisplayName(m)} za ${polishAmount(price)}${currency})`, material: m, sublabel: `${polishAmount(price)}${currency}` };
    } else if (who === 'mailbox' && !c.mailbox) cell = { kind: 'item', label: 'Do odebrania - skrzynka wyłączona, w grze stoi tu tło', material: c.background, blank: true, dim: true };
    else if (who) cell = { kind: 'item', label: marketButtonLabels[who], material: c.buttons[who].material, blank: true };
    else cell = bg ? { kind: 'filler', label: 'Tło', material: c.background } : { kind: 'filler', label: '' };
    cell.onClick = () => setSlotWin(n);
    content[n] = cell;
  }

  const place = (what) => {
    setConfig((x) => placeInMarketSlot(x, slotWin, what));
    setSlotWin(null);
  };
  const slotWindow = () => {
    const who = slotOccupant(c, slotWin);
    const onButton = who && who !== 'offer';
    return (
      <div className="modal-overlay" onClick={() => setSlotWin(null)}>
        <div className="modal card" role="dialog" aria-label="Co ma być w tym polu?" onClick={(e) => e.stopPropagation()}>
          <h2>Co ma być w tym polu?</h2>
          <p className="small">
            Pole {slotWin + 1} - teraz: {who === 'offer' ? 'oferta' : who ? marketButtonLabels[who] : 'tło'}
          </p>
          <div className="row">
            <button type="button" disabled={onButton} onClick={() => place('offer')}>
              <MaterialIcon material="DIAMOND_SWORD" iconPackDir={iconPackDir} /> Oferta
            </button>
            <button type="button" disabled={onButton} onClick={() => place(null)}>
              <MaterialIcon material={c.background} iconPackDir={iconPackDir} /> Tło (puste pole)
            </button>
          </div>
          {onButton && <p className="small muted">Przycisk musi gdzieś stać. Żeby go stąd zabrać, postaw tu inny przycisk (zamienią się miejscami) albo przeciągnij go myszką na inne pole.</p>}
          <div className="field-label">Przycisk</div>
          <div className="row wrap">
            {marketButtonKeys.map((k) => (
              <button key={k} type="button" onClick={() => place(k)}>
                {k === 'mailbox' && !c.mailbox ? `${marketButtonLabels[k]} (wyłączona)` : marketButtonLabels[k]}
              </button>
            ))}
          </div>
          <p className="small muted">Przycisk przeniesie się tutaj, a to, co tu stało, pójdzie na jego stare miejsce.</p>
          <button type="button" onClick={() => setSlotWin(null)}>
            Zamknij
          </button>
        </div>
      </div>
    );
  };

  return (
    <div className="shop-menu-body">
      <div className="shop-menu-side">
        <div className="card">
          <div className="card-title">Rozmiar okna</div>
          <select aria-label="Rozmiar okna" value={c.size} onChange={(e) => setConfig((x) => resizeMarketWindow(x, Number(e.target.value)))}>
            {marketSizes.map((n) => (
              <option key={n} value={n}>
                {sizeLabel(n)}
              </option>
            ))}
          </select>
          <WindowSizeNote fileSize={c.fileSize} size={c.size} />
          <p className="small muted">
            Na jednej stronie: {offers.length} {plPlural(offers.length, 'oferta', 'oferty', 'ofert')}. Zmiana rozmiaru układa pola ofert od nowa, przyciski zostają na dole.
          </p>
        </div>
        <div className="card">
          <div className="card-title">Tytuł okna</div>
          <McTextInput value={c.title} hidePreview placeholder="puste = tytuł z „Teksty w grze”" inserts={[{ code: '{page}', label: 'numer strony' }]} onChange={(title) => setConfig((x) => ({ ...x, title }))} />
        </div>
        <div className="card">
          <label className="field">
            <span className="field-label">Tło (wolne pola)</span>
            <span className="row">
              <MaterialIcon material={c.background} iconPackDir={iconPackDir} />
              <input type="text" aria-label="Tło (wolne pola)" list="app-materials" value={c.background} onChange={(e) => setConfig((x) => ({ ...x, background: materialText(e.target.value) }))} />
            </span>
          </label>
        </div>
        <div className="card">
          <div className="card-title">Ikonki przycisków</div>
          {marketButtonKeys.map((k) => (
            <label key={k} className="field">
              <span className="field-label">{label(k)}</span>
              <span className="row">
                <MaterialIcon material={c.buttons[k].material} iconPackDir={iconPackDir} />
                <input type="text" aria-label={label(k)} list="app-materials" value={c.buttons[k].material} onChange={(e) => setConfig((x) => ({ ...x, buttons: { ...x.buttons, [k]: { ...x.buttons[k], material: materialText(e.target.value) } } }))} />
              </span>
            </label>
          ))}
          <p className="small muted">„Zamknij” zmienia się w „Wróć do menu”, gdy gracz otworzy Targ z menu serwera.</p>
        </div>
      </div>
      <div className="shop-menu-main">
        <div className="row">
          <BackgroundSwitch on={bg} onChange={setBg} title={bg ? 'Wolne pola wyglądają jak w grze - kliknij, żeby schować' : 'Pokaż wolne pola jak w grze'} />
          <HelpButton id="market-window" title="Wygląd okna" onClick={() => onHelp('market-window')} />
          <span className="small">
            Tytuł w grze: <McText text={shownTitle} emptyLabel="(bez tytułu)" />
          </span>
        </div>
        <SlotGrid
          content={content}
          size={c.size}
          editable
          allowSwap
          iconPackDir={iconPackDir}
          onMoveSlot={(a, b) => setConfig((x) => swapMarketSlots(x, a, b))}
          onRemoveSlot={(n) => setConfig((x) => (slotOccupant(x, n) === 'offer' ? placeInMarketSlot(x, n, null) : x))}
        />
        <p className="small muted">Kliknij pole, żeby wybrać, co ma w nim być. Przeciągnij, żeby zamienić dwa pola miejscami. Przedmioty w polach ofert to przykład - w grze staną tam oferty graczy.</p>
      </div>
      {slotWin !== null && slotWindow()}
    </div>
  );
}
