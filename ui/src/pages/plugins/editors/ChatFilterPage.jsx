import { askText } from '../../../widgets/askText.jsx';
import { Card, ChoiceListField, NumberField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { chatFilterFromYaml, chatFilterToYaml, cleanEnding, defaultChatFilter, ranks } from './chatFilterModel.js';

export const settings = {
  editorId: 'chatfilter',
  plugin: 'chatfilter',
  file: 'chatfilter-config.yml',
  defaults: defaultChatFilter,
  fromYaml: chatFilterFromYaml,
  toYaml: chatFilterToYaml,
  longReloadFailure: true,
};

function FilterCard({ title, value, onChange, children, exempt = true, exemptLabel = 'Wyjęte rangi' }) {
  return (
    <Card
      title={title}
      aside={<ToggleField label="Włączony" checked={value.enabled} onChange={(enabled) => onChange({ ...value, enabled })} />}
    >
      {children}
      {exempt && (
        <ChoiceListField label={exemptLabel} options={ranks} value={value.exempt} onChange={(list) => onChange({ ...value, exempt: list })} />
      )}
    </Card>
  );
}

export default function ChatFilterPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  const set = (key) => (value) => editor.update((cur) => ({ ...cur, [key]: value }));
  const addEnding = async () => {
    const ending = cleanEnding(await askText('Nowa końcówka domeny (bez kropki), np. pl'));
    if (ending !== null) editor.update((cur) => ({ ...cur, ads: { ...cur.ads, endings: [...cur.ads.endings, ending] } }));
  };
  const removeEnding = (i) =>
    editor.update((cur) => ({ ...cur, ads: { ...cur.ads, endings: cur.ads.endings.filter((_, j) => j !== i) } }));

  return (
    <FormEditorFrame editor={editor} title="Filtr czatu" className="chatfilter-page">
      {m && (
        <div className="editor-columns">
          <FilterCard title="Anty-spam (cooldown)" value={m.antiSpam} onChange={set('antiSpam')} exempt={false}>
            <NumberField
              label="Cooldown (sekundy)"
              min={0}
              step={0.5}
              value={m.antiSpam.cooldown}
              fallback={5}
              onChange={(cooldown) => set('antiSpam')({ ...m.antiSpam, cooldown })}
            />
            <p className="small muted">
              Gracze z permisją tessarin.chatfilter.bypass zawsze omijają ten filtr (to ustawia się w uprawnieniach serwera, nie tutaj).
            </p>
          </FilterCard>
          <FilterCard title="Anty-caps" value={m.antiCaps} onChange={set('antiCaps')} exemptLabel="Wyjęte rangi (zawsze pomijają ten filtr)">
            <NumberField
              label="Minimalna długość wiadomości do sprawdzenia"
              min={0}
              value={m.antiCaps.minLength}
              fallback={8}
              onChange={(minLength) => set('antiCaps')({ ...m.antiCaps, minLength })}
            />
            <NumberField
              label="Próg wielkich liter (%)"
              min={0}
              max={100}
              value={m.antiCaps.percent}
              fallback={60}
              onChange={(percent) => set('antiCaps')({ ...m.antiCaps, percent })}
            />
          </FilterCard>
          <FilterCard title="Długość wiadomości" value={m.length} onChange={set('length')}>
            <NumberField
              label="Limit znaków"
              min={1}
              max={256}
              value={m.length.limit}
              fallback={128}
              note="256 to twardy limit klienta Minecraft - wyższa wartość nic nie zmieni."
              onChange={(limit) => set('length')({ ...m.length, limit })}
            />
          </FilterCard>
          <FilterCard title="Anty-reklama" value={m.ads} onChange={set('ads')}>
            <p className="small muted">
              Blokuje linki (http/www), adresy IP (kształt cztery-liczby-kropka) i domeny kończące się jedną z poniższych końcówek.
            </p>
            <div className="chip-list chatfilter-endings">
              {m.ads.endings.map((e, i) => (
                // Endings may repeat, so the place names the chip.
                // eslint-disable-next-line react/no-array-index-key
                <span key={`${i}:${e}`} className="chip">
                  .{e}
                  <button type="button" className="chip-remove" aria-label={`Usuń .${e}`} onClick={() => removeEnding(i)}>
                    ×
                  </button>
                </span>
              ))}
            </div>
            <button type="button" onClick={addEnding}>
              + Dodaj końcówkę
            </button>
          </FilterCard>
          <FilterCard title="Powtórzona wiadomość" value={m.repeat} onChange={set('repeat')}>
            <p className="small muted">Blokuje wysłanie dokładnie tej samej wiadomości dwa razy pod rząd (ten sam gracz).</p>
          </FilterCard>
          <FilterCard title="Powtarzające się znaki" value={m.chars} onChange={set('chars')}>
            <NumberField
              label="Minimalna liczba powtórzeń tego samego znaku pod rząd"
              min={2}
              value={m.chars.minRepeats}
              fallback={5}
              onChange={(minRepeats) => set('chars')({ ...m.chars, minRepeats })}
            />
          </FilterCard>
        </div>
      )}
    </FormEditorFrame>
  );
}
