// The one way the plugin editors reach a server's files and console. Every write makes the
// folders it needs (a new server has no plugin folder or lang/ folder yet), over SFTP and in a
// local server folder alike.
import { rconSendCommand, sftpDeleteFile, sftpListDir, sftpReadFile, sftpWriteBytes } from '../api/commands.js';
import { checkWriteSize } from './yamlIo.js';

// Text of a file as Base64 of its UTF-8 bytes.
export function utf8Base64(text) {
  const bytes = new TextEncoder().encode(text);
  let bin = '';
  for (let i = 0; i < bytes.length; i += 0x8000) bin += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(bin);
}

// A text past the writers' limit is refused before anything is sent.
export const writeServerText = async (profileId, path, text) => {
  checkWriteSize(text, String(path).split('/').pop());
  await sftpWriteBytes(profileId, path, utf8Base64(text));
};

export const serverIo = (profileId) => ({
  read: (p) => sftpReadFile(profileId, p),
  write: (p, text) => writeServerText(profileId, p, text),
  list: (p) => sftpListDir(profileId, p),
  remove: (p) => sftpDeleteFile(profileId, p),
  rcon: (c) => rconSendCommand(profileId, c),
});
