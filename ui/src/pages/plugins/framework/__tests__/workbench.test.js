// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { dumpYaml } from '../yamlIo.js';
import { patchLanguageFile, pending, workbenchKey } from '../workbench.js';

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
