import { useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Coins, Languages, Save, Trash2, Wallet } from 'lucide-react';
import { sftpReadFile } from '../../../api/commands.js';
import ProfileSelect from '../../../widgets/ProfileSelect.jsx';
import { StatusMessage } from '../../../widgets/StatusMessage.jsx';
import { ask } from '../../../widgets/ask.jsx';
import { askText } from '../../../widgets/askText.jsx';
import { errorText } from '../../../widgets/fileLifecycle.js';
import { fileReadAsDefaults, fileTextKeeping } from '../framework/formEditor.js';
import { readAsDefaultsText } from '../framework/readAsDefaults.js';
import { pluginDir } from '../framework/pluginFiles.js';
import { dumpYaml } from '../framework/yamlIo.js';
import { isMissingFileError } from '../framework/values.js';
import { McText } from '../kits/textWidgets.jsx';
import {
  addedCommand,
  commandMatches,
  coreChanges,
  coreFromFiles,
  coreKey,
  coreSentText,
  currencyChoices,
  currencyPreview,
  isPresetSign,
  patchConfig,
  readCommands,
  splitAliases,
  writeCommands,
} from './coreModel.js';
import { useCardsWorkbench } from './useCardsWorkbench.js';
import { failed, partly } from '../../../widgets/outcome.js';

const pendingText = 'Masz zmiany, których nie ma na serwerze. Po wczytaniu aplikacja pokaże to, co jest teraz na serwerze - Twoje zmiany przepadną.';
const cleanText = 'Aplikacja wczyta ustawienia od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są.';

// The settings page's look for a chosen option.
// commands.yml read and written over the commands model.
export const commandsSettings = { fromYaml: (doc) => readCommands(dumpYaml(doc)), writeText: writeCommands };

const choiceClass = (active) => (active ? 'settings-choice active' : 'settings-choice');

function Segmented({ choices, value, onPick }) {
  return (
    <div className="row segmented" role="group">
      {choices.map(([v, label]) => (
        <button key={label} type="button" className={choiceClass(v === value)} aria-pressed={v === value} onClick={() => onPick(v)}>
          {label}
        </button>
      ))}
    </div>
  );
}

function SettingRow({ icon, title, description, children }) {
  return (
    <div className="card core-setting">
      <div className="row">
        {icon}
        <div>
          <h3 className="card-title">{title}</h3>
          <p className="small muted">{description}</p>
        </div>
      </div>
      {children}
    </div>
  );
}

const noCoreConfigText = (path) =>
  `Na serwerze nie ma jeszcze pliku ${path}. Plugin Core tworzy go przy pierwszym starcie: wgraj Core na stronie „Wdrożenie”, uruchom serwer raz, potem kliknij „Wczytaj z serwera”.`;

