import { describe, expect, it } from 'vitest';
import { allTools } from '../../../kits/toolsRegistry.js';
import { ecosystemPlugins, ecosystemSetups } from '../ecosystemData.js';
import {
  buildNormalGraph,
  buildTreeGraph,
  categoryNodeId,
  editorRoute,
  pluginDescription,
  setupEdgeCount,
  setupRole,
} from '../ecosystemGraph.js';

const plugins = ecosystemPlugins;
const [skyblock] = ecosystemSetups;
const tree = { hub: skyblock.hub, categories: skyblock.categories };
const cards = (g) => g.nodes.filter((n) => n.type === 'plugin');
const undimmed = (g) => cards(g).filter((n) => !n.data.dimmed).map((n) => n.id).sort();
const lit = (g) => g.edges.filter((e) => e.data.highlighted).map((e) => e.id).sort();
const faded = (g) => g.edges.filter((e) => e.data.faded).length;

describe('plugin map', () => {
  it('holds core and the nineteen others with short labels', () => {
    expect(Object.keys(plugins)).toHaveLength(20);
    expect(plugins.core.label).toBe('Core');
    expect(plugins.shop.label).toBe('Sklep');
  });
});

describe('normal layout', () => {
  it('places five group labels 42 above their top node and nineteen cards, no core', () => {
    const g = buildNormalGraph({ plugins });
    const labels = g.nodes.filter((n) => n.type === 'groupLabel');
    expect(labels.map((n) => [n.data.title, n.position])).toEqual([
      ['Nagrody i skrzynki', { x: 0, y: -42 }],
      ['Rangi i czat', { x: 0, y: 318 }],
      ['Skyblock', { x: 0, y: 578 }],
      ['Korzystają tylko z Core', { x: 0, y: 738 }],
      ['Działają samodzielnie', { x: 0, y: 898 }],
    ]);
    expect(cards(g)).toHaveLength(19);
    expect(cards(g).find((n) => n.id === 'core')).toBeUndefined();
    expect(cards(g).find((n) => n.id === 'teleport').position).toEqual({ x: 900, y: 940 });
    expect(g.edges).toHaveLength(10);
    expect(g.edges[0]).toMatchObject({ source: 'dungeons', target: 'crates', markerEnd: { type: 'arrowclosed', width: 16, height: 16 } });
  });

  it.each([
    ['nothing', {}, 19, [], 0],
    ['hud selected', { selectedId: 'hud' }, ['hud', 'ranks', 'skyblock'], ['edge:hud->ranks', 'edge:hud->skyblock'], 8],
    ['teleport selected', { selectedId: 'teleport' }, ['teleport'], [], 10],
    ['hud hovered', { hoveredId: 'hud' }, 19, ['edge:hud->ranks', 'edge:hud->skyblock'], 0],
    ['selection wins over hover', { selectedId: 'spawn', hoveredId: 'hud' }, ['skyblock', 'spawn'], ['edge:skyblock->spawn'], 9],
  ])('%s', (_, state, awake, highlighted, fadedCount) => {
    const g = buildNormalGraph({ plugins, ...state });
    if (typeof awake === 'number') expect(undimmed(g)).toHaveLength(awake);
    else expect(undimmed(g)).toEqual(awake);
    expect(lit(g)).toEqual(highlighted);
    expect(faded(g)).toBe(fadedCount);
    for (const e of g.edges) {
      expect(e.style.strokeWidth).toBe(e.data.highlighted ? 2.5 : 1.5);
      expect(e.animated).toBe(e.data.highlighted);
      expect(e.style.opacity).toBe(e.data.faded ? 0.2 : undefined);
    }
  });

  it('marks the selected card and the plugins that need core', () => {
    const g = buildNormalGraph({ plugins, selectedId: 'hud' });
    const byId = Object.fromEntries(cards(g).map((n) => [n.id, n.data]));
    expect(byId.hud.selected).toBe(true);
    expect(byId.ranks.selected).toBe(false);
    expect(byId.hud.needsCore).toBe(true);
    expect(byId.menu.needsCore).toBe(false);
  });
});

