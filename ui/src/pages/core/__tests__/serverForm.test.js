import { describe, expect, it } from 'vitest';
import { blankForm, formError, formFromProfile, normaliseFolder, profileFromForm, secretsFromForm } from '../serverForm.js';

const newId = () => 'new-id';
const existing = [{ id: 'x', name: 'Lobby' }];

describe('server form', () => {
  it.each([
    ['C:\\Users\\ala\\Serwer\\', 'C:/Users/ala/Serwer'],
    ['/srv/mc//', '/srv/mc'],
    ['/srv/mc', '/srv/mc'],
  ])('folder %j', (picked, expected) => expect(normaliseFolder(picked)).toBe(expected));

  it.each([
    ['local without a folder', { kind: 'Local', name: 'A' }, [], 'Wybierz folder serwera.'],
    ['duplicate name in other case and spaces', { name: '  lobby ' }, existing,
      'Masz już serwer o nazwie „  lobby " - zmień nazwę, żeby odróżnić je na liście.'],
    ['own name while editing', { id: 'x', name: 'Lobby' }, existing, null],
    ['new name', { name: 'Survival' }, existing, null],
  ])('refusal: %s', (_, fields, profiles, expected) => {
    expect(formError({ ...blankForm(), ...fields }, profiles)).toBe(expected);
  });

  it('a Local form stores the folder and never sends an SFTP secret', () => {
    const form = { ...blankForm(), name: 'Dom', kind: 'Local', local_path: 'C:/mc', sftp_host: 'h', sftp_username: 'u',
      auth_method: 'PrivateKey', private_key_path: '/k', sftpSecret: 'typed', rconSecret: 'r' };
    expect(profileFromForm(form, newId)).toEqual({ id: 'new-id', name: 'Dom', kind: 'Local', local_path: 'C:/mc',
      sftp_host: '', sftp_port: 22, sftp_username: '', auth_method: 'PrivateKey', private_key_path: null,
      remote_plugins_path: 'C:/mc/plugins', rcon_host: '', rcon_port: 25575 });
    expect(secretsFromForm(form)).toEqual({ sftpSecret: null, rconSecret: 'r' });
  });

  it.each([
    ['private key with a path', { auth_method: 'PrivateKey', private_key_path: '/home/k' }, '/home/k'],
    ['private key without a path', { auth_method: 'PrivateKey', private_key_path: '' }, null],
    ['switched back to password', { auth_method: 'Password', private_key_path: '/home/k' }, null],
  ])('Remote key path: %s', (_, fields, expected) => {
    expect(profileFromForm({ ...blankForm(), ...fields }, newId).private_key_path).toBe(expected);
  });

  it('an edited profile keeps its id, empty secrets go as null, an emptied port as 0', () => {
    const form = { ...formFromProfile({ id: 'x', name: 'Lobby', kind: null, local_path: null, private_key_path: null,
      sftp_host: 'h', sftp_port: 22, sftp_username: 'u', auth_method: 'Password', remote_plugins_path: '/p',
      rcon_host: '', rcon_port: 25575 }), sftp_port: 0 };
    expect(form.kind).toBe('Remote');
    const p = profileFromForm(form, newId);
    expect([p.id, p.sftp_port, p.local_path]).toEqual(['x', 0, null]);
    expect(secretsFromForm(form)).toEqual({ sftpSecret: null, rconSecret: null });
  });
});
