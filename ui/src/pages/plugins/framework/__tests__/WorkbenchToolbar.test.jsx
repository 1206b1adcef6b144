import { afterEach, describe, expect, it, vi } from 'vitest';
import { useState } from 'react';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { DirtyProvider } from '../../../../state/DirtyContext.jsx';
import { AskDialogHost } from '../../../../widgets/ask.jsx';
import { useWorkbench } from '../useWorkbench.js';
import { WorkbenchToolbar } from '../WorkbenchToolbar.jsx';

afterEach(cleanup);

const serialize = (c) => JSON.stringify(c);
const button = (label) => screen.getAllByRole('button').find((b) => b.textContent.trim() === label);

function Page({ load }) {
  const [status, setStatus] = useState(null);
  const wb = useWorkbench({ serialize, onSaved: () => setStatus('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.') });
  return (
    <>
      <WorkbenchToolbar
        wb={wb}
        what="skrzynki"
        profiles={[{ id: 'p1', name: 'Lokalny' }]}
        profileId="p1"
        onProfile={() => {}}
        busy={false}
        onLoad={() => load(wb)}
        onSend={() => {}}
        status={status}
        onCloseStatus={() => setStatus(null)}
      >
        <button type="button">Komendy</button>
      </WorkbenchToolbar>
      <button type="button" onClick={() => wb.loaded({ n: 0 }, true)}>
        load
      </button>
      <button type="button" onClick={() => wb.setWorking({ n: (wb.working?.n ?? 0) + 1 })}>
        edit
      </button>
      <output>{wb.working ? wb.working.n : 'none'}</output>
    </>
  );
}

it('saves, asks before loading again, sets unsent changes aside and brings them back', async () => {
  const load = vi.fn((wb) => wb.loaded({ n: 0 }, true));
  render(
    <DirtyProvider>
      <Page load={load} />
      <AskDialogHost />
    </DirtyProvider>,
  );
  // Nothing loaded: nothing to save or send, no history.
  expect(['Cofnij', 'Ponów', 'Zapisz', 'Wyślij na serwer'].map((l) => button(l).disabled)).toEqual([true, true, true, true]);
  expect(button('↶ Wczytaj z serwera').disabled).toBe(false);
  expect(button('↶ Wczytaj z serwera').title).toBe('Wczytuje skrzynki od nowa prosto z serwera');
  expect(screen.getAllByRole('button').map((b) => b.textContent.trim()).slice(0, 2)).toEqual(['Komendy', 'Cofnij']);

  fireEvent.click(button('load'));
  fireEvent.click(button('edit'));
  expect(button('Zapisz').disabled).toBe(false);
  expect(button('Zapisz').querySelector('.dirty-dot')).not.toBeNull();
  expect(button('Cofnij').disabled).toBe(false);
  fireEvent.click(button('Zapisz'));
  expect(screen.getByText('Zapisano w aplikacji. Kliknij „Wyślij na serwer” u góry, żeby zmiany trafiły na serwer.')).toBeTruthy();
  expect(button('Zapisz').title).toBe('Wszystko zapisane');
  expect(button('Wyślij na serwer').title).toBe('Zapisane, jeszcze niewysłane - kliknij, żeby wysłać na serwer');

  // Saved but unsent: the question offers to set the changes aside.
  fireEvent.click(button('↶ Wczytaj z serwera'));
  expect(await screen.findByText('Wczytać skrzynki z serwera?')).toBeTruthy();
  expect(screen.getByText(/Twoje zmiany odłoży na bok/)).toBeTruthy();
  await act(async () => fireEvent.click(button('Wczytaj')));
  expect(load).toHaveBeenCalledTimes(1);
  expect(screen.getByRole('status').textContent).toBe('0');
  expect(screen.getByText('Wczytano skrzynki z serwera - Twoje niewysłane zmiany zostały odłożone na bok.')).toBeTruthy();
  fireEvent.click(button('Przywróć moje zmiany'));
  expect(screen.getByRole('status').textContent).toBe('1');
  expect(screen.queryByText(/zostały odłożone na bok/)).toBeNull();

  // Cancelling the question loads nothing.
  fireEvent.click(button('↶ Wczytaj z serwera'));
  await screen.findByText('Wczytać skrzynki z serwera?');
  await act(async () => fireEvent.click(button('Anuluj')));
  expect(load).toHaveBeenCalledTimes(1);
  expect(screen.getByRole('status').textContent).toBe('1');

  // Ctrl+S also reports the save.
  fireEvent.click(button('edit'));
  fireEvent.click(screen.getByTitle('Schowaj komunikat'));
  fireEvent.keyDown(window, { key: 's', ctrlKey: true });
  expect(screen.getByText(/Zapisano w aplikacji/)).toBeTruthy();
});

