// The throwaway sshd of tests/fixtures/sshd.py: resolves with { child, info } (port, user,
// password, home) once it listens.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { scaled } from './timing.mjs';

const sshdScript = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'sshd.py');

// The sshd fixture prints "PORT n" and then one JSON line about itself.
export function startSshd() {
  return new Promise((resolve, reject) => {
    const child = spawn('/usr/bin/python3', [sshdScript, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    const timer = setTimeout(() => reject(new Error(`sshd fixture did not start: ${err}`)), scaled(30000));
    child.stderr.on('data', (d) => { err += d; });
    child.stdout.on('data', (d) => {
      out += d;
      const lines = out.split('\n');
      if (lines.length >= 3 && lines[0].startsWith('PORT ')) {
        clearTimeout(timer);
        resolve({ child, info: JSON.parse(lines[1]) });
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`sshd fixture exited with ${code}: ${err}`));
    });
  });
}

