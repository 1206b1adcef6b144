import { HashRouter, Route, Routes } from 'react-router';
import { AskDialogHost } from '../widgets/ask.jsx';
import { PromptDialogHost } from '../widgets/askText.jsx';
import { AuthProvider, useAuth } from '../state/AuthContext.jsx';
import { DirtyProvider } from '../state/DirtyContext.jsx';
import { ErrorBoundary } from '../widgets/ErrorBoundary.jsx';
import { CloseGuard, LinkGuard } from './guards.jsx';
import { LanguageProvider } from '../state/LanguageContext.jsx';
import { ProfilesProvider } from '../state/ProfilesContext.jsx';
import { SidebarProvider } from './SidebarContext.jsx';
import { ThemeProvider } from '../state/ThemeContext.jsx';
import { AppShell } from './shell/AppShell.jsx';
import { LandingRoute, childRoutes } from './shell/routeTable.jsx';
import { Titlebar } from './shell/Titlebar.jsx';
import { UpdateBanner } from './UpdateBanner.jsx';

function LoadingPage() {
  return (
    <div
      className="page"
      style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', height: '100vh' }}
    >
      <span className="muted">Ładowanie...</span>
    </div>
  );
}

export function AppRoutes() {
  const { loading } = useAuth();
  if (loading) return <LoadingPage />;
  return (
    <>
      <CloseGuard />
      <LinkGuard />
      <UpdateBanner />
      <ProfilesProvider>
        <HashRouter>
          <Routes>
            <Route path="/" element={<AppShell />}>
              <Route index element={<LandingRoute />} />
              {childRoutes.map(([path, Page]) => (
                <Route key={path} path={path} element={<Page />} />
              ))}
              {/* A path that names no page keeps the shell, with nothing in its content area. */}
              <Route path="*" element={null} />
            </Route>
          </Routes>
        </HashRouter>
      </ProfilesProvider>
    </>
  );
}

export default function App() {
  return (
    <LanguageProvider>
      <SidebarProvider>
        <DirtyProvider>
          <PromptDialogHost />
          <AskDialogHost />
          <div className="window-frame">
            <Titlebar />
            <div className="window-body">
              <ThemeProvider>
                <ErrorBoundary label="Program napotkał błąd" note="Spróbuj ponownie albo wczytaj okno od nowa." actions={[['Wczytaj okno od nowa', () => window.location.reload()]]}>
                  <AuthProvider>
                    <AppRoutes />
                  </AuthProvider>
                </ErrorBoundary>
              </ThemeProvider>
            </div>
          </div>
        </DirtyProvider>
      </SidebarProvider>
    </LanguageProvider>
  );
}
