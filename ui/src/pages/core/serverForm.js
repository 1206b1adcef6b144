// The servers page's form record and the profile it saves.
export const blankForm = () => ({
  id: '',
  name: '',
  kind: 'Remote',
  local_path: '',
  sftp_host: '',
  sftp_port: 22,
  sftp_username: '',
  auth_method: 'Password',
  private_key_path: '',
  remote_plugins_path: '/plugins',
  rcon_host: '',
  rcon_port: 25575,
  sftpSecret: '',
  rconSecret: '',
});

export const formFromProfile = (p) => ({
  ...blankForm(),
  ...p,
  kind: p.kind ?? 'Remote',
  local_path: p.local_path ?? '',
  private_key_path: p.private_key_path ?? '',
  sftpSecret: '',
  rconSecret: '',
});

// Backslashes become "/", trailing "/" go.
export const normaliseFolder = (path) => String(path).replace(/\\/g, '/').replace(/\/+$/, '');

const sameName = (a, b) => a.trim().toLowerCase() === b.trim().toLowerCase();

// The first reason the form cannot be saved, or null.
// A port as typed: a whole number up to 65535 (0 when emptied, which the core refuses).
export const portBounds = Object.freeze({ min: 0, max: 65535, whole: true });

export function formError(form, profiles) {
  if (form.kind === 'Local' && !form.local_path) return 'Wybierz folder serwera.';
  if (profiles.some((p) => p.id !== form.id && sameName(p.name, form.name))) {
    return `Masz już serwer o nazwie „${form.name}" - zmień nazwę, żeby odróżnić je na liście.`;
  }
  return null;
}

export function profileFromForm(form, newId) {
  const local = form.kind === 'Local';
  return {
    id: form.id || newId(),
    name: form.name,
    kind: form.kind,
    local_path: local ? form.local_path : null,
    sftp_host: local ? '' : form.sftp_host,
    sftp_port: Number(form.sftp_port),
    sftp_username: local ? '' : form.sftp_username,
    auth_method: form.auth_method,
    private_key_path:
      !local && form.auth_method === 'PrivateKey' && form.private_key_path ? form.private_key_path : null,
    remote_plugins_path: local ? `${form.local_path}/plugins` : form.remote_plugins_path,
    rcon_host: form.rcon_host,
    rcon_port: Number(form.rcon_port),
  };
}

export function secretsFromForm(form) {
  return {
    sftpSecret: form.kind !== 'Local' && form.sftpSecret ? form.sftpSecret : null,
    rconSecret: form.rconSecret ? form.rconSecret : null,
  };
}
