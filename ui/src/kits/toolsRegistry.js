// The editor tools of the interface, grouped as they are shown; derived from the editor records.
import { editorGroups, editorPath, editorRecords } from './editorRecords.js';

const toTool = (r) => ({
  to: editorPath(r),
  title: r.title,
  description: r.description,
  icon: r.icon,
  ...(r.plugin ? { pluginId: r.plugin } : {}),
});

export const toolsRegistry = editorGroups.map((title) => ({
  title,
  tools: editorRecords.filter((r) => r.group === title).map(toTool),
}));

export const allTools = toolsRegistry.flatMap((group) => group.tools);

export const toolRoutes = new Set(allTools.map((tool) => tool.to));
