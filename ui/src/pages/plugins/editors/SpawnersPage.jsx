import ExportBundleDialog from '../ExportBundleDialog.jsx';
import { Card, Field, NumberField, TextField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { pluginTable } from '../framework/pluginFiles.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { dumpYaml } from '../framework/yamlIo.js';
import { MaterialDatalists, MaterialField, useIconPack } from '../kits/ItemKit.jsx';
import { curvePreview, defaultSpawners, newSpawnerType, spawnersCheck, spawnersFromYaml, spawnersToYaml } from './spawnersModel.js';
import { SERVER_SWITCH_QUESTION } from './useServerChoice.js';

export const settings = {
  editorId: 'spawners',
  plugin: 'spawners',
  file: 'spawnery-typy.yml',
  defaults: defaultSpawners,
  initialModel: defaultSpawners,
  emptyReads: true,
  fromYaml: spawnersFromYaml,
  toYaml: spawnersToYaml,
  check: spawnersCheck,
  longReloadFailure: true,
  dropQuestion: SERVER_SWITCH_QUESTION,
};

export const writeSpawnersFile = (m) => dumpYaml(spawnersToYaml(m));

export default function SpawnersPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  const { iconPackDir } = useIconPack(editor.setStatus);
  const setType = (i, change) => editor.update((cur) => ({ ...cur, types: cur.types.map((t, j) => (j === i ? { ...t, ...change } : t)) }));
  const setting = (key) => (value) => editor.update((cur) => ({ ...cur, settings: { ...cur.settings, [key]: value } }));
  const s = m.settings;
  const num = (label, key, min) => <NumberField label={label} min={min} value={s[key]} fallback={0} onChange={setting(key)} />;

  return (
    <FormEditorFrame
      editor={editor}
      title="Customowe spawnery"
      description="Możesz budować typy i ustawienia od zera bez wybierania serwera - jest on potrzebny dopiero, żeby wysłać gotową konfigurację albo pobrać istniejącą."
      className="spawners-page"
    >
      <div className="row spawners-export">
        <ExportBundleDialog
          pluginId="spawners"
          pluginFolderName={pluginTable.spawners.folder}
          configFilename="spawnery-typy.yml"
          getConfigText={() => writeSpawnersFile(editor.model)}
          profileId={editor.profileId || undefined}
        />
        <span className="small muted">jar wbudowany w appkę - działa bez budowania czegokolwiek</span>
      </div>
      <p className="small muted">
        ID każdego typu jest zapisywane na już postawionych spawnerach graczy i musi się zgadzać z custom-id w Kreatorze sklepu (kategoria
        &quot;spawnery&quot;) oraz z id w konfiguracji Wysp - zmiana/usunięcie istniejącego ID zepsuje zapisany stan graczy, którzy już go mają.
      </p>
      <MaterialDatalists />
      <div className="editor-grid spawner-types">
        {m.types.map((t, i) => (
          // Ids may be blank or repeat while typed, so the place names the card.
          // eslint-disable-next-line react/no-array-index-key
          <div key={i} className="card spawner-type">
            <TextField label="ID" value={t.id} upper onChange={(id) => setType(i, { id })} />
            <TextField label="Encja (EntityType)" value={t.entity} upper placeholder="np. COW" onChange={(entity) => setType(i, { entity })} />
            <TextField label='Nazwa odmieniona (np. "Piglinów")' value={t.plural} onChange={(plural) => setType(i, { plural })} />
            <TextField label='Nazwa pojedyncza (np. "Piglin")' value={t.singular} onChange={(singular) => setType(i, { singular })} />
            <button type="button" onClick={() => editor.update((cur) => ({ ...cur, types: cur.types.filter((_, j) => j !== i) }))}>
              Usuń typ
            </button>
          </div>
        ))}
      </div>
      <button type="button" onClick={() => editor.update((cur) => ({ ...cur, types: [...cur.types, newSpawnerType()] }))}>
        + Dodaj typ
      </button>
      <Card title="Ustawienia gospodarcze">
        <div className="row">
          {num('Limit spawnerów na wyspę', 'limit-spawnerow-na-wyspe', 0)}
          {num('Promień aktywności gracza (bloki)', 'promien-aktywnosci-gracza', 0)}
          {num('Limit kolejki (stos)', 'limit-kolejki', 0)}
          {num('Maksymalny poziom', 'max-poziom', 1)}
        </div>
        <Field label="Narzędzie do zbierania spawnera">
          <MaterialField value={s['narzedzie-zbierania']} iconPackDir={iconPackDir} onChange={setting('narzedzie-zbierania')} />
        </Field>
        <h4>Interwał spawnu (sekundy) = bazowy + na-poziom × poziom</h4>
        <div className="row">
          {num('Bazowy', 'interwal-sekund-bazowy')}
          {num('Na poziom', 'interwal-sekund-na-poziom')}
        </div>
        <h4>Ilość na cykl = bazowa + na-poziom × poziom</h4>
        <div className="row">
          {num('Bazowa', 'ilosc-na-cykl-bazowa')}
          {num('Na poziom', 'ilosc-na-cykl-na-poziom')}
        </div>
        <p className="small spawners-preview">Podgląd przy obecnych współczynnikach: {curvePreview(s)}</p>
      </Card>
      {editor.busy && <p className="muted">Wczytywanie/zapisywanie...</p>}
    </FormEditorFrame>
  );
}
