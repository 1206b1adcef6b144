import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import AccountPage from '../AccountPage.jsx';
import LegalPage from '../LegalPage.jsx';
import { fakeShop, renderAt } from './render.jsx';

afterEach(() => {
  cleanup();
  removeFakeCore();
});

const me = { id: 'c1', email: 'ala@example.test' };
const field = (form, name) => form.querySelector(`[name="${name}"]`);
const type = (form, name, value) => fireEvent.change(field(form, name), { target: { value } });
const form = () => document.querySelector('form');

async function signInView(answers = {}) {
  const core = fakeShop({ shop_me: null, list_profiles: [], ...answers });
  renderAt('/account', { account: AccountPage, 'legal/:kind': LegalPage });
  await screen.findByRole('heading', { name: 'Konto' });
  return core;
}

describe('sign-in form', () => {
  it.each([
    ['differing passwords win over the unticked box', 'abcdefgh', 'abcdefgX', false, 'Hasła się nie zgadzają.'],
    ['equal passwords without acceptance', 'abcdefgh', 'abcdefgh', false, 'Zaakceptuj Regulamin i Politykę Prywatności, żeby założyć konto.'],
    ['differing passwords with acceptance', 'abcdefgh', 'abcdefgX', true, 'Hasła się nie zgadzają.'],
  ])('register refuses before the core: %s', async (_, password, repeat, accept, text) => {
    const core = await signInView();
    fireEvent.click(screen.getByRole('button', { name: 'Zarejestruj się' }));
    type(form(), 'email', 'ala@example.test');
    type(form(), 'password', password);
    type(form(), 'repeat', repeat);
    if (accept) fireEvent.click(screen.getByRole('checkbox'));
    fireEvent.submit(form());
    expect(await screen.findByText(text)).toBeTruthy();
    expect(core.commands('shop_register')).toEqual([]);
  });

  it('switching to register keeps the e-mail and empties the password; the legal links do not tick the box', async () => {
    await signInView();
    type(form(), 'email', 'ala@example.test');
    type(form(), 'password', 'secret123');
    fireEvent.click(screen.getByRole('button', { name: 'Zarejestruj się' }));
    expect(field(form(), 'email').value).toBe('ala@example.test');
    expect(field(form(), 'password').value).toBe('');
    fireEvent.click(screen.getByRole('button', { name: 'Regulamin' }));
    expect(screen.getByRole('dialog').textContent).toContain('4. Płatności i zwroty');
    expect(screen.getByRole('checkbox').checked).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Zamknij' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('forgot switches to reset with the notice; reset succeeds into login mode with the notice', async () => {
    const core = await signInView({ shop_forgot_password: null, shop_reset_password: null });
    fireEvent.click(screen.getByRole('button', { name: 'Zapomniałem hasła' }));
    type(form(), 'email', 'ala@example.test');
    fireEvent.submit(form());
    await screen.findByText(/wysłaliśmy kod na e-mail \(ważny 30 minut\)/);
    expect(form().dataset.mode).toBe('reset');
    expect(core.commands('shop_forgot_password')[0].args).toEqual({ email: 'ala@example.test' });
    type(form(), 'code', '  K0D-123 \n');
    type(form(), 'password', 'newpass99');
    type(form(), 'repeat', 'newpass99');
    fireEvent.submit(form());
    await screen.findByText('Hasło zostało zmienione - możesz się teraz zalogować.');
    expect(form().dataset.mode).toBe('login');
    expect(field(form(), 'password').value).toBe('');
    expect(field(form(), 'email').value).toBe('ala@example.test');
    expect(core.commands('shop_reset_password')[0].args).toEqual({ token: 'K0D-123', newPassword: 'newpass99' });
  });

  it('a refused reset keeps reset mode and the typed values', async () => {
    await signInView({ shop_forgot_password: null, shop_reset_password: () => { throw 'Kod wygasł.'; } });
    fireEvent.click(screen.getByRole('button', { name: 'Zapomniałem hasła' }));
    type(form(), 'email', 'a@b.test');
    fireEvent.submit(form());
    await waitFor(() => expect(form().dataset.mode).toBe('reset'));
    type(form(), 'code', 'abc');
    type(form(), 'password', 'newpass99');
    type(form(), 'repeat', 'newpass99');
    fireEvent.submit(form());
    await screen.findByText('Kod wygasł.');
    expect(form().dataset.mode).toBe('reset');
    expect(field(form(), 'code').value).toBe('abc');
    expect(field(form(), 'password').value).toBe('newpass99');
  });

  it('a failed log-in shows the provider error; a good one shows the profile; log-out returns to the form', async () => {
    let tries = 0;
    await signInView({
      shop_login: () => {
        tries += 1;
        if (tries === 1) throw 'Nieprawidłowy e-mail lub hasło.';
        return me;
      },
      shop_logout: null,
    });
    type(form(), 'email', me.email);
    type(form(), 'password', 'secret123');
    fireEvent.submit(form());
    await screen.findByText('Nieprawidłowy e-mail lub hasło.');
    fireEvent.submit(form());
    await screen.findByRole('heading', { name: 'Profil' });
    expect(screen.getByText(me.email)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Wyloguj/ }));
    await screen.findByRole('heading', { name: 'Konto' });
  });

  it('the password toggle shows both fields', async () => {
    await signInView();
    fireEvent.click(screen.getByRole('button', { name: 'Zarejestruj się' }));
    fireEvent.click(screen.getByRole('button', { name: 'Pokaż hasło' }));
    expect(field(form(), 'password').type).toBe('text');
    expect(field(form(), 'repeat').type).toBe('text');
    expect(screen.getByRole('button', { name: 'Ukryj hasło' })).toBeTruthy();
  });
});

