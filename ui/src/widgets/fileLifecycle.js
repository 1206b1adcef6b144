// Texts and rules of the file lifecycle that the configuration page and the plugin editors share.

export const sentText = 'Wysłano na serwer.';

// The status after a successful write; `reload` is absent when no command was sent. The long
// form of a failed reload says that the changes are saved.
export function sendStatusText(reload, sent = sentText, longFailure = true) {
  if (!reload) return sent;
  if ('error' in reload) {
    return longFailure
      ? `${sent} Uwaga: przeładowanie nie powiodło się (${reload.error}) - zmiany są zapisane, ale serwer może jeszcze pokazywać stare dane do ręcznego "Wyślij RCON".`
      : `${sent} Uwaga: przeładowanie nie powiodło się (${reload.error}).`;
  }
  return `${sent} Przeładowano (RCON: ${reload.reply === '' ? 'OK' : reload.reply}).`;
}

export function rconStatusText(result) {
  if ('error' in result) return result.error;
  return `RCON: ${result.reply === '' ? '(brak odpowiedzi)' : result.reply}`;
}

export const revertedText = 'Przywrócono stan z serwera - lokalne zmiany odrzucone.';
export const presetSavedText = (name) => `Zapisano preset lokalnie jako „${name}" (nie wysłano na serwer).`;
export const presetLoadedText = (name) =>
  `Wczytano preset „${name}" do edycji - kliknij "Wyślij na serwer", żeby go opublikować.`;

// The question before unsent edits of `path` are dropped.
export const dropEditsQuestion = (path, reason) => `Plik ${path} ma niewysłane zmiany.\n${reason} odrzuci je.`;

export const errorText = (err) => (err instanceof Error ? err.message : String(err));

// Presets stay on this computer in plain storage, so values under secret-looking keys are
// never stored: they are kept out on saving and taken from the current text on loading.
const SECRET_LINE = /^(\s*(?:-\s+)?["']?[\w.-]*(?:pass(?:word)?|passwd|secret|token|api[_-]?key|private[_-]?key)[\w.-]*["']?\s*:)[ \t]*(\S.*)$/i;
export const secretMarker = '"<ukryte>"';

export function withoutSecrets(text) {
  return String(text)
    .split('\n')
    .map((line) => {
      const m = SECRET_LINE.exec(line);
      return m ? `${m[1]} ${secretMarker}` : line;
    })
    .join('\n');
}

// The preset text with each kept-out value taken from the same key of `current` (else empty).
export function restoreSecrets(presetText, current) {
  const values = new Map();
  for (const line of String(current ?? '').split('\n')) {
    const m = SECRET_LINE.exec(line);
    if (m && !values.has(m[1])) values.set(m[1], m[2]);
  }
  return String(presetText)
    .split('\n')
    .map((line) => {
      const m = SECRET_LINE.exec(line);
      if (!m || m[2] !== secretMarker) return line;
      return values.has(m[1]) && values.get(m[1]) !== secretMarker ? `${m[1]} ${values.get(m[1])}` : `${m[1]} ''`;
    })
    .join('\n');
}

// Drops the values of secret-looking keys from a model before it is stored as a preset.
export function modelWithoutSecrets(value) {
  if (Array.isArray(value)) return value.map(modelWithoutSecrets);
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) {
      if (/pass(word)?|passwd|secret|token|api[_-]?key|private[_-]?key/i.test(k) && typeof v === 'string') continue;
      out[k] = modelWithoutSecrets(v);
    }
    return out;
  }
  return value;
}
