// Guarded access to the web view's local storage: a failed read gives null, a failed
// write or removal is dropped.
export function storageGet(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function storageSet(key, value) {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // dropped
  }
}

export function storageRemove(key) {
  try {
    window.localStorage.removeItem(key);
  } catch {
    // dropped
  }
}

// The stored text when it is one of the allowed values, else the fallback.
export function storageChoice(key, allowed, fallback) {
  const v = storageGet(key);
  return allowed.includes(v) ? v : fallback;
}

// Parsed JSON, or undefined when the key is missing, unreadable or not JSON.
export function storageJson(key) {
  const text = storageGet(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

export function storageKeys() {
  const keys = [];
  try {
    const s = window.localStorage;
    for (let i = 0; i < s.length; i++) {
      const k = s.key(i);
      if (k !== null) keys.push(k);
    }
  } catch {
    // an unreadable storage holds nothing we can list
  }
  return keys;
}
