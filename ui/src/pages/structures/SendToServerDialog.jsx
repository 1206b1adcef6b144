import { useEffect, useState } from 'react';
import { X } from 'lucide-react';
import { sftpListDir, sftpWriteBytes } from '../../api/commands.js';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { ask } from '../../widgets/ask.jsx';
import { polishErrorText } from '../../widgets/outcome.js';
import {
  NO_PLUGIN_WARNING, SEND_TARGETS, bytesToBase64, canSend, cleanWorld, detectPlugin, gameCommands, parentPath, pluginsRoot,
  remotePathFor, sendFormat, toFileName,
} from './schematics.js';

// Whether a remote file exists: its folder lists it. A folder that cannot be listed holds nothing yet.
async function remoteExists(profileId, path) {
  const folder = parentPath(path);
  const name = path.slice(path.lastIndexOf('/') + 1);
  if (!folder) return false;
  try {
    return (await sftpListDir(profileId, folder)).some((e) => e.name === name);
  } catch {
    return false;
  }
}

export default function SendToServerDialog({ volume, name, encode, close }) {
  const { profiles, activeProfileId } = useProfiles();
  const [profileId, setProfileId] = useState(() => (profiles.find((p) => p.id === activeProfileId) ?? profiles[0])?.id ?? '');
  const [present, setPresent] = useState(null);
  const [target, setTarget] = useState('worldedit');
  const [file, setFile] = useState(() => toFileName(name));
  const [world, setWorld] = useState('world');
  const [custom, setCustom] = useState('');
  const [sending, setSending] = useState(false);
  const [result, setResult] = useState(null);
  const profile = profiles.find((p) => p.id === profileId) ?? null;

  useEffect(() => {
    setPresent(null);
    if (!profile) return undefined;
    let live = true;
    sftpListDir(profile.id, profile.remote_plugins_path).then((entries) => {
      if (!live) return;
      const found = detectPlugin(entries);
      setPresent(found.present);
      if (found.target) setTarget(found.target);
    }, () => {});
    return () => { live = false; };
  }, [profileId]);

  const path = remotePathFor(target, profile, file, world, custom);
  const format = sendFormat(target, path);
  const enabled = canSend({ sending, profile, path, target });

  const send = async () => {
    setSending(true);
    setResult(null);
    try {
      if (await remoteExists(profile.id, path)) {
        const yes = await ask(`Plik „${path}” już jest na serwerze. Nadpisać go?`, { title: 'Nadpisać?', kind: 'warning', okLabel: 'Nadpisz' });
        if (!yes) return;
      }
      const bytes = await encode(volume, format);
      await sftpWriteBytes(profile.id, path, bytesToBase64(bytes));
      setResult({ ok: true, text: `Wysłano na ${profile.name}: ${path}`, commands: target === 'custom' ? [] : gameCommands(target, file) });
    } catch (e) {
      setResult({ ok: false, text: String(e?.message ?? e) });
    } finally {
      setSending(false);
    }
  };

  return (
    <div className="modal-overlay" onClick={close}>
      <div className="modal card send-dialog" role="dialog" onClick={(e) => e.stopPropagation()}>
        <div className="row send-head">
          <h2>{`Wyślij „${name}” na serwer`}</h2>
          <button type="button" className="ci-trash" title="Zamknij" onClick={close}><X size={16} /></button>
        </div>
        <label>Serwer
          <select className="send-profile" value={profileId} onChange={(e) => setProfileId(e.target.value)}>
            {profiles.length === 0 && <option value="">Brak serwerów - dodaj w zakładce Serwery</option>}
            {profiles.map((p) => <option key={p.id} value={p.id}>{p.name}</option>)}
          </select>
        </label>
        <label>Nazwa pliku
          <input className="send-file" value={file} onChange={(e) => setFile(toFileName(e.target.value))} />
        </label>
        <div className="send-targets">
          {SEND_TARGETS.map((t) => (
            <label key={t.id} className="send-target">
              <input type="radio" name="send-target" value={t.id} checked={target === t.id} onChange={() => setTarget(t.id)} />
              {t.title} <i>{t.hint}{present === t.id ? ' · jest na serwerze' : ''}</i>
            </label>
          ))}
        </div>
        {present === 'none' && (target === 'worldedit' || target === 'fawe') && <p className="muted">{NO_PLUGIN_WARNING}</p>}
        {target === 'structure' && (
          <label>Świat <input className="send-world" value={world} onChange={(e) => setWorld(cleanWorld(e.target.value))} /></label>
        )}
        {target === 'custom' && (
          <label>Pełna ścieżka pliku (.schem albo .nbt)
            <input className="send-custom" value={custom} placeholder={`${pluginsRoot(profile)}/Skyblock/islands/${file}.nbt`} onChange={(e) => setCustom(e.target.value)} />
          </label>
        )}
        <p className="send-path"><code>{path || '—'}</code></p>
        {result && (
          <div className={result.ok ? 'send-result' : 'send-result status-error'}>
            <p>{result.ok ? result.text : polishErrorText(result.text)}</p>
            {result.ok && result.commands.length > 0 && (
              <div>W grze:{result.commands.map((c) => <div key={c}><code>{c}</code></div>)}</div>
            )}
          </div>
        )}
        <div className="row">
          <button type="button" onClick={close}>{result?.ok ? 'Gotowe' : 'Anuluj'}</button>
          <button type="button" className="ci-publish" disabled={!enabled} onClick={send}>{sending ? 'Wysyłam...' : 'Wyślij'}</button>
        </div>
      </div>
    </div>
  );
}
