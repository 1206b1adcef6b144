// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { configPathOf, loadIslandFiles, sendIslandFiles } from '../islandsFiles.js';
import { defaultIslandConfig } from '../islandsConfigModel.js';
import { defaultIslandGui } from '../islandsGuiModel.js';
import { islandsConfigDefaultsYaml, islandsGuiDefaultsYaml } from './islandsGolden.js';

const gui = '/p/TessarinSkyblock/wyspy-gui.yml';
const cfg = '/p/TessarinSkyblock/wyspy-config.yml';
const missing = 'No such file: No such file';

// A server of files (an Error or a text thrown is a failed read) and the writes it got.
function disk(files, failWrite = () => null) {
  const writes = [];
  return {
    writes,
    read: async (p) => {
      if (!(p in files)) throw missing;
      if (files[p] instanceof Error) throw files[p].message;
      return files[p];
    },
    write: async (p, text) => {
      const err = failWrite(p);
      if (err) throw err;
      writes.push([p, text]);
    },
  };
}

describe('islands files', () => {
  it('the settings lie next to the layout', () => expect(configPathOf(gui)).toBe(cfg));

  it.each([
    ['both missing', {}, [gui, cfg], /^na serwerze nie było jeszcze menu wysp - wgrano domyślne; na serwerze nie było jeszcze ustawień wysp/],
    ['layout missing', { [cfg]: 'border: {}\n' }, [gui], /^na serwerze nie było jeszcze menu wysp - wgrano domyślne\. Serwer użyje ich po \/@reloadwyspy/],
    ['both there, layout empty', { [gui]: '# nic\n', [cfg]: 'border: {}\n' }, [], undefined],
  ])('%s: only missing files get defaults', async (_n, files, written, note) => {
    const d = disk(files);
    const got = await loadIslandFiles(gui, { ...d, reload: '@reloadwyspy' });
    expect(d.writes.map(([p]) => p)).toEqual(written);
    for (const [p, text] of d.writes) expect(text).toBe(p === gui ? islandsGuiDefaultsYaml : islandsConfigDefaultsYaml);
    if (note) expect(got.status).toMatch(note);
    else expect(got.status).toBeUndefined();
    if (!(gui in files)) expect(got.model.guiContent).toEqual(defaultIslandGui());
    if (!(cfg in files)) expect(got.model.config).toEqual(defaultIslandConfig());
  });

  it.each([
    ['an unreadable layout stops before the settings', { [gui]: new Error('Permission denied') }, () => null, /^Permission denied$/, []],
    ['a broken settings file', { [gui]: '{}', [cfg]: 'a: [' }, () => null, /unexpected end/, []],
    ['a failed default write ends the load', {}, (p) => (p === gui ? 'disk full' : null), /^disk full$/, []],
  ])('%s', async (_n, files, failWrite, want, written) => {
    const d = disk(files, failWrite);
    await expect(loadIslandFiles(gui, { ...d, reload: '@reloadwyspy' })).rejects.toThrow(want);
    expect(d.writes).toEqual(written);
  });

  it('sending waits for both writes and fails with the first error', async () => {
    const d = disk({}, (p) => (p === gui ? 'refused' : null));
    await expect(sendIslandFiles(gui, { guiContent: defaultIslandGui(), config: defaultIslandConfig() }, d.write)).rejects.toBe('refused');
    expect(d.writes).toEqual([[cfg, islandsConfigDefaultsYaml]]);
  });
});
