import { useEffect, useState } from 'react';
import { ask } from '../../../widgets/ask.jsx';
import { ToolbarMore } from '../../../widgets/ToolbarMore.jsx';
import { RemoteFolderPicker } from '../../../widgets/RemoteFolderPicker.jsx';
import ExportBundleDialog from '../ExportBundleDialog.jsx';
import { Card, Field, NumberField, SelectField, TextField, ToggleField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { pluginTable } from '../framework/pluginFiles.js';
import { useFormEditor } from '../framework/useFormEditor.js';
import { dumpYaml, formDumpOptions } from '../framework/yamlIo.js';
import { McTextInput } from '../kits/McTextInput.jsx';
import { McText } from '../kits/textWidgets.jsx';
import {
  announcerCheck,
  announcerFromYaml,
  announcerPreset,
  announcerToYaml,
  channelLabels,
  channels,
  clickTypes,
  cleanGroupName,
  dayLabels,
  days,
  fromAnnouncerPreset,
  messageCount,
  newClaim,
  newEvent,
  newGroup,
  newMessage,
  newStep,
  orderLabels,
  orders,
  removedAt,
  splitCommands,
  splitWorlds,
  swapped,
} from './announcerModel.js';
import { TextBlock } from './textField.jsx';
import { SERVER_SWITCH_QUESTION } from './useServerChoice.js';

const FILE = 'ogloszenia.yml';
const serialize = (m) => dumpYaml(announcerToYaml(m), formDumpOptions);
const replaced = (list, i, value) => list.map((x, j) => (j === i ? value : x));

// A form editor over a file whose path the user may change.
export const settings = {
  editorId: 'announcements',
  plugin: 'announcer',
  file: FILE,
  fromYaml: announcerFromYaml,
  toYaml: announcerToYaml,
  check: announcerCheck,
  toPreset: announcerPreset,
  fromPreset: fromAnnouncerPreset,
  writeDefaults: false,
  onlyProfile: false,
  editablePath: true,
  dropQuestion: SERVER_SWITCH_QUESTION,
  sendText: 'Wysłano na serwer.',
};
const useAnnouncer = () => useFormEditor(settings);

function Channels({ label, value, onChange }) {
  return (
    <fieldset className="choice-list">
      <legend className="field-label">{label}</legend>
      {channels.map((c) => (
        <ToggleField key={c} label={channelLabels[c]} checked={value.includes(c)} onChange={(on) => onChange(on ? [...value, c] : value.filter((x) => x !== c))} />
      ))}
    </fieldset>
  );
}

function MessageRow({ message: m, position, count, open, onToggle, onChange, onMove, onRemove }) {
  const set = (change) => onChange({ ...m, ...change });
  const hasTitle = m.channels.includes('TITLE');
  const hasBar = m.channels.includes('BOSSBAR');
  const arrows = (
    <>
      <button type="button" disabled={position === 0} onClick={() => onMove(-1)}>
        ↑
      </button>
      <button type="button" disabled={position === count - 1} onClick={() => onMove(1)}>
        ↓
      </button>
      <button type="button" onClick={onRemove}>
        Usuń
      </button>
    </>
  );
  if (!open) {
    return (
      <div className="row announcer-message closed">
        <button type="button" title="Rozwiń do edycji" onClick={onToggle}>
          ▸
        </button>
        <span>#{position + 1}</span>
        <McText text={m.text} emptyLabel="(pusta wiadomość)" />
        {!m.enabled && <span className="badge">wyłączona</span>}
        {m.claim && <span className="badge">nagroda</span>}
        {arrows}
      </div>
    );
  }
  const claim = m.claim;
  const setClaim = (change) => set({ claim: { ...claim, ...change } });
  return (
    <div className="card announcer-message open">
      <div className="row">
        <button type="button" title="Zwiń" onClick={onToggle}>
          ▾
        </button>
        <span>#{position + 1}</span>
        {arrows}
      </div>
      <McTextInput value={m.text} placeholder="&aTreść wiadomości" onEnter={onToggle} onChange={(t) => set({ text: t })} />
      <div className="row">
        <ToggleField label="Włączona" checked={m.enabled} onChange={(enabled) => set({ enabled })} />
        <NumberField label="Waga (przy kolejności WEIGHTED)" min={1} value={m.weight} fallback={1} onChange={(weight) => set({ weight: Math.max(1, weight) })} />
      </div>
      <Channels label="Kanały (puste = dziedzicz z grupy)" value={m.channels} onChange={(c) => set({ channels: c })} />
      <ToolbarMore>
        <h4>Warunki widoczności</h4>
        <TextField label="Uprawnienie (puste = wszyscy)" placeholder="np. vip.perk" value={m.permission} onChange={(permission) => set({ permission })} />
        <NumberField label="Min. graczy online" min={0} value={m['min-players']} onChange={(v) => set({ 'min-players': Math.max(0, v) })} />
        <Field label="Światy (po przecinku, puste = wszystkie)">
          <input
            key={m.worlds.join(',')}
            type="text"
            placeholder="world, world_nether"
            defaultValue={m.worlds.join(', ')}
            onBlur={(e) => set({ worlds: splitWorlds(e.target.value) })}
          />
        </Field>
        <TextField label='Warunek PlaceholderAPI (np. "%vault_eco_balance% >= 100")' placeholder="opcjonalnie" value={m.condition} onChange={(condition) => set({ condition })} />
        <h4>Prezentacja</h4>
        <ToggleField
          label="Własny dźwięk (zamiast dziedziczonego z grupy)"
          checked={m.sound !== undefined}
          onChange={(on) => {
            const { sound, ...rest } = m;
            onChange(on ? { ...rest, sound: '' } : rest);
          }}
        />
        {m.sound !== undefined && <input type="text" aria-label="Własny dźwięk" placeholder="entity.player.levelup" value={m.sound} onChange={(e) => set({ sound: e.target.value })} />}
        <ToggleField label="Tekst w MiniMessage (zamiast kodów &)" checked={m.minimessage} onChange={(minimessage) => set({ minimessage })} />
        <ToggleField label="Wyśrodkuj na czacie" checked={m.center} onChange={(center) => set({ center })} />
        <ToggleField
          label="Nadpisz mirrorowanie na Discord"
          checked={m.discord !== undefined}
          onChange={(on) => {
            const { discord, ...rest } = m;
            onChange(on ? { ...rest, discord: false } : rest);
          }}
        />
        {m.discord !== undefined && <ToggleField label="wysyłaj na Discord" checked={m.discord} onChange={(discord) => set({ discord })} />}
        {hasTitle && (
          <div className="row">
            <span className="field-label">Tytuł (ticki)</span>
            <NumberField label="Pojawianie" min={0} value={m['title-fade-in']} fallback={10} onChange={(v) => set({ 'title-fade-in': v })} />
            <NumberField label="Trwanie" min={0} value={m['title-stay']} fallback={60} onChange={(v) => set({ 'title-stay': v })} />
            <NumberField label="Znikanie" min={0} value={m['title-fade-out']} fallback={10} onChange={(v) => set({ 'title-fade-out': v })} />
          </div>
        )}
        {hasBar && (
          <div className="row">
            <span className="field-label">Bossbar</span>
            <TextField label="Kolor" upper placeholder="BLUE" value={m['bossbar-color']} onChange={(v) => set({ 'bossbar-color': v })} />
            <NumberField label="Sekundy" min={1} value={m['bossbar-seconds']} fallback={8} onChange={(v) => set({ 'bossbar-seconds': Math.max(1, v) })} />
          </div>
        )}
        <h4>Klikalność</h4>
        <SelectField label="Typ kliknięcia" value={m.click} options={[['', '(brak)'], ...clickTypes]} onChange={(click) => set({ click })} />
        {m.click !== '' && <TextField label="Wartość (komenda albo URL)" value={m['click-value']} onChange={(v) => set({ 'click-value': v })} />}
        <TextField label="Podpowiedź po najechaniu" value={m.hover} onChange={(hover) => set({ hover })} />
        <h4>Nagroda &quot;kliknij, aby odebrać&quot;</h4>
        <ToggleField
          label="Ta wiadomość ma przycisk z nagrodą"
          checked={Boolean(claim)}
          onChange={(on) => {
            const { claim: _drop, ...rest } = m;
            onChange(on ? { ...rest, claim: newClaim() } : rest);
          }}
        />
        {claim && (
          <>
            <NumberField label="Limit odbiorów (0 = bez limitu)" min={0} value={claim.limit} onChange={(v) => setClaim({ limit: Math.max(0, v) })} />
            <NumberField label="Okno czasowe (s, 0 = do następnego ogłoszenia)" min={0} value={claim['window-seconds']} onChange={(v) => setClaim({ 'window-seconds': Math.max(0, v) })} />
            <TextBlock label="Tekst przycisku">
              <McTextInput value={claim.button} onChange={(button) => setClaim({ button })} />
            </TextBlock>
            <Field label="Komendy z konsoli po odbiorze (jedna na linię, %player% = nick)">
              <textarea
                key={claim.commands.join('\n')}
                rows={3}
                defaultValue={claim.commands.join('\n')}
                onBlur={(e) => setClaim({ commands: splitCommands(e.target.value) })}
              />
            </Field>
          </>
        )}
      </ToolbarMore>
    </div>
  );
}

function GroupCard({ group: g, position, count, open, msgOpen, onToggle, onMsgOpen, onChange, onMove, onRemove }) {
  const set = (change) => onChange({ ...g, ...change });
  const heads = (
    <>
      <button type="button" disabled={position === 0} onClick={() => onMove(-1)}>
        ↑
      </button>
      <button type="button" disabled={position === count - 1} onClick={() => onMove(1)}>
        ↓
      </button>
      <button type="button" onClick={onRemove}>
        Usuń grupę
      </button>
    </>
  );
  if (!open) {
    return (
      <section className="card announcer-group closed">
        <div className="row">
          <button type="button" title="Rozwiń" onClick={onToggle}>
            ▸
          </button>
          <strong>{g.name || '(bez nazwy)'}</strong>
          <span className="small muted">{messageCount(g.messages.length)}</span>
          {heads}
        </div>
      </section>
    );
  }
  const isOpen = (i) => msgOpen[i] ?? g.messages[i].text.trim() === '';
  const removeMessage = async (i) => {
    const yes = await ask('Usunąć tę wiadomość z grupy? Tego nie da się cofnąć.', { title: 'Usunąć wiadomość?', kind: 'warning' });
    if (!yes) return;
    set({ messages: removedAt(g.messages, i) });
    onMsgOpen(removedAt(msgOpen, i));
  };
  const moveMessage = (i, d) => {
    const j = i + d;
    if (j < 0 || j >= g.messages.length) return;
    set({ messages: swapped(g.messages, i, j) });
    onMsgOpen(swapped(msgOpen, i, j));
  };
  return (
    <section className="card announcer-group open">
      <div className="row">
        <button type="button" title="Zwiń" onClick={onToggle}>
          ▾
        </button>
        <TextField label="Nazwa grupy (klucz w YAML)" value={g.name} onChange={(name) => set({ name: cleanGroupName(name) })} />
        {heads}
      </div>
      <div className="row">
        <NumberField label="Interwał (s, 0 = globalny)" min={0} value={g.interval} onChange={(v) => set({ interval: Math.max(0, v) })} />
        <SelectField label="Kolejność" value={g.order} options={orders.map((o) => [o, orderLabels[o]])} onChange={(order) => set({ order })} />
        <ToggleField label="Nie powtarzaj tej samej dwa razy pod rząd" checked={g['no-repeat']} onChange={(v) => set({ 'no-repeat': v })} />
      </div>
      <Channels label="Domyślne kanały dla wiadomości bez własnych" value={g.channels} onChange={(c) => set({ channels: c })} />
      <ToolbarMore>
        <TextBlock label="Prefiks przed każdą wiadomością (czat)">
          <McTextInput value={g.prefix} placeholder="&8[&bPorada&8] &7" onChange={(prefix) => set({ prefix })} />
        </TextBlock>
        <TextField label="Domyślny dźwięk" placeholder="entity.player.levelup" value={g.sound} onChange={(sound) => set({ sound })} />
        <ToggleField label="Mirrorować na Discord domyślnie" checked={g.discord} onChange={(discord) => set({ discord })} />
        <ToggleField label="Ozdobne linie przed/po (czat)" checked={g.frame} onChange={(frame) => set({ frame })} />
      </ToolbarMore>
      <fieldset className="choice-list">
        <legend className="field-label">Harmonogram (puste = zawsze aktywna)</legend>
        {days.map((d, i) => (
          <ToggleField
            key={d}
            label={dayLabels[i]}
            checked={g.schedule.days.includes(d)}
            onChange={(on) => set({ schedule: { ...g.schedule, days: on ? [...g.schedule.days, d] : g.schedule.days.filter((x) => x !== d) } })}
          />
        ))}
      </fieldset>
      <TextField
        label="Zakres godzin (np. 22:00-06:00)"
        placeholder="cała doba"
        value={g.schedule['time-range']}
        onChange={(v) => set({ schedule: { ...g.schedule, 'time-range': v } })}
      />
      <h4>Wiadomości</h4>
      {g.messages.map((msg, i) => (
        <MessageRow
          // Messages are edited in place, so the place names the row.
          // eslint-disable-next-line react/no-array-index-key
          key={i}
          message={msg}
          position={i}
          count={g.messages.length}
          open={isOpen(i)}
          onToggle={() => onMsgOpen(replaced(Array.from({ length: g.messages.length }, (_, j) => msgOpen[j]), i, !isOpen(i)))}
          onChange={(next) => set({ messages: replaced(g.messages, i, next) })}
          onMove={(d) => moveMessage(i, d)}
          onRemove={() => removeMessage(i)}
        />
      ))}
      <button
        type="button"
        onClick={() => {
          const at = g.messages.length;
          set({ messages: [...g.messages, newMessage()] });
          onMsgOpen(replaced(Array.from({ length: at + 1 }, (_, j) => msgOpen[j]), at, true));
        }}
      >
        + Dodaj wiadomość
      </button>
    </section>
  );
}

export default function AnnouncerPage() {
  const editor = useAnnouncer();
  const { profileId, path, model: m, busy } = editor;
  const hasProfile = Boolean(profileId);
  const [picking, setPicking] = useState(false);
  // Open states per group position, and per message position within each group.
  const [groupOpen, setGroupOpen] = useState([]);
  const [msgOpen, setMsgOpen] = useState([]);
  const loadedModel = editor.server;
  useEffect(() => {
    setGroupOpen([]);
    setMsgOpen([]);
  }, [loadedModel === null, editor.target]); // eslint-disable-line react-hooks/exhaustive-deps

  const set = (change) => editor.update((cur) => ({ ...cur, ...change(cur) }));
  const isGroupOpen = (i) => groupOpen[i] ?? m.groups[i].messages.length === 0;
  const fill = (list, n) => Array.from({ length: n }, (_, j) => list[j]);
  const removeGroup = async (i) => {
    const yes = await ask('Usunąć całą grupę razem z jej wiadomościami? Tego nie da się cofnąć.', { title: 'Usunąć grupę?', kind: 'warning' });
    if (!yes) return;
    set((cur) => ({ groups: removedAt(cur.groups, i) }));
    setGroupOpen((o) => removedAt(fill(o, m.groups.length), i));
    setMsgOpen((o) => removedAt(fill(o, m.groups.length), i));
  };
  const moveGroup = (i, d) => {
    const j = i + d;
    if (j < 0 || j >= m.groups.length) return;
    set((cur) => ({ groups: swapped(cur.groups, i, j) }));
    setGroupOpen((o) => swapped(fill(o, m.groups.length), i, j));
    setMsgOpen((o) => swapped(fill(o, m.groups.length), i, j));
  };
  const setEvent = (i, change) => set((cur) => ({ events: replaced(cur.events, i, { ...cur.events[i], ...change }) }));
  const setStep = (i, change) =>
    set((cur) => ({ onboarding: { ...cur.onboarding, messages: replaced(cur.onboarding.messages, i, { ...cur.onboarding.messages[i], ...change }) } }));

  return (
    <FormEditorFrame
      editor={editor}
      title="Announcer"
      description="Grupy ogłoszeń z własnym harmonogramem, eventy (mosty z innych pluginów), sekwencja powitalna dla nowych graczy i mirror na Discord."
      className="announcer-page"
      offerReload={false}
      toolsAtFoot
      belowToolbar={
        <>
              <div className="row announcer-path">
                <input type="text" aria-label="Plik" placeholder="/plugins/MyPlugin/ogloszenia.yml" value={path} onChange={(e) => editor.setPath(e.target.value)} />
                <button type="button" disabled={!hasProfile} onClick={() => setPicking(true)}>
                  Przeglądaj...
                </button>
                <button type="button" disabled={!hasProfile || !path.trim() || busy} onClick={() => editor.loadFrom(path.trim())}>
                  Wczytaj
                </button>
              </div>
              {picking && (
                <RemoteFolderPicker
                  profileId={profileId}
                  startPath={editor.profile?.remote_plugins_path ?? '/'}
                  onSelect={(p) => {
                    editor.setPath(p);
                    setPicking(false);
                  }}
                  onClose={() => setPicking(false)}
                />
              )}
        </>
      }
    >
      {m && (
        <>
      <Card title="Ustawienia ogólne" className="announcer-general">
        <div className="row">
          <NumberField
            label="Domyślny interwał (sekundy)"
            min={20}
            value={m['interval-seconds']}
            fallback={300}
            onChange={(v) => set(() => ({ 'interval-seconds': v }))}
          />
          <ToggleField label="PlaceholderAPI włączone" checked={m.placeholders.enabled} onChange={(enabled) => set(() => ({ placeholders: { enabled } }))} />
          <TextField label="Godziny ciszy (np. 22:00-06:00, puste = brak)" placeholder="brak" value={m['quiet-hours']} onChange={(v) => set(() => ({ 'quiet-hours': v }))} />
        </div>
        <ToolbarMore>
          <h4>Discord (mirror wybranych ogłoszeń na webhook)</h4>
          <TextField
            label="Webhook URL"
            placeholder="https://discord.com/api/webhooks/<id>/<token>"
            value={m.discord['webhook-url']}
            onChange={(v) => set((cur) => ({ discord: { ...cur.discord, 'webhook-url': v } }))}
          />
          <TextField label="Nazwa bota" value={m.discord.username} onChange={(v) => set((cur) => ({ discord: { ...cur.discord, username: v } }))} />
          <TextField label="Avatar URL" value={m.discord['avatar-url']} onChange={(v) => set((cur) => ({ discord: { ...cur.discord, 'avatar-url': v } }))} />
        </ToolbarMore>
      </Card>
      <Card title="Grupy ogłoszeń" className="announcer-groups">
        {m.groups.length === 0 && <p className="muted">Brak grup - dodaj pierwszą, żeby zacząć.</p>}
        {m.groups.map((g, i) => (
          <GroupCard
            // eslint-disable-next-line react/no-array-index-key
            key={i}
            group={g}
            position={i}
            count={m.groups.length}
            open={isGroupOpen(i)}
            msgOpen={msgOpen[i] ?? []}
            onToggle={() => setGroupOpen((o) => replaced(fill(o, m.groups.length), i, !isGroupOpen(i)))}
            onMsgOpen={(list) => setMsgOpen((o) => replaced(fill(o, m.groups.length), i, list))}
            onChange={(next) => set((cur) => ({ groups: replaced(cur.groups, i, next) }))}
            onMove={(d) => moveGroup(i, d)}
            onRemove={() => removeGroup(i)}
          />
        ))}
        <button
          type="button"
          onClick={() => {
            const at = m.groups.length;
            set((cur) => ({ groups: [...cur.groups, newGroup(cur.groups.length)] }));
            setGroupOpen((o) => replaced(fill(o, at + 1), at, true));
          }}
        >
          + Dodaj grupę
        </button>
      </Card>
      <Card title="Eventy (mosty z innych pluginów)" className="announcer-events">
        <p className="small muted">
          Klucz musi się zgadzać z tym, co wysyła dany plugin (np. &quot;dungeon-boss&quot;, &quot;rare-fish&quot;, &quot;crate-legendary&quot;, &quot;island-created&quot;) - &quot;first-join&quot;, &quot;vanilla-advancement&quot; i &quot;death&quot; są wbudowane w samego Announcera.
        </p>
        {m.events.map((e, i) => (
          // eslint-disable-next-line react/no-array-index-key
          <div key={i} className="card announcer-event">
            <div className="row">
              <TextField label="Klucz" value={e.key} onChange={(key) => setEvent(i, { key: key.trim() })} />
              <ToggleField label="Włączony" checked={e.enabled} onChange={(enabled) => setEvent(i, { enabled })} />
              <ToggleField label="Discord" checked={e.discord} onChange={(discord) => setEvent(i, { discord })} />
              <button type="button" onClick={() => set((cur) => ({ events: removedAt(cur.events, i) }))}>
                Usuń
              </button>
            </div>
            <McTextInput value={e.text} placeholder="&6%player% &epokonał..." onChange={(t) => setEvent(i, { text: t })} />
            <Channels label="Kanały" value={e.channels} onChange={(c) => setEvent(i, { channels: c })} />
            <div className="row">
              <TextField label="Dźwięk" placeholder="entity.ender_dragon.growl" value={e.sound} onChange={(sound) => setEvent(i, { sound })} />
              <NumberField label="Cooldown (s, 0 = brak)" min={0} value={e['cooldown-seconds']} onChange={(v) => setEvent(i, { 'cooldown-seconds': Math.max(0, v) })} />
            </div>
          </div>
        ))}
        <button type="button" onClick={() => set((cur) => ({ events: [...cur.events, newEvent(cur.events.length)] }))}>
          + Dodaj event
        </button>
      </Card>
      <Card title="Sekwencja powitalna (onboarding)" className="announcer-onboarding">
        <ToggleField
          label="Włączona - tylko dla graczy wchodzących pierwszy raz w życiu"
          checked={m.onboarding.enabled}
          onChange={(enabled) => set((cur) => ({ onboarding: { ...cur.onboarding, enabled } }))}
        />
        {m.onboarding.messages.map((s, i) => (
          // eslint-disable-next-line react/no-array-index-key
          <div key={i} className="card announcer-step">
            <div className="row">
              <NumberField label="Opóźnienie po dołączeniu (s)" min={0} value={s['delay-seconds']} onChange={(v) => setStep(i, { 'delay-seconds': Math.max(0, v) })} />
              <button type="button" onClick={() => set((cur) => ({ onboarding: { ...cur.onboarding, messages: removedAt(cur.onboarding.messages, i) } }))}>
                Usuń krok
              </button>
            </div>
            <McTextInput value={s.text} placeholder="&aMiło Cię widzieć!" onChange={(t) => setStep(i, { text: t })} />
            <Channels label="Kanały" value={s.channels} onChange={(c) => setStep(i, { channels: c })} />
          </div>
        ))}
        <button type="button" onClick={() => set((cur) => ({ onboarding: { ...cur.onboarding, messages: [...cur.onboarding.messages, newStep()] } }))}>
          + Dodaj krok
        </button>
      </Card>
      <div className="announcer-export">
        <ExportBundleDialog pluginId="announcer" pluginFolderName={pluginTable.announcer.folder} configFilename={FILE} getConfigText={() => serialize(m)} profileId={profileId} />
        <p className="small muted">jar wbudowany w appkę - działa bez budowania czegokolwiek</p>
      </div>
        </>
      )}
    </FormEditorFrame>
  );
}
