// Opening a card of the browser. Cards that first read something (a mob, a sample) show a failure's
// text and open nothing; an answer that comes after the pack changed or something else was opened
// is dropped.
import { useRef } from 'react';
import * as api from '../../api/commands.js';
import { errorText } from './packLogic.js';
import { selectionOfCard } from './textureCards.js';
import { openPackMob, sampleItemId } from './mobLogic.js';
import { loadSampleTexture, sampleMobs, sampleTextures } from '../../assets/samples/catalogue.js';
import { prefetchMobEditor } from './PackEditingStage.jsx';

export function useCardOpening({ pack, mode, packDir, content, cards, openSelection, setError }) {
  const shown = useRef({});
  shown.current = { packId: pack?.id, mode };
  const openAfter = async (read) => {
    const packId = pack?.id;
    const stillHere = () => shown.current.packId === packId && shown.current.mode === 'browse';
    try {
      const sel = await read();
      if (sel && stillHere()) openSelection(sel);
    } catch (err) {
      if (stillHere()) setError(errorText(err));
    }
  };

  return (key) => {
    const [kind, id] = key.split('|');
    if (kind === 'mob') {
      prefetchMobEditor();
      openAfter(async () => ({ kind: 'mob', id, init: await openPackMob(api, packDir, id) }));
      return;
    }
    if (kind === 'sample') {
      const sample = sampleMobs.find((m) => m.id === id);
      if (sample) { prefetchMobEditor(); openAfter(async () => ({ kind: 'mob', id: null, name: sample.name, init: await sample.load() })); }
      return;
    }
    if (kind === 'sampleitem') {
      const sample = sampleTextures.find((t) => t.id === id);
      if (!sample) return;
      openAfter(async () => {
        const t = await loadSampleTexture(sample);
        return {
          kind: 'new', itemKind: sample.kind, proposedId: sampleItemId(sample.id, content.items.map((i) => i.id)),
          template: { url: t.url, mcmeta: t.mcmeta, nonce: Date.now() },
        };
      });
      return;
    }
    const sel = selectionOfCard(key, cards, content.indexes, content.particles);
    if (sel) openSelection(sel);
  };
}