export default function CoreSettingsPage() {
  // config.yml and commands.yml as read (or last written): their keys the page does not model are
  // written back.
  const [raw, setRaw] = useState({ config: '', commands: '' });
  const [tab, setTab] = useState('settings');
  const [query, setQuery] = useState('');
  const [ownSign, setOwnSign] = useState(false);
  const page = useCardsWorkbench({
    plugin: 'core',
    serialize: coreKey,
    initialCopy: () => null,
    customItems: false,
    follow: true,
    askSwitch: () => ask(pendingText, { title: 'Wczytać ustawienia z serwera?', kind: 'warning', okLabel: 'Wczytaj', danger: true }),
    read: async (pid, path) => {
      const folder = pluginDir(path, 'core');
      let config;
      try {
        config = await sftpReadFile(pid, `${folder}/config.yml`);
      } catch (err) {
        // The Core plugin writes its config.yml on its first start: a missing one says how to get it.
        if (isMissingFileError(err)) throw new Error(noCoreConfigText(`${folder}/config.yml`));
        throw new Error(`Nie udało się wczytać ustawień serwera (${errorText(err)}). Czy na serwerze jest plugin Core?`);
      }
      let commands = '';
      try {
        commands = await sftpReadFile(pid, `${folder}/commands.yml`);
      } catch (err) {
        // A missing file is an empty one; any other failure keeps sending off.
        if (!isMissingFileError(err)) throw err;
      }
      const copy = coreFromFiles(config, commands);
      const note = readAsDefaultsText(fileReadAsDefaults(commands, commandsSettings), 'commands.yml');
      return { copy, raw: { config, commands }, language: copy.language, fromServer: true, status: note ? partly(note) : null };
    },
    onLoaded: (got) => {
      setRaw(got.raw);
      setOwnSign(false);
    },
    sendFiles: async ({ copy: model, server, folder, write, rcon }) => {
      const changes = coreChanges(model, server);
      try {
        // Both texts are made before the first write: a refused one writes nothing.
        const config = changes.language || changes.economy || changes.currency ? patchConfig(raw.config, model, changes) : null;
        const commands = changes.commands ? fileTextKeeping(raw.commands, model.commands, commandsSettings) : null;
        if (config !== null) {
          await write(`${folder}/config.yml`, config);
          setRaw((r) => ({ ...r, config }));
        }
        if (commands !== null) {
          await write(`${folder}/commands.yml`, commands);
          setRaw((r) => ({ ...r, commands }));
        }
      } catch (err) {
        return { server, status: failed(err) };
      }
      let langReload = null;
      if (changes.language || changes.currency) {
        try {
          await rcon('@reloadlang');
          langReload = true;
        } catch {
          langReload = false;
        }
      }
      return { server: model, status: coreSentText(changes, langReload) };
    },
  });
  const { wb: bench, profile, profileId, pluginsPath, busy, status, setStatus, loadError, load, save, send, toolbar } = page;
  const m = bench.working;
  const pending = m !== null && (bench.unsaved || bench.unsent);

  const reloadFromServer = async () => {
    if (!profile) return;
    const yes = await ask(pending ? pendingText : cleanText, { title: 'Wczytać ustawienia z serwera?', okLabel: 'Wczytaj', kind: 'warning', danger: pending });
    if (yes) load(profile.id, pluginsPath);
  };

  const update = (change) => bench.setWorking((cur) => (cur === null ? cur : { ...cur, ...change(cur) }));
  const setCommand = (i, change) => update((cur) => ({ commands: cur.commands.map((c, j) => (j === i ? { ...c, ...change } : c)) }));
  const addCommand = async () => {
    const answer = await askText('Oryginalna nazwa komendy (np. sklep albo @reloadsklep):', '');
    if (answer === null || answer === undefined || m === null) return;
    const added = addedCommand(m.commands, answer);
    if (added.problem) setStatus(failed(added.problem));
    else update((cur) => ({ commands: addedCommand(cur.commands, answer).commands ?? cur.commands }));
  };

  const shownCommands = useMemo(
    () => (m ? m.commands.map((c, i) => [c, i]).filter(([c]) => commandMatches(c, query)) : []),
    [m, query],
  );
  const canSend = Boolean(profileId) && !busy && !loadError && bench.server !== null && m !== null && (bench.unsaved || bench.unsent);
  const ownOpen = m !== null && (ownSign || !isPresetSign(m.currency));

  return (
    <div className="page core-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <h1>Ustawienia serwera</h1>
      <p className="muted">Język, pieniądze, znaczek waluty i nazwy komend - wspólne dla wszystkich naszych pluginów.</p>
      <div className="row form-editor-toolbar">
        <ProfileSelect profiles={toolbar.profiles} value={profileId} onChange={(e) => toolbar.onProfile(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
        <button type="button" className={choiceClass(tab === 'settings')} onClick={() => setTab('settings')}>
          Ustawienia
        </button>
        <button
          type="button"
          className={choiceClass(tab === 'commands')}
          title="Nazwy komend dla graczy, dodatkowe nazwy i wyłączanie komend"
          onClick={() => setTab('commands')}
        >
          Wszystkie komendy
        </button>
        <button type="button" disabled={!bench.canUndo} title="Cofnij ostatnią zmianę (Ctrl+Z)" onClick={bench.undo}>
          Cofnij
        </button>
        <button type="button" disabled={!bench.canRedo} title="Ponów cofniętą zmianę (Ctrl+Y)" onClick={bench.redo}>
          Ponów
        </button>
        <button type="button" disabled={!profileId || busy} title="Wczytuje ustawienia od nowa prosto z serwera" onClick={reloadFromServer}>
          ↶ Wczytaj z serwera
        </button>
        <button
          type="button"
          disabled={m === null || !bench.unsaved}
          title={bench.unsaved ? 'Masz niezapisane zmiany - kliknij, żeby zapisać (Ctrl+S). Na serwer trafią po „Wyślij na serwer”.' : 'Wszystko zapisane'}
          onClick={save}
        >
          Zapisz{bench.unsaved && m !== null && <span className="dirty-dot" aria-hidden="true" />}
        </button>
        <button
          type="button"
          className="ci-publish"
          disabled={!canSend}
          title={!bench.unsaved && bench.unsent ? 'Zapisane, jeszcze niewysłane - kliknij, żeby wysłać na serwer' : undefined}
          onClick={send}
        >
          <Save size={16} /> Wyślij na serwer
        </button>
      </div>
      {page.refusal && <StatusMessage text={page.refusal} onClose={page.closeRefusal} />}
      {status && <StatusMessage text={status} onClose={() => setStatus(null)} />}
      {profileId && m === null && busy && <p className="muted">Wczytywanie...</p>}
      {m !== null && tab === 'settings' && (
        <div className="core-settings">
          <SettingRow icon={<Languages size={20} />} title="Język serwera" description="W tym języku wszystkie nasze pluginy piszą do graczy.">
            <Segmented choices={[['pl', 'Polski'], ['en', 'English']]} value={m.language} onPick={(language) => update(() => ({ language }))} />
            {m.language !== 'pl' && m.language !== 'en' && <p className="small muted">Na serwerze ustawiony jest własny język: „{m.language}”.</p>}
          </SettingRow>
          <SettingRow
            icon={<Wallet size={20} />}
            title="Pieniądze"
            description={
              m.economy === 'own'
                ? 'Portfel, przelewy i ranking najbogatszych prowadzi nasz plugin.'
                : 'Pieniądze z innego pluginu, który już jest na serwerze. Ranking najbogatszych nie działa.'
            }
          >
            <Segmented choices={[['own', 'Nasza kasa'], ['vault', 'Z innego pluginu']]} value={m.economy} onPick={(economy) => update(() => ({ economy }))} />
            {bench.server && m.economy !== bench.server.economy && <p className="small warning">Zmiana pieniędzy zadziała dopiero po restarcie serwera.</p>}
          </SettingRow>
          <SettingRow icon={<Coins size={20} />} title="Znaczek waluty" description="Przy każdej kwocie: w Sklepie, na Targu, w Questach, w portfelu.">
            <Segmented
              choices={[...currencyChoices, ['\u0000own', 'Własny']]}
              value={ownOpen ? '\u0000own' : m.currency}
              onPick={(v) => {
                if (v === '\u0000own') setOwnSign(true);
                else {
                  setOwnSign(false);
                  update(() => ({ currency: v }));
                }
              }}
            />
            {ownOpen && (
              <label className="field core-own-sign">
                <span className="field-label">Twój znaczek</span>
                <input
                  type="text"
                  maxLength={12}
                  placeholder="np. „ kr”"
                  value={m.currency}
                  // eslint-disable-next-line jsx-a11y/no-autofocus
                  autoFocus
                  onChange={(e) => update(() => ({ currency: e.target.value }))}
                />
                <span className="small muted field-note">spacja na początku = odstęp od liczby</span>
              </label>
            )}
            <div className="core-currency-preview">
              <McText text={currencyPreview(m.currency)} />
            </div>
          </SettingRow>
        </div>
      )}
      {m !== null && tab === 'commands' && (
        <div className="core-commands">
          <h2>Wszystkie komendy</h2>
          <p className="small muted">
            Nazwa dla graczy, dodatkowe nazwy (po przecinku) i czy komenda działa. Zmiany działają po restarcie serwera.
          </p>
          <div className="row">
            <input type="text" placeholder="Szukaj komendy, np. „sklep”" value={query} onChange={(e) => setQuery(e.target.value)} />
            <button type="button" disabled={query === ''} onClick={() => setQuery('')}>
              Wyczyść
            </button>
          </div>
          <table className="core-commands-table">
            <thead>
              <tr>
                <th>Komenda</th>
                <th>Nazwa dla graczy</th>
                <th>Dodatkowe nazwy</th>
                <th>Włączona</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {shownCommands.map(([c, i]) => (
                // Commands may repeat while typed, so the place names the row.
                // eslint-disable-next-line react/no-array-index-key
                <tr key={i} className={c.enabled ? '' : 'muted core-command-off'} style={c.enabled ? undefined : { opacity: 0.55 }}>
                  <td>/{c.command}</td>
                  <td>
                    <input
                      type="text"
                      aria-label="Nazwa dla graczy"
                      placeholder={c.command}
                      value={c.name}
                      onChange={(e) => setCommand(i, { name: e.target.value.trim().toLowerCase() })}
                    />
                  </td>
                  <td>
                    <input
                      key={c.aliases.join(',')}
                      type="text"
                      aria-label="Dodatkowe nazwy"
                      placeholder="np. sklep, buy"
                      defaultValue={c.aliases.join(', ')}
                      onBlur={(e) => {
                        const aliases = splitAliases(e.target.value);
                        if (aliases.join(',') !== c.aliases.join(',')) setCommand(i, { aliases });
                        else e.target.value = c.aliases.join(', ');
                      }}
                    />
                  </td>
                  <td>
                    <input type="checkbox" aria-label="Włączona" checked={c.enabled} onChange={(e) => setCommand(i, { enabled: e.target.checked })} />
                  </td>
                  <td>
                    <button
                      type="button"
                      title="Usuń z listy (komenda wraca do domyślnej nazwy)"
                      aria-label="Usuń z listy (komenda wraca do domyślnej nazwy)"
                      onClick={() => update((cur) => ({ commands: cur.commands.filter((_, j) => j !== i) }))}
                    >
                      <Trash2 size={14} />
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
          {query.trim() !== '' && shownCommands.length === 0 && <p className="muted">Nic nie pasuje - spróbuj innego słowa.</p>}
          <button type="button" disabled={!profileId} onClick={addCommand}>
            + Dodaj komendę
          </button>
        </div>
      )}
    </div>
  );
}
