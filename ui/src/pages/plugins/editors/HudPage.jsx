import { Card, NumberField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { McTextInput } from '../kits/McTextInput.jsx';
import { defaultHud, hudFromYaml, hudSampleBounds, hudSettings, hudToYaml } from './hudModel.js';

export const settings = {
  editorId: 'hud',
  plugin: 'hud',
  file: 'hud-config.yml',
  defaults: defaultHud,
  fromYaml: hudFromYaml,
  toYaml: hudToYaml,
  longReloadFailure: false,
};

const settingLabels = {
  slideSeconds: 'Sekund na slajd',
  marketEvery: 'Co który slajd rynkowy',
  tipWidth: 'Szerokość pro tipu (znaki)',
  playerPad: 'Szerokość pad gracza (znaki)',
  maxTop: 'Max pozycji w topkach',
};
const settingOrder = ['slideSeconds', 'marketEvery', 'tipWidth', 'playerPad', 'maxTop'];
const defaultOf = Object.fromEntries(hudSettings.map(([k, , d]) => [k, d]));
const boundsOf = Object.fromEntries(hudSettings.map(([k, , , b]) => [k, b]));

const without = (list, i) => list.filter((_, j) => j !== i);
const replaced = (list, i, value) => list.map((x, j) => (j === i ? value : x));

export default function HudPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  const setList = (key, change) => editor.update((cur) => ({ ...cur, [key]: change(cur[key]) }));
  const setEntry = (key, i, change) => setList(key, (l) => replaced(l, i, { ...l[i], ...change }));
  return (
    <FormEditorFrame
      editor={editor}
      title="HUD i placeholdery"
      description="Wymaga PlaceholderAPI (i pluginu TAB do wyświetlenia) - bez tego %tessarin_...% nie działają, ale konfigurację i tak można edytować/wysłać."
      className="hud-page"
    >
      {m && (
        <>
          <Card title="Ustawienia rotacji stopki" className="hud-settings">
            <div className="row">
              {settingOrder.map((k) => (
                <NumberField
                  key={k}
                  label={settingLabels[k]}
                  {...boundsOf[k]}
                  value={m.settings[k]}
                  fallback={defaultOf[k]}
                  onChange={(v) => editor.update((cur) => ({ ...cur, settings: { ...cur.settings, [k]: v } }))}
                />
              ))}
            </div>
          </Card>
          <Card title={`Pro tipy (${m.tips.length})`} className="hud-tips">
            {m.tips.map((tip, i) => (
              // Tips may repeat, so the place names the row.
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row hud-tip">
                <McTextInput value={tip} placeholder="&7Wpisz &f/menu" onChange={(t) => setList('tips', (l) => replaced(l, i, t))} />
                <button type="button" onClick={() => setList('tips', (l) => without(l, i))}>
                  Usuń
                </button>
              </div>
            ))}
            <button type="button" onClick={() => setList('tips', (l) => [...l, ''])}>
              + Dodaj pro tip
            </button>
          </Card>
          <Card title={`Fałszywy top graczy (${m.players.length})`} className="hud-players">
            <p className="small muted">Pokazywane tylko dopóki nie ma prawdziwych graczy z kasą &gt; 0.</p>
            {m.players.map((p, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row hud-entry">
                <input type="text" placeholder="nick" aria-label="nick" value={p.nick} onChange={(e) => setEntry('players', i, { nick: e.target.value })} />
                <NumberField label="kasa" {...hudSampleBounds.money} value={p.money} onChange={(money) => setEntry('players', i, { money })} />
                <button type="button" onClick={() => setList('players', (l) => without(l, i))}>
                  Usuń
                </button>
              </div>
            ))}
            <button type="button" onClick={() => setList('players', (l) => [...l, { nick: '', money: 0 }])}>
              + Dodaj wpis
            </button>
          </Card>
          <Card title={`Fałszywy top wysp (${m.islands.length})`} className="hud-islands">
            <p className="small muted">Pokazywane tylko dopóki nie ma prawdziwych wysp.</p>
            {m.islands.map((s, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row hud-entry">
                <input type="text" placeholder="nick" aria-label="nick" value={s.nick} onChange={(e) => setEntry('islands', i, { nick: e.target.value })} />
                <NumberField label="rozmiar" {...hudSampleBounds.size} value={s.size} onChange={(size) => setEntry('islands', i, { size })} />
                <NumberField label="członkowie" {...hudSampleBounds.members} value={s.members} onChange={(members) => setEntry('islands', i, { members })} />
                <button type="button" onClick={() => setList('islands', (l) => without(l, i))}>
                  Usuń
                </button>
              </div>
            ))}
            <button type="button" onClick={() => setList('islands', (l) => [...l, { nick: '', size: 0, members: 0 }])}>
              + Dodaj wpis
            </button>
          </Card>
        </>
      )}
    </FormEditorFrame>
  );
}