describe('password change', () => {
  async function profile(answers = {}) {
    const core = fakeShop({ shop_me: me, list_profiles: [], ...answers });
    renderAt('/account', { account: AccountPage });
    await screen.findByRole('heading', { name: 'Profil' });
    const f = document.querySelectorAll('form')[0];
    type(f, 'current', 'oldpass11');
    return { core, f };
  }

  it('differing new passwords never reach the core', async () => {
    const { core, f } = await profile({ shop_change_password: null });
    type(f, 'new', 'newpass11');
    type(f, 'repeat', 'newpass12');
    fireEvent.submit(f);
    await screen.findByText('Nowe hasła się nie zgadzają.');
    expect(core.commands('shop_change_password')).toEqual([]);
  });

  it('a successful change empties the fields and says so', async () => {
    const { core, f } = await profile({ shop_change_password: null });
    type(f, 'new', 'newpass11');
    type(f, 'repeat', 'newpass11');
    fireEvent.submit(f);
    await screen.findByText('Hasło zmienione.');
    expect(core.commands('shop_change_password')[0].args).toEqual({ currentPassword: 'oldpass11', newPassword: 'newpass11' });
    expect(['current', 'new', 'repeat'].map((n) => field(f, n).value)).toEqual(['', '', '']);
  });

  it('an expired session drops to the sign-in view with the provider message', async () => {
    const { f } = await profile({
      shop_change_password: () => {
        throw 'SESJA_WYGASŁA: zaloguj się ponownie';
      },
    });
    type(f, 'new', 'newpass11');
    type(f, 'repeat', 'newpass11');
    fireEvent.submit(f);
    await screen.findByRole('heading', { name: 'Konto' });
    expect(screen.getByText('Sesja wygasła - zaloguj się ponownie.')).toBeTruthy();
  });
});

describe('legal page', () => {
  it.each([
    ['terms', 'Regulamin', '5. Odpowiedzialność'],
    ['privacy', 'Polityka Prywatności', '3. Udostępnianie danych'],
    ['cookies', null, 'Nie znaleziono tego dokumentu.'],
    ['toString', null, 'Nie znaleziono tego dokumentu.'],
  ])('%s', async (kind, title, text) => {
    fakeShop({ shop_me: null, list_profiles: [] });
    renderAt(`/legal/${kind}`, { 'legal/:kind': LegalPage });
    expect(await screen.findByText(text)).toBeTruthy();
    if (title) expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(title);
    expect(screen.getByRole('link', { name: '← Konto' }).getAttribute('href')).toBe('/account');
  });
});
