// Nodes, edges and side-panel content of the ecosystem graph, as plain data.
import {
  ecosystemEdges,
  ecosystemGroups,
  needsCore,
  treeCardHeight,
  treeCategoryGapRows,
  treeCategoryHeight,
  treeColumnGap,
  treeRowGap,
} from './ecosystemData.js';

const ACCENT = 'var(--accent)';
const STRONG = 'var(--border-strong)';
const labelGap = 42;

const touches = (edge, id) => id != null && (edge.from === id || edge.to === id);

function edgeLook(highlighted, faded) {
  const color = highlighted ? ACCENT : STRONG;
  return {
    animated: highlighted,
    focusable: false,
    markerEnd: { type: 'arrowclosed', width: 16, height: 16, color },
    style: { stroke: color, strokeWidth: highlighted ? 2.5 : 1.5, ...(faded ? { opacity: 0.2 } : {}) },
    data: { highlighted, faded },
  };
}

function card(id, plugins, x, y, extra) {
  return {
    id,
    type: 'plugin',
    position: { x, y },
    draggable: false,
    connectable: false,
    data: { id, label: plugins[id]?.label ?? id, needsCore: needsCore(id), dimmed: false, selected: false, ...extra },
  };
}

// Plugins that share an integration edge with id, and id itself.
export function neighbourhood(id) {
  const set = new Set([id]);
  for (const e of ecosystemEdges) {
    if (e.from === id) set.add(e.to);
    if (e.to === id) set.add(e.from);
  }
  return set;
}

export function buildNormalGraph({ plugins, selectedId = null, hoveredId = null }) {
  const near = selectedId ? neighbourhood(selectedId) : null;
  const nodes = [];
  for (const group of ecosystemGroups) {
    const top = Math.min(...group.nodes.map((n) => n.y));
    nodes.push({
      id: `group:${group.title}`,
      type: 'groupLabel',
      position: { x: 0, y: top - labelGap },
      draggable: false,
      connectable: false,
      selectable: false,
      data: { title: group.title },
    });
    for (const n of group.nodes) {
      nodes.push(
        card(n.id, plugins, n.x, n.y, { dimmed: near !== null && !near.has(n.id), selected: n.id === selectedId }),
      );
    }
  }
  const interest = selectedId ?? hoveredId;
  const edges = ecosystemEdges.map((e) => ({
    id: `edge:${e.from}->${e.to}`,
    source: e.from,
    target: e.to,
    ...edgeLook(touches(e, interest), selectedId != null && !touches(e, selectedId)),
  }));
  return { nodes, edges };
}

export const categoryNodeId = (title) => `category:${title}`;

export function buildTreeGraph({ plugins, tree, selectedId = null, hoveredId = null }) {
  const parent = new Map([[tree.hub, 'core']]);
  const placed = tree.categories
    .map((c) => ({ ...c, id: categoryNodeId(c.title), members: c.plugins.filter((p) => plugins[p]) }))
    .filter((c) => c.members.length > 0);
  for (const c of placed) {
    parent.set(c.id, tree.hub);
    for (const p of c.members) parent.set(p, c.id);
  }
  const pathOf = (id) => {
    const path = new Set();
    for (let cur = id; cur != null && !path.has(cur); cur = parent.get(cur)) path.add(cur);
    return path;
  };
  const interest = selectedId ?? hoveredId;
  const hoverPath = pathOf(interest);
  const selectionPath = pathOf(selectedId);

  const nodes = [];
  const centres = [];
  const half = treeCardHeight / 2;
  let row = 0;
  placed.forEach((c, index) => {
    const first = row;
    for (const p of c.members) {
      nodes.push(card(p, plugins, treeColumnGap * 3, row * treeRowGap, { selected: p === selectedId }));
      row += 1;
    }
    const last = row - 1;
    const centre = ((first + last) / 2) * treeRowGap + half;
    centres.push(centre);
    nodes.push({
      id: c.id,
      type: 'category',
      position: { x: treeColumnGap * 2, y: centre - treeCategoryHeight / 2 },
      draggable: false,
      connectable: false,
      data: { title: c.title, count: c.members.length, lit: hoverPath.has(c.id) || selectionPath.has(c.id) },
    });
    if (index < placed.length - 1) row += treeCategoryGapRows;
  });
  const mid = centres.length ? (centres[0] + centres[centres.length - 1]) / 2 : half;
  nodes.unshift(
    card('core', plugins, 0, mid - half, { needsCore: false, selected: selectedId === 'core' }),
    card(tree.hub, plugins, treeColumnGap, mid - half, { selected: tree.hub === selectedId }),
  );

  const links = [['core', tree.hub]];
  for (const c of placed) {
    links.push([tree.hub, c.id]);
    for (const p of c.members) links.push([c.id, p]);
  }
  const edges = links.map(([source, target]) => {
    const highlighted =
      (hoverPath.has(source) && hoverPath.has(target)) ||
      (interest != null && source === interest) ||
      (selectionPath.has(source) && selectionPath.has(target));
    return { id: `tree:${source}->${target}`, source, target, type: 'smoothstep', ...edgeLook(highlighted, false) };
  });
  return { nodes, edges };
}

// Side panel content.

export function pluginDescription(id, catalog, registry) {
  const fromCatalog = catalog?.individualPlugins?.find?.((p) => p?.id === id)?.description;
  if (typeof fromCatalog === 'string' && fromCatalog) return fromCatalog;
  return registry.find((t) => t.pluginId === id)?.description ?? null;
}

export function editorRoute(id, registry) {
  if (id === 'core') return '/core';
  return registry.find((t) => t.pluginId === id)?.to ?? null;
}

// {label, why} of the active setup, why null when the setup does not list the plugin.
export function setupRole(setup, id) {
  if (!setup) return null;
  return { label: setup.label, why: setup.plugins.find((p) => p.id === id)?.why ?? null };
}

export const outgoingEdges = (id) => ecosystemEdges.filter((e) => e.from === id);
export const incomingEdges = (id) => ecosystemEdges.filter((e) => e.to === id);

export function lonePluginText(id) {
  if (id === 'core') {
    return 'Fundament ekosystemu - wymagają go wszystkie pluginy z plakietką Core. Dostarcza ekonomię, customowe itemy, nagrody i wspólne serwisy.';
  }
  if (needsCore(id)) return 'Nie łączy się bezpośrednio z innymi pluginami - korzysta tylko z Core.';
  return 'Działa samodzielnie, bez Core.';
}

export function setupEdgeCount(setup) {
  const ids = new Set(setup.plugins.map((p) => p.id));
  return ecosystemEdges.filter((e) => ids.has(e.from) && ids.has(e.to)).length;
}

export const setupSummaryText = (setup) =>
  `${setup.plugins.length} pluginów, które razem tworzą ten tryb - ${setupEdgeCount(setup)} z nich łączy się ze sobą bezpośrednio (linie na mapie).`;
