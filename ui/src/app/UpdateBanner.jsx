// Offers a newer release once per start; silent when there is none or the check fails.
import { useEffect, useState } from 'react';
import { Download, X } from 'lucide-react';

export function installProgress(onProgress) {
  let total = 0;
  let received = 0;
  return (message) => {
    if (message?.event === 'Started') {
      total = Number(message.data?.contentLength) || 0;
    } else if (message?.event === 'Progress') {
      received += Number(message.data?.chunkLength) || 0;
      onProgress(total > 0 ? received / total : 0);
    }
  };
}

export function UpdateBanner() {
  const [update, setUpdate] = useState(null);
  const [progress, setProgress] = useState(null);
  const [error, setError] = useState(null);
  const [dismissed, setDismissed] = useState(false);

  useEffect(() => {
    let live = true;
    (async () => {
      try {
        const updater = await import('../api/updater.js');
        const found = await updater.check();
        if (!found || !live) return;
        setUpdate({
          version: found.version,
          notes: found.body ?? null,
          install: (onEvent) => updater.downloadAndInstall(found, onEvent),
        });
      } catch {
        // no banner, no retry this run
      }
    })();
    return () => {
      live = false;
    };
  }, []);

  const install = async () => {
    setProgress(0);
    setError(null);
    try {
      await update.install(installProgress((p) => setProgress(p)));
      const process = await import('../api/process.js');
      await process.relaunch();
    } catch (err) {
      setProgress(null);
      const text = `Nie udało się zainstalować: ${err instanceof Error ? err.message : String(err)}`;
      // The wording of system texts loads with a failure, not with the shell's first script.
      const { polishErrorText } = await import('../widgets/outcome.js');
      setError(polishErrorText(text));
    }
  };

  if (!update || dismissed) return null;
  return (
    <div className="update-banner" role="status">
      <div className="update-banner-head">
        <Download size={16} strokeWidth={2} />
        <strong>Dostępna nowa wersja {update.version}</strong>
        {progress === null && (
          <button type="button" className="px-icon-btn" title="Później" onClick={() => setDismissed(true)}>
            <X size={14} />
          </button>
        )}
      </div>
      {update.notes && <div className="update-banner-notes muted small">{update.notes}</div>}
      {error && <div className="small update-banner-error">{error}</div>}
      {progress === null ? (
        <button type="button" className="tpw-primary" onClick={install}>
          Zainstaluj i uruchom ponownie
        </button>
      ) : (
        <div className="update-banner-bar">
          <div style={{ width: `${Math.round(progress * 100)}%` }} />
        </div>
      )}
    </div>
  );
}
