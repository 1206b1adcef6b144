// Small shared state of the interface, kept in local storage; every call reads or writes it.
import { storageChoice, storageGet, storageJson, storageRemove, storageSet } from './storage.js';

const LANDING = 'gantrix.defaultLandingPage';
const CONFIRM_CLOSE = 'gantrix.confirmUnsavedOnClose';
const LAST_PATH = 'gantrix.lastPath';
const RECENT = 'gantrix.recentTools';
const LAST_DEPLOY = 'gantrix.lastDeploy';
const HAS_DEPLOYED = 'gantrix.hasDeployed';
const ONBOARDING = 'gantrix.onboardingPendingFor';

export const onboardingStartEvent = 'gantrix:onboarding-start';
export const recentToolsLimit = 10;

export const readLandingPage = () => storageChoice(LANDING, ['dashboard', 'tools', 'last'], 'dashboard');
export const writeLandingPage = (value) => storageSet(LANDING, value);

export const readConfirmUnsavedOnClose = () => storageGet(CONFIRM_CLOSE) !== '0';
export const writeConfirmUnsavedOnClose = (on) => storageSet(CONFIRM_CLOSE, on ? '1' : '0');

export const readLastPath = () => storageGet(LAST_PATH);
export const writeLastPath = (path) => storageSet(LAST_PATH, path);

export function readRecentTools() {
  const list = storageJson(RECENT) ?? [];
  if (!Array.isArray(list)) return [];
  const entries = [];
  for (const item of list) {
    if (typeof item === 'string') entries.push({ path: item, at: null });
    else if (item && typeof item === 'object' && typeof item.path === 'string') {
      entries.push({ path: item.path, at: typeof item.at === 'string' ? item.at : null });
    }
  }
  return entries;
}

export function pushRecentTool(path) {
  const rest = readRecentTools().filter((e) => e.path !== path);
  const list = [{ path, at: new Date().toISOString() }, ...rest].slice(0, recentToolsLimit);
  storageSet(RECENT, JSON.stringify(list));
}

export function removeRecentTool(path) {
  storageSet(RECENT, JSON.stringify(readRecentTools().filter((e) => e.path !== path)));
}

export function readLastDeploy() {
  const v = storageJson(LAST_DEPLOY);
  return v && typeof v === 'object' && !Array.isArray(v) && typeof v.at === 'string' ? v : null;
}
export const writeLastDeploy = (record) => storageSet(LAST_DEPLOY, JSON.stringify(record));
export const markDeployed = () => storageSet(HAS_DEPLOYED, '1');

export const readOnboardingPendingFor = () => storageGet(ONBOARDING);
export function writeOnboardingPendingFor(id) {
  if (id) storageSet(ONBOARDING, id);
  else storageRemove(ONBOARDING);
}
