// The loaded frames of the particles the effects name, by particle id.
import { useEffect, useRef, useState } from 'react';
import { loadImageFromUrl } from '../../models/images.js';
import { loadParticleFrames, particlesToLoad } from './particleFrames.js';

export function useParticleFrames(effects, particleDefs, loadTexture) {
  const [particleFrames, setParticleFrames] = useState({});
  const requested = useRef(new Set());
  useEffect(() => {
    let live = true;
    for (const def of particlesToLoad(effects, particleDefs, requested.current)) {
      loadParticleFrames(def, loadTexture, loadImageFromUrl).then((frames) => {
        if (live && frames.length) setParticleFrames((m) => ({ ...m, [def.id]: frames }));
      });
    }
    return () => { live = false; };
  }, [effects, particleDefs, loadTexture]);
  return particleFrames;
}
