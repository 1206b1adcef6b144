// The wrappers against the one table of argument keys that the core's handlers are checked against too.
import { describe, expect, it, vi } from 'vitest';
import table from '../../../../tests/command_keys.json';

const sent = [];
vi.mock('../bridge.js', () => ({
  invoke: (...args) => {
    sent.push(args);
    return Promise.resolve(null);
  },
}));

const commands = await import('../commands.js');

const camel = (name) => name.replace(/_([a-z0-9])/g, (_, c) => c.toUpperCase());
// Values the page never sends as they are, so a swapped argument shows.
const sample = (type, i) => (type.startsWith('text') ? `value-${i}` : type === 'bool' ? i % 2 === 0 : type === 'object' ? { n: i } : 100 + i);
// Arguments the wrapper fixes whatever it is given.
const fixed = { rp_download_vanilla_assets: { version: null } };

describe('command wrappers agree with the argument-key table', () => {
  const entries = Object.entries(table.commands);
  it.each(entries.filter(([cmd]) => !table.noWrapper.includes(cmd)))('%s', async (cmd, keys) => {
    const fn = commands[camel(cmd)];
    expect(typeof fn).toBe('function');
    const params = Object.entries(keys).map(([, type], i) => sample(type, i));
    sent.length = 0;
    await fn(...params);
    expect(sent).toHaveLength(1);
    const [name, args] = sent[0];
    expect(name).toBe(cmd);
    if (Object.keys(keys).length === 0) {
      expect(args).toBeUndefined();
      return;
    }
    expect(Object.keys(args)).toEqual(Object.keys(keys));
    Object.keys(keys).forEach((key, i) => {
      const want = fixed[cmd] && key in fixed[cmd] ? fixed[cmd][key] : params[i];
      expect(args[key]).toEqual(want);
    });
  });

  it('has no wrapper for the commands that no page sends', () => {
    for (const cmd of table.noWrapper) expect(commands[camel(cmd)]).toBeUndefined();
  });
});
