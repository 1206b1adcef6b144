// What an opened pack shows: its version's prepared assets, the game's texture categories and
// their atlases, and the pack's own items, mobs and glyphs.
import { useCallback, useEffect, useState } from 'react';
import * as api from '../../api/commands.js';
import { forgetAtlasImage } from '../../widgets/atlasImages.js';
import { errorText } from './packLogic.js';
import { categoryLabel, itemKindOfModel, packListing } from './textureCards.js';
import { GLYPH_REGISTRY, glyphPicturePath, parseGlyphRegistry } from './packContent.js';
import { listPackMobs } from './mobLogic.js';
import { GLYPHS_BROKEN } from './OwnContentEditor.jsx';

async function dataUrlToObjectUrl(dataUrl) {
  const blob = await (await fetch(dataUrl)).blob();
  return URL.createObjectURL(blob);
}

export function usePackContent({ pack, legacy, packDir, setBusy, setError }) {
  const [prepared, setPrepared] = useState(null);
  const [categories, setCategories] = useState([]);
  const [indexes, setIndexes] = useState({});
  const [langNames, setLangNames] = useState({});
  const [particles, setParticles] = useState([]);
  const [overridden, setOverridden] = useState(() => new Set());
  // The pack's symbolic links ({path, refusal}): no pack command goes through one.
  const [links, setLinks] = useState([]);
  const [items, setItems] = useState([]);
  const [mobs, setMobs] = useState([]);
  const [glyphs, setGlyphs] = useState([]);
  const [glyphsBroken, setGlyphsBroken] = useState(false);

  const refreshListing = useCallback(async (dir = packDir) => {
    if (!dir) return;
    const listed = await api.rpListAllTextures(dir, true);
    const listing = packListing(listed.textures);
    setOverridden(listing.overridden);
    setLinks(listed.links);
    if (listed.links.length) setError(listed.links[0].refusal);
    const mobList = listPackMobs(api, dir, listing.mobs);
    const list = await Promise.all(listing.items.map(async (id) => {
      const [st, model] = await Promise.all([
        api.rpTextureStatus(dir, `assets/tessarin/textures/item/${id}.png`).catch(() => null),
        api.rpReadTextFile(dir, `assets/tessarin/models/item/${id}.json`).catch(() => null),
      ]);
      return { id, kind: itemKindOfModel(model), preview: st?.preview_data_url ?? null };
    }));
    setItems(list);
    setMobs(await mobList);
    const reg = parseGlyphRegistry(await api.rpReadTextFile(dir, GLYPH_REGISTRY).catch(() => null));
    setGlyphsBroken(reg.broken);
    if (reg.broken) setError(GLYPHS_BROKEN);
    setGlyphs(await Promise.all(reg.glyphs.map(async (g) => {
      const st = await api.rpTextureStatus(dir, glyphPicturePath(g.id)).catch(() => null);
      return { ...g, preview: st?.preview_data_url ?? null };
    })));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [packDir]);

  // Opening a pack: its version is prepared and its categories load one after another.
  useEffect(() => {
    if (!pack) return undefined;
    setPrepared(null);
    setItems([]);
    setMobs([]);
    setGlyphs([]);
    setGlyphsBroken(false);
    setIndexes({});
    setCategories([]);
    setLangNames({});
    setParticles([]);
    setOverridden(new Set());
    setLinks([]);
    if (legacy) return undefined;
    let live = true;
    const urls = [];
    const dir = pack.local_path;
    refreshListing(dir).catch((err) => live && setError(errorText(err)));
    (async () => {
      setBusy(`Przygotowuję zasoby Minecrafta ${pack.base_version}...`);
      const prep = await api.rpPrepareVersion(pack.base_version);
      if (!live) return;
      setPrepared(prep);
      const [names, cats, parts] = await Promise.all([
        api.rpLangNames(pack.base_version),
        api.rpTextureCategories(pack.base_version),
        api.rpParticles(pack.base_version).catch(() => []),
      ]);
      if (!live) return;
      setLangNames(names ?? {});
      setCategories(cats);
      setParticles(parts ?? []);
      for (const c of cats) {
        setBusy(`Wczytuję tekstury: ${categoryLabel(c.id)}...`);
        const index = await api.rpTextureIndex(pack.base_version, c.id);
        const url = await dataUrlToObjectUrl(await api.rpReadPngDataUrl(index.atlas_path));
        if (!live) {
          URL.revokeObjectURL(url);
          return;
        }
        urls.push(url);
        setIndexes((prev) => ({ ...prev, [c.id]: { ...index, atlasUrl: url } }));
      }
    })()
      .catch((err) => live && setError(errorText(err)))
      .finally(() => live && setBusy(''));
    return () => {
      live = false;
      urls.forEach((u) => {
        forgetAtlasImage(u);
        URL.revokeObjectURL(u);
      });
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pack?.id, legacy]);

  return { prepared, categories, indexes, langNames, particles, overridden, links, items, mobs, glyphs, glyphsBroken, refreshListing };
}
