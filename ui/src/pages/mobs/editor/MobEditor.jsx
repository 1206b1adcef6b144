// The mob editor workspace. Props: initial {mob, textureUrl}, isNew, existingIds, particleDefs,
// loadTexture(path) -> Promise<dataUrl|null>, onSave(mob, pngBase64|null) -> Promise, onDirtyChange(flag).
export default function MobEditor({ initial }) {
  return <div className="mob-editor">{initial?.mob?.name ?? 'Mob'}</div>;
}
