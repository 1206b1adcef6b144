// Labels, badge classes and time texts of the support page.

export const ticketAuthorLabels = { customer: 'Ty', admin: 'Wsparcie' };

export const ticketStatusLabels = {
  open: { label: 'Otwarte', className: 'ticket-badge ticket-badge-open' },
  answered: { label: 'Odpowiedziano', className: 'ticket-badge ticket-badge-answered' },
  closed: { label: 'Zamknięte', className: 'ticket-badge ticket-badge-closed' },
};

const priorityClasses = {
  Niski: 'ticket-badge ticket-badge-priority-low',
  Średni: 'ticket-badge ticket-badge-priority-medium',
  Wysoki: 'ticket-badge ticket-badge-priority-high',
};

const own = (table, key) => (Object.hasOwn(table, key) ? table[key] : undefined);

export function statusBadge(status) {
  return own(ticketStatusLabels, status) ?? { label: '', className: 'ticket-badge' };
}

export const priorityClass = (priority) => own(priorityClasses, priority) ?? 'ticket-badge';

export const authorLabel = (from) => own(ticketAuthorLabels, from) ?? '';

const two = (n) => String(n).padStart(2, '0');

export function formatTicketTime(text) {
  const d = new Date(text);
  if (Number.isNaN(d.getTime())) return String(text);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

// The arguments of a new ticket, or null when the form may not be sent.
export function ticketToSend({ subject, category, priority, server, message }) {
  const s = subject.trim();
  const m = message.trim();
  if (!s || !m || !category || !priority) return null;
  return { subject: s, category, priority, serverProfile: server ? server : null, message: m };
}
