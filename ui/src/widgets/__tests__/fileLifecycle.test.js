// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { modelWithoutSecrets, restoreSecrets, sendStatusText, withoutSecrets } from '../fileLifecycle.js';

describe('presets never hold a secret', () => {
  const file = 'db:\n  user: mc\n  password: hunter2\n  api-key: "abc"\ntoken:   t0k\nname: pass\n';

  it('keeps secret values out of a stored text and takes them from the current text on loading', () => {
    const stored = withoutSecrets(file);
    expect(stored).toBe('db:\n  user: mc\n  password: "<ukryte>"\n  api-key: "<ukryte>"\ntoken: "<ukryte>"\nname: pass\n');
    expect(stored).not.toMatch(/hunter2|abc|t0k/);
    const current = 'db:\n  password: changed\n';
    expect(restoreSecrets(stored.replace('user: mc', 'user: admin'), current)).toBe(
      "db:\n  user: admin\n  password: changed\n  api-key: ''\ntoken: ''\nname: pass\n",
    );
  });

  it('drops secret-looking keys of a model', () => {
    expect(modelWithoutSecrets({ a: 1, rconPassword: 'x', nested: [{ token: 'y', ok: 'z' }] })).toEqual({ a: 1, nested: [{ ok: 'z' }] });
  });
});

describe('send status', () => {
  it.each([
    [null, 'Wysłano.', true, 'Wysłano.'],
    [{ reply: '' }, 'Wysłano.', true, 'Wysłano. Przeładowano (RCON: OK).'],
    [{ reply: 'done' }, 'Wysłano.', false, 'Wysłano. Przeładowano (RCON: done).'],
    [{ error: 'x' }, 'Wysłano.', false, 'Wysłano. Uwaga: przeładowanie nie powiodło się (x).'],
    [{ error: 'x' }, 'Wysłano.', true, 'Wysłano. Uwaga: przeładowanie nie powiodło się (x) - zmiany są zapisane, ale serwer może jeszcze pokazywać stare dane do ręcznego "Wyślij RCON".'],
  ])('%j', (reload, sent, long, want) => expect(sendStatusText(reload, sent, long)).toBe(want));
});
