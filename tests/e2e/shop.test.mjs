// The shop pages in the real window against a loopback HTTPS fake shop: register, account,
// product page, checkout through the link opener, a new support ticket.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startApp } from './webdriver.mjs';
import { startShop } from './shop-fixture.mjs';
import { clickButton, pageSettled, setField, text, waitForShell } from './shell-helpers.mjs';

const dir = mkdtempSync(path.join(os.tmpdir(), 'gantrix-shop-e2e-'));
const openerLog = path.join(dir, 'opened.txt');

const customer = { id: 'c-e2e', email: 'ala.e2e@example.org', createdAt: '2026-01-01T00:00:00Z' };
const catalog = {
  storeUrl: 'https://store.example',
  categories: [{ id: 'chat', label: 'Czat' }],
  individualPlugins: [
    { id: 'announcer', label: 'Announcer', description: 'Ogłoszenia <b>na czacie</b>', category: 'chat', price: 19.99, variantId: 'var 1/ä' },
    { id: 'crates', label: 'Crates', description: 'Skrzynie', category: null, price: null, variantId: null },
  ],
  packages: [
    {
      id: 'mode-skyblock', label: 'Skyblock', description: 'Wszystko pod skyblock', plugins: ['announcer'],
      price: 99, subscriptionPrice: 29, subscriptionPriceYearly: 279, variantId: 'pkg-once',
      subscriptionVariantId: 'pkg-month', subscriptionVariantIdYearly: 'pkg-year', mode: true,
    },
  ],
};
const meta = { categories: ['Błąd', 'Pytanie'], priorities: ['Niski', 'Średni', 'Wysoki'] };
const newTicket = {
  id: 't-1', subject: 'Serwer nie startuje', category: 'Błąd', priority: 'Wysoki', serverProfile: null, status: 'open',
  messages: [{ from: 'customer', body: 'Po aktualizacji <i>nic</i> nie działa.', at: '2026-12-15T10:00:00Z' }],
  createdAt: '2026-12-15T10:00:00Z', updatedAt: '2026-12-15T10:00:00Z',
};

const json = (body, extra = {}) => ({ body: JSON.stringify(body), headers: { 'Content-Type': 'application/json' }, ...extra });
const routesWith = (tickets) => [
  { method: 'POST', path: '/api/auth/register', ...json({ token: 'tok-e2e', customer }) },
  { path: '/api/me', ...json(customer) },
  { path: '/api/catalog', ...json(catalog) },
  { path: '/api/tickets/meta', ...json(meta) },
  { path: '/api/tickets', ...json(tickets) },
  { method: 'POST', path: '/api/tickets', ...json(newTicket) },
];

let shop;
let app;
before(async () => {
  shop = await startShop(dir, routesWith([]));
  app = await startApp({
    env: {
      XDG_DATA_HOME: path.join(dir, 'data'),
      ...shop.env,
      GANTRIX_TEST_OPENER_LOG: openerLog,
    },
  });
  await waitForShell(app);
});
after(async () => {
  await app?.quit();
  shop?.proc.kill('SIGTERM');
  rmSync(dir, { recursive: true, force: true });
});

const go = async (hash, ready) => {
  await app.exec(`location.hash = ${JSON.stringify(hash)}; return null;`);
  await app.waitFor(`return !!document.querySelector(${JSON.stringify(ready)})`);
};
// A registration marks the guided tour; it is not what this test looks at.
const closeTour = () => app.exec(`if (document.querySelector('.tour-root'))
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); return null;`);

