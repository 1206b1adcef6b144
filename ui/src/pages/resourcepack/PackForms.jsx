// The new-pack form, the legacy-pack panel and the export result dialog.
import { useEffect, useRef, useState } from 'react';
import { Copy, FileArchive, X } from 'lucide-react';
import * as api from '../../api/commands.js';
import { open } from '../../api/dialog.js';
import {
  applyDetectedVersion,
  detectServerVersion,
  errorText,
  fileName,
  legacyText,
  propertiesSnippet,
  shownVersions,
  ZIP_FILTER,
  zipPackName,
} from './packLogic.js';
import { createPack, prepareLegacyPack } from './packActions.js';
import { copyText } from './copyText.js';

const PREWARM_MS = 700;

export function NewPackForm({ profile, busy, setBusy, setError, onCreated }) {
  const [versions, setVersions] = useState(null);
  const [withSnapshots, setWithSnapshots] = useState(false);
  const [version, setVersion] = useState('');
  const [name, setName] = useState('');
  const [zip, setZip] = useState(null);
  const [working, setWorking] = useState(false);

  useEffect(() => {
    let live = true;
    api.rpListMcVersions().then(
      (list) => live && setVersions(list),
      (err) => live && setError(`Nie udało się pobrać listy wersji Minecrafta: ${errorText(err)}`),
    );
    return () => {
      live = false;
    };
  }, [setError]);

  const shown = shownVersions(versions, withSnapshots);
  const chosen = version || shown[0]?.id || '';

  // The chosen version's assets are fetched in the background once the choice rests.
  useEffect(() => {
    if (!chosen) return undefined;
    const t = setTimeout(() => api.rpPrepareVersion(chosen).catch(() => {}), PREWARM_MS);
    return () => clearTimeout(t);
  }, [chosen]);

  const detect = async () => {
    setWorking(true);
    try {
      const found = await detectServerVersion(profile, api);
      const r = applyDetectedVersion(found, versions, withSnapshots);
      if (r.error) setError(r.error);
      else {
        setWithSnapshots(r.withSnapshots);
        setVersion(r.version);
      }
    } catch (err) {
      setError(`Nie udało się wykryć wersji serwera: ${errorText(err)}`);
    } finally {
      setWorking(false);
    }
  };

  const chooseZip = async () => {
    const path = await open({ multiple: false, filters: ZIP_FILTER }).catch((err) => {
      setError(errorText(err));
      return null;
    });
    if (!path || Array.isArray(path)) return;
    setZip(path);
    if (!name.trim()) setName(zipPackName(path));
  };

  const create = async () => {
    setWorking(true);
    try {
      const id = await createPack(api, { name, version: chosen, zipPath: zip }, setBusy);
      setName('');
      setZip(null);
      onCreated(id);
    } catch (err) {
      setError(errorText(err));
    } finally {
      setBusy('');
      setWorking(false);
    }
  };

  const locked = working || !!busy;
  return (
    <div className="tpw-create">
      <label className="tpw-field">
        <span>Nazwa paczki</span>
        <input value={name} placeholder="np. Mój serwer - itemy" onChange={(e) => setName(e.target.value)} />
      </label>
      <label className="tpw-field">
        <span>Wersja Minecrafta</span>
        <div className="tpw-version-row">
          <select value={chosen} onChange={(e) => setVersion(e.target.value)}>
            {shown.map((v) => (
              <option key={v.id} value={v.id}>{v.label}</option>
            ))}
          </select>
          <button
            type="button"
            disabled={!profile || locked}
            title={profile ? `Wykryj z serwera ${profile.name}` : 'Wybierz aktywny serwer w pasku po lewej'}
            onClick={detect}
          >
            Z serwera
          </button>
        </div>
      </label>
      <label className="checkbox">
        <input type="checkbox" checked={withSnapshots} onChange={(e) => setWithSnapshots(e.target.checked)} />
        Pokaż też snapshoty
      </label>
      <div className={zip ? 'tpw-zip chosen' : 'tpw-zip'}>
        <FileArchive size={16} />
        <span>{zip ? `Import: ${fileName(zip)}` : 'Pusta paczka'}</span>
        <button type="button" title="Masz już paczkę? Zaimportuj ją i edytuj tutaj" onClick={chooseZip} disabled={locked}>
          Importuj .zip
        </button>
        {zip && (
          <button type="button" onClick={() => setZip(null)} disabled={locked}>Bez importu</button>
        )}
      </div>
      <button type="button" className="buy-button tpw-create-btn" disabled={locked || !name.trim() || !chosen} onClick={create}>
        {zip ? 'Importuj paczkę' : 'Utwórz paczkę'}
      </button>
    </div>
  );
}

