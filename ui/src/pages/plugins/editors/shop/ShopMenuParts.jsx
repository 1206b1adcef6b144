// The cards, the slot question and the buttons fold of the shop's window editor.
import { X } from 'lucide-react';
import { MaterialIcon } from '../../kits/ItemKit.jsx';
import { plPlural } from '../../kits/rewards.js';
import { HelpButton, McText } from '../../kits/textWidgets.jsx';
import { sizeLabel } from '../../kits/windowSize.js';
import { WindowSizeNote } from '../../kits/WindowSizeNote.jsx';
import { NumberInput } from '../../../../widgets/NumberInput.jsx';
import { categoryName, plainName, refMaterial } from './shopEdit.js';
import { buttonKeys, buttonLabels, buttonOffered, clampAmount, roleLabels, screenLabels, screenRoles, sizeChoices } from './shopLayout.js';
import { buttonRoles, categoryPageInfo } from './shopMenuCells.js';

const materialText = (t) => String(t).toUpperCase().replace(/\s+/g, '_');

export function MaterialInput({ value, onChange, label, iconPackDir }) {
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

export function SizeCard({ edited, onSize }) {
  return (
    <div className="card">
      <div className="card-title">Rozmiar okna</div>
      <select aria-label="Rozmiar okna" value={edited.size} onChange={(e) => onSize(Number(e.target.value))}>
        {sizeChoices.map((n) => (
          <option key={n} value={n}>
            {sizeLabel(n)}
          </option>
        ))}
      </select>
      <WindowSizeNote fileSize={edited.fileSize} size={edited.size} />
    </div>
  );
}

// The categories: on the main menu a click picks one up to place; on the category page it shows it.
export function CategoryList({ cats, order, onMain, placing, previewId, catalogue, iconPackDir, onPick, onHide, onCancel }) {
  return (
    <div className="card">
      <p className="small muted">
        {onMain ? 'Kliknij pole w siatce i wybierz, co ma tam stać. Możesz też przeciągać myszką, a krzyżykiem usuwać.' : 'Kliknij kategorię, żeby zobaczyć jej przedmioty w polach. Potem kliknij pole i wybierz przedmiot albo przeciągnij go myszką.'}
      </p>
      <div className="card-title">Kategorie</div>
      {cats.map((c) => {
        const inOrder = order.includes(c.id);
        const active = onMain ? placing?.category === c.id : previewId === c.id;
        return (
          <div key={c.id} className={`row shop-cat-row${active ? ' selected' : ''}`}>
            <button type="button" className="shop-cat-name" onClick={() => onPick(c.id)}>
              <MaterialIcon material={refMaterial(c.icon, catalogue) ?? 'CHEST'} iconPackDir={iconPackDir} /> <McText text={c.name || c.id} />
            </button>
            {onMain && !inOrder && <span className="badge">poza menu</span>}
            {onMain && inOrder && (
              <button type="button" title="Schowaj z menu (kategoria zostaje w sklepie)" onClick={() => onHide(c.id)}>
                <X size={14} />
              </button>
            )}
          </div>
        );
      })}
      {onMain && placing?.category && (
        <button type="button" onClick={onCancel}>
          Anuluj wybór
        </button>
      )}
    </div>
  );
}

export function AmountCard({ layout, amountError, onAmount, onRemove, onAdd }) {
  const amounts = layout.filter((e) => e.role === 'AMOUNT_SLOT').sort((a, b) => a.slot - b.slot);
  return (
    <div className="card">
      <div className="card-title">Przyciski ilości</div>
      <p className="small muted">Ile sztuk kupuje gracz po kliknięciu przycisku. Najwięcej 64 szt. na przycisk.</p>
      {amounts.length === 0 && <p className="small warning">Brak przycisków - gracz nie będzie mógł nic kupić.</p>}
      {amounts.map((e, i) => (
        <div key={e.slot} className="row">
          <span>Przycisk {i + 1}</span>
          <NumberInput aria-label={`Przycisk ${i + 1}`} min={1} value={e.amount ?? 1} read={(t) => clampAmount(t).amount} onValue={(amount, typed) => onAmount(e, amount, clampAmount(typed).capped)} />
          <button type="button" title="Usuń ten przycisk" onClick={() => onRemove(e.slot)}>
            <X size={14} />
          </button>
          {amountError === e.slot && <span className="small warning">Najwięcej można 64 szt. (pełny stack) - ustawiono 64.</span>}
        </div>
      ))}
      <button type="button" onClick={onAdd}>
        + Dodaj przycisk
      </button>
    </div>
  );
}

export function FillerCard({ layout, iconPackDir, onMaterial }) {
  const fillers = layout.filter((e) => e.role === 'FILLER');
  if (!fillers.length) return null;
  return (
    <div className="card">
      <div className="card-title">Własne tło na polach</div>
      {fillers.map((e) => (
        <MaterialInput key={e.slot} label={`Pole ${e.slot}`} iconPackDir={iconPackDir} value={e.material ?? ''} onChange={(m) => onMaterial(e, m)} />
      ))}
    </div>
  );
}

export function InfoBlock({ preview, layout, picks, pv, onPage, onHelp }) {
  const { warnings, summary, drawn, rotPlaces } = categoryPageInfo(preview, layout, picks);
  return (
    <div className="card shop-info">
      {warnings.map((l) => (
        <p key={l} className="small warning">
          {l}
        </p>
      ))}
      <p className="small">
        <McText text={preview.name || preview.id} />
        {summary}
      </p>
      {pv.pages > 1 && (
        <div className="row">
          <button type="button" disabled={pv.page === 0} onClick={() => onPage(pv.page - 1)}>
            ←
          </button>
          <span className="small">
            strona {pv.page + 1} z {pv.pages}
          </span>
          <button type="button" disabled={pv.page >= pv.pages - 1} onClick={() => onPage(pv.page + 1)}>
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
}

function PlaceChoices({ screen, preview, sort, shown, onMain, cats, order, catalogue, iconPackDir, place }) {
  return (
    <>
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
                <button key={i} type="button" className={shown?.kind === 'fixed' && shown.index === i ? 'tab-active' : undefined} onClick={() => place({ item: i })}>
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
            {cats.map((c) => (
              <button key={c.id} type="button" onClick={() => place({ category: c.id })}>
                {categoryName(c)}
                {order.includes(c.id) ? '' : ' (poza menu)'}
              </button>
            ))}
          </div>
        </>
      )}
      <div className="field-label">Przycisk</div>
      <div className="row wrap">
        {screenRoles[screen]
          .filter((r) => r !== 'CATEGORY_SLOT')
          .map((r) => (
            <button key={r} type="button" onClick={() => place({ role: r })}>
              {roleLabels[r]}
              {r === 'AMOUNT_SLOT' ? ' (1 szt.)' : ''}
            </button>
          ))}
      </div>
    </>
  );
}

// "Co ma być w tym polu?" for slot n. nowText: what stands there now (or null); tile: whether a category does.
export function SlotWindow({ n, screen, nowText, tile, filled, onClear, onClose, ...choices }) {
  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className="modal card" role="dialog" aria-label="Co ma być w tym polu?" onClick={(ev) => ev.stopPropagation()}>
        <h2>Co ma być w tym polu?</h2>
        <p className="small">
          {screenLabels[screen]}, pole {n + 1}
          {nowText ? ` - teraz: ${nowText}` : ' - teraz puste'}
        </p>
        <PlaceChoices screen={screen} {...choices} />
        {filled && (
          <button type="button" onClick={onClear}>
            {tile ? 'Zabierz kategorię z tego pola' : 'Wyczyść pole'}
          </button>
        )}
        <p className="small muted">Rzeczy w siatce możesz też przeciągać myszką, żeby je przestawić.</p>
        <button type="button" onClick={onClose}>
          Zamknij
        </button>
      </div>
    </div>
  );
}

function PlaceButton({ active, onClick }) {
  return (
    <button type="button" onClick={onClick}>
      {active ? 'Anuluj' : 'Postaw'}
    </button>
  );
}

export function ButtonsFold({ screen, buttons, placing, setPlacing, fillerMaterial, setFillerMaterial, iconPackDir, onButton }) {
  const toggle = (role) => setPlacing(placing?.role === role ? null : { role });
  return (
    <details className="ci-fold" open>
      <summary>Przyciski</summary>
      <p className="small muted">
        Ikonka przycisku i stawianie go w oknie. „Postaw” podnosi przycisk - potem klikasz pole w siatce wyżej, tak samo jak przy kategoriach. Przyciski, których nie ma na wybranym ekranie, są bez tej opcji.
      </p>
      {buttonKeys.map((k) => {
        const role = buttonRoles[k];
        const offered = buttonOffered(k, screen);
        return (
          <div key={k} className="row">
            <MaterialInput label={buttonLabels[k]} iconPackDir={iconPackDir} value={buttons[k]} onChange={(m) => onButton(k, m)} />
            {offered && <PlaceButton active={placing?.role === role} onClick={() => toggle(role)} />}
          </div>
        );
      })}
      {screenRoles[screen].includes('ITEM_SLOT') && (
        <div className="row">
          <span>Przedmiot ze sklepu</span> <span className="small muted">pole wypełnia się towarem z kategorii</span>
          <PlaceButton active={placing?.role === 'ITEM_SLOT'} onClick={() => toggle('ITEM_SLOT')} />
        </div>
      )}
      <div className="row">
        <MaterialInput label="Tło (puste pola)" iconPackDir={iconPackDir} value={fillerMaterial} onChange={setFillerMaterial} />
        <PlaceButton active={placing?.role === 'FILLER'} onClick={() => toggle('FILLER')} />
      </div>
    </details>
  );
}
