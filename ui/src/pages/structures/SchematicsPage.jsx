import { useCallback, useEffect, useRef, useState } from 'react';
import { Box, FolderOpen, Plus, Server, Library } from 'lucide-react';
import {
  rpLangNames, rpListMcVersions, rpPrepareVersion, sftpReadBytes, stBlockAssets, stBlockList, stDelete, stList, stRead,
  stReadPath, stWrite, stWritePath,
} from '../../api/commands.js';
import { open, save } from '../../api/dialog.js';
import { useDirtyTracking } from '../../state/DirtyContext.jsx';
import { storageGet, storageRemove, storageSet } from '../../state/storage.js';
import { BlockModelAtlas } from '../../widgets/models/blockModelAtlas.js';
import { ask } from '../../widgets/ask.jsx';
import { isSoftwareGl, measure } from '../../widgets/viewport/viewport.js';
import { loadThree } from '../../widgets/viewport/three.js';
import DownloadProgress from '../../widgets/DownloadProgress.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { BlockVolume } from './lib/blockVolume.js';
import { readStructure, structureReader } from './lib/readStructure.js';
import { writeSpongeSchematic, writeStructureNbt } from './lib/structureFiles.js';
import StructureEditor from './editor/StructureEditor.jsx';
import SendToServerDialog from './SendToServerDialog.jsx';
import ServerStructureList from './ServerStructureList.jsx';
import { SAMPLES } from './samples.js';
import {
  DEFAULT_DATA_VERSION, base64ToBytes, bytesToBase64, chooseVersion, formatOfPath, offeredVersions, pathName, readProgress,
  sizeText, stripStructureExt, thumbnailSize, toFileName,
} from './schematics.js';
import './SchematicsPage.css';

const VERSION_KEY = 'structures.version';
const THUMB = 'structures.thumb.';
const NO_BLOCKS = 'Plik nie zawiera żadnych bloków.';
const text = (e) => String(e?.message ?? e);
const ending = (file) => (file.match(/\.([^.]+)$/)?.[1] ?? '').toLowerCase();
// The blocks of the version loaded last, kept across visits of the page: built again on each visit,
// every old atlas with its images and canvases would wait for the collector.
let shared = null;

function storeThumbnail(file, picture) {
  if (!picture) return Promise.resolve();
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => {
      try {
        const [w, h] = thumbnailSize(img.naturalWidth, img.naturalHeight);
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        c.getContext('2d').drawImage(img, 0, 0, w, h);
        storageSet(THUMB + file, c.toDataURL('image/png'));
      } catch { /* a thumbnail is optional */ }
      resolve();
    };
    img.onerror = () => resolve();
    img.src = picture;
  });
}

// The editor over the volume of a box: the page's elements hold the box, never the volume itself.
function OpenEditor({ box, ...props }) {
  return box.world ? <StructureEditor initial={box.world} {...props} /> : null;
}

