// The changes of an editor's settings against the server copy: rows {id, kind, label, section,
// from, to}, a chat text's row also with {key, serverText}.

// The text fields whose working text differs from the server's (a missing text counts as empty).
export const editedTextFields = (fields, texts, serverTexts) => fields.filter((f) => (texts?.[f.key] ?? '') !== (serverTexts?.[f.key] ?? ''));

// One row per changed chat text, listed under the "texts" section.
export const textChangeRows = (fields, texts, serverTexts) =>
  editedTextFields(fields, texts, serverTexts).map((f) => ({
    id: `text:${f.key}`,
    kind: 'text',
    key: f.key,
    label: `Tekst: ${f.label}`,
    section: 'texts',
    from: null,
    to: 'zmieniony',
    serverText: serverTexts?.[f.key] ?? '',
  }));

// A copy with the server's text of a text row put back.
export const withServerText = (copy, row) => ({ ...copy, texts: { ...copy.texts, [row.key]: row.serverText } });

// What a row shows after its label.
export const changeText = (row) => (row.from === null ? row.to : `${row.from} → ${row.to}`);
