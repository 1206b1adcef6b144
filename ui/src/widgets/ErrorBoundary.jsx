import { Component } from 'react';
import { useLocation, useNavigate } from 'react-router';

// Shows a card with the error instead of children that threw while rendering: a Polish message,
// the error's own text, "Spróbuj ponownie" and the ways back given in `actions` ([label, run]).
export class ErrorBoundary extends Component {
  constructor(props) {
    super(props);
    this.state = { error: null };
  }

  static getDerivedStateFromError(error) {
    return { error };
  }

  // A new resetKey (the page's path) shows the children again without remounting them otherwise.
  componentDidUpdate(before) {
    if (this.state.error && before.resetKey !== this.props.resetKey) this.setState({ error: null });
  }

  componentDidCatch(error, info) {
    console.error('ErrorBoundary:', error, info?.componentStack);
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    const { label = 'Coś poszło nie tak', note, actions = [] } = this.props;
    return (
      <div className="error-boundary card" role="alert">
        <div className="card-title">{label}</div>
        {note && <p className="small" style={{ margin: '0.4rem 0 0' }}>{note}</p>}
        <p className="muted small error-boundary-detail" style={{ margin: '0.4rem 0 0.8rem' }}>
          {error?.message ?? String(error)}
        </p>
        <div className="row">
          <button type="button" onClick={() => this.setState({ error: null })}>
            Spróbuj ponownie
          </button>
          {actions.map(([text, run]) => (
            <button key={text} type="button" onClick={run}>
              {text}
            </button>
          ))}
        </div>
      </div>
    );
  }
}

export const pageFaultLabel = 'Ta strona napotkała błąd';
export const pageFaultNote = 'Nic nie zostało wysłane na serwer. Spróbuj ponownie albo wróć - reszta programu działa dalej.';

// The boundary of the page shown in the shell: a fault shows the card, a new path the page again.
export function PageBoundary({ children }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const back = () => (window.history.length > 1 ? navigate(-1) : navigate('/'));
  return (
    <ErrorBoundary
      resetKey={pathname}
      label={pageFaultLabel}
      note={pageFaultNote}
      actions={[
        ['← Wróć', back],
        ['Strona główna', () => navigate('/')],
      ]}
    >
      {children}
    </ErrorBoundary>
  );
}
