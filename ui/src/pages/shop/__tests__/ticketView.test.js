import { describe, expect, it } from 'vitest';
import { authorLabel, formatTicketTime, priorityClass, statusBadge, ticketToSend } from '../ticketView.js';

describe('ticket display rules', () => {
  it.each([
    ['open', 'Otwarte', 'ticket-badge ticket-badge-open'],
    ['answered', 'Odpowiedziano', 'ticket-badge ticket-badge-answered'],
    ['closed', 'Zamknięte', 'ticket-badge ticket-badge-closed'],
    ['pending', '', 'ticket-badge'],
    ['toString', '', 'ticket-badge'],
  ])('status %s', (status, label, className) => {
    expect(statusBadge(status)).toEqual({ label, className });
  });

  it.each([
    ['Niski', 'ticket-badge ticket-badge-priority-low'],
    ['Średni', 'ticket-badge ticket-badge-priority-medium'],
    ['Wysoki', 'ticket-badge ticket-badge-priority-high'],
    ['Pilny', 'ticket-badge'],
  ])('priority %s', (priority, className) => expect(priorityClass(priority)).toBe(className));

  it.each([
    ['customer', 'Ty'],
    ['admin', 'Wsparcie'],
    ['bot', ''],
  ])('author %s', (from, label) => expect(authorLabel(from)).toBe(label));

  it('shows local time with two-digit fields', () => {
    expect(formatTicketTime('2025-03-07T09:05:00')).toBe('2025-03-07 09:05:00');
    const utc = new Date(Date.UTC(2024, 11, 31, 23, 59, 58));
    const two = (n) => String(n).padStart(2, '0');
    expect(formatTicketTime(utc.toISOString())).toBe(
      `${utc.getFullYear()}-${two(utc.getMonth() + 1)}-${two(utc.getDate())} ${two(utc.getHours())}:${two(utc.getMinutes())}:${two(utc.getSeconds())}`,
    );
  });
});

describe('what a new ticket sends', () => {
  const form = { subject: ' Nie działa ', category: 'Błąd', priority: 'Niski', server: '', message: '  opis \n' };
  it.each([
    ['trimmed, no server', form, { subject: 'Nie działa', category: 'Błąd', priority: 'Niski', serverProfile: null, message: 'opis' }],
    ['server by name', { ...form, server: 'Survival' }, { subject: 'Nie działa', category: 'Błąd', priority: 'Niski', serverProfile: 'Survival', message: 'opis' }],
    ['blank subject', { ...form, subject: '   ' }, null],
    ['blank message', { ...form, message: '\n ' }, null],
    ['no category', { ...form, category: '' }, null],
    ['no priority', { ...form, priority: '' }, null],
  ])('%s', (_, fields, sent) => expect(ticketToSend(fields)).toEqual(sent));
});
