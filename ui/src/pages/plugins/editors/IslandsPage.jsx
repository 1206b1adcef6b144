import { useState } from 'react';
import { sftpReadFile } from '../../../api/commands.js';
import { writeServerText } from '../framework/serverIo.js';
import { Card, Field, NumberField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { pluginTable } from '../framework/pluginFiles.js';
import { MaterialField, useIconPack } from '../kits/ItemKit.jsx';
import { materialList } from '../kits/items.js';
import { McLinesEditor, McTextInput } from '../kits/McTextInput.jsx';
import { SlotGrid } from '../kits/SlotGrid.jsx';
import { typedWindowSize } from '../kits/windowSize.js';
import { WindowSizeNote } from '../kits/WindowSizeNote.jsx';
import { IslandConfigEditor } from './IslandConfigEditor.jsx';
import { islandsCheck, islandsGuiFile, islandsSentText, loadIslandFiles, sendIslandFiles } from './islandsFiles.js';
import { buttonLabel, editButtons, islandScreenLabels, moveSlot, screenCells, titleColours } from './islandsGuiModel.js';
import './islands.css';

const settings = {
  editorId: 'islands',
  plugin: 'skyblock',
  file: islandsGuiFile,
  read: async (t) => {
    const texts = {};
    const got = await loadIslandFiles(t.path, {
      read: async (p) => (texts[p] = await sftpReadFile(t.profileId, p)),
      write: (p, text) => writeServerText(t.profileId, p, text),
      reload: pluginTable.skyblock.reload,
    });
    return { ...got, doc: texts };
  },
  write: (t, model, texts) => sendIslandFiles(t.path, model, (p, text) => writeServerText(t.profileId, p, text), texts ?? {}),
  check: islandsCheck,
  sendText: islandsSentText,
  longReloadFailure: true,
};

const guiNote =
  'Kliknij przycisk, żeby go edytować (nazwa/ikona/kolor/opis), ikona przesunięcia w rogu - żeby przenieść na inny slot (identyfikator akcji zostaje ten sam, więc obsługa kliknięcia w grze idzie razem z nim). "Akcja" pod spodem to na stałe wpisane zachowanie po stronie serwera - jej nie da się zmienić z poziomu apki.';
const presetsNote =
  'Preset obejmuje CAŁY układ GUI i konfigurację naraz. "Zapisz obecny jako..." tworzy lokalną kopię - możesz mieć kilka wersji i przełączać się między nimi. "Wczytaj do edycji" podmienia obecny szkic na wybrany preset (dalej trzeba kliknąć główny przycisk "Wyślij na serwer" u góry, żeby go opublikować). "Pobierz aktualny z serwera" wczytuje od nowa to, co faktycznie jest teraz na serwerze (przydatne, jeśli ktoś zmienił plik poza aplikacją) - odrzuca niewysłane zmiany.';

// Built once: the list is long and never changes, so edits do not render it again.
const materialsList = (
  <datalist id="materials">
    {materialList.map((mat) => (
      <option key={mat} value={mat} />
    ))}
  </datalist>
);

const choiceClass = (active) => (active ? 'settings-choice active' : 'settings-choice');

function ButtonForm({ buttons, others, onOpen, onChange, onClose, iconPackDir }) {
  if (buttons.length === 0) return <p className="muted island-button-form">Kliknij przycisk w siatce, żeby go edytować.</p>;
  const b = buttons[0];
  return (
    <Card title={buttonLabel(b) || b.akcja} className="island-button-form">
      <p className="small muted">
        Akcja: {b.akcja} (slot {b.slot})
      </p>
      {others.length > 0 && (
        <div className="row island-slot-others">
          <span className="small muted">Inne przyciski na tym slocie:</span>
          {others.map((o) => (
            <button key={o.akcja} type="button" onClick={() => onOpen(o.akcja)}>
              {buttonLabel(o) || o.akcja}
            </button>
          ))}
        </div>
      )}
      <Field label="Nazwa">
        <McTextInput key={b.akcja} value={b.nazwa} placeholder="&aNazwa przycisku" onChange={(nazwa) => onChange({ nazwa })} />
      </Field>
      <Field label="Kolor tytułu">
        <select value={b.kolor ?? ''} onChange={(e) => onChange({ kolor: e.target.value })}>
          <option value="">(domyślny - YELLOW)</option>
          {titleColours.map((c) => (
            <option key={c} value={c}>
              {c}
            </option>
          ))}
        </select>
      </Field>
      <Field label="Ikona (materiał)">
        <MaterialField value={b.material} onChange={(material) => onChange({ material })} iconPackDir={iconPackDir} datalistId="materials" />
      </Field>
      <Field label="Ikona w stanie wyłączonym (opcjonalnie - tylko przełączniki wł/wył)">
        <MaterialField value={b.materialOff ?? ''} onChange={(materialOff) => onChange({ materialOff })} iconPackDir={iconPackDir} datalistId="materials" />
      </Field>
      <fieldset className="island-lore">
        <legend className="field-label">Opis (lore)</legend>
        <McLinesEditor key={b.akcja} value={b.lore} onChange={(lore) => onChange({ lore })} />
      </fieldset>
      <button type="button" onClick={onClose}>
        Zamknij
      </button>
    </Card>
  );
}

function IslandGuiEditor({ gui, screen, setScreen, picked, setPicked, edited, setEdited, onChange, iconPackDir }) {
  const shown = gui[screen];
  const label = islandScreenLabels.find(([s]) => s === screen)[1];
  const setShown = (change) => onChange((g) => ({ ...g, [screen]: change(g[screen]) }));
  const cells = screenCells(shown);
  const drop = (target) => {
    if (target !== picked) setShown((s) => moveSlot(s, picked, target));
    setPicked(null);
  };
  const content = {};
  for (const [slot, c] of cells) {
    content[slot] = {
      kind: 'nav',
      label: c.label,
      material: c.material,
      highlighted: picked === slot,
      onClick: () => (picked === null ? setEdited({ screen, akcja: c.buttons[c.buttons.length - 1].akcja }) : drop(slot)),
      onPickUp: () => (picked === null ? setPicked(slot) : drop(slot)),
    };
  }
  if (picked !== null) {
    for (let n = 0; n < shown.size; n++) if (!content[n]) content[n] = { kind: 'filler', label: '', onClick: () => drop(n) };
  }
  const editedButtons = edited && edited.screen === screen ? shown.przyciski.filter((b) => b.akcja === edited.akcja) : [];
  const slotButtons = editedButtons.length ? cells.get(editedButtons[0].slot)?.buttons ?? [] : [];
  const others = slotButtons.filter((b) => b.akcja !== edited?.akcja);

  return (
    <div className="island-gui">
      <div className="row island-screens">
        {islandScreenLabels.map(([s, text]) => (
          <button
            key={s}
            type="button"
            className={choiceClass(s === screen)}
            onClick={() => {
              setScreen(s);
              setEdited(null);
              setPicked(null);
            }}
          >
            {text}
          </button>
        ))}
      </div>
      <p className="small muted">{guiNote}</p>
      <NumberField
        label="Rozmiar (9-54)"
        min={9}
        max={54}
        step={9}
        value={shown.size}
        fallback={shown.size}
        onChange={(size) => setShown((s) => ({ ...s, size: typedWindowSize(size, s.size) }))}
      />
      <WindowSizeNote fileSize={shown.fileSize} size={shown.size} />
      <div className="editor-columns">
        <Card title={label} className="island-screen">
          <SlotGrid content={content} size={shown.size} iconPackDir={iconPackDir} />
        </Card>
        <ButtonForm
          buttons={editedButtons}
          others={others}
          iconPackDir={iconPackDir}
          onOpen={(akcja) => setEdited({ screen, akcja })}
          onChange={(change) => setShown((s) => editButtons(s, edited.akcja, change))}
          onClose={() => setEdited(null)}
        />
      </div>
      {screen === 'topka-wysp' && <p className="small island-slots">Sloty rankingu (kolejność = miejsca 1., 2., 3. ...): {shown['sloty-rankingu'].join(', ')}</p>}
      {screen === 'ulepszenie-spawnerow' && (
        <p className="small island-slots">Sloty typów spawnerów (kolejność zgodna z Konfiguracja → Spawnery → Typy): {shown['sloty-typow'].join(', ')}</p>
      )}
      {screen === 'czlonkowie-wyspy' && (
        <p className="small island-slots">
          Slot właściciela: {shown['slot-wlasciciela']}, sloty członków: {shown['pierwszy-slot-czlonka']}-{shown['ostatni-slot-czlonka']}
        </p>
      )}
    </div>
  );
}

export default function IslandsPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  const { iconPackDir } = useIconPack(editor.setStatus);
  const [tab, setTab] = useState('gui');
  const [screen, setScreen] = useState('panel-wyspy');
  const [picked, setPicked] = useState(null);
  const [edited, setEdited] = useState(null);
  const frameEditor = {
    ...editor,
    revert: () => {
      editor.revert();
      setEdited(null);
      setPicked(null);
    },
  };

  return (
    <FormEditorFrame editor={frameEditor} title="Wyspy (Skyblock)" className="islands-page" more={<p className="small muted">{presetsNote}</p>}>
      {m && (
        <>
          {materialsList}
          <div className="row island-tabs">
            <button type="button" className={choiceClass(tab === 'gui')} onClick={() => setTab('gui')}>
              Układ GUI
            </button>
            <button type="button" className={choiceClass(tab === 'config')} onClick={() => setTab('config')}>
              Konfiguracja
            </button>
          </div>
          {tab === 'gui' ? (
            <IslandGuiEditor
              gui={m.guiContent}
              screen={screen}
              setScreen={setScreen}
              picked={picked}
              setPicked={setPicked}
              edited={edited}
              setEdited={setEdited}
              iconPackDir={iconPackDir}
              onChange={(change) => editor.update((cur) => ({ ...cur, guiContent: change(cur.guiContent) }))}
            />
          ) : (
            <IslandConfigEditor
              config={m.config}
              iconPackDir={iconPackDir}
              onChange={(change) => editor.update((cur) => ({ ...cur, config: change(cur.config) }))}
            />
          )}
        </>
      )}
    </FormEditorFrame>
  );
}
