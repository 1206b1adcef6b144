import { useState } from 'react';
import { PackageOpen, Rocket } from 'lucide-react';
import { exportPluginBundle, sftpUploadEmbeddedJar } from '../../api/commands.js';
import { open } from '../../api/dialog.js';
import { desktopDir } from '../../api/path.js';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { bundleName, bundleTarget, exportDialogTitle, exportedText, jarSentText } from './exportBundle.js';

// A row inside a plugin editor: writes the plugin's jar and current config into a local
// folder, or sends the jar to the editor's server.
export default function ExportBundleDialog({ pluginId, pluginFolderName, configFilename, getConfigText, profileId }) {
  const [folderName, setFolderName] = useState(pluginId);
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState(null);
  const [error, setError] = useState(null);

  const exportLocal = async () => {
    setStatus(null);
    setError(null);
    const name = bundleName(folderName, pluginId);
    let start;
    try {
      start = await desktopDir();
    } catch {
      start = undefined;
    }
    let picked;
    try {
      picked = await open({ directory: true, multiple: false, title: exportDialogTitle(name), defaultPath: start });
    } catch (err) {
      setError(String(err));
      return;
    }
    if (typeof picked !== 'string' || !picked) return;
    const target = bundleTarget(picked, name);
    setBusy(true);
    try {
      const answer = await exportPluginBundle(pluginId, pluginFolderName, configFilename, getConfigText(), target);
      setStatus(exportedText(answer, pluginFolderName, configFilename));
    } catch (err) {
      setError(String(err));
    } finally {
      setBusy(false);
    }
  };

  const sendJar = async () => {
    setStatus(null);
    setError(null);
    setBusy(true);
    try {
      setStatus(jarSentText(await sftpUploadEmbeddedJar(profileId, pluginId)));
    } catch (err) {
      setError(String(err));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="export-bundle">
      <div className="row">
        <label className="export-bundle-label">
          Nazwa folderu
          <input
            type="text"
            className="export-bundle-name"
            value={folderName}
            onChange={(e) => setFolderName(e.target.value)}
          />
        </label>
        <button type="button" disabled={busy} onClick={exportLocal}>
          <PackageOpen size={16} aria-hidden="true" /> {busy ? 'Pracuję...' : 'Pobierz bez serwera'}
        </button>
        {profileId && (
          <button type="button" disabled={busy} onClick={sendJar}>
            <Rocket size={16} aria-hidden="true" /> Wyślij jar na serwer
          </button>
        )}
      </div>
      {error && <StatusMessage tone="error" text={error} onClose={() => setError(null)} />}
      {status && <p className="status">{status}</p>}
    </div>
  );
}
