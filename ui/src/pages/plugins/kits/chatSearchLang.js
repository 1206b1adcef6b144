// The chat search's section of a language file, as the plugins that search by a name typed in chat
// (the market and the shop) ship it.
export const chatSearchPl = `search:
  prompt: "&eWpisz na czacie nazwę przedmiotu:"
  cancel-hint: "&7Wpisz &fanuluj&7, żeby przerwać."
  cancel-word: "anuluj"
  cancelled: "&7Szukanie przerwane."
  none: "&cNic nie pasuje do „{query}”."
  found: "&aZnaleziono {count}."
  found-cut: "&aZnaleziono {count}, pokazano {shown}."
`;

export const chatSearchEn = `search:
  prompt: "&eType the name of an item in chat:"
  cancel-hint: "&7Type &fcancel&7 to stop."
  cancel-word: "cancel"
  cancelled: "&7Search cancelled."
  none: "&cNothing matches \\"{query}\\"."
  found: "&aFound {count}."
  found-cut: "&aFound {count}, showing {shown}."
`;
