// The tool groups whose tools match a search text, in registry order.
export function filterToolGroups(groups, query) {
  const q = String(query ?? '').trim().toLowerCase();
  if (!q) return groups;
  return groups
    .map((group) => ({
      ...group,
      tools: group.tools.filter(
        (tool) => tool.title.toLowerCase().includes(q) || tool.description.toLowerCase().includes(q),
      ),
    }))
    .filter((group) => group.tools.length > 0);
}