function CardsPage({ loadError = false, canSend = true, onSave, ask }) {
  const wb = useWorkbench({ serialize });
  return (
    <>
      <WorkbenchToolbar
        wb={wb}
        what="questy"
        look="cards"
        reloadKind="warning"
        profiles={[{ id: 'p1', name: 'Lokalny' }]}
        profileId="p1"
        onProfile={() => {}}
        busy={false}
        loadError={loadError}
        canSend={canSend}
        onLoad={() => wb.loaded({ n: 0 }, false)}
        onSave={onSave}
        onSend={() => {}}
        ask={ask}
      />
      <button type="button" onClick={() => wb.loaded({ n: 0 }, false)}>
        load
      </button>
      <button type="button" onClick={() => wb.setWorking({ n: (wb.working?.n ?? 0) + 1 })}>
        edit
      </button>
    </>
  );
}

describe('the cards look and the editor conditions', () => {
  it('uses the stylesheet classes, the editor save and the question kind; a load error sets nothing aside', async () => {
    const onSave = vi.fn();
    const ask = vi.fn(async () => true);
    const { container } = render(
      <DirtyProvider>
        <CardsPage onSave={onSave} ask={ask} loadError />
      </DirtyProvider>,
    );
    fireEvent.click(button('load'));
    fireEvent.click(button('edit'));
    expect(container.querySelector('.ci-toolbar .ci-spacer')).not.toBeNull();
    expect(button('Zapisz').querySelector('.ci-dirty-dot')).not.toBeNull();
    expect(container.querySelector('.workbench-toolbar')).toBeNull();
    // A copy that did not load is neither saved nor sent.
    expect([button('Zapisz').disabled, button('Wyślij na serwer').disabled]).toEqual([true, true]);
    await act(async () => fireEvent.click(button('↶ Wczytaj z serwera')));
    expect(ask.mock.calls[0][1]).toMatchObject({ title: 'Wczytać questy z serwera?', kind: 'warning', danger: true });
    expect(container.querySelector('.ci-stash-bar')).toBeNull();
  });

  it.each([
    ['sends and saves when all is well', {}, [false, false]],
    ['sends nothing without the editor condition', { canSend: false }, [false, true]],
    ['neither saves nor sends after a load error', { loadError: true }, [true, true]],
  ])('%s', (_n, props, want) => {
    const onSave = vi.fn();
    render(
      <DirtyProvider>
        <CardsPage onSave={onSave} {...props} />
      </DirtyProvider>,
    );
    fireEvent.click(button('load'));
    fireEvent.click(button('edit'));
    expect([button('Zapisz').disabled, button('Wyślij na serwer').disabled]).toEqual(want);
    fireEvent.click(button('Zapisz'));
    expect(onSave).toHaveBeenCalledTimes(want[0] ? 0 : 1);
  });

  it('sets unsent changes aside into the stash bar of its look', async () => {
    const { container } = render(
      <DirtyProvider>
        <CardsPage ask={async () => true} />
      </DirtyProvider>,
    );
    fireEvent.click(button('load'));
    fireEvent.click(button('edit'));
    await act(async () => fireEvent.click(button('↶ Wczytaj z serwera')));
    expect(container.querySelector('.ci-stash-bar').textContent).toContain('Wczytano questy z serwera - Twoje niewysłane zmiany zostały odłożone na bok.');
  });
});
