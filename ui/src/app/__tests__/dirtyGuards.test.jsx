import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { useState } from 'react';
import { DirtyProvider, useAnyDirty, useDirtyTracking } from '../../state/DirtyContext.jsx';
import { CloseGuard, LinkGuard } from '../guards.jsx';
import { AskDialogHost } from '../../widgets/ask.jsx';
import { installFakeCore, removeFakeCore } from '../../api/__tests__/fakeCore.js';

let setters = {};
function Page({ id }) {
  const [dirty, setDirty] = useState(false);
  setters[id] = setDirty;
  useDirtyTracking(dirty);
  return null;
}
function AnyDirty() {
  return <output data-testid="any">{String(useAnyDirty())}</output>;
}
const anyDirty = () => screen.getByTestId('any').textContent;

beforeEach(() => {
  setters = {};
  reached = [];
  localStorage.clear();
  window.location.hash = '#/';
});
afterEach(() => {
  cleanup();
  removeFakeCore();
  vi.restoreAllMocks();
});

describe('dirty tracking', () => {
  it('stays dirty until every dirty page is saved or gone', () => {
    const { rerender } = render(
      <DirtyProvider>
        <Page id="a" />
        <Page id="b" />
        <AnyDirty />
      </DirtyProvider>,
    );
    expect(anyDirty()).toBe('false');
    act(() => {
      setters.a(true);
      setters.b(true);
    });
    expect(anyDirty()).toBe('true');
    act(() => setters.a(false));
    expect(anyDirty()).toBe('true');
    // The other dirty page unmounts without ever reporting clean.
    rerender(
      <DirtyProvider>
        <Page id="a" />
        <AnyDirty />
      </DirtyProvider>,
    );
    expect(anyDirty()).toBe('false');
  });

  it('a clean report of a clean page does not render consumers again', () => {
    let renders = 0;
    function Counter() {
      useAnyDirty();
      renders++;
      return null;
    }
    render(
      <DirtyProvider>
        <Page id="a" />
        <Counter />
      </DirtyProvider>,
    );
    const before = renders;
    act(() => setters.a(false));
    expect(renders).toBe(before);
  });

  it('hooks outside the provider throw', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const msg = 'useDirtyTracking/useAnyDirty must be used within DirtyProvider';
    expect(() => renderHook(() => useAnyDirty())).toThrow(msg);
    expect(() => renderHook(() => useDirtyTracking(true))).toThrow(msg);
  });
});

// Clicks that reach the links, with whether something cancelled them first.
let reached = [];
const follow = (e) => {
  reached.push(e.nativeEvent.defaultPrevented);
  e.preventDefault();
};

function Guarded() {
  return (
    <DirtyProvider>
      <AskDialogHost />
      <CloseGuard />
      <LinkGuard />
      <Page id="a" />
      <a href="#/servers" onClick={follow}>
        servers
      </a>
      <a href="#/" onClick={follow}>
        home
      </a>
      <a href="#/x" target="_blank" onClick={follow}>
        blank
      </a>
      <a href="https://example.org/" onClick={follow}>
        outside
      </a>
    </DirtyProvider>
  );
}

const flush = () => act(() => new Promise((r) => setTimeout(r, 0)));

describe('close guard', () => {
  it.each([
    ['clean page', false, '1', 'destroyed'],
    ['dirty page, setting off', true, '0', 'destroyed'],
  ])('%s: the window closes without a question', async (_, dirty, setting, outcome) => {
    const core = installFakeCore();
    localStorage.setItem('gantrix.confirmUnsavedOnClose', setting);
    render(<Guarded />);
    await flush();
    if (dirty) act(() => setters.a(true));
    await act(() => core.emit('gantrix://close-requested'));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(core.commands('plugin:window|destroy')).toHaveLength(outcome === 'destroyed' ? 1 : 0);
  });

  it('a dirty page asks; no keeps the window, yes destroys it', async () => {
    const core = installFakeCore();
    render(<Guarded />);
    await flush();
    act(() => setters.a(true));
    await act(() => core.emit('gantrix://close-requested'));
    const dialog = screen.getByRole('alertdialog');
    expect(dialog.textContent).toContain('Niezapisane zmiany');
    expect(dialog.textContent).toContain('Masz niezapisane zmiany w co najmniej jednym edytorze. Zamknąć appkę mimo to?');
    // A second request while asking shows the question again.
    await act(() => core.emit('gantrix://close-requested'));
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    await flush();
    expect(core.commands('plugin:window|destroy')).toHaveLength(0);
    await act(() => core.emit('gantrix://close-requested'));
    fireEvent.click(screen.getByRole('button', { name: 'Tak' }));
    await flush();
    expect(core.commands('plugin:window|destroy')).toHaveLength(1);
  });
});

describe('link guard', () => {
  it('asks before an in-app link leaves a dirty page', async () => {
    installFakeCore();
    render(<Guarded />);
    act(() => setters.a(true));
    fireEvent.click(screen.getByText('servers'));
    expect(reached).toEqual([]);
    const dialog = screen.getByRole('alertdialog');
    expect(dialog.textContent).toContain('Po wyjściu z tej strony znikną. Na pewno wyjść?');
    fireEvent.click(screen.getByRole('button', { name: 'Zostań' }));
    await flush();
    expect(window.location.hash).toBe('#/');
    fireEvent.click(screen.getByText('servers'));
    fireEvent.click(screen.getByRole('button', { name: 'Wyjdź bez zapisywania' }));
    await flush();
    expect(window.location.hash).toBe('#/servers');
  });

  it.each([
    ['Ctrl', 'servers', { ctrlKey: true }],
    ['Shift', 'servers', { shiftKey: true }],
    ['Meta', 'servers', { metaKey: true }],
    ['another button', 'servers', { button: 1 }],
    ['the page already shown', 'home', {}],
    ['target _blank', 'blank', {}],
    ['an outside link', 'outside', {}],
  ])('passes a click with %s', (_, text, init) => {
    installFakeCore();
    render(<Guarded />);
    act(() => setters.a(true));
    const link = screen.getByText(text);
    fireEvent.click(link, init);
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(reached).toEqual([false]);
  });

  it('passes every link while nothing is dirty', () => {
    installFakeCore();
    render(<Guarded />);
    fireEvent.click(screen.getByText('servers'));
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });
});
