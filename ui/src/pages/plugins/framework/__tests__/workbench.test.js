// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { dumpYaml } from '../yamlIo.js';
import { confirmSend, patchLanguageFile, pending, reloadFromServer, reloadQuestion, sendQuestions, sentStatus, workbenchButtons, workbenchKey } from '../workbench.js';

describe('workbench copies', () => {
  const serialize = (c) => dumpYaml(c);
  it.each([
    ['equal copies by text', { a: 1 }, { a: 1 }, { a: 1 }, { unsaved: false, unsent: false }],
    ['an edit', { a: 2 }, { a: 1 }, { a: 1 }, { unsaved: true, unsent: false }],
    ['saved but not sent', { a: 2 }, { a: 2 }, { a: 1 }, { unsaved: false, unsent: true }],
    ['no file on the server', { a: 1 }, { a: 1 }, null, { unsaved: false, unsent: true }],
  ])('%s', (_n, working, saved, server, want) => expect(pending({ serialize, working, saved, server })).toEqual(want));
});

describe('language file patch', () => {
  it('patches an empty text for a missing file', async () => {
    const write = vi.fn();
    await patchLanguageFile(() => Promise.reject('No such file: No such file'), write, (t) => `${t}x: 1\n`);
    expect(write).toHaveBeenCalledWith('x: 1\n');
  });

  it.each(['/srv/plugins/TessarinCrates/lang/pl.yml: Is a directory', 'Connection lost', 'Permission denied: Permission denied'])(
    'never writes after the failed read %j',
    async (err) => {
      const write = vi.fn();
      await expect(patchLanguageFile(() => Promise.reject(err), write, (t) => t)).rejects.toBe(err);
      expect(write).not.toHaveBeenCalled();
    },
  );
});

describe('window keys', () => {
  const input = { tagName: 'INPUT', closest: () => null };
  const rich = { tagName: 'DIV', closest: (s) => (s === '.mc-rich' ? {} : null) };
  const body = { tagName: 'BODY', closest: () => null };
  it.each([
    [{ ctrlKey: true, key: 's', target: input }, 'save'],
    [{ metaKey: true, key: 'S', target: body }, 'save'],
    [{ ctrlKey: true, key: 'z', target: body }, 'undo'],
    [{ ctrlKey: true, key: 'z', shiftKey: true, target: body }, 'redo'],
    [{ ctrlKey: true, key: 'y', target: body }, 'redo'],
    [{ ctrlKey: true, key: 'z', target: input }, null],
    [{ ctrlKey: true, key: 'y', target: rich }, null],
    [{ key: 'z', target: body }, null],
  ])('%j -> %s', (e, want) => expect(workbenchKey(e)).toBe(want));
});

describe('toolbar buttons', () => {
  const base = { loaded: true, hasProfile: true, busy: false, unsaved: false, unsent: false, canUndo: false, canRedo: false, what: 'skrzynki' };
  const off = (b) => Object.fromEntries(Object.entries(b).map(([k, v]) => [k, v.disabled]));
  it.each([
    ['everything sent', {}, { undo: true, redo: true, reload: false, save: true, send: true }],
    ['an unsaved edit with history', { unsaved: true, canUndo: true }, { undo: false, redo: true, reload: false, save: false, send: false }],
    ['saved, not sent', { unsent: true, canRedo: true }, { undo: true, redo: false, reload: false, save: true, send: false }],
    ['busy', { unsaved: true, busy: true }, { undo: true, redo: true, reload: true, save: false, send: true }],
    ['no profile', { unsaved: true, hasProfile: false }, { undo: true, redo: true, reload: true, save: false, send: true }],
    ['nothing loaded yet', { loaded: false, unsent: true }, { undo: true, redo: true, reload: false, save: true, send: true }],
  ])('%s', (_n, over, want) => expect(off(workbenchButtons({ ...base, ...over }))).toEqual(want));

  it('titles the buttons by state', () => {
    const unsaved = workbenchButtons({ ...base, unsaved: true, unsent: true });
    expect(unsaved.save).toMatchObject({ dot: true, title: 'Masz niezapisane zmiany - kliknij, żeby zapisać (Ctrl+S). Na serwer trafią po „Wyślij na serwer”.' });
    expect(unsaved.send.title).toBeUndefined();
    const savedOnly = workbenchButtons({ ...base, unsent: true });
    expect(savedOnly.save).toMatchObject({ dot: false, title: 'Wszystko zapisane' });
    expect(savedOnly.send.title).toBe('Zapisane, jeszcze niewysłane - kliknij, żeby wysłać na serwer');
    expect(savedOnly.reload.title).toBe('Wczytuje skrzynki od nowa prosto z serwera');
    expect([savedOnly.undo.title, savedOnly.redo.title]).toEqual(['Cofnij ostatnią zmianę (Ctrl+Z)', 'Ponów cofniętą zmianę (Ctrl+Y)']);
  });
});

