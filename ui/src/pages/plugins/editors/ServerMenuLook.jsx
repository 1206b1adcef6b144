// The look tab of the menu editor: the window's title, size and background, the button list, the
// slot grid with the selected button's form, and the question that adds a button.
import { Eye, EyeOff, Trash2 } from 'lucide-react';
import { MaterialIcon } from '../kits/ItemKit.jsx';
import { McLinesEditor, McTextInput } from '../kits/McTextInput.jsx';
import { SlotGrid } from '../kits/SlotGrid.jsx';
import { WindowSizeNote } from '../kits/WindowSizeNote.jsx';
import { HelpButton, McText } from '../kits/textWidgets.jsx';
import {
  buttonsOn, changeSlotButtons, defaultBackground, fitMenuToSize, materialInput, menuGridContent, menuSizes, pluginChoicesFor, pluginMissing,
  removeMenuSlot, serverMenuButtonPresets, sizeLabel, swapMenuSlots,
} from './serverMenuModel.js';

export function Modal({ label, onClose, children }) {
  return (
    <div className="modal-overlay" onClick={onClose}>
      <div className="modal card" role="dialog" aria-label={label} onClick={(e) => e.stopPropagation()}>
        {children}
      </div>
    </div>
  );
}

function ButtonForm({ button: b, missing, iconPackDir, onChange, onRemove, onHelp }) {
  return (
    <div className="card menu-button-form">
      <div className="row">
        <MaterialIcon material={b.item} iconPackDir={iconPackDir} />
        <McText text={b.name} emptyLabel="(bez nazwy)" />
        <span className="small muted">pole {b.slot + 1}</span>
        <button type="button" title="Usuń przycisk" onClick={onRemove}>
          <Trash2 size={14} />
        </button>
      </div>
      <div className="field">
        <span className="field-label">Nazwa</span>
        <McTextInput value={b.name} placeholder="&e&lNazwa przycisku" onChange={(name) => onChange({ name })} />
      </div>
      <div className="field">
        <span className="field-label">Opis pod nazwą</span>
        <McLinesEditor value={b.lore} onChange={(lore) => onChange({ lore })} />
      </div>
      <label className="field">
        <span className="field-label">Ikonka</span>
        <span className="row">
          <MaterialIcon material={b.item} iconPackDir={iconPackDir} />
          <input type="text" list="app-materials" value={b.item} onChange={(e) => onChange({ item: materialInput(e.target.value) })} />
        </span>
      </label>
      <label className="field">
        <span className="field-label">
          Co robi kliknięcie <HelpButton id="menu-command" title="Komenda przycisku" onClick={() => onHelp('command')} />
        </span>
        <span className="row">
          <span>/</span>
          <input type="text" placeholder="np. sklep zmenu" value={b.command} onChange={(e) => onChange({ command: e.target.value.replace(/^\//, '') })} />
        </span>
        {b.command.trim() === '' && <span className="small error field-note">Bez komendy przycisk nic nie robi.</span>}
      </label>
      <label className="field">
        <span className="field-label">
          Pokazuj tylko, gdy jest plugin <HelpButton id="menu-requires" title="Pokazuj tylko, gdy jest plugin" onClick={() => onHelp('requires')} />
        </span>
        <select value={b.requires} onChange={(e) => onChange({ requires: e.target.value })}>
          {pluginChoicesFor(b.requires).map(([v, label]) => (
            <option key={v} value={v}>
              {label}
            </option>
          ))}
        </select>
        {missing && <span className="small warning field-note">Na tym serwerze nie ma tego pluginu - gracze nie zobaczą tego przycisku.</span>}
      </label>
    </div>
  );
}

export function MenuLookTab({
  menu, setMenu, title, texts, setTexts, selected, setSelected, installed, iconPackDir, showBackground, setShowBackground, onAdd, onHelp,
}) {
  const sorted = [...menu.buttons].sort((a, b) => a.slot - b.slot);
  const selectedButton = selected === null ? null : buttonsOn(menu, selected)[0] ?? null;
  const content = menuGridContent(menu, { selected, installed, showBackground, onAdd, onSelect: setSelected });
  const moveSlot = (from, to) => {
    setMenu((m) => swapMenuSlots(m, from, to));
    if (selected === from) setSelected(to);
    else if (selected === to) setSelected(from);
  };
  return (
      <div className="row menu-look" style={{ alignItems: 'flex-start' }}>
        <div className="menu-side" style={{ width: '20rem', flex: 'none' }}>
          <div className="card">
            <h3>Tytuł okna</h3>
            <McTextInput value={title} placeholder="&6&lMenu serwera" hidePreview onChange={(t) => setTexts({ ...texts, 'menu.title': t })} />
          </div>
          <div className="card">
            <h3>Rozmiar okna</h3>
            <select aria-label="Rozmiar okna" value={menu.size} onChange={(e) => setMenu((m) => fitMenuToSize(m, Number(e.target.value)))}>
              {menuSizes.map((s) => (
                <option key={s} value={s}>
                  {sizeLabel(s)}
                </option>
              ))}
            </select>
            <WindowSizeNote fileSize={menu.fileSize} size={menu.size} />
          </div>
          <div className="card">
            <h3>Tło (wolne pola)</h3>
            <label className="toggle-field">
              <input type="checkbox" checked={menu.background !== ''} onChange={(e) => setMenu((m) => ({ ...m, background: e.target.checked ? defaultBackground : '' }))} /> Wypełniaj wolne pola
            </label>
            {menu.background !== '' && (
              <span className="row">
                <MaterialIcon material={menu.background} iconPackDir={iconPackDir} />
                <input type="text" aria-label="Tło" list="app-materials" value={menu.background} onChange={(e) => setMenu((m) => ({ ...m, background: materialInput(e.target.value) }))} />
              </span>
            )}
          </div>
          <div className="card menu-button-list">
            <h3>Przyciski ({menu.buttons.length})</h3>
            {sorted.length === 0 && <p className="small muted">Kliknij wolne pole w oknie, żeby dodać przycisk.</p>}
            {sorted.map((b, i) => (
              // Two buttons may share a slot.
              // eslint-disable-next-line react/no-array-index-key
              <button key={i} type="button" className={`row menu-button-row${selected === b.slot ? ' selected' : ''}`} onClick={() => setSelected(b.slot)}>
                <MaterialIcon material={b.item} iconPackDir={iconPackDir} />
                <McText text={b.name} emptyLabel="(bez nazwy)" />
                {pluginMissing(b.requires, installed) && <span className="ci-badge warn">brak pluginu</span>}
              </button>
            ))}
          </div>
        </div>
        <div className="menu-main" style={{ flex: 1 }}>
          <div className="row">
            <button
              type="button"
              className="menu-background-toggle"
              aria-pressed={showBackground}
              title={showBackground ? 'Wolne pola wyglądają jak w grze - kliknij, żeby schować' : 'Pokaż wolne pola jak w grze'}
              onClick={() => setShowBackground((v) => !v)}
            >
              {showBackground ? <Eye size={14} /> : <EyeOff size={14} />} Tło
            </button>
            <span>Tytuł w grze:</span>
            <McText text={title} emptyLabel="(bez tytułu)" />
          </div>
          <SlotGrid
            content={content}
            size={menu.size}
            editable
            allowSwap
            plain
            iconPackDir={iconPackDir}
            onMoveSlot={moveSlot}
            onAddSlot={onAdd}
            onRemoveSlot={(slot) => {
              setMenu((m) => removeMenuSlot(m, slot));
              setSelected(null);
            }}
          />
          <p className="small muted">Kliknij przycisk, żeby go zmienić, albo wolne pole, żeby dodać nowy. Przeciągnij, żeby przestawić.</p>
          {selectedButton && (
            <ButtonForm
              button={selectedButton}
              missing={pluginMissing(selectedButton.requires, installed)}
              iconPackDir={iconPackDir}
              onChange={(change) => setMenu((m) => changeSlotButtons(m, selected, change))}
              onRemove={() => {
                setMenu((m) => removeMenuSlot(m, selected));
                setSelected(null);
              }}
              onHelp={onHelp}
            />
          )}
        </div>
      </div>
  );
}

export function AddButtonModal({ slot, installed, iconPackDir, onAdd, onClose }) {
  return (
    <Modal label="Dodać przycisk" onClose={onClose}>
      <div className="row">
        <h2>Dodać przycisk w polu {slot + 1}?</h2>
        <button type="button" onClick={onClose}>
          Zamknij
        </button>
      </div>
      <p className="small">Wybierz, dokąd ma prowadzić. Nazwę, opis i ikonkę zmienisz potem.</p>
      <div className="menu-add-choices">
        {serverMenuButtonPresets.map((p) => (
          <button key={p.id} type="button" className="row menu-add-choice" onClick={() => onAdd(p.id)}>
            <MaterialIcon material={p.item} iconPackDir={iconPackDir} /> {p.label}
            {pluginMissing(p.requires, installed) ? ' (brak pluginu)' : ''}
          </button>
        ))}
        <button type="button" className="row menu-add-choice" onClick={() => onAdd('own')}>
          <MaterialIcon material="PAPER" iconPackDir={iconPackDir} /> Własna komenda...
        </button>
      </div>
    </Modal>
  );
}
