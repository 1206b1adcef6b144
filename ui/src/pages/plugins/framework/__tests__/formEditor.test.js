// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { formEditorText, formFileText, readForm, startProfile } from '../formEditor.js';
import { WRITE_LIMIT, isMapping, writeTooLargeText } from '../yamlIo.js';

const fromYaml = (doc) => {
  if (!isMapping(doc)) throw new Error('not a mapping');
  return { a: doc.a ?? 1 };
};

describe('reading a form file', () => {
  const ok = (text) => () => Promise.resolve(text);
  const fail = (err) => () => Promise.reject(err);
  it.each([
    ['a missing remote file', fail('No such file: No such file'), true, { kind: 'defaults' }],
    ['a missing local file', fail('/srv/p/x.yml: No such file or directory'), true, { kind: 'defaults' }],
    ['an empty file', ok('# nothing\n'), true, { kind: 'defaults' }],
    ['an empty file in an editor that writes no defaults', ok(''), false, { kind: 'model', model: { a: 1 } }],
    ['a file with a document', ok('a: 5\n'), true, { kind: 'model', model: { a: 5 } }],
  ])('%s', async (_n, read, writeDefaults, want) => {
    expect(await readForm(read, { fromYaml, writeDefaults })).toEqual(want);
  });

  it.each([
    ['a folder in place of the file', fail('/srv/p/x.yml: Is a directory'), 'Is a directory'],
    ['a missing file in an editor that writes no defaults', fail('No such file: x'), 'No such file', false],
    ['broken YAML', ok('a: [1\n'), 'unexpected end'],
    ['a list instead of a mapping', ok('- 1\n'), 'not a mapping'],
  ])('%s is thrown', async (_n, read, part, writeDefaults = true) => {
    await expect(readForm(read, { fromYaml, writeDefaults })).rejects.toSatisfy((e) => String(e?.message ?? e).includes(part));
  });
});

describe('start profile', () => {
  const profiles = [{ id: 'a' }, { id: 'b' }];
  it.each([
    [{ profiles, activeProfileId: 'b', lastUsed: { profileId: 'a' } }, 'b'],
    [{ profiles, activeProfileId: 'gone', lastUsed: { profileId: 'a' } }, 'a'],
    [{ profiles, activeProfileId: '', lastUsed: { profileId: 'gone' }, onlyProfile: true }, ''],
    [{ profiles: [{ id: 'x' }], activeProfileId: '', lastUsed: { profileId: 'gone' }, onlyProfile: true }, 'x'],
    [{ profiles: [{ id: 'x' }], activeProfileId: '', lastUsed: null, onlyProfile: false }, ''],
  ])('%j -> %j', (args, want) => expect(startProfile(args)).toBe(want));
});

describe('the text of a form file', () => {
  const settings = { fromYaml, toYaml: (m) => m };
  it('names the file in a refusal of its size, as many non-ASCII letters make it', () => {
    const wide = { a: 'ż'.repeat(WRITE_LIMIT / 2 + 1) };
    expect(() => formEditorText(null, wide, settings)).toThrow(writeTooLargeText());
    expect(() => formFileText(() => formEditorText(null, wide, settings), '/srv/plugins/TessarinRanks/ranks-config.yml')).toThrow(writeTooLargeText('ranks-config.yml'));
    expect(formFileText(() => formEditorText(null, { a: 2 }, settings), '/srv/x.yml')).toBe('a: 2\n');
  });
});