describe('loading again from the server', () => {
  it.each([
    [true, true, 'Masz zmiany, których nie ma na serwerze. Aplikacja pokaże to, co jest teraz na serwerze, a Twoje zmiany odłoży na bok - do następnego wczytania przywrócisz je jednym kliknięciem.'],
    [true, false, 'Masz zmiany, których nie ma na serwerze. Po wczytaniu aplikacja pokaże to, co jest teraz na serwerze - Twoje zmiany przepadną.'],
    [false, true, 'Aplikacja wczyta Targ od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są.'],
  ])('pending %s, stash %s', (hasPending, keepsStash, message) => {
    expect(reloadQuestion({ what: 'Targ', pending: hasPending, keepsStash })).toEqual([message, { title: 'Wczytać Targ z serwera?', okLabel: 'Wczytaj', danger: hasPending }]);
  });

  it('passes the kind of the question on when the editor gives one', () => {
    expect(reloadQuestion({ what: 'Targ', pending: false, kind: 'warning' })[1]).toEqual({ title: 'Wczytać Targ z serwera?', okLabel: 'Wczytaj', danger: false, kind: 'warning' });
  });

  it.each([
    ['yes with pending changes sets them aside first', true, true, true, ['aside', 'load']],
    ['yes without pending changes only loads', true, false, true, ['load']],
    ['yes in an editor without a stash only loads', true, true, false, ['load']],
    ['no does nothing', false, true, true, []],
  ])('%s', async (_n, yes, hasPending, keepsStash, want) => {
    const done = [];
    const r = await reloadFromServer({ ask: async () => yes, what: 'skrzynki', pending: hasPending, keepsStash, setAside: () => done.push('aside'), load: async () => done.push('load') });
    expect(done).toEqual(want);
    expect(r).toBe(yes);
  });
});

describe('sending questions', () => {
  it('lists the warnings with the closing question, then confirms', () => {
    expect(sendQuestions(['Skrzynka „a” nie ma nagród', 'Klucz „b” jest pusty'], 'Plugin pominie te elementy. Wysłać mimo to?')).toEqual([
      ['Uwaga:\n- Skrzynka „a” nie ma nagród\n- Klucz „b” jest pusty\n\nPlugin pominie te elementy. Wysłać mimo to?', { title: 'Uwaga', kind: 'warning' }],
      ['Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', { title: 'Wysłać zmiany na serwer?', kind: 'warning', okLabel: 'Wyślij' }],
    ]);
    expect(sendQuestions([], 'x')).toHaveLength(1);
  });

  it.each([
    [[true, true], ['w'], true, 2],
    [[false], ['w'], false, 1],
    [[true, false], ['w'], false, 2],
    [[true], [], true, 1],
  ])('answers %j with warnings %j', async (answers, warnings, want, asked) => {
    const ask = vi.fn(async () => answers.shift());
    expect(await confirmSend(ask, warnings, 'Wysłać mimo to?')).toBe(want);
    expect(ask).toHaveBeenCalledTimes(asked);
  });

  it.each([
    [' Skrzynki na serwerze wczytane od nowa - zmiany już działają.', null, 'Wysłano na serwer. Skrzynki na serwerze wczytane od nowa - zmiany już działają.'],
    [' Skrzynki na serwerze wczytane od nowa - zmiany już działają.', 'Connection refused', 'Wysłano na serwer. Connection refused'],
  ])('status %#', (sentence, err, want) => expect(sentStatus(sentence, err)).toBe(want));
});
