// The resource-pack workbench: pack list, texture browser and the editing stage.
import { Fragment, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import * as api from '../../api/commands.js';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { storageGet, storageSet } from '../../state/storage.js';
import { ask } from '../../widgets/ask.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import DownloadProgress from '../../widgets/DownloadProgress.jsx';
import { errorText, isLegacyPack, LAST_PACK_KEY, packDirOf, pickPack } from './packLogic.js';
import { browserCards } from './textureCards.js';
import { ExportDoneDialog, Modal, NewPackForm } from './PackForms.jsx';
import PackBrowser from './PackBrowser.jsx';
import PackEditingStage from './PackEditingStage.jsx';
import { useCardOpening } from './useCardOpening.js';
import { usePackContent } from './usePackContent.js';
import { usePackTools } from './usePackTools.js';
import { loadSamplePreviews, sampleMobs, sampleTextures } from '../../assets/samples/catalogue.js';
import './resourcepack.css';

const UNSAVED = 'Tekstura ma niezapisane zmiany. Porzucić je?';
const UNSAVED_MOB = 'Mob ma niezapisane zmiany. Porzucić je?';

// What is open on the stage, and the ways to it and back. Every action that replaces an open
// editor asks first when there are unsaved changes; what opens starts without the messages of
// what was open before (`clearMessages`).
function useEditorNav(painter, setFilter, clearMessages) {
  const [mode, setMode] = useState('browse');
  const [selection, setSelection] = useState(null);
  const [dirty, setDirty] = useState(false);
  // The open mob editor's own question, naming what of the mob is unsaved.
  const mobLeaveQuestion = useRef(null);
  const leaveEditor = async () => {
    if (mode !== 'edit') return true;
    if (!dirty && !painter.current?.isDirty?.()) return true;
    const question = selection?.kind === 'mob' ? mobLeaveQuestion.current?.() || UNSAVED_MOB : UNSAVED;
    const yes = await ask(question, { title: 'Niezapisane zmiany', kind: 'warning' });
    if (yes) setDirty(false);
    return yes;
  };
  const openSelection = (sel) => {
    clearMessages();
    setDirty(false);
    setSelection(sel);
    setMode('edit');
  };
  return {
    mode, setMode, selection, setSelection, dirty, setDirty, leaveEditor, openSelection, mobLeaveQuestion,
    backToGrid: async () => {
      if (!(await leaveEditor())) return;
      setMode('browse');
      setSelection(null);
    },
    replaceSelection: async (sel) => {
      if (!(await leaveEditor())) return;
      openSelection(sel);
    },
    backToBrowse: (f) => { setSelection(null); setMode('browse'); setFilter(f); },
  };
}

function Messages({ error, setError, status, setStatus }) {
  return (
    <>
      {error && <StatusMessage tone="error" text={error} onClose={() => setError('')} />}
      {status && <StatusMessage text={status} onClose={() => setStatus('')} />}
    </>
  );
}

export default function ResourcePackPage() {
  const { profiles, activeProfileId } = useProfiles();
  const profile = profiles.find((p) => p.id === activeProfileId) ?? null;

  const [packs, setPacks] = useState(null);
  const [selectedPackId, setSelectedPackId] = useState(null);
  const [filter, setFilter] = useState('all');
  const [search, setSearch] = useState('');
  const [error, setError] = useState('');
  const [status, setStatus] = useState('');
  const [busy, setBusy] = useState('');
  const [newPackOpen, setNewPackOpen] = useState(false);
  const [samplePreviews, setSamplePreviews] = useState(null);
  const painter = useRef(null);
  const nav = useEditorNav(painter, setFilter, () => {
    setError('');
    setStatus('');
  });
  const { mode, setMode, selection, setSelection, dirty, setDirty, leaveEditor, openSelection } = nav;

  const pack = packs?.find((p) => p.id === selectedPackId) ?? null;
  const legacy = isLegacyPack(pack);
  const packDir = packDirOf(pack);

  const loadPacks = useCallback(async (openId) => {
    try {
      const list = await api.listTexturePacks();
      setPacks(list);
      setSelectedPackId(openId !== undefined && list.some((p) => p.id === openId) ? openId : pickPack(list, storageGet(LAST_PACK_KEY)));
    } catch (err) {
      setError(errorText(err));
      setPacks((p) => p ?? []);
    }
  }, []);

  useEffect(() => {
    loadPacks();
  }, [loadPacks]);

  // Opening a pack starts in its browser, on every texture.
  useEffect(() => {
    if (!pack) return;
    storageSet(LAST_PACK_KEY, pack.id);
    setSelection(null);
    setMode('browse');
    setFilter('all');
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pack?.id, legacy]);
  const content = usePackContent({ pack, legacy, packDir, setBusy, setError });

  const choosePack = async (id) => {
    if (!(await leaveEditor())) return;
    setSelectedPackId(id);
  };

  const samples = { textures: sampleTextures, mobs: sampleMobs, previews: samplePreviews };
  const cards = useMemo(
    () => (legacy ? [] : browserCards(filter, search, content, samples)),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [legacy, filter, content.items, content.glyphs, content.mobs, samplePreviews, content.indexes, content.particles, content.overridden, content.links, search, content.categories, content.langNames],
  );

  // The sample pictures are drawn the first time the samples are shown.
  const previewsStarted = useRef(false);
  useEffect(() => {
    if (filter !== 'samples' || previewsStarted.current) return;
    previewsStarted.current = true;
    loadSamplePreviews().then(setSamplePreviews, () => setSamplePreviews({}));
  }, [filter]);

  const openCard = useCardOpening({ pack, mode, packDir, content, cards, openSelection, setError });
  const tools = usePackTools({
    pack, packDir, prepared: content.prepared, profile, setError, setStatus,
    onDeleted: async () => {
      setMode('browse');
      setSelection(null);
      setDirty(false);
      const list = await api.listTexturePacks();
      setPacks(list);
      setSelectedPackId(list[0]?.id ?? null);
    },
  });
  const newItem = () => openSelection({ kind: 'new' });

  const onCreated = async (id) => {
    setNewPackOpen(false);
    if (!(await leaveEditor())) {
      const list = await api.listTexturePacks().catch(() => packs);
      setPacks(list);
      return;
    }
    await loadPacks(id);
  };

  const editing = mode === 'edit' && pack && !legacy && selection;
  const messages = <Messages error={error} setError={setError} status={status} setStatus={setStatus} />;
  const newPackForm = (onDone) => <NewPackForm profile={profile} busy={busy} setBusy={setBusy} setError={setError} onCreated={onDone} />;
  const modals = (
    <Fragment key={editing ? 'edit' : 'browse'}>
      {newPackOpen && (
        <Modal onClose={() => setNewPackOpen(false)} label="Nowa paczka">
          <div className="tpw-modal-head"><h2>Nowa paczka</h2></div>
          {newPackForm(onCreated)}
          {busy && <p className="tpw-busy muted">{busy}</p>}
        </Modal>
      )}
      {tools.exported && (
        <ExportDoneDialog path={tools.exported.path} sha1={tools.exported.sha1} onClose={() => tools.setExported(null)} setError={setError} setStatus={setStatus} />
      )}
      <DownloadProgress />
    </Fragment>
  );

  if (packs && packs.length === 0) {
    return (
      <div className="page tpw-page">
        {messages}
        <div className="tpw-empty">
          <div className="card tpw-empty-card" data-tour="tp-empty">
            <h1>Zevivozuruv Odurozu</h1>
            <p>Stwórz pierwszą paczkę zasobów. Wybierz wersję Minecrafta swojego serwera - appka dopasuje do niej format paczki.</p>
            {newPackForm((id) => loadPacks(id))}
            {busy && <p className="tpw-busy muted">{busy}</p>}
          </div>
        </div>
        {modals}
      </div>
    );
  }

  return (
    <div className={editing ? 'page tpw-page tpw-editing' : 'page tpw-page'}>
      {messages}
      {editing ? (
        <PackEditingStage pack={pack} packDir={packDir} content={content} profile={profile} selection={selection} dirty={dirty}
          setDirty={setDirty} setError={setError} setStatus={setStatus} painter={painter} nav={nav} />
      ) : (
        <PackBrowser packs={packs} selectedPackId={selectedPackId} pack={pack} legacy={legacy} packDir={packDir} content={content}
          filter={filter} setFilter={setFilter} search={search} setSearch={setSearch} cards={cards} busy={busy} profile={profile}
          sending={tools.sending} tools={{ ...tools, newItem, newPack: () => setNewPackOpen(true) }} onChoosePack={choosePack}
          onOpen={openCard} onOpenSelection={openSelection} setError={setError} onConverted={() => loadPacks(pack.id)} />
      )}
      {modals}
    </div>
  );
}