test('register, account, product, checkout through the link opener, a new ticket in the list', async () => {
  // Start signed out whatever the keyring held.
  await app.invoke('shop_logout');
  await app.exec(`window.__before = true; location.hash = '#/account'; location.reload(); return null;`);
  await waitForShell(app, `return !window.__before && document.querySelector('.auth-form')?.dataset.mode === 'login'`);

  assert.equal(await clickButton(app, 'Zarejestruj się'), true);
  await app.waitFor(`return document.querySelector('.auth-form')?.dataset.mode === 'register'`);
  await setField(app, '.auth-form [name=email]', customer.email);
  await setField(app, '.auth-form [name=password]', 'haslo-e2e-1');
  await setField(app, '.auth-form [name=repeat]', 'haslo-e2e-1');
  await app.exec(`document.querySelector('.auth-accept input[type=checkbox]').click(); return null;`);
  await app.screenshot('shop-register');
  await app.exec(`document.querySelector('.auth-form').requestSubmit(); return null;`);
  // Signed in: the form gives way to the profile, or the tour that a registration starts
  // takes the window to the dashboard; come back once it is closed.
  await app.waitFor(`return !!document.querySelector('.tour-root') || !!document.querySelector('.account-page .account-email')`);
  await app.waitFor(`return !!document.querySelector('.tour-root')`, 5000).catch(() => {});
  await closeTour();
  await app.waitFor(`return !document.querySelector('.tour-root')`);
  await go('#/account', '.account-page .account-email');
  assert.equal(await text(app, '.account-page .account-email'), customer.email);
  assert.equal(await text(app, '.account-page h1'), 'Profil');
  const reg = shop.requests().find((r) => r.path === '/api/auth/register');
  assert.deepEqual(JSON.parse(reg.body), { email: customer.email, password: 'haslo-e2e-1' });
  await app.screenshot('shop-account');

  await go('#/shop', '[data-product="announcer"]');
  assert.equal(await text(app, '[data-product="announcer"] .plugin-card-desc'), 'Ogłoszenia <b>na czacie</b>');
  assert.equal(await app.exec(`return document.querySelector('[data-product="announcer"] .plugin-card-desc b')`), null);
  await app.screenshot('shop-catalogue');
  await app.exec(`document.querySelector('[data-product="announcer"] .plugin-card-title-link').click(); return null;`);
  await app.waitFor(`return location.hash === '#/shop/plugin/announcer' && document.querySelector('.plugin-detail-header h1')?.textContent === 'Announcer'`);
  assert.equal(await text(app, '.plugin-detail-price'), '19.99 zł');
  await app.screenshot('shop-product');

  assert.equal(await clickButton(app, 'Kup', '.plugin-detail-sidebar'), true);
  await app.waitFor(`return document.querySelector('.product-page .status')?.textContent === 'Otworzyliśmy przeglądarkę - dokończ zakup, a potem wróć tutaj.'`);
  assert.deepEqual(readFileSync(openerLog, 'utf8').trim().split('\n'), [
    'https://store.example/checkout/buy/var%201%2F%C3%A4?checkout[email]=ala.e2e%40example.org&checkout[custom][customer_id]=c-e2e',
  ]);
  await app.screenshot('shop-checkout-started');

  await go('#/support', '.ticket-form');
  await app.waitFor(`return document.querySelector('.ticket-list')?.textContent === 'Nie masz jeszcze żadnych zgłoszeń.'
    && document.querySelector('.ticket-form [name=category]').value === 'Błąd'`);
  await setField(app, '.ticket-form [name=subject]', '  Serwer nie startuje ');
  await setField(app, '.ticket-form [name=priority]', 'Wysoki');
  await app.exec(`const el = document.querySelector('.ticket-form [name=message]');
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set.call(el, 'Po aktualizacji <i>nic</i> nie działa.');
    el.dispatchEvent(new Event('input', { bubbles: true })); return null;`);
  shop.setRoutes(routesWith([newTicket]));
  assert.equal(await clickButton(app, 'Utwórz zgłoszenie'), true);
  await app.waitFor(`return !!document.querySelector('[data-ticket="t-1"]')`);
  const created = shop.requests().find((r) => r.method === 'POST' && r.path === '/api/tickets');
  assert.deepEqual(JSON.parse(created.body), {
    category: 'Błąd', message: 'Po aktualizacji <i>nic</i> nie działa.', priority: 'Wysoki', serverProfile: null, subject: 'Serwer nie startuje',
  });
  assert.equal(created.headers.Authorization ?? created.headers.authorization, 'Bearer tok-e2e');
  assert.equal(await app.exec(`return document.querySelector('.ticket-form [name=subject]').value`), '');
  await app.exec(`document.querySelector('[data-ticket="t-1"] [role=button]').click(); return null;`);
  await app.waitFor(`return !!document.querySelector('.ticket-thread .ticket-message-customer')`);
  assert.equal(await text(app, '.ticket-message-body'), 'Po aktualizacji <i>nic</i> nie działa.');
  assert.equal(await app.exec(`return document.querySelector('.ticket-message-body i')`), null);
  assert.equal(await text(app, '.ticket-badge-open'), 'Otwarte');
  await pageSettled(app);
  await app.screenshot('shop-support');
});
