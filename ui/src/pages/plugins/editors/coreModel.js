// The core plugin's shared settings: language, money and currency in config.yml (three lines,
// the rest of the file kept), and the players' command names in commands.yml (built line by line).
import { boundedWrite, isMapping, isEmptyYaml, loadYaml } from '../framework/yamlIo.js';
import { readCurrency, readYamlScalar, setYamlScalar } from '../framework/pluginFiles.js';

export const currencyChoices = [
  ['$', '$'],
  [' zł', 'zł'],
  [' €', '€'],
  [' monet', 'monety'],
];
export const isPresetSign = (sign) => currencyChoices.some(([v]) => v === sign);

export const commandsHeader = [
  '# Nazwy komend Tessarin - zarządzane przez aplikację (komentarze nie są zachowywane).',
  '# name = nazwa dla graczy, aliases = dodatkowe nazwy, enabled: false = komenda wyłączona.',
  '# Zmiany działają po restarcie serwera.',
];

// Commands of commands.yml in file order; a blank file has none. A broken file is thrown.
export function readCommands(text) {
  if (text === null || text === undefined || isEmptyYaml(text)) return [];
  const doc = loadYaml(text);
  if (doc === null || doc === undefined) return [];
  if (!isMapping(doc)) throw new Error('commands.yml nie zawiera mapy YAML - nic nie zapisano.');
  const list = isMapping(doc.commands) ? doc.commands : {};
  return Object.entries(list).map(([command, raw]) => {
    const e = isMapping(raw) ? raw : {};
    const name = e.name === undefined || e.name === null ? '' : String(e.name);
    return {
      command,
      name,
      aliases: Array.isArray(e.aliases) ? e.aliases.filter((a) => a !== null && a !== undefined).map(String) : [],
      enabled: e.enabled !== false,
    };
  });
}

const readsBack = (source, want) => {
  try {
    return JSON.stringify(loadYaml(source)) === JSON.stringify(want);
  } catch {
    return false;
  }
};
const keyText = (k) => (/^[A-Za-z0-9_-]+$/.test(k) ? k : JSON.stringify(k));
const valueText = (v) => (v !== '' && readsBack(`x: ${v}`, { x: v }) ? v : JSON.stringify(v));
const aliasText = (a) => (a !== '' && readsBack(`[${a}]`, [a]) ? a : JSON.stringify(a));

// commands.yml from the list, line by line.
export const writeCommands = (commands) => boundedWrite(commands, commandsText, 'commands.yml');

function commandsText(commands) {
  const lines = [...commandsHeader];
  if (!commands.length) lines.push('commands: {}');
  else {
    lines.push('commands:');
    for (const c of commands) {
      lines.push(`  ${keyText(bareCommand(c.command))}:`);
      const name = c.name.trim();
      const body = [];
      if (name !== '') body.push(`    name: ${valueText(name)}`);
      if (c.aliases.length) body.push(`    aliases: [${c.aliases.map(aliasText).join(', ')}]`);
      if (!c.enabled) body.push('    enabled: false');
      if (!body.length) body.push('    enabled: true');
      lines.push(...body);
    }
  }
  return `${lines.join('\n')}\n`;
}

// The command list with a typed command added ({commands}), or {problem} when it is listed
// already: the file holds one entry per command. A blank answer leaves the list as it is.
// The table shows every command after a "/", so a leading "/" is not part of the name, neither
// typed nor written.
const bareCommand = (c) => String(c ?? '').trim().replace(/^\/+/, '').trim();
export const commandName = (typed) => bareCommand(typed).toLowerCase();

export function addedCommand(commands, typed) {
  const command = commandName(typed);
  if (command === '') return { commands };
  if (commands.some((c) => commandName(c.command) === command)) return { problem: `Komenda „${command}” jest już na liście - zmień ją w jej wierszu.` };
  return { commands: [...commands, { command, name: '', aliases: [], enabled: true }] };
}

export function coreFromFiles(configText, commandsText) {
  return {
    language: readYamlScalar(configText, 'language') ?? 'en',
    economy: readYamlScalar(configText, 'economy') ?? 'own',
    currency: readCurrency(configText),
    commands: readCommands(commandsText),
  };
}

// Copies are compared through this text.
export const coreKey = (m) => JSON.stringify([m.language, m.economy, m.currency, writeCommands(m.commands)]);

export function coreChanges(model, server) {
  return {
    language: model.language !== server.language,
    economy: model.economy !== server.economy,
    currency: model.currency !== server.currency,
    commands: writeCommands(model.commands) !== writeCommands(server.commands),
  };
}

// The config text with the changed lines set.
export function patchConfig(raw, model, changes) {
  let text = raw;
  if (changes.language) text = setYamlScalar(text, 'language', model.language);
  if (changes.economy) text = setYamlScalar(text, 'economy', model.economy);
  if (changes.currency) text = setYamlScalar(text, 'currency', JSON.stringify(model.currency));
  return text;
}

// The status after sending; `langReload` is null when "@reloadlang" was not sent, else true/false.
export function coreSentText(changes, langReload) {
  const parts = ['Wysłano na serwer.'];
  if (langReload === true) parts.push('Język i waluta już działają.');
  if (langReload === false) parts.push('Żeby język i waluta zadziałały, wpisz w konsoli serwera: @reloadlang');
  if (changes.economy && changes.commands) parts.push('Pieniądze i komendy zadziałają po restarcie serwera.');
  else if (changes.economy) parts.push('Pieniądze zadziałają po restarcie serwera.');
  else if (changes.commands) parts.push('Komendy zadziałają po restarcie serwera.');
  return parts.join(' ');
}

export const splitAliases = (text) =>
  String(text ?? '')
    .split(',')
    .map((a) => a.trim().toLowerCase())
    .filter((a) => a !== '');

export const commandMatches = (c, query) => {
  const q = String(query ?? '').trim().toLowerCase();
  if (q === '') return true;
  return [c.command, c.name, ...c.aliases].some((x) => x.toLowerCase().includes(q));
};

export const currencyPreview = (sign) => `&aOtrzymujesz &e500${sign}&a.  &7Portfel: &f2 500${sign}`;
