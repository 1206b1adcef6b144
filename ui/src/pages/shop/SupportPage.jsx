import { ChevronDown, ChevronRight } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Link } from 'react-router';
import { shopCreateTicket, shopMyTickets, shopTicketMeta } from '../../api/commands.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { useProfiles } from '../../state/ProfilesContext.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { authorLabel, formatTicketTime, priorityClass, statusBadge, ticketToSend } from './ticketView.js';

function TicketGroup({ ticket, expanded, onToggle }) {
  const status = statusBadge(ticket.status);
  const onKey = (e) => {
    if (e.key === 'Enter') onToggle();
  };
  const column = (label, content, className = 'ticket-badge') => (
    <div className="ticket-col">
      <span className={className}>{content}</span>
      <span className="ticket-col-label">{label}</span>
    </div>
  );
  return (
    <div className={expanded ? 'ticket-group expanded' : 'ticket-group'} data-ticket={ticket.id}>
      <div className="ticket-row" role="button" tabIndex={0} aria-expanded={expanded} onClick={onToggle} onKeyDown={onKey}>
        {expanded ? <ChevronDown size={16} /> : <ChevronRight size={16} />}
        {column('TEMAT', ticket.subject, 'ticket-subject')}
        {column('STATUS', status.label, status.className)}
        {column('KATEGORIA', ticket.category)}
        {column('PRIORYTET', ticket.priority, priorityClass(ticket.priority))}
        {column('ZAKTUALIZOWANO', formatTicketTime(ticket.updatedAt), 'ticket-time')}
      </div>
      {expanded && (
        <div className="ticket-thread">
          {(ticket.messages ?? []).map((m, i) => (
            <div key={i} className={`ticket-message ticket-message-${m.from}`}>
              <div className="ticket-message-head">
                <strong>{authorLabel(m.from)}</strong> <span className="muted small">{formatTicketTime(m.at)}</span>
              </div>
              <p className="ticket-message-body">{m.body}</p>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

export default function SupportPage() {
  const { customer } = useAuth();
  const { profiles } = useProfiles();
  const [meta, setMeta] = useState(null);
  const [tickets, setTickets] = useState([]);
  const [loading, setLoading] = useState(false);
  const [subject, setSubject] = useState('');
  const [category, setCategory] = useState('');
  const [priority, setPriority] = useState('');
  const [server, setServer] = useState('');
  const [message, setMessage] = useState('');
  const [sending, setSending] = useState(false);
  const [error, setError] = useState(null);
  const [expanded, setExpanded] = useState(null);

  useEffect(() => {
    let live = true;
    shopTicketMeta().then(
      (m) => {
        if (!live) return;
        setMeta(m);
        setCategory((c) => c || (m?.categories?.[0] ?? ''));
        setPriority((p) => p || (m?.priorities?.[0] ?? ''));
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    let live = true;
    if (!customer) {
      setTickets([]);
      return undefined;
    }
    setLoading(true);
    shopMyTickets()
      .then(
        (list) => live && setTickets(list ?? []),
        () => {},
      )
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [customer]);

  const send = async (e) => {
    e.preventDefault();
    const ticket = ticketToSend({ subject, category, priority, server, message });
    if (!ticket) return;
    setSending(true);
    setError(null);
    try {
      await shopCreateTicket(ticket);
      setSubject('');
      setMessage('');
      setServer('');
      try {
        setTickets((await shopMyTickets()) ?? []);
      } catch {
        // the list stays as it was
      }
    } catch (err) {
      setError(String(err));
    } finally {
      setSending(false);
    }
  };

  if (!customer) {
    return (
      <div className="page support-page">
        <h1>Wsparcie</h1>
        <p>
          <Link to="/account">Zaloguj się</Link>, żeby utworzyć zgłoszenie i zobaczyć swoje wcześniejsze.
        </p>
      </div>
    );
  }

  return (
    <div className="page support-page">
      <h1>Wsparcie</h1>
      <form className="card form ticket-form" onSubmit={send}>
        <div className="card-title">Nowe zgłoszenie</div>
        <label>
          Temat
          <input type="text" name="subject" value={subject} onChange={(e) => setSubject(e.target.value)} required />
        </label>
        <div className="ticket-form-row">
          <label>
            Kategoria
            <select name="category" value={category} onChange={(e) => setCategory(e.target.value)}>
              {(meta?.categories ?? []).map((c) => (
                <option key={c} value={c}>
                  {c}
                </option>
              ))}
            </select>
          </label>
          <label>
            Priorytet
            <select name="priority" value={priority} onChange={(e) => setPriority(e.target.value)}>
              {(meta?.priorities ?? []).map((p) => (
                <option key={p} value={p}>
                  {p}
                </option>
              ))}
            </select>
          </label>
          <label>
            Przypisany serwer
            <select name="server" value={server} onChange={(e) => setServer(e.target.value)}>
              <option value="">- Żaden -</option>
              {profiles.map((p) => (
                <option key={p.id} value={p.name}>
                  {p.name}
                </option>
              ))}
            </select>
          </label>
        </div>
        <label>
          Wiadomość
          <textarea name="message" rows={5} value={message} onChange={(e) => setMessage(e.target.value)} required />
        </label>
        {error && <StatusMessage tone="error" text={error} onClose={() => setError(null)} />}
        <button type="submit" className="auth-submit" disabled={sending}>
          {sending ? 'Wysyłam...' : 'Utwórz zgłoszenie'}
        </button>
      </form>
      <div className="ticket-list">
        {loading ? (
          <p className="muted">Ładowanie...</p>
        ) : tickets.length === 0 ? (
          <p className="muted">Nie masz jeszcze żadnych zgłoszeń.</p>
        ) : (
          tickets.map((t) => (
            <TicketGroup
              key={t.id}
              ticket={t}
              expanded={expanded === t.id}
              onToggle={() => setExpanded((cur) => (cur === t.id ? null : t.id))}
            />
          ))
        )}
      </div>
    </div>
  );
}
