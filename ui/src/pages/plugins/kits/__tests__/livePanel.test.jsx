import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { installFakeCore, removeFakeCore } from '../../../../api/__tests__/fakeCore.js';
import { useServerFiles } from '../livePanel.jsx';

afterEach(() => {
  cleanup();
  removeFakeCore();
});

const both = (texts, time) => ({ texts, time });
const reads = (core) => core.commands('sftp_read_file').map((c) => c.args.path);

describe('files a live panel reads from the server', () => {
  it('reads them together, a missing or unreadable one as empty, and parses them at the time of the read', async () => {
    const core = installFakeCore((cmd, args) => {
      if (args.path === '/p/missing.yml') throw 'No such file';
      return `text of ${args.path}`;
    });
    const before = Date.now();
    const { result } = renderHook(() => useServerFiles('p', ['/p/a.yml', '/p/missing.yml'], both, { initial: null }));
    await waitFor(() => expect(result.current.done).toBe(true));
    expect(result.current.value.texts).toEqual(['text of /p/a.yml', '']);
    expect(result.current.value.time).toBe(result.current.now);
    expect(result.current.now).toBeGreaterThanOrEqual(before);
    expect(reads(core)).toEqual(['/p/a.yml', '/p/missing.yml']);
  });

  it.each([
    ['no server chosen', null, ['/p/a.yml']],
    ['a path not known yet', 'p', ['/p/a.yml', '']],
    ['no paths', 'p', []],
  ])('reads nothing with %s', async (_, profileId, paths) => {
    const core = installFakeCore(() => 'x');
    const { result } = renderHook(() => useServerFiles(profileId, paths, both, { initial: 'none' }));
    await act(async () => {});
    expect([result.current.value, result.current.done, reads(core)]).toEqual(['none', false, []]);
  });

  it('drops a read that a newer one overtook', async () => {
    const answers = [];
    installFakeCore(() => new Promise((resolve) => answers.push(resolve)));
    const { result } = renderHook(() => useServerFiles('p', ['/p/a.yml'], both, { initial: null }));
    await waitFor(() => expect(answers).toHaveLength(1));
    act(() => {
      result.current.read();
    });
    await waitFor(() => expect(answers).toHaveLength(2));
    await act(async () => answers[1]('new'));
    await act(async () => answers[0]('old'));
    expect(result.current.value.texts).toEqual(['new']);
    expect(result.current.reading).toBe(false);
  });
});
