import { useState } from 'react';
import { Monitor, Moon, Sun, Trash2 } from 'lucide-react';
import { appVersion, openAppDataDir, uninstallApp } from '../../api/commands.js';
import {
  readConfirmUnsavedOnClose,
  readLandingPage,
  writeConfirmUnsavedOnClose,
  writeLandingPage,
} from '../../state/appState.js';
import { useLanguage, useT } from '../../state/LanguageContext.jsx';
import { storageKeys, storageRemove } from '../../state/storage.js';
import { useTheme } from '../../state/ThemeContext.jsx';
import { useLoadOnMount } from '../../widgets/useLoadOnMount.js';
import { ask } from '../../widgets/ask.jsx';

const THEMES = [
  { value: 'light', label: 'settings.theme.light', Icon: Sun },
  { value: 'dark', label: 'settings.theme.dark', Icon: Moon },
  { value: 'system', label: 'settings.theme.system', Icon: Monitor },
];
const ACCENTS = [
  { value: 'green', label: 'Butelkowa zieleń', color: '#1f9464' },
  { value: 'purple', label: 'Fiolet', color: '#a855f7' },
];
const LANDING_PAGES = ['dashboard', 'tools', 'last'];
const LOCAL_DATA_PREFIXES = ['preset:', 'gantrix:lastUsed:'];

const choiceClass = (active) => (active ? 'settings-choice active' : 'settings-choice');

export default function SettingsPage() {
  const t = useT();
  const { language, setLanguage } = useLanguage();
  const { theme, setTheme, accent, setAccent } = useTheme();
  const [version, setVersion] = useState('...');
  const [landing, setLanding] = useState(readLandingPage);
  const [confirmClose, setConfirmClose] = useState(readConfirmUnsavedOnClose);
  const [uninstallError, setUninstallError] = useState('');
  const [clearStatus, setClearStatus] = useState('');

  useLoadOnMount([appVersion, (v) => setVersion(String(v))]);

  const onUninstall = async () => {
    setUninstallError('');
    const yes = await ask(
      'To CAŁKOWICIE odinstaluje aplikację z tego komputera (nie tylko dane lokalne) i ją zamknie. Tej operacji nie da się cofnąć.',
      { title: 'Odinstalować aplikację?', kind: 'warning' },
    );
    if (!yes) return;
    try {
      await uninstallApp();
    } catch (err) {
      setUninstallError(String(err));
    }
  };

  const onClearLocal = async () => {
    const keys = storageKeys().filter((k) => LOCAL_DATA_PREFIXES.some((p) => k.startsWith(p)));
    if (keys.length === 0) {
      setClearStatus('Nie ma nic do wyczyszczenia.');
      return;
    }
    const n = keys.length;
    const yes = await ask(
      `Usunąć ${n} lokalnie zapisanych presetów/ścieżek ze wszystkich edytorów? Tego nie da się cofnąć (serwera to nie dotyczy).`,
      { title: 'Wyczyścić lokalne dane?', kind: 'warning' },
    );
    if (!yes) return;
    keys.forEach(storageRemove);
    setClearStatus(`Wyczyszczono ${n} pozycji.`);
  };

  return (
    <div className="page settings-page">
      <h1>{t('settings.title')}</h1>
      <div className="two-col">
        <section className="card">
          <h2>{t('settings.appearance')}</h2>
          <div className="settings-label">{t('settings.theme')}</div>
          <div className="row">
            {THEMES.map(({ value, label, Icon }) => (
              <button
                key={value}
                type="button"
                className={choiceClass(theme === value)}
                aria-pressed={theme === value}
                onClick={() => setTheme(value)}
              >
                <Icon size={16} /> {t(label)}
              </button>
            ))}
          </div>
          <div className="settings-label">Kolor przewodni</div>
          <div className="row">
            {ACCENTS.map(({ value, label, color }) => (
              <button
                key={value}
                type="button"
                className={choiceClass(accent === value)}
                aria-pressed={accent === value}
                onClick={() => setAccent(value)}
              >
                <span className="accent-dot" style={{ background: color }} /> {label}
              </button>
            ))}
          </div>
          <div className="settings-label">{t('settings.language')}</div>
          <div className="row">
            <button
              type="button"
              className={choiceClass(language === 'pl')}
              aria-pressed={language === 'pl'}
              onClick={() => setLanguage('pl')}
            >
              Polski
            </button>
            <button
              type="button"
              className={choiceClass(language === 'en')}
              aria-pressed={language === 'en'}
              disabled
              title="Wkrótce - jeszcze nie przetłumaczone"
            >
              English <span className="muted small">({t('settings.language.soon')})</span>
            </button>
          </div>
        </section>

        <section className="card form">
          <h2>{t('settings.startupShutdown')}</h2>
          <label>
            {t('settings.defaultLandingPage')}
            <select
              value={landing}
              onChange={(e) => {
                setLanding(e.target.value);
                writeLandingPage(e.target.value);
              }}
            >
              {LANDING_PAGES.map((p) => (
                <option key={p} value={p}>
                  {t(`settings.landing.${p}`)}
                </option>
              ))}
            </select>
          </label>
          <label className="checkbox">
            <input
              type="checkbox"
              checked={confirmClose}
              onChange={(e) => {
                setConfirmClose(e.target.checked);
                writeConfirmUnsavedOnClose(e.target.checked);
              }}
            />
            {t('settings.confirmUnsavedOnClose')}
          </label>
        </section>

        <section className="card">
          <h2>{t('settings.application')}</h2>
          <div className="settings-label">{t('settings.version')}</div>
          <p className="settings-version">{version}</p>
          <div className="row">
            <button type="button" onClick={() => openAppDataDir().catch(() => {})}>
              {t('settings.openDataDir')}
            </button>
            <button type="button" onClick={onUninstall}>
              <Trash2 size={16} /> {t('settings.uninstall')}
            </button>
          </div>
          {uninstallError && <p className="error">{uninstallError}</p>}
        </section>

        <section className="card">
          <h2>{t('settings.localData')}</h2>
          <p className="muted">{t('settings.localDataDescription')}</p>
          <div className="row">
            <button type="button" onClick={onClearLocal}>
              <Trash2 size={16} /> {t('settings.clearLocalPresets')}
            </button>
          </div>
          {clearStatus && <p className="status">{clearStatus}</p>}
        </section>
      </div>
    </div>
  );
}
