// Status of the servers shown on the dashboard, kept for the whole run of the interface.
import { rconSendCommand, sftpListDir, sftpUploadEmbeddedJar } from '../../api/commands.js';

export const stripSectionCodes = (text) => String(text).replace(/§[\s\S]?/gu, '');

// "There are 3 of a max of 20 players online" -> {players: 3, max: 20}
export function parseListReply(text) {
  const m = /(\d+)\D+(\d+)/.exec(stripSectionCodes(text));
  return m ? { players: Number(m[1]), max: Number(m[2]) } : null;
}

// "TPS from last 1m, 5m, 15m: *20.0, 20.0, 20.0" -> 20
export function parseTpsReply(text) {
  const m = /:\s*\*?(\d+(?:\.\d*)?)/.exec(stripSectionCodes(text));
  return m ? Number(m[1]) : null;
}

function createStatusStore() {
  const connections = new Map();
  const rcon = new Map();
  const listeners = new Set();
  let snapshot = { connections: new Map(), rcon: new Map() };
  const publish = () => {
    snapshot = { connections: new Map(connections), rcon: new Map(rcon) };
    listeners.forEach((fn) => fn(snapshot));
  };
  return {
    snapshot: () => snapshot,
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    setConnection(id, entry) {
      connections.set(id, entry);
      publish();
    },
    setRcon(id, entry) {
      rcon.set(id, entry);
      publish();
    },
    clear() {
      connections.clear();
      rcon.clear();
      publish();
    },
  };
}

export const serverStatusCache = createStatusStore();

export async function testConnection(profileId, path) {
  serverStatusCache.setConnection(profileId, { state: 'checking' });
  try {
    const entries = await sftpListDir(profileId, path);
    serverStatusCache.setConnection(profileId, { state: 'ok', entries: Array.isArray(entries) ? entries : [] });
  } catch (err) {
    serverStatusCache.setConnection(profileId, { state: 'error', message: String(err) });
  }
}

export async function queryRconStatus(profileId) {
  serverStatusCache.setRcon(profileId, { state: 'loading' });
  try {
    const list = parseListReply(await rconSendCommand(profileId, 'list'));
    if (!list) throw new Error('Nieznany format odpowiedzi /list');
    let tps = null;
    try {
      tps = parseTpsReply(await rconSendCommand(profileId, 'tps'));
    } catch {
      tps = null;
    }
    serverStatusCache.setRcon(profileId, { state: 'ok', players: list.players, max: list.max, tps });
  } catch {
    serverStatusCache.setRcon(profileId, { state: 'error' });
  }
}

export function retestServer(profile) {
  testConnection(profile.id, profile.remote_plugins_path);
  if (profile.rcon_host) queryRconStatus(profile.id);
}

// Embedded jars found in the plugins folder by exact file name; outdated when the size differs.
export function pluginUpdateStatus(connection, jars) {
  if (!connection?.entries || !jars) return { managed: 0, outdated: [] };
  let managed = 0;
  const outdated = [];
  for (const jar of jars) {
    const entry = connection.entries.find((e) => e.name === jar.filename);
    if (!entry) continue;
    managed += 1;
    if (entry.size !== jar.size) outdated.push(jar);
  }
  return { managed, outdated };
}

// Uploads in order until the first failure; answers the count sent and the failure text.
export async function uploadJars(profileId, jars) {
  let uploaded = 0;
  for (const jar of jars) {
    try {
      await sftpUploadEmbeddedJar(profileId, jar.id);
      uploaded += 1;
    } catch (err) {
      return { uploaded, error: String(err) };
    }
  }
  return { uploaded, error: '' };
}

// Half toward positive infinity: -1.5 -> -1.
const roundHalfUp = (v) => Math.floor(v + 0.5);

export const dateLocale = (language) => (language === 'en' ? 'en-GB' : 'pl-PL');

// The value and unit for the relative time of a moment, seen from now.
export function relativeParts(at, now) {
  const m = roundHalfUp((new Date(at).getTime() - now) / 60000);
  if (m > -1) return [0, 'minute'];
  if (m > -60) return [m, 'minute'];
  const h = roundHalfUp(m / 60);
  if (h > -24) return [h, 'hour'];
  return [roundHalfUp(h / 24), 'day'];
}

export function relativeTime(at, now, language) {
  const [value, unit] = relativeParts(at, now);
  return new Intl.RelativeTimeFormat(dateLocale(language), { numeric: 'auto' }).format(value, unit);
}

export const formatDeployTime = (at, language) =>
  new Date(at).toLocaleString(dateLocale(language), {
    day: '2-digit',
    month: '2-digit',
    hour: '2-digit',
    minute: '2-digit',
  });

export const formatOpenedAt = (at, language) =>
  new Date(at).toLocaleString(dateLocale(language), { dateStyle: 'medium', timeStyle: 'short' });

export function ticketSummary(tickets) {
  const list = Array.isArray(tickets) ? tickets : [];
  return {
    answered: list.filter((t) => t?.status === 'answered').length,
    open: list.filter((t) => t?.status !== 'closed').length,
  };
}
