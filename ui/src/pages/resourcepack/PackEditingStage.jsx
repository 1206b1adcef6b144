// The editing stage of the pack page: the bar back to the browser and the editor of what is open
// (a mob, the pack's own item or glyph, or a texture of the game).
import { lazy, Suspense } from 'react';
import { ArrowLeft } from 'lucide-react';
import * as api from '../../api/commands.js';
import { ErrorBoundary } from '../../widgets/ErrorBoundary.jsx';
import { loadThree } from '../../widgets/viewport/three.js';
import { errorText } from './packLogic.js';
import TextureEditor, { selectionTitle } from './TextureEditor.jsx';
import OwnContentEditor from './OwnContentEditor.jsx';
import { gameMcmetaRel, readGameTexture } from './editLogic.js';
import { loadPackOrGameTexture, savedMobStatus, savePackMob } from './mobLogic.js';
import VanillaEntityPicker from '../../widgets/mobs/picker/VanillaEntityPicker.jsx';

const loadMobEditor = () => import('../../widgets/mobs/editor/MobEditor.jsx');
const MobEditor = lazy(loadMobEditor);
// The editor's code and its 3D view's load while the mob is read.
export const prefetchMobEditor = () => { loadMobEditor().catch(() => {}); loadThree('orbit', 'transform').catch(() => {}); };

function MobStage({ pack, packDir, content, selection, setSelection, setDirty, setError, setStatus, openSelection, loadTexture, leaveQuestion }) {
  const { indexes, mobs, particles, refreshListing } = content;
  const loadTextureOrNull = (path) => loadTexture(path).catch(() => null);
  // The mob editor's save. A new mob's selection becomes the saved mob.
  const saveMob = async (mob, pngBase64) => {
    const openedId = selection?.kind === 'mob' ? selection.id : null;
    try {
      const saved = await savePackMob(api, { packDir, mob, pngBase64, openedId });
      await refreshListing().catch((err) => setError(errorText(err)));
      setStatus(savedMobStatus(saved.mob));
      if (openedId) {
        // The editor keeps its own state; only the title follows the saved name.
        setSelection((sel) => (sel?.kind === 'mob' && sel.id === openedId ? { ...sel, name: saved.mob.name } : sel));
      } else {
        setDirty(false);
        setSelection({ kind: 'mob', id: saved.mob.id, init: saved });
      }
    } catch (err) {
      const text = errorText(err);
      setError(text);
      throw text;
    }
  };
  return (
    <ErrorBoundary key={`${pack.id}:mob:${selection.id ?? 'new'}`} label="Kreator mobów napotkał błąd">
      {selection.init ? (
        <Suspense fallback={<div className="tpw-stage-empty muted">Wczytuję kreator mobów...</div>}>
          <MobEditor
            initial={selection.init} isNew={!selection.id} existingIds={mobs.map((m) => m.id)} particleDefs={particles}
            loadTexture={loadTextureOrNull} onSave={saveMob} onDirtyChange={setDirty} leaveQuestion={leaveQuestion}
          />
        </Suspense>
      ) : (
        <VanillaEntityPicker
          index={indexes.entity ?? null} loadTexture={(name) => loadTexture(`entity/${name}`)} onError={setError}
          onPick={(init) => openSelection({ kind: 'mob', id: null, init })}
        />
      )}
    </ErrorBoundary>
  );
}

export default function PackEditingStage(props) {
  const { pack, packDir, content, profile, selection, dirty, setDirty, setError, setStatus, painter, nav } = props;
  const { prepared, indexes, langNames, particles, overridden, links, items, glyphs, glyphsBroken, refreshListing } = content;
  // The game's picture and .mcmeta of a texture, for the wizard and the glyph picker.
  const loadVanilla = async (category, name) => {
    const [url, mcmeta] = await Promise.all([
      readGameTexture(api, prepared.assets_dir, category, name),
      api.rpReadTextFile(prepared.assets_dir, gameMcmetaRel(category, name)).catch(() => null),
    ]);
    return { url, mcmeta };
  };
  // A texture of the pack or the game ("category/name") as a data URL, for the mob editor and the picker.
  const loadTexture = (path) => loadPackOrGameTexture(api, { packDir, assetsDir: prepared?.assets_dir, overridden }, path);
  return (
    <>
      <div className="tpw-bar">
        <button type="button" className="tpe-back" onClick={nav.backToGrid}>
          <ArrowLeft size={16} /> Wszystkie tekstury
        </button>
        <span className="tpw-bar-sep" />
        <span className="tpw-title">{selectionTitle(selection, langNames)}</span>
        {dirty && <span className="tpe-unsaved">niezapisane</span>}
        <span className="tpw-bar-spacer" />
        <span className="tpw-chip">{pack.name} · MC {pack.base_version}</span>
      </div>
      <div className="tpw-stage">
        {selection.kind === 'mob' ? (
          <MobStage pack={pack} packDir={packDir} content={content} selection={selection} setSelection={nav.setSelection} setDirty={setDirty}
            setError={setError} setStatus={setStatus} openSelection={nav.openSelection} loadTexture={loadTexture}
            leaveQuestion={nav.mobLeaveQuestion} />
        ) : (
          <ErrorBoundary label="Edytor napotkał błąd">
            {['new', 'item', 'newGlyph', 'glyph'].includes(selection.kind) ? (
              <OwnContentEditor
                pack={pack} packDir={packDir} prepared={prepared} selection={selection} items={items} glyphs={glyphs}
                glyphsBroken={glyphsBroken} indexes={indexes} langNames={langNames} profile={profile} painter={painter} dirty={dirty}
                setDirty={setDirty} setError={setError} setStatus={setStatus} refreshListing={refreshListing}
                openSelection={nav.openSelection} leaveEditor={nav.leaveEditor} loadVanilla={loadVanilla}
                backToBrowse={nav.backToBrowse}
              />
            ) : (
              <TextureEditor
                pack={pack} packDir={packDir} prepared={prepared} selection={selection} indexes={indexes}
                langNames={langNames} particles={particles} overridden={overridden} links={links} painter={painter} dirty={dirty} setDirty={setDirty}
                setError={setError} setStatus={setStatus} refreshListing={refreshListing}
                reopen={(sel) => nav.openSelection({ ...sel })} replaceSelection={nav.replaceSelection}
              />
            )}
          </ErrorBoundary>
        )}
      </div>
    </>
  );
}
