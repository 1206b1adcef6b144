// A loopback HTTPS server of signed releases for the updater tests: release and other keys made
// with Debian's minisign, installers that record that they ran, manifests per release.
import { execFileSync } from 'node:child_process';
import { appendFileSync, chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startFixture } from './webdriver.mjs';

const fixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../fixtures');
const b64 = (file) => readFileSync(file).toString('base64');

export async function startReleaseServer(prefix) {
  const work = mkdtempSync(path.join(os.tmpdir(), prefix));
  const www = path.join(work, 'www');
  mkdirSync(www, { recursive: true });
  for (const key of ['release', 'other']) {
    execFileSync('minisign', ['-G', '-W', '-p', path.join(work, `${key}.pub`), '-s', path.join(work, `${key}.key`)], { stdio: 'ignore' });
  }
  const { proc, port } = await startFixture(['/usr/bin/python3', path.join(fixtures, 'https_server.py'), '--certs',
    path.join(work, 'certs'), '--root', www, '--port', '0'], { name: 'HTTPS fixture' });
  return {
    work,
    www,
    // The program's environment for this server and its release key.
    env: () => ({
      GANTRIX_UPDATE_PUBKEY: b64(path.join(work, 'release.pub')),
      GANTRIX_CA_FILE: path.join(work, 'certs', 'ca.pem'),
    }),
    // Publishes release 9.0.0 under `name`; its installer writes "$0 $*" to `marker` when it runs.
    release(name, { signWith = 'release', tamper = false, signature = true, notes = 'Nowości' } = {}) {
      const installer = path.join(www, `${name}.run`);
      const marker = path.join(work, `${name}.ran`);
      writeFileSync(installer, `#!/bin/sh\necho "$0 $*" > "${marker}"\n`);
      chmodSync(installer, 0o644);
      execFileSync('minisign', ['-S', '-s', path.join(work, `${signWith}.key`), '-m', installer], { stdio: 'ignore' });
      if (tamper) appendFileSync(installer, 'echo changed\n');
      const entry = { url: `https://127.0.0.1:${port}/${name}.run` };
      if (signature) entry.signature = b64(`${installer}.minisig`);
      writeFileSync(path.join(www, `${name}.json`), JSON.stringify({
        version: '9.0.0', notes, pub_date: '2026-12-15T00:00:00Z', platforms: { 'linux-x86_64': entry },
      }));
      return { endpoint: `https://127.0.0.1:${port}/${name}.json`, marker };
    },
    stop() {
      proc.kill('SIGTERM');
      rmSync(work, { recursive: true, force: true });
    },
  };
}