describe('setup tree layout', () => {
  const pos = (g, id) => g.nodes.find((n) => n.id === id).position;

  it('lays plugins out in rows per category with gaps, categories centred on their rows', () => {
    const g = buildTreeGraph({ plugins, tree });
    expect(pos(g, 'generators')).toEqual({ x: 870, y: 0 });
    expect(pos(g, 'farming')).toEqual({ x: 870, y: 168 });
    expect(pos(g, 'shop').y).toBeCloseTo(3.35 * 84);
    expect(pos(g, 'menu').y).toBeCloseTo(10.05 * 84);
    expect(pos(g, categoryNodeId('Wydobycie i surowce'))).toEqual({ x: 580, y: 84 + 31 - 20 });
    const firstCentre = 84 + 31;
    const lastCentre = 9.55 * 84 + 31;
    expect(pos(g, 'skyblock').x).toBe(290);
    expect(pos(g, 'skyblock').y).toBeCloseTo((firstCentre + lastCentre) / 2 - 31);
    expect(pos(g, 'core')).toEqual({ x: 0, y: pos(g, 'skyblock').y });
    expect(g.nodes.find((n) => n.id === 'core').data.needsCore).toBe(false);
    expect(g.nodes.filter((n) => n.type === 'category').map((n) => n.data.count)).toEqual([3, 3, 2, 2]);
    expect(g.edges).toHaveLength(1 + 4 + 10);
    expect(g.edges.every((e) => e.type === 'smoothstep' && !e.data.faded)).toBe(true);
    expect(cards(g).every((n) => !n.data.dimmed)).toBe(true);
  });

  it('hovering a plugin lights its category and the path from core', () => {
    const cat = categoryNodeId('Ekonomia i nagrody');
    const g = buildTreeGraph({ plugins, tree, hoveredId: 'market' });
    expect(g.nodes.filter((n) => n.type === 'category' && n.data.lit).map((n) => n.id)).toEqual([cat]);
    expect(lit(g)).toEqual([`tree:${cat}->market`, 'tree:core->skyblock', `tree:skyblock->${cat}`].sort());
  });

  it('a hovered category also lights the edges to its plugins; the selection path stays lit', () => {
    const cat = categoryNodeId('Interfejs');
    const g = buildTreeGraph({ plugins, tree, hoveredId: cat, selectedId: null });
    expect(lit(g)).toEqual([`tree:${cat}->hud`, `tree:${cat}->menu`, 'tree:core->skyblock', `tree:skyblock->${cat}`].sort());
    const both = buildTreeGraph({ plugins, tree, selectedId: 'spawn', hoveredId: 'hud' });
    expect(lit(both)).toContain(`tree:${categoryNodeId('Wyspa i świat')}->spawn`);
  });

  it('leaves out a category with none of its plugins in the map', () => {
    const { tools, generators, farming, ...rest } = plugins;
    const g = buildTreeGraph({ plugins: rest, tree });
    expect(g.nodes.find((n) => n.id === categoryNodeId('Wydobycie i surowce'))).toBeUndefined();
    expect(pos(g, 'shop')).toEqual({ x: 870, y: 0 });
  });
});

describe('side panel content', () => {
  it.each([
    ['shop', null, allTools.find((t) => t.to === '/items').description],
    ['shop', { individualPlugins: [{ id: 'shop', description: 'Z katalogu' }] }, 'Z katalogu'],
    ['shop', { individualPlugins: [{ id: 'shop', description: '' }] }, allTools.find((t) => t.to === '/items').description],
    ['teleport', null, null],
    ['tools', {}, allTools.find((t) => t.to === '/customitems').description],
  ])('description of %s', (id, catalog, text) => expect(pluginDescription(id, catalog, allTools)).toBe(text));

  it.each([
    ['core', '/core'],
    ['tools', '/customitems'],
    ['skyblock', '/islands'],
    ['teleport', null],
  ])('editor of %s is %j', (id, route) => expect(editorRoute(id, allTools)).toBe(route));

  it('setup role and counts', () => {
    expect(setupRole(null, 'hud')).toBeNull();
    expect(setupRole(skyblock, 'hud').why).toMatch(/^Rozmiar wyspy/);
    expect(setupRole(skyblock, 'quests')).toEqual({ label: 'Skyblock', why: null });
    expect(skyblock.plugins).toHaveLength(12);
    expect(setupEdgeCount(skyblock)).toBe(5);
  });
});