export default function SchematicsPage() {
  const [versions, setVersions] = useState([]);
  const [version, setVersion] = useState(() => storageGet(VERSION_KEY) ?? null);
  const [loaded, setLoaded] = useState(null);
  const [progress, setProgress] = useState('');
  const [library, setLibrary] = useState([]);
  const [status, setStatus] = useState('');
  const [view, setView] = useState('library');
  const [openStructure, setOpenStructure] = useState(null);
  const [dirty, setDirty] = useState(false);
  const [sending, setSending] = useState(null);
  const loadedRef = useRef(null);
  // The open structure's volume sits in a box that leaving empties: React keeps the state of a render
  // before the last and the props of a closed editor a while, and through them the whole volume.
  const openBox = useRef(null);
  const openWith = (world, rest) => {
    const box = { world };
    openBox.current = box;
    setOpenStructure({ ...rest, box });
  };
  const letGo = () => {
    if (openBox.current) openBox.current.world = null;
    openBox.current = null;
  };
  useEffect(() => letGo, []);
  // The editor's identity: a new one for every opening, kept while saving renames the file.
  const openings = useRef(0);
  useDirtyTracking(dirty);

  const reloadLibrary = useCallback(() => stList().then(setLibrary, (e) => setStatus(text(e))), []);
  useEffect(() => {
    rpListMcVersions().then((list) => {
      const offered = offeredVersions(list);
      setVersions(offered);
      setVersion((v) => chooseVersion(v, offered));
    }, (e) => setStatus(text(e)));
    reloadLibrary();
  }, [reloadLibrary]);
  // The 3D view's library and the GL's kind, got once the page is shown, each in a turn of its own
  // (the editor then opens without them).
  useEffect(() => {
    const timer = setTimeout(() => { loadThree('orbit').then(() => setTimeout(isSoftwareGl, 0), () => {}); }, 0);
    return () => clearTimeout(timer);
  }, []);

  // `show(text)` hears its progress ('' once done), `fail(error)` its failure.
  const loadVersion = async (show = setProgress, fail = (e) => setStatus(text(e))) => {
    if (loadedRef.current && loadedRef.current.version === version) return loadedRef.current;
    if (!version) return null;
    if (shared?.version === version) {
      loadedRef.current = shared;
      setLoaded(shared);
      return shared;
    }
    try {
      show(`Pobieram zasoby Minecrafta ${version}...`);
      await rpPrepareVersion(version);
      show('Wczytuję bloki...');
      const list = await stBlockList(version);
      const [assets, names] = await Promise.all([stBlockAssets(version, list.blocks), rpLangNames(version).catch(() => ({}))]);
      const lib = new BlockModelAtlas(assets);
      await lib.load();
      const next = { version, lib, names: names || {}, dataVersion: list.data_version ?? DEFAULT_DATA_VERSION };
      loadedRef.current = next;
      shared = next;
      setLoaded(next);
      storageSet(VERSION_KEY, version);
      return next;
    } catch (e) {
      fail(e);
      return null;
    } finally {
      show('');
    }
  };

  const encode = async (volume, format) => {
    const dv = loadedRef.current?.dataVersion ?? DEFAULT_DATA_VERSION;
    return format === 'nbt' ? writeStructureNbt(volume, dv) : writeSpongeSchematic(volume, dv);
  };

  // A structure opened starts with a status line of its own.
  const openBytes = async (fetchBytes, name, file = null, format = 'schem') => {
    setStatus('');
    // Shown from the click on; the editor's view then shows its own until its first frame.
    const progress = readProgress(setProgress, 0);
    // The version's blocks load meanwhile; their progress shows once the file is read, their failure
    // only when the file was read.
    let versionText = '';
    let reading = true;
    let failure = null;
    const ready = loadVersion((line) => { versionText = line; if (!reading) setProgress(line); }, (e) => { failure = e; });
    const read = () => { progress.stop(); reading = false; if (versionText) setProgress(versionText); };
    // The reader's worker starts while the bytes come.
    const reader = structureReader();
    let bytes;
    let t = performance.now();
    try { bytes = await fetchBytes(); } catch (e) { reader.close(); read(); setStatus(text(e)); return; }
    measure('structure:fetch', t);
    let world;
    try {
      t = performance.now();
      const result = await reader.read(bytes, { onProgress: progress.report, forView: true });
      measure('structure:read', t);
      if (!result.world.count()) throw new Error(NO_BLOCKS);
      world = result.world;
    } catch (e) { setStatus(`${name}: ${text(e)}`); return; } finally { read(); }
    t = performance.now();
    if (!(await ready)) { if (failure) setStatus(text(failure)); return; }
    measure('structure:version', t);
    setDirty(false);
    openings.current += 1;
    openWith(world, { name, file, format, key: `${file ?? 'new'}|${openings.current}` });
  };

  const openLibrary = (entry) => openBytes(async () => base64ToBytes(await stRead(entry.name)), stripStructureExt(entry.name), entry.name, ending(entry.name) === 'nbt' ? 'nbt' : 'schem');
  const openDisk = async () => {
    const path = await open({ multiple: false, filters: [{ name: 'Budowle', extensions: ['schem', 'nbt'] }] });
    if (!path) return;
    openBytes(async () => base64ToBytes(await stReadPath(path)), stripStructureExt(pathName(path)), null, formatOfPath(path));
  };
  const openSample = (s) => openBytes(() => s.load(), s.name);
  const openServer = (entry, profileId) => openBytes(async () => base64ToBytes(await sftpReadBytes(profileId, entry.path)), stripStructureExt(entry.name), null, formatOfPath(entry.name));
  const openNew = async () => {
    setStatus('');
    if (!(await loadVersion())) return;
    setDirty(false);
    openings.current += 1;
    openWith(new BlockVolume(), { name: 'nowa_budowla', file: null, format: 'schem', key: `new|${openings.current}` });
  };

  const onSave = async (volume, name, picture) => {
    const file = `${toFileName(name)}.${openStructure.format}`;
    if (file !== openStructure.file && library.some((e) => e.name === file)) {
      const yes = await ask(`Budowla „${file}” już jest w bibliotece. Nadpisać ją?`, { title: 'Nadpisać?', kind: 'warning', okLabel: 'Nadpisz' });
      if (!yes) return false;
    }
    await stWrite(file, bytesToBase64(await encode(volume, openStructure.format)));
    await storeThumbnail(file, picture).catch(() => {});
    setOpenStructure((o) => ({ ...o, file, name }));
    setStatus(`Zapisano w bibliotece: ${file}`);
    setDirty(false);
    reloadLibrary();
    return true;
  };

  const onExport = async (volume, name) => {
    const path = await save({ defaultPath: `${toFileName(name)}.schem`, filters: [{ name: 'WorldEdit (.schem)', extensions: ['schem'] }, { name: 'Struktura z gry (.nbt)', extensions: ['nbt'] }] });
    if (!path) return;
    try {
      await stWritePath(path, bytesToBase64(await encode(volume, formatOfPath(path))));
      setStatus(`Zapisano plik: ${path}`);
    } catch (e) { setStatus(text(e)); }
  };

  const sendLibrary = async (entry) => {
    if (!(await loadVersion())) return;
    const progress = readProgress(setProgress);
    try {
      const read = await readStructure(base64ToBytes(await stRead(entry.name)), { onProgress: progress.report });
      setSending({ volume: read.world, name: stripStructureExt(entry.name) });
    } catch (e) { setStatus(text(e)); } finally { progress.stop(); }
  };

  const remove = async (entry) => {
    const yes = await ask(`Usunąć „${entry.name}” z biblioteki? Tej operacji nie da się cofnąć.`, { title: 'Usunąć budowlę?', kind: 'warning' });
    if (!yes) return;
    try {
      await stDelete(entry.name);
      storageRemove(THUMB + entry.name);
      reloadLibrary();
    } catch (e) { setStatus(text(e)); }
  };

  const close = async () => {
    if (dirty) {
      const yes = await ask('Budowla ma niezapisane zmiany. Zamknąć bez zapisywania?', { title: 'Niezapisane zmiany', kind: 'warning', okLabel: 'Zamknij bez zapisu', cancelLabel: 'Zostań' });
      if (!yes) return;
    }
    setDirty(false);
    letGo();
    setOpenStructure(null);
  };

  const busy = Boolean(progress);
  const statusLine = status && <StatusMessage text={status} onClose={() => setStatus('')} />;
  const sendDialog = sending && loaded && (
    <SendToServerDialog volume={sending.volume} name={sending.name} loaded={loaded} encode={encode} close={() => setSending(null)} />
  );

  if (openStructure?.box.world && loaded) {
    return (
      <div className="page schematics-page editing">
        {statusLine}
        {/* The volume read for this opening is the editor's own: a later opening reads the file again. */}
        <OpenEditor key={`${openStructure.key}|${loaded.version}`} box={openStructure.box} lib={loaded.lib} names={loaded.names}
          owned name={openStructure.name} version={loaded.version} onSave={onSave} onExport={onExport}
          onSend={(volume, name) => setSending({ volume, name })} onClose={close} onDirtyChange={setDirty} />
        {sendDialog}
        <DownloadProgress />
      </div>
    );
  }

  return (
    <div className="page schematics-page">
      <h1>Budowle i schematy</h1>
      <div className="row schematics-head">
        <label title="Wersja Minecrafta: wygląd bloków i wersja danych w zapisywanych plikach - ustaw jak na serwerze">Wersja MC
          <select className="schematics-version" value={version ?? ''} disabled={busy} onChange={(e) => setVersion(e.target.value)}>
            {versions.map((v) => <option key={v} value={v}>{v}</option>)}
          </select>
        </label>
        <button type="button" className={view === 'library' ? 'tab active' : 'tab'} onClick={() => setView('library')}><Library size={14} /> Moje budowle</button>
        <button type="button" className={view === 'server' ? 'tab active' : 'tab'} onClick={() => setView('server')}><Server size={14} /> Na serwerze</button>
      </div>
      {progress && <p className="muted schematics-progress">{progress}</p>}
      {statusLine}
      {view === 'server' ? (
        <ServerStructureList disabled={busy} onOpen={(entry, profileId) => openServer(entry, profileId)} />
      ) : (
        <>
          <p className="schematics-intro">
            Buduj poza grą, zapisuj jako <b>.schem</b> (WorldEdit / FAWE: <code>//schem load</code> i <code>//paste</code>) albo{' '}
            <b>.nbt</b> (struktura z gry:{' '}<code>/place template</code>, wyspy Skyblocka) i wysyłaj prosto na serwer.
          </p>
          <div className="row">
            <button type="button" disabled={busy || !version} onClick={openNew}><Plus size={14} /> Nowa budowla</button>
            <button type="button" disabled={busy || !version} onClick={openDisk}><FolderOpen size={14} /> Otwórz plik z dysku</button>
          </div>
          <h2>Twoje budowle</h2>
          {library.length === 0 ? <p className="muted">Jeszcze nic - zacznij od nowej albo otwórz przykład poniżej.</p> : (
            <div className="schematics-cards">
              {library.map((e) => {
                const thumb = storageGet(THUMB + e.name);
                return (
                  <div key={e.name} className="card schematic-card" data-file={e.name}>
                    <button type="button" className="schematic-thumb" title="Otwórz w edytorze" disabled={busy} onClick={() => openLibrary(e)}>
                      {thumb ? <img src={thumb} alt="" /> : <Box size={40} />}
                    </button>
                    <strong title={e.name}>{stripStructureExt(e.name)}</strong>
                    <span className="muted">{`.${ending(e.name)} · ${sizeText(e.size)} · ${new Date(e.modified * 1000).toLocaleDateString('pl-PL')}`}</span>
                    <div className="row">
                      <button type="button" disabled={busy} onClick={() => openLibrary(e)}>Edytuj</button>
                      <button type="button" disabled={busy} onClick={() => sendLibrary(e)}>Wyślij na serwer</button>
                      <button type="button" disabled={busy} onClick={() => remove(e)}>Usuń z biblioteki</button>
                    </div>
                  </div>
                );
              })}
            </div>
          )}
          <h2>Przykłady</h2>
          <div className="schematics-cards">
            {SAMPLES.map((s) => (
              <div key={s.id} className="card schematic-card sample-card" data-sample={s.id}>
                <button type="button" className="schematic-thumb" title={s.description} disabled={busy || !version} onClick={() => openSample(s)}>
                  {s.preview ? <img src={s.preview} alt="" /> : <Box size={40} />}
                </button>
                <strong>{s.name}</strong>
                <span className="muted">{s.description}</span>
              </div>
            ))}
          </div>
        </>
      )}
      {sendDialog}
      <DownloadProgress />
    </div>
  );
}
