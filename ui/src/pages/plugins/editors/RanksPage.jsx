import { useState } from 'react';
import { rconSendCommand } from '../../../api/commands.js';
import { Card, SelectField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { nickProblem } from '../framework/consoleArgs.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { McTextInput } from '../kits/McTextInput.jsx';
import { TextBlock, withCurrent } from './textField.jsx';
import { checkRankCommand, defaultRanks, nameColours, rankIds, rankLabels, ranksFromYaml, ranksToYaml, setRankCommand } from './ranksModel.js';
import { failed } from '../../../widgets/outcome.js';

export const settings = {
  editorId: 'ranks',
  plugin: 'ranks',
  file: 'ranks-config.yml',
  defaults: defaultRanks,
  fromYaml: ranksFromYaml,
  toYaml: ranksToYaml,
  sendText: 'Wysłano wygląd rang na serwer.',
  longReloadFailure: true,
};

function PlayerCard({ editor }) {
  const [nick, setNick] = useState('');
  const [rank, setRank] = useState('VIP');
  const off = editor.busy || !editor.profileId || nick.trim() === '';
  const run = (command, empty) => {
    const problem = nickProblem(nick.trim());
    if (problem) return editor.setStatus(problem);
    return editor.track(async () => {
      editor.setStatus(null);
      try {
        const reply = String((await rconSendCommand(editor.profileId, command)) ?? '');
        editor.setStatus(`RCON: ${reply === '' ? empty : reply}`);
      } catch (err) {
        editor.setStatus(failed(err));
      }
    });
  };
  return (
    <Card title="Zarządzanie graczem" className="ranks-player">
      <p className="small muted">
        Skrót do istniejących komend serwera (/@setranga, /@ranga) przez RCON - przypisania graczy nie są plikiem do edycji.
      </p>
      <div className="row">
        <input type="text" placeholder="nick gracza" value={nick} onChange={(e) => setNick(e.target.value)} />
        <select aria-label="Ranga" value={rank} onChange={(e) => setRank(e.target.value)}>
          {rankIds.map((r) => (
            <option key={r} value={r}>
              {rankLabels[r]}
            </option>
          ))}
        </select>
        <button type="button" disabled={off} onClick={() => run(setRankCommand(nick, rank), 'OK')}>
          Ustaw rangę
        </button>
        <button type="button" disabled={off} onClick={() => run(checkRankCommand(nick), '(brak odpowiedzi)')}>
          Sprawdź rangę
        </button>
      </div>
    </Card>
  );
}

export default function RanksPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  const setRank = (r, change) => editor.update((cur) => ({ ...cur, [r]: { ...cur[r], ...change } }));
  return (
    <FormEditorFrame editor={editor} title="Rangi" className="ranks-page">
      {m && (
        <>
          <p className="muted">
            Sam zestaw rang (Gracz/VIP/Admin - Admin to realny op serwera) jest na stałe wbudowany w cały ekosystem pluginów - tutaj edytujesz tylko ich wygląd na czacie i w tabliście.
          </p>
          <div className="editor-columns">
            {rankIds.map((r) => (
              <Card key={r} title={rankLabels[r]} className={`rank-card rank-${r.toLowerCase()}`}>
                <TextBlock label="Prefiks (przed nickiem)">
                  <McTextInput value={m[r].prefix} placeholder="&6&l[VIP] " onChange={(prefix) => setRank(r, { prefix })} />
                </TextBlock>
                <SelectField label="Kolor nicku" value={m[r].colour} options={withCurrent(nameColours, m[r].colour)} onChange={(colour) => setRank(r, { colour })} />
              </Card>
            ))}
          </div>
          <PlayerCard editor={editor} />
        </>
      )}
    </FormEditorFrame>
  );
}
