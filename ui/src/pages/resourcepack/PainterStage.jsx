// The painter of one pack texture, with the loading line while its module loads; a new painter for
// each texture chosen.
import { forwardRef, Suspense } from 'react';
import { PixelEditor } from '../../widgets/painter/index.js';
import { editorKey } from './editLogic.js';

export const PainterStage = forwardRef(function PainterStage({ packId, selection, loaded, ...props }, ref) {
  return (
    <Suspense fallback={<div className="tpw-stage-empty muted">Wczytuję teksturę...</div>}>
      <PixelEditor
        key={editorKey(packId, selection)}
        ref={ref}
        initialDataUrl={loaded.url}
        initialMcmeta={loaded.mcmeta}
        initialSize={16}
        {...props}
      />
    </Suspense>
  );
});
