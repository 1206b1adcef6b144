import { Component } from 'react';

// Shows a card with the error instead of children that threw while rendering.
export class ErrorBoundary extends Component {
  constructor(props) {
    super(props);
    this.state = { error: null };
  }

  static getDerivedStateFromError(error) {
    return { error };
  }

  componentDidCatch(error, info) {
    console.error('ErrorBoundary:', error, info?.componentStack);
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div className="error-boundary card">
        <div className="card-title">{this.props.label ?? 'Coś poszło nie tak'}</div>
        <p className="muted small" style={{ margin: '0.4rem 0 0.8rem' }}>
          {error?.message ?? String(error)}
        </p>
        <button type="button" onClick={() => this.setState({ error: null })}>
          Spróbuj ponownie
        </button>
      </div>
    );
  }
}
