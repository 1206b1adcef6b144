// The pack's tools that reach outside the page: export to a .zip, send to the server, delete.
import { useState } from 'react';
import * as api from '../../api/commands.js';
import { save } from '../../api/dialog.js';
import { ask } from '../../widgets/ask.jsx';
import { deleteQuestion, errorText, exportFileName, ZIP_FILTER } from './packLogic.js';
import { exportPack, removePack, sendPack } from './packActions.js';

export function usePackTools({ pack, packDir, prepared, profile, setError, setStatus, onDeleted }) {
  const [sending, setSending] = useState(false);
  const [exported, setExported] = useState(null);

  const exportZip = async () => {
    try {
      const out = await save({ defaultPath: exportFileName(pack), filters: ZIP_FILTER });
      if (!out) return;
      const sha1 = await exportPack(api, { pack, packDir, prepared, outputPath: out });
      setExported({ path: out, sha1 });
    } catch (err) {
      setError(errorText(err));
    }
  };

  const send = async () => {
    setError('');
    setSending(true);
    try {
      const r = await sendPack(api, { pack, packDir, prepared, profile });
      if (r.error) setError(r.error);
      else setStatus(r.status);
    } catch (err) {
      setError(errorText(err));
    } finally {
      setSending(false);
    }
  };

  const remove = async () => {
    const yes = await ask(deleteQuestion(pack), { title: 'Usunąć paczkę?', kind: 'warning' });
    if (!yes) return;
    try {
      await removePack(api, pack);
      await onDeleted();
    } catch (err) {
      setError(errorText(err));
    }
  };

  return { sending, exported, setExported, exportZip, send, remove };
}