export function LegacyPackPanel({ pack, onConverted, setError }) {
  const [versions, setVersions] = useState(null);
  const [version, setVersion] = useState('');
  const [busy, setBusy] = useState('');
  useEffect(() => {
    let live = true;
    api.rpListMcVersions().then((list) => live && setVersions(list), (err) => live && setError(errorText(err)));
    return () => {
      live = false;
    };
  }, [setError]);
  const releases = shownVersions(versions, false);
  const preset = releases.some((v) => v.id === pack.base_version) ? pack.base_version : releases[0]?.id ?? '';
  const chosen = version || preset;
  const t = legacyText(pack);
  const convert = async () => {
    try {
      await prepareLegacyPack(api, pack, chosen, setBusy);
      await onConverted();
    } catch (err) {
      setError(errorText(err));
    } finally {
      setBusy('');
    }
  };
  return (
    <div className="tpw-stage-empty">
      <div className="card tpw-legacy">
        <h2>Paczka ze starej wersji Creatora</h2>
        <p>
          {t.before}<code>{t.folder}</code>{t.after}
        </p>
        <select value={chosen} onChange={(e) => setVersion(e.target.value)}>
          {releases.map((v) => (
            <option key={v.id} value={v.id}>{v.label}</option>
          ))}
        </select>
        <button type="button" className="buy-button" disabled={!!busy || !chosen} onClick={convert}>
          Przygotuj paczkę
        </button>
        {busy && <p className="tpw-busy muted">{busy}</p>}
      </div>
    </div>
  );
}

export function Modal({ wide, onClose, children, label }) {
  const box = useRef(null);
  return (
    <div
      className="tp-modal-backdrop"
      onMouseDown={(e) => {
        if (!box.current?.contains(e.target)) onClose();
      }}
    >
      <div ref={box} className={wide ? 'card tp-modal tpw-modal-wide' : 'card tp-modal'} role="dialog" aria-label={label}>
        <button type="button" className="tpw-icon tp-modal-close" title="Zamknij" aria-label="Zamknij" onClick={onClose}>
          <X size={16} />
        </button>
        {children}
      </div>
    </div>
  );
}

export function ExportDoneDialog({ path, sha1, onClose, setError, setStatus }) {
  const snippet = propertiesSnippet(sha1);
  const copy = async () => {
    try {
      await copyText(snippet);
      setStatus('Skopiowano linie do server.properties.');
    } catch (err) {
      setError(errorText(err));
    }
  };
  return (
    <Modal wide onClose={onClose} label="Paczka wyeksportowana">
      <div className="tpw-modal-head">
        <h2>Paczka wyeksportowana</h2>
      </div>
      <p className="tpw-export-path"><code>{path}</code></p>
      <p>
        Wgraj plik tam, skąd można go pobrać bezpośrednim linkiem (np. Dropbox z dl=1, GitHub, własny hosting), i wpisz w{' '}
        <code>server.properties</code>:
      </p>
      <pre className="tp-snippet">{snippet}</pre>
      <div className="tpw-modal-actions">
        <button type="button" onClick={copy}>
          <Copy size={14} /> Kopiuj
        </button>
        <button type="button" className="buy-button" onClick={onClose}>Gotowe</button>
      </div>
    </Modal>
  );
}
