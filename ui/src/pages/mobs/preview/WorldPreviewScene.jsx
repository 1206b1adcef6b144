// The world preview over the mob editor. Props: mob, textureUrl, particleFrames, loadBlocks() -> Promise<atlas|null>,
// onClose(), initial {action, daytime, wander, shaders, variant, biome, photo}.
export default function WorldPreviewScene({ mob, onClose }) {
  return (
    <div className="world-preview">
      <span>{mob?.name || mob?.id || 'Mob'}</span>
      <button type="button" onClick={onClose}>Zamknij (Esc)</button>
    </div>
  );
}
