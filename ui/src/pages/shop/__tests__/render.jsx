import { render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { installFakeCore } from '../../../api/__tests__/fakeCore.js';
import { AuthProvider } from '../../../state/AuthContext.jsx';
import { ProfilesProvider } from '../../../state/ProfilesContext.jsx';

// Starts a fake core from a table of answers (a function or a thrown text per command).
export function fakeShop(answers) {
  return installFakeCore((cmd, args) => {
    const answer = answers[cmd];
    if (answer === undefined) throw `Command ${cmd} not found`;
    return typeof answer === 'function' ? answer(args) : answer;
  });
}

export function renderAt(path, routes) {
  return render(
    <AuthProvider>
      <ProfilesProvider>
        <MemoryRouter initialEntries={[path]}>
          <div className="content">
            <Routes>
              {Object.entries(routes).map(([p, Page]) => (
                <Route key={p} path={p} element={<Page />} />
              ))}
            </Routes>
          </div>
        </MemoryRouter>
      </ProfilesProvider>
    </AuthProvider>,
  );
}
