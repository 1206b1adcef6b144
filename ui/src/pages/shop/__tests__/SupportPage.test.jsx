import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { removeFakeCore } from '../../../api/__tests__/fakeCore.js';
import SupportPage from '../SupportPage.jsx';
import { fakeShop, renderAt } from './render.jsx';

const me = { id: 'c1', email: 'ala@example.test' };
const profiles = [
  { id: 'p-1', name: 'Survival', kind: 'Local', local_path: '/srv' },
  { id: 'p-2', name: 'Lobby', kind: 'Local', local_path: '/lobby' },
];
const ticket = (id, extra = {}) => ({
  id,
  subject: `Temat ${id}`,
  category: 'Błąd',
  priority: 'Wysoki',
  serverProfile: null,
  status: 'open',
  messages: [],
  createdAt: '2025-03-07T09:05:00',
  updatedAt: '2025-03-07T09:05:00',
  ...extra,
});

afterEach(() => {
  cleanup();
  removeFakeCore();
});

const form = () => document.querySelector('form');
const set = (name, value) => fireEvent.change(form().querySelector(`[name="${name}"]`), { target: { value } });

async function open(answers = {}, shown = 'Nie masz jeszcze żadnych zgłoszeń.') {
  const core = fakeShop({
    shop_me: me,
    list_profiles: profiles,
    shop_ticket_meta: { categories: ['Błąd', 'Pytanie'], priorities: ['Niski', 'Wysoki'] },
    shop_my_tickets: [],
    ...answers,
  });
  renderAt('/support', { support: SupportPage });
  await screen.findByText(shown);
  await screen.findByRole('option', { name: 'Survival' });
  return core;
}

describe('support page', () => {
  it('without a login only invites to sign in', async () => {
    const core = fakeShop({ shop_me: null, list_profiles: [], shop_ticket_meta: { categories: [], priorities: [] } });
    renderAt('/support', { support: SupportPage });
    const link = await screen.findByRole('link', { name: 'Zaloguj się' });
    expect(link.getAttribute('href')).toBe('/account');
    expect(document.querySelector('.ticket-list')).toBeNull();
    expect(core.commands('shop_my_tickets')).toEqual([]);
  });

  it.each([
    ['no server', '', null],
    ['a profile by name, not id', 'Lobby', 'Lobby'],
  ])('sends %s; success empties subject, message and server and keeps the choices', async (_, server, sent) => {
    let list = [];
    const core = await open({
      shop_my_tickets: () => list,
      shop_create_ticket: (args) => {
        list = [ticket('t1', { subject: args.subject })];
        return list[0];
      },
    });
    set('subject', '  Serwer pada ');
    set('category', 'Pytanie');
    set('priority', 'Wysoki');
    set('server', server);
    set('message', ' Pomocy \n');
    fireEvent.submit(form());
    await screen.findByText('Serwer pada');
    expect(core.commands('shop_create_ticket')[0].args).toEqual({
      subject: 'Serwer pada',
      category: 'Pytanie',
      priority: 'Wysoki',
      serverProfile: sent,
      message: 'Pomocy',
    });
    expect(['subject', 'message', 'server'].map((n) => form().querySelector(`[name="${n}"]`).value)).toEqual(['', '', '']);
    expect(form().querySelector('[name="category"]').value).toBe('Pytanie');
    expect(form().querySelector('[name="priority"]').value).toBe('Wysoki');
  });

  it('a blank subject sends nothing and says nothing; a failed send keeps the form and shows the text', async () => {
    const core = await open({ shop_create_ticket: () => { throw 'HTTP 500 Internal Server Error'; } });
    set('subject', '   ');
    set('message', 'treść');
    fireEvent.submit(form());
    expect(core.commands('shop_create_ticket')).toEqual([]);
    expect(document.querySelector('.status-error')).toBeNull();
    set('subject', 'Temat');
    fireEvent.submit(form());
    await screen.findByText('HTTP 500 Internal Server Error');
    expect(form().querySelector('[name="subject"]').value).toBe('Temat');
    expect(form().querySelector('[name="message"]').value).toBe('treść');
  });

  it('rows expand one at a time; unknown status and author keep their marks; bodies stay text', async () => {
    await open({
      shop_my_tickets: [
        ticket('a', {
          status: 'waiting',
          messages: [
            { from: 'customer', body: 'Pierwsza', at: '2025-03-07T09:05:00' },
            { from: 'bot', body: '<img src=x onerror=alert(1)>', at: '2025-03-07T10:00:00' },
          ],
        }),
        ticket('b', { status: 'answered', updatedAt: '2025-03-08T11:00:00', messages: [{ from: 'admin', body: 'Odpowiedź', at: '2025-03-08T10:00:00' }] }),
      ],
    }, 'Temat a');
    const badge = document.querySelector('[data-ticket="a"] .ticket-col:nth-of-type(2) > span');
    expect(badge.className).toBe('ticket-badge');
    expect(badge.textContent).toBe('');
    expect(screen.getByText('Odpowiedziano').className).toBe('ticket-badge ticket-badge-answered');
    expect(screen.getAllByText('2025-03-07 09:05:00').length).toBe(1);
    const row = (id) => document.querySelector(`[data-ticket="${id}"] [role="button"]`);
    fireEvent.click(row('a'));
    const messages = [...document.querySelectorAll('.ticket-message')];
    expect(messages.map((m) => m.className)).toEqual(['ticket-message ticket-message-customer', 'ticket-message ticket-message-bot']);
    expect(messages[1].querySelector('strong').textContent).toBe('');
    expect(messages[1].querySelector('img')).toBeNull();
    expect(messages[1].querySelector('.ticket-message-body').textContent).toBe('<img src=x onerror=alert(1)>');
    fireEvent.keyDown(row('b'), { key: 'Enter' });
    expect(document.querySelectorAll('.ticket-group.expanded').length).toBe(1);
    expect(screen.getByText('Wsparcie', { selector: 'strong' })).toBeTruthy();
    fireEvent.click(row('b'));
    expect(document.querySelector('.ticket-thread')).toBeNull();
  });

  it('an expired session switches to the sign-in invitation', async () => {
    fakeShop({
      shop_me: me,
      list_profiles: [],
      shop_ticket_meta: { categories: ['Błąd'], priorities: ['Niski'] },
      shop_my_tickets: () => {
        throw 'SESJA_WYGASŁA';
      },
    });
    renderAt('/support', { support: SupportPage });
    await waitFor(() => expect(screen.getByRole('link', { name: 'Zaloguj się' })).toBeTruthy());
  });
});
