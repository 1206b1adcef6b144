import { describe, expect, it } from 'vitest';
import { failed, partly, shownStatus, translateError } from '../outcome.js';
import { typedValue } from '../numberEntry.js';

describe('system and network errors in Polish', () => {
  // [raw text from the core or a page, what the status line says]
  it.each([
    ['/srv/plugins/TessarinRedstone/redstone-items.yml: No such file or directory', 'Nie ma takiego pliku ani folderu (/srv/plugins/TessarinRedstone/redstone-items.yml: No such file or directory)'],
    ['No such file: No such file', 'Nie ma takiego pliku ani folderu (No such file: No such file)'],
    // A missing file over SFTP, named by its path either way round (as the local folder names it).
    ['No such file: /srv/plugins/TessarinShop/shop.yml', 'Nie ma takiego pliku ani folderu (No such file: /srv/plugins/TessarinShop/shop.yml)'],
    ['/srv/plugins/TessarinShop/shop.yml: No such file', 'Nie ma takiego pliku ani folderu (/srv/plugins/TessarinShop/shop.yml: No such file)'],
    ['Nie udało się wczytać /srv/a.yml: No such file: /srv/a.yml', 'Nie udało się wczytać /srv/a.yml: nie ma takiego pliku ani folderu (No such file: /srv/a.yml)'],
    ['/srv/plugins/TessarinShop/shop.yml: Is a directory', 'W tym miejscu jest folder, a nie plik (/srv/plugins/TessarinShop/shop.yml: Is a directory)'],
    ['/srv/plugins/TessarinShop/shop.yml/lang: Not a directory', 'W ścieżce jest plik tam, gdzie powinien być folder (/srv/plugins/TessarinShop/shop.yml/lang: Not a directory)'],
    ['Nie zapisano /srv/a.yml: Is a directory - nic nie zostało wysłane.', 'Nie zapisano /srv/a.yml: w tym miejscu jest folder, a nie plik (Is a directory) - nic nie zostało wysłane.'],
    ['No space left on device', 'Brak miejsca na dysku serwera (No space left on device)'],
    ['/srv/plugins/TessarinShop/shop.yml: Read-only file system', 'Folder jest tylko do odczytu - nie da się w nim zapisać (/srv/plugins/TessarinShop/shop.yml: Read-only file system)'],
    ['Permission denied: Permission denied', 'Brak uprawnień do tego pliku albo folderu (Permission denied: Permission denied)'],
    [
      "Nie udało się pobrać bazy Vanilla: Failed to connect to 127.0.0.1 port 1 after 0 ms: Couldn't connect to server",
      "Nie udało się pobrać bazy Vanilla: nie udało się połączyć - serwer odmówił połączenia albo jest nieosiągalny (Failed to connect to 127.0.0.1 port 1 after 0 ms: Couldn't connect to server)",
    ],
    ['SSH connect failed: Network is unreachable', 'Nie udało się połączyć - serwer odmówił połączenia albo jest nieosiągalny (SSH connect failed: Network is unreachable)'],
    ['Timeout', 'Serwer nie odpowiedział w wyznaczonym czasie (Timeout)'],
    ['Operation timed out after 30001 milliseconds with 0 bytes received', 'Serwer nie odpowiedział w wyznaczonym czasie (Operation timed out after 30001 milliseconds with 0 bytes received)'],
    ['Could not resolve host: nosuch.invalid', 'Nie znaleziono serwera o tej nazwie (Could not resolve host: nosuch.invalid)'],
    // A Polish lead stays; a path-like segment before the error is part of the detail; the Polish
    // after " - " or a ")" stays after it.
    ['Nie udało się wczytać /a/lang/pl.yml: /a/lang/pl.yml: No such file or directory - nic nie zostało wysłane.', 'Nie udało się wczytać /a/lang/pl.yml: nie ma takiego pliku ani folderu (/a/lang/pl.yml: No such file or directory) - nic nie zostało wysłane.'],
    ['Wysłano. Uwaga: przeładowanie nie powiodło się (Connection refused) - zmiany są zapisane.', 'Wysłano. Uwaga: przeładowanie nie powiodło się (nie udało się połączyć - serwer odmówił połączenia albo jest nieosiągalny: Connection refused) - zmiany są zapisane.'],
  ])('%s', (raw, said) => {
    expect(translateError(raw)).toEqual({ text: said, found: true });
    // Said once: a translated text is left as it is.
    expect(translateError(said)).toEqual({ text: said, found: true });
  });

  it('leaves other texts as they are', () => {
    for (const t of ['Wysłano na serwer.', 'Plik /a/shop.yml ma błąd YAML - nic nie zostało zapisane.', '']) expect(translateError(t)).toEqual({ text: t, found: false });
  });
});

describe('the kind of an outcome', () => {
  it.each([
    ['a plain success', 'Wysłano na serwer.', undefined, 'ok'],
    ['a plain text holding a system error', 'No space left on device', undefined, 'error'],
    ['a failure in Polish only', failed('Plik ma błąd YAML'), undefined, 'error'],
    ['a failure of a thrown Error, with a lead', failed(new Error('Read-only file system'), 'Nie zapisano'), undefined, 'error'],
    ['a text marked by the tone', 'Nie udało się', 'error', 'error'],
    ['done, a part failed', partly('Wysłano. Przeładowanie: Connection refused'), undefined, 'warning'],
    ['a failure stays one when marked partly', partly(failed('x')), undefined, 'error'],
  ])('%s', (_name, status, tone, kind) => {
    expect(shownStatus(status, tone).kind).toBe(kind);
  });

  it('keeps the lead before the translated error', () => {
    expect(shownStatus(failed(new Error('Read-only file system'), 'Nie zapisano'))).toEqual({ kind: 'error', text: 'Nie zapisano: folder jest tylko do odczytu - nie da się w nim zapisać (Read-only file system)' });
  });
});

describe('a typed number', () => {
  it.each([
    ['', { min: 1 }, 1],
    ['-', { min: 0 }, 0],
    ['120', { min: 1 }, 120],
    ['0', { min: 1, max: 10 }, 0],
    ['0', { min: 1, max: 10, clamp: true }, 1],
    ['300', { min: 1, max: 255, clamp: true }, 255],
    ['abc', { fallback: null }, null],
    ['1.7', { min: 1, read: (t) => Math.floor(Number(t)) }, 1],
  ])('%j with %j is %j', (text, opts, want) => {
    expect(typedValue(text, opts)).toBe(want);
  });
});
