// What a status line says: an outcome {kind, text} with kind 'ok', 'warning' (done, with a part
// that failed) or 'error'. A plain text is an outcome too: a failure when it holds a system or
// network error text, a success otherwise. The common system and network errors are said in
// Polish, with the raw detail after them.
import { errorText } from './fileLifecycle.js';

// The system and network error texts of the core (strerror, the SFTP status names, libcurl,
// libssh2 and the name resolver), each with its Polish wording.
const systemErrors = [
  [/No such file or directory|No such file\b|\bENOENT\b/, 'nie ma takiego pliku ani folderu'],
  [/Is a directory|\bEISDIR\b/, 'w tym miejscu jest folder, a nie plik'],
  [/Not a directory|\bENOTDIR\b/, 'w ścieżce jest plik tam, gdzie powinien być folder'],
  [/No space left on device|\bENOSPC\b|Disk full/i, 'brak miejsca na dysku serwera'],
  [/Read-only file system|\bEROFS\b/, 'folder jest tylko do odczytu - nie da się w nim zapisać'],
  [/Permission denied|Operation not permitted|\bEACCES\b|\bEPERM\b/, 'brak uprawnień do tego pliku albo folderu'],
  [
    /Connection refused|Couldn't connect to server|Failed to connect|Network is unreachable|No route to host|Host is unreachable|\bECONNREFUSED\b|\bEHOSTUNREACH\b|\bENETUNREACH\b/,
    'nie udało się połączyć - serwer odmówił połączenia albo jest nieosiągalny',
  ],
  [/timed out|\bTimeout\b|Operation too slow|\bETIMEDOUT\b/i, 'serwer nie odpowiedział w wyznaczonym czasie'],
  [
    /Could not resolve host|Couldn't resolve host|Name or service not known|Temporary failure in name resolution|No address associated with hostname|\bEAI_NONAME\b/,
    'nie znaleziono serwera o tej nazwie',
  ],
];
const polishWords = systemErrors.map(([, words]) => words.slice(1));

const capital = (s) => s.charAt(0).toUpperCase() + s.slice(1);

// The raw error around index `at`: from the start of its segment (after ": ", or after the "(" it
// sits in), taking in the segments just before it that are paths or the core's English leads ("/a/b.yml:
// No such file or directory", "SSH connect failed: Connection refused"), to the end of the text,
// its ")" or a " - " that goes on in Polish.
function rawSpan(text, at) {
  const open = text.lastIndexOf('(', at);
  const close = open >= 0 ? text.indexOf(')', open) : -1;
  const inParens = open >= 0 && (close < 0 || close > at);
  const floor = inParens ? open + 1 : 0;
  const segmentStart = (i) => {
    const colon = text.lastIndexOf(': ', i - 1);
    return colon >= floor ? colon + 2 : floor;
  };
  let start = segmentStart(at);
  while (start > floor && text.slice(start - 2, start) === ': ') {
    const before = segmentStart(start - 2);
    const segment = text.slice(before, start - 2);
    // A path, or the core's own English lead ("SSH connect failed"), is part of the raw error.
    const englishLead = /^[\x20-\x7e]+$/.test(segment) && /\b(failed|failure|error|unable|cannot|could not)\b/i.test(segment);
    if (!segment || (/\s/.test(segment) && !englishLead)) break;
    start = before;
  }
  let end = text.length;
  if (inParens && close >= 0) end = close;
  else if (!inParens) {
    const dash = text.indexOf(' - ', at);
    if (dash >= 0) end = dash;
  }
  return { start, end, inParens };
}

// The one translation: `text` with its first known system or network error said in Polish and
// the raw detail kept after it; a text without one (or said already) comes back unchanged.
// found: whether a known error was in it.
export function translateError(raw) {
  const text = String(raw ?? '');
  if (polishWords.some((w) => text.includes(w))) return { text, found: true };
  let best = null;
  for (const [re, words] of systemErrors) {
    const m = re.exec(text);
    if (m && (best === null || m.index < best.at)) best = { at: m.index, words };
  }
  if (!best) return { text, found: false };
  const { start, end, inParens } = rawSpan(text, best.at);
  const detail = text.slice(start, end);
  const words = start === 0 ? capital(best.words) : best.words;
  const said = inParens ? `${words}: ${detail}` : `${words} (${detail})`;
  return { text: text.slice(0, start) + said + text.slice(end), found: true };
}

export const polishErrorText = (err) => translateError(errorText(err)).text;

// A failure: the error (a thrown text or Error) after an optional Polish lead.
export const failed = (err, lead) => ({ kind: 'error', text: lead ? `${lead}: ${errorText(err)}` : errorText(err) });
// Done, with a part that failed (a reload after a good write, say).
export const partly = (said) => {
  if (isOutcome(said)) return said.kind === 'error' ? said : { ...said, kind: 'warning' };
  return { kind: 'warning', text: String(said) };
};
export const succeeded = (text) => ({ kind: 'ok', text: String(text) });

const kinds = new Set(['ok', 'warning', 'error']);
export const isOutcome = (v) => Boolean(v) && typeof v === 'object' && kinds.has(v.kind) && 'text' in v;

// {kind, text} as shown: the text translated, the kind given, or found from the text. `tone`
// ('error') marks a plain text as a failure.
export function shownStatus(status, tone) {
  const given = isOutcome(status) ? status.kind : tone === 'error' ? 'error' : null;
  const { text, found } = translateError(isOutcome(status) ? status.text : errorText(status));
  return { kind: given ?? (found ? 'error' : 'ok'), text };
}

export const isFailure = (status) => shownStatus(status).kind === 'error';
