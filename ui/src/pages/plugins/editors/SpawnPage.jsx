// The spawn plugin's editor: the spawn point, the warps and the protected areas, three files
// loaded, kept in presets and sent together. The plugin reads them at the next server start.
import { useCallback, useState } from 'react';
import { sftpReadFile } from '../../../api/commands.js';
import { writeServerText } from '../framework/serverIo.js';
import { Card, NumberField, TextField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { pluginFolder, pluginTable } from '../framework/pluginFiles.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { partly } from '../../../widgets/outcome.js';
import { loadSpawnFiles, loadedText, newArea, newWarp, sendSpawnFiles, spawnCheck, spawnFileTexts, spawnReadAsDefaults, spawnSentText } from './spawnModel.js';

const identity = (v) => v;
const spawnFolder = (profile) => pluginFolder(profile.remote_plugins_path, pluginTable.spawn.folder);

// The form editor's state over the three files of the plugin folder; edits made while the files
// are being written stay, unsent.
const useSpawnEditor = () =>
  useFormEditor({
    editorId: 'spawn',
    plugin: 'spawn',
    targetPath: spawnFolder,
    writeText: (m) => JSON.stringify(spawnFileTexts(m)),
    toPreset: identity,
    onlyProfile: false,
    check: spawnCheck,
    sendText: spawnSentText,
    read: async (t) => {
      const texts = {};
      const model = await loadSpawnFiles(async (p) => (texts[p] = await sftpReadFile(t.profileId, p)), t.path);
      const note = spawnReadAsDefaults(t.path, texts);
      return { model, status: note ? partly(`${loadedText} ${note}`) : loadedText, doc: texts };
    },
    write: (t, model, texts) => sendSpawnFiles((p, text) => writeServerText(t.profileId, p, text), t.path, model, texts ?? {}),
  });

const coordinate = (label, value, onChange, fallback = 0) => <NumberField key={label} label={label} value={value} fallback={fallback} onChange={onChange} />;

function EntryList({ title, entries, describe, onEdit, onRemove, className }) {
  return (
    <Card title={`${title} (${entries.length})`}>
      {entries.map((e, i) => (
        // Names may repeat while typed, so the place names the card.
        // eslint-disable-next-line react/no-array-index-key
        <div key={i} className={`card ${className}`}>
          <b>{e.name}</b>
          <span className="small muted"> {describe(e)}</span>
          <div className="row">
            <button type="button" onClick={() => onEdit(i)}>
              Edytuj
            </button>
            <button type="button" onClick={() => onRemove(i)}>
              Usuń
            </button>
          </div>
        </div>
      ))}
    </Card>
  );
}

// The form of one warp or area and its place in the list (null for a new one).
function useEntryForm(make) {
  const [form, setForm] = useState(make);
  const [index, setIndex] = useState(null);
  const clear = useCallback(() => {
    setForm(make());
    setIndex(null);
  }, [make]);
  return { form, setForm, index, setIndex, clear, set: (change) => setForm((f) => ({ ...f, ...change })) };
}

export default function SpawnPage() {
  const editor = useSpawnEditor();
  const m = editor.model;
  const [tab, setTab] = useState('spawn');
  const warp = useEntryForm(newWarp);
  const area = useEntryForm(newArea);

  const setPoint = (key) => (value) => editor.update((cur) => ({ ...cur, spawnPoint: { ...cur.spawnPoint, [key]: value } }));

  // Saving, editing and removing entries of one list ("warps" or "areas").
  const entries = (list, f, blankText) => ({
    save: () => {
      if (f.form.name.trim() === '') {
        editor.setStatus(blankText);
        return;
      }
      const entry = f.form;
      const at = f.index;
      editor.update((cur) => ({ ...cur, [list]: at === null ? [...cur[list], entry] : cur[list].map((x, j) => (j === at ? entry : x)) }));
      f.clear();
    },
    edit: (i) => {
      f.setForm({ ...m[list][i] });
      f.setIndex(i);
    },
    remove: (i) => {
      editor.update((cur) => ({ ...cur, [list]: cur[list].filter((_, j) => j !== i) }));
      if (f.index === i) f.clear();
      else if (f.index !== null && f.index > i) f.setIndex(f.index - 1);
    },
  });
  const warps = entries('warps', warp, 'Podaj nazwę warpu.');
  const areas = entries('areas', area, 'Podaj nazwę obszaru.');

  const frameEditor = {
    ...editor,
    revert: () => {
      editor.revert();
      warp.clear();
      area.clear();
    },
  };

  const more = (
    <button type="button" disabled={!editor.profileId || editor.busy} onClick={editor.reloadFromServer}>
      Wczytaj ponownie
    </button>
  );

  const p = m?.spawnPoint;
  return (
    <FormEditorFrame
      editor={frameEditor}
      title="Spawn, warpy i obszary"
      description="Spawn, warpy i obszary na Twoim serwerze. Ten plugin nie ma komendy przeładowania - zmiany zadziałają po restarcie serwera."
      className="spawn-page"
      offerReload={false}
      rcon={false}
      more={more}
    >
      <div className="row spawn-tabs">
        {[
          ['spawn', 'Spawn'],
          ['warps', 'Warpy'],
          ['areas', 'Obszary'],
        ].map(([id, label]) => (
          <button key={id} type="button" className={tab === id ? 'active' : undefined} aria-pressed={tab === id} onClick={() => setTab(id)}>
            {label}
          </button>
        ))}
      </div>
      {tab === 'spawn' && p && (
        <Card title="Punkt spawnu">
          <div className="row">
            <TextField label="Świat" value={p.world} onChange={setPoint('world')} />
            {coordinate('X', p.x, setPoint('x'))}
            {coordinate('Y', p.y, setPoint('y'), 64)}
            {coordinate('Z', p.z, setPoint('z'))}
            {coordinate('Yaw', p.yaw, setPoint('yaw'))}
            {coordinate('Pitch', p.pitch, setPoint('pitch'))}
          </div>
          <p className="small muted">Zmiany zapisują się lokalnie od razu - pamiętaj kliknąć &quot;Wyślij na serwer&quot; u góry.</p>
        </Card>
      )}
      {tab === 'warps' && m && (
        <>
          <EntryList title="Warpy" className="spawn-warp" entries={m.warps} describe={(w) => `${w.world} (${w.x}, ${w.y}, ${w.z})`} onEdit={warps.edit} onRemove={warps.remove} />
          <Card title={warp.index === null ? 'Nowy warp' : 'Edytuj warp'} className="spawn-warp-form">
            <TextField label="Nazwa" value={warp.form.name} onChange={(name) => warp.set({ name })} />
            <div className="row">
              <TextField label="Świat" value={warp.form.world} onChange={(world) => warp.set({ world })} />
              {coordinate('X', warp.form.x, (x) => warp.set({ x }))}
              {coordinate('Y', warp.form.y, (y) => warp.set({ y }), 64)}
              {coordinate('Z', warp.form.z, (z) => warp.set({ z }))}
              {coordinate('Yaw', warp.form.yaw, (yaw) => warp.set({ yaw }))}
              {coordinate('Pitch', warp.form.pitch, (pitch) => warp.set({ pitch }))}
            </div>
            <div className="row">
              <button type="button" onClick={warps.save}>
                Zapisz warp (lokalnie - pamiętaj o &quot;Wyślij na serwer&quot;)
              </button>
              <button type="button" onClick={warp.clear}>
                Wyczyść formularz
              </button>
            </div>
          </Card>
        </>
      )}
      {tab === 'areas' && m && (
        <>
          <EntryList
            title="Obszary"
            className="spawn-area"
            entries={m.areas}
            describe={(a) => `${a.world}: (${a.x1}, ${a.y1}, ${a.z1}) → (${a.x2}, ${a.y2}, ${a.z2})`}
            onEdit={areas.edit}
            onRemove={areas.remove}
          />
          <Card title={area.index === null ? 'Nowy obszar' : 'Edytuj obszar'} className="spawn-area-form">
            <TextField label="Nazwa" value={area.form.name} onChange={(name) => area.set({ name })} />
            <TextField label="Świat" value={area.form.world} onChange={(world) => area.set({ world })} />
            <div className="row">
              {coordinate('X1', area.form.x1, (x1) => area.set({ x1 }))}
              {coordinate('Y1', area.form.y1, (y1) => area.set({ y1 }))}
              {coordinate('Z1', area.form.z1, (z1) => area.set({ z1 }))}
            </div>
            <div className="row">
              {coordinate('X2', area.form.x2, (x2) => area.set({ x2 }))}
              {coordinate('Y2', area.form.y2, (y2) => area.set({ y2 }), 255)}
              {coordinate('Z2', area.form.z2, (z2) => area.set({ z2 }))}
            </div>
            <ToggleField label="Moby pasywne" checked={area.form.passive} onChange={(passive) => area.set({ passive })} />
            <ToggleField label="Moby agresywne" checked={area.form.hostile} onChange={(hostile) => area.set({ hostile })} />
            <div className="row">
              <button type="button" onClick={areas.save}>
                Zapisz obszar (lokalnie - pamiętaj o &quot;Wyślij na serwer&quot;)
              </button>
              <button type="button" onClick={area.clear}>
                Wyczyść formularz
              </button>
            </div>
          </Card>
        </>
      )}
    </FormEditorFrame>
  );
}
