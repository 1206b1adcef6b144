// A reader of one-pixel columns of the X screen (screen_frames.py), for the benches that time what
// reaches the screen rather than what a page's clock says.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// Starts reading the column (x: one, or a list read together); resolves once the reader is
// sampling, with its result when it ends. pauseMs: a rest between samples (0: as fast as it can),
// so that the reader leaves the display server to the programs it watches.
export function screenFrames({ x, y, height }, seconds, pauseMs = 0) {
  const args = [path.join(here, 'screen_frames.py'), [x].flat().join(','), String(y), String(height), String(seconds), String(pauseMs)];
  const child = spawn('/usr/bin/python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  return new Promise((ready, fail) => {
    const result = new Promise((resolve, reject) => {
      child.on('close', (code) => {
        const last = out.trim().split('\n').pop();
        if (code === 0) resolve(JSON.parse(last));
        else reject(new Error(`screen reader ended with ${code}`));
      });
    });
    child.stdout.on('data', (d) => {
      out += d;
      if (out.startsWith('ready')) ready({ result });
    });
    child.on('error', fail);
    result.catch(fail);
  });
}
