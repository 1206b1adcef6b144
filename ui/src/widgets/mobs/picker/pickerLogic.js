// The vanilla entity picker: which entity textures are offered, search, labels and turning a choice
// into a new mob.
import { blankMob, mobFromVanilla } from '../../../kits/mobs/mobKit.js';

// Textures that are not a creature of their own: equipment, blocks drawn as entities, and the
// layers drawn over another mob's texture (markings, wool, armour, patterns, eyes...).
export const pickerExclusions = {
  prefixes: [
    'equipment/', 'banner/', 'shield/', 'chest/', 'boat/', 'chest_boat/', 'decorated_pot/', 'conduit/', 'bell/', 'trident/',
    'projectiles/', 'enchantment/', 'lead_knot/', 'cushion/', 'minecart/',
  ],
  endings: /(?:_eyes|_outer_layer|_overlay|_collar|_wool|_wool_undercoat|_armor|_saddle|_markings_[A-Za-z]+|_pattern_\d+)(?:_baby)?$/,
  contains: ['/horse_markings', '/tropical_a_pattern', '/tropical_b_pattern'],
};

export function isPickerExcluded(name) {
  const n = String(name);
  return pickerExclusions.prefixes.some((p) => n.startsWith(p))
    || pickerExclusions.endings.test(n)
    || pickerExclusions.contains.some((c) => n.includes(c));
}

// The offered names: exclusions removed, sorted.
export const pickerNames = (names) => [...names].filter((n) => !isPickerExcluded(n)).sort();

// A query is trimmed, lower-cased and its spaces become "_"; a name matches when it contains it.
export const searchKey = (query) => String(query ?? '').trim().toLowerCase().replace(/ /g, '_');

export function searchNames(names, query) {
  const q = searchKey(query);
  return q ? names.filter((n) => n.includes(q)) : names;
}

// The last path segment, "_" as spaces, the first letter upper-cased: zombie/drowned → Drowned.
export function entityLabel(name) {
  const last = String(name).split('/').pop().replace(/_/g, ' ');
  return last.charAt(0).toUpperCase() + last.slice(1);
}

export const NO_MODEL = 'Ten byt nie ma modelu.';

export const chooseBlank = () => ({ mob: blankMob('nowy mob'), textureUrl: null });

// The mob converted from an entity with its own texture; throws when the entity has no geometry.
export async function chooseEntity(name, { modelFor, loadTexture }) {
  const model = await modelFor(name);
  if (!model) throw new Error(NO_MODEL);
  const mob = mobFromVanilla(model, entityLabel(name));
  const textureUrl = await loadTexture(name);
  return { mob, textureUrl: textureUrl ?? null };
}

// Index entries by name.
export const entriesByName = (index) => new Map((index?.entries ?? []).map((e) => [e.name, e]));

// The atlas cell of an entity's thumbnail (drawn by AtlasCell), or null when the index lacks it.
export function entityThumb(index, entry) {
  if (!entry || !index?.atlasUrl || !(index.cell > 0)) return null;
  return { atlasUrl: index.atlasUrl, cell: index.cell, x: entry.x, y: entry.y };
}
