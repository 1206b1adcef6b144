// Price texts, package rules and the shop page's lists, computed from a catalogue.

export function formatPrice(price, suffix = '') {
  if (price === null || price === undefined) return 'Cena wkrótce';
  return `${String(price)} zł${suffix}`;
}

export const isSubscription = (pkg) => pkg.subscriptionPrice !== null && pkg.subscriptionPrice !== undefined;

export const subscriptionVariant = (pkg, billing) =>
  (billing === 'yearly' ? pkg.subscriptionVariantIdYearly : pkg.subscriptionVariantId) ?? null;

export function packagePriceText(pkg, billing) {
  if (!isSubscription(pkg)) return formatPrice(pkg.price);
  return billing === 'yearly'
    ? formatPrice(pkg.subscriptionPriceYearly, '/rok')
    : formatPrice(pkg.subscriptionPrice, '/mies.');
}

// The variant that the product page's button buys for a package.
export const packageVariant = (pkg, billing) =>
  isSubscription(pkg) ? subscriptionVariant(pkg, billing) : pkg.variantId ?? null;

// Only the text "*" stands for every plugin; any other text lists nothing.
export const includesEverything = (pkg) => typeof pkg.plugins === 'string' && pkg.plugins === '*';
const listedIds = (pkg) => (Array.isArray(pkg.plugins) ? pkg.plugins : []);

export function packageCategories(pkg, catalog) {
  if (includesEverything(pkg)) return (catalog.categories ?? []).map((c) => c.id);
  const byId = new Map(catalog.individualPlugins.map((p) => [p.id, p]));
  const out = [];
  for (const id of listedIds(pkg)) {
    const cat = byId.get(id)?.category;
    if (cat !== null && cat !== undefined && !out.includes(cat)) out.push(cat);
  }
  return out;
}

export function packageContents(pkg, catalog) {
  const ids = new Set(listedIds(pkg));
  return catalog.individualPlugins.filter((p) => ids.has(p.id));
}

const modePackages = (catalog) => catalog.packages.filter((p) => p.mode === true);

function byPriceThenOrder(direction) {
  return (a, b) => {
    const pa = a.item.price ?? null;
    const pb = b.item.price ?? null;
    if (pa === null && pb === null) return a.index - b.index;
    if (pa === null) return 1;
    if (pb === null) return -1;
    return pa === pb ? a.index - b.index : (pa - pb) * direction;
  };
}

export function sortEntries(list, sortMode) {
  const indexed = list.map((item, index) => ({ item, index }));
  if (sortMode === 'price-asc') indexed.sort(byPriceThenOrder(1));
  else if (sortMode === 'price-desc') indexed.sort(byPriceThenOrder(-1));
  else indexed.sort((a, b) => a.item.label.localeCompare(b.item.label) || a.index - b.index);
  return indexed.map((e) => e.item);
}

// The two lists of the shop page for the given search text, category and sort mode.
export function shopLists(catalog, { search = '', activeCategory = null, sortMode = 'name' } = {}) {
  if (!catalog) return { plugins: [], packages: [] };
  let plugins = catalog.individualPlugins;
  let packages = modePackages(catalog);
  if (activeCategory !== null) {
    plugins = plugins.filter((p) => p.category === activeCategory);
    packages = packages.filter((p) => packageCategories(p, catalog).includes(activeCategory));
  }
  const term = search.trim().toLowerCase();
  if (term) {
    const hit = (e) => e.label.toLowerCase().includes(term) || (e.description ?? '').toLowerCase().includes(term);
    plugins = plugins.filter(hit);
    packages = packages.filter(hit);
  }
  return { plugins: sortEntries(plugins, sortMode), packages: sortEntries(packages, sortMode) };
}

// Pill counts: null stands for "every category"; search and selection play no part.
export function categoryCounts(catalog) {
  const counts = new Map();
  if (!catalog) return counts;
  const packages = modePackages(catalog);
  counts.set(null, catalog.individualPlugins.length + packages.length);
  for (const c of catalog.categories ?? []) {
    const plugins = catalog.individualPlugins.filter((p) => p.category === c.id).length;
    const pkgs = packages.filter((p) => packageCategories(p, catalog).includes(c.id)).length;
    counts.set(c.id, plugins + pkgs);
  }
  return counts;
}
