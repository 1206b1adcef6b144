// The loopback HTTPS fixture as the shop's web service: its scripted routes (read again whenever
// they are set), the log of the requests it took, and the program's settings that point at it.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { startFixture } from './webdriver.mjs';

const fixtures = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../fixtures');

export async function startShop(dir, routes) {
  const certs = path.join(dir, 'certs');
  const routesFile = path.join(dir, 'routes.json');
  const requestLog = path.join(dir, 'requests.jsonl');
  const setRoutes = (list) => writeFileSync(routesFile, JSON.stringify(list));
  mkdirSync(dir, { recursive: true });
  setRoutes(routes);
  const { proc, port } = await startFixture(['/usr/bin/python3', path.join(fixtures, 'https_server.py'), '--certs', certs,
    '--routes', routesFile, '--log', requestLog, '--port', '0'], { name: 'shop fixture' });
  return {
    proc,
    setRoutes,
    env: { GANTRIX_SHOP_API_BASE: `https://127.0.0.1:${port}`, GANTRIX_CA_FILE: path.join(certs, 'ca.pem') },
    requests: () => (existsSync(requestLog)
      ? readFileSync(requestLog, 'utf8').trim().split('\n').filter(Boolean).map((l) => JSON.parse(l))
      : []),
  };
}
