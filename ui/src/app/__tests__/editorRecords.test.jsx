import { describe, expect, it } from 'vitest';
import { editorGroups, editorPath } from '../../kits/editorRecords.js';
import { editorPageRecords as editorRecords } from '../../pages/editorPages.js';
import { childRoutes } from '../shell/routeTable.jsx';
import { allTools, toolsRegistry } from '../../kits/toolsRegistry.js';
import { pluginTable } from '../../pages/plugins/framework/pluginFiles.js';
import { pluginIcons, pluginLabels } from '../../kits/plugins.js';

describe('editor records', () => {
  it('each has an id, a route, a title, an icon and files; ids and paths are unique', () => {
    for (const r of editorRecords) {
      expect(r.id, JSON.stringify(r)).toMatch(/^[a-z]+$/);
      expect(r.route).toMatch(/^[a-z]+$/);
      expect(r.title.trim()).not.toBe('');
      expect(r.icon).toBeTruthy();
      expect(Array.isArray(r.files)).toBe(true);
      expect(r.page === null || typeof r.page === 'function').toBe(true);
      expect(r.group === null || editorGroups.includes(r.group)).toBe(true);
      if (r.plugin !== null) expect(Object.keys(pluginTable)).toContain(r.plugin);
    }
    expect(new Set(editorRecords.map((r) => r.id)).size).toBe(editorRecords.length);
    expect(new Set(editorRecords.map(editorPath)).size).toBe(editorRecords.length);
  });

  it('gives every record a route and every tool card a route that exists', () => {
    const routes = new Set(childRoutes.map(([path]) => `/${path}`));
    for (const r of editorRecords) expect(routes.has(editorPath(r)), r.id).toBe(true);
    for (const t of allTools) expect(routes.has(t.to), t.to).toBe(true);
    expect(new Set(childRoutes.map(([p]) => p)).size).toBe(childRoutes.length);
  });

  it('shows every grouped record once on the tools page, in record order', () => {
    expect(toolsRegistry.map((g) => g.title)).toEqual(editorGroups);
    expect(allTools.map((t) => t.to)).toEqual(editorRecords.filter((r) => r.group).map(editorPath));
  });

  it('gives every embedded plugin a folder, a label and an icon', () => {
    expect(Object.keys(pluginTable)).toHaveLength(20);
    for (const id of Object.keys(pluginTable)) {
      expect(pluginLabels[id], id).toBeTruthy();
      expect(pluginIcons[id], id).toBeTruthy();
      expect(pluginTable[id].folder).toMatch(/^Tessarin[A-Za-z]+$/);
    }
  });

  it('loads each built page as a module with a component', async () => {
    for (const r of editorRecords.filter((x) => x.page)) {
      const mod = await r.page();
      expect(typeof mod.default, r.id).toBe('function');
    }
  });
});
