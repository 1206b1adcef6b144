import { useEffect, useState } from 'react';
import SettingsPage from '../pages/core/SettingsPage.jsx';
import { AskDialogHost } from '../widgets/ask.jsx';
import { PromptDialogHost } from '../widgets/askText.jsx';
import { AppTooltip } from '../widgets/AppTooltip.jsx';
import { DirtyProvider } from './DirtyContext.jsx';
import { LanguageProvider } from './LanguageContext.jsx';
import { ThemeProvider } from './ThemeContext.jsx';

// Until the shell exists: the ready marker and the settings page under the shared providers.
export default function App() {
  const [ready, setReady] = useState(false);

  useEffect(() => {
    setReady(true);
  }, []);

  return (
    <LanguageProvider>
      <DirtyProvider>
        <PromptDialogHost />
        <AskDialogHost />
        <ThemeProvider>
          <main id="app-ready" className="content">
            <h1>ZUZOZIREROD</h1>
            <p>{ready ? 'Gotowe.' : 'Ładowanie...'}</p>
            <SettingsPage />
          </main>
          <AppTooltip />
        </ThemeProvider>
      </DirtyProvider>
    </LanguageProvider>
  );
}
