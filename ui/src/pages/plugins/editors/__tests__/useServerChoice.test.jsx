import { afterEach, describe, expect, it, vi } from 'vitest';
import { useState } from 'react';
import { answerAsk, fakeServer, fireEvent, profile, screen, showPage, stopServer, waitFor } from './pageHarness.jsx';
import { useProfiles } from '../../../../state/ProfilesContext.jsx';
import { useServerChoice } from '../useServerChoice.js';

const other = { ...profile, id: 'q', name: 'Lobby', remote_plugins_path: '/lobby/plugins' };

function choicePage({ load, onStart, pending }) {
  return function Page() {
    const [profileId, setProfileId] = useState('');
    const { chooseFromSelect } = useServerChoice({ setProfileId, load, onStart, pending });
    const { profiles } = useProfiles();
    return (
      <>
        <span data-testid="chosen">{profileId}</span>
        <span data-testid="servers">{profiles.length}</span>
        <button onClick={() => chooseFromSelect('q')}>Lobby</button>
      </>
    );
  };
}

afterEach(stopServer);

describe('useServerChoice', () => {
  it('starts once with the remembered server, after the page has set its empty copy', async () => {
    fakeServer({ profiles: [profile, other] });
    localStorage.setItem('gantrix.activeProfileId', 'p');
    const calls = [];
    showPage(choicePage({ load: (pid, path) => calls.push(['load', pid, path]), onStart: () => calls.push(['start']) }));
    await waitFor(() => expect(screen.getByTestId('chosen').textContent).toBe('p'));
    expect(calls).toEqual([['start'], ['load', 'p', '/srv/plugins/']]);
  });

  it('starts without a server when the remembered one is gone', async () => {
    fakeServer({ profiles: [other] });
    localStorage.setItem('gantrix.activeProfileId', 'p');
    const load = vi.fn();
    const onStart = vi.fn();
    showPage(choicePage({ load, onStart }));
    await waitFor(() => expect(onStart).toHaveBeenCalledTimes(1));
    expect(load).not.toHaveBeenCalled();
    expect(screen.getByTestId('chosen').textContent).toBe('');
  });

  it('a server chosen while the question was open is loaded with the servers known by the answer', async () => {
    // The list is clicked before the servers have arrived; they arrive while the question is open.
    let release;
    const gate = new Promise((r) => { release = r; });
    fakeServer({ profiles: gate.then(() => [profile, other]) });
    const load = vi.fn();
    showPage(choicePage({ load, pending: true }));
    fireEvent.click(await screen.findByText('Lobby'));
    await screen.findByText(/Wybranie serwera wczyta stamtąd konfigurację i nadpisze je/);
    release();
    await waitFor(() => expect(screen.getByTestId('servers').textContent).toBe('2'));
    await answerAsk('Tak');
    await waitFor(() => expect(load).toHaveBeenCalledWith('q', '/lobby/plugins'));
  });

  it.each([
    ['no pending changes: no question', false, null, true],
    ['pending changes, the user goes on', true, 'Tak', true],
    ['pending changes, the user cancels', true, 'Anuluj', false],
  ])('choosing from the list: %s', async (_, pending, answer, switched) => {
    fakeServer({ profiles: [profile, other] });
    const load = vi.fn();
    const onStart = vi.fn();
    showPage(choicePage({ load, onStart, pending }));
    // The servers are known once the page has started.
    await waitFor(() => expect(onStart).toHaveBeenCalledTimes(1));
    fireEvent.click(screen.getByText('Lobby'));
    if (answer) {
      await screen.findByText(/Wybranie serwera wczyta stamtąd konfigurację i nadpisze je/);
      await answerAsk(answer);
    }
    if (switched) await waitFor(() => expect(load).toHaveBeenCalledWith('q', '/lobby/plugins'));
    else await waitFor(() => expect(document.querySelector('.modal')).toBeNull());
    expect(screen.getByTestId('chosen').textContent).toBe(switched ? 'q' : '');
  });
});
