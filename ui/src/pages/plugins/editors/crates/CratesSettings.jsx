// The tabs "Ustawienia", "Wygląd okien" and "Postawione", the commands dialog, help and guide.
import { useEffect, useState } from 'react';
import { Undo2 } from 'lucide-react';
import { ask } from '../../../../widgets/ask.jsx';
import { MaterialField, MaterialIcon } from '../../kits/ItemKit.jsx';
import { MessageTextsEditor } from '../../kits/MessageTextsEditor.jsx';
import { plPlural } from '../../kits/rewards.js';
import { SlotGrid } from '../../kits/SlotGrid.jsx';
import { LiveCommandNotes, LiveListBody, LivePanelHead, useLiveCommand, useServerList } from '../../kits/livePanel.jsx';
import { CommandTip, ConfirmButton, FoldSection, HelpButton, McText } from '../../kits/textWidgets.jsx';
import { ChangesCard, Dialog, GuideDialog, SoundChoice } from '../../kits/WorkbenchWidgets.jsx';
import { refusalTexts } from '../../kits/workbenchModel.js';
import { cratesLang, cratesLangGroups, cratesPlaceholderLabels, cratesSampleValues } from './cratesLang.js';
import { defaultCrateAnimation, parsePlacedYaml, stripColourCodes } from './cratesModel.js';
import {
  animationIsDefault,
  cratesChanges,
  heightFromInput,
  heightHint,
  placedRemoveCommand,
  rewardsWindow,
  rouletteWindow,
  settingsSummary,
  speedChoices,
  tickSounds,
  winSounds,
} from './cratesPage.js';

const materialText = (t) => String(t).toUpperCase().replace(/\s+/g, '_');

function HeightField({ value, onChange }) {
  const [text, setText] = useState(String(value));
  useEffect(() => {
    if (heightFromInput(text) !== value) setText(String(value));
  }, [value]); // eslint-disable-line react-hooks/exhaustive-deps
  return (
    <label className="field">
      <span className="field-label">Wysokość napisu nad skrzynką</span>
      <span className="row">
        <input
          type="number"
          min={0}
          max={5}
          step={0.1}
          value={text}
          onChange={(e) => {
            setText(e.target.value);
            onChange(heightFromInput(e.target.value));
          }}
        />{' '}
        bloku
      </span>
      <span className="small muted">{heightHint(value)}</span>
    </label>
  );
}

export function SettingsTab({ ctx, server, working, section, setSection, openWindows }) {
  const { data, texts, language, setData, setTexts, setCopy, iconPackDir, openHelp } = ctx;
  const s = data.settings;
  const a = s.animation;
  const setS = (patch) => setData((d) => ({ ...d, settings: { ...d.settings, ...patch } }));
  const setA = (patch) => setData((d) => ({ ...d, settings: { ...d.settings, animation: { ...d.settings.animation, ...patch } } }));
  const summary = settingsSummary(s);
  const changes = cratesChanges(server, working);
  const entries = [
    ['placed', 'Postawione skrzynki'],
    ['animation', 'Animacja otwierania'],
    ['texts', 'Teksty w grze'],
  ];
  return (
    <div className="crates-columns">
      <section className="card crates-list">
        <h3 className="card-title">Ustawienia</h3>
        {entries.map(([id, name]) => (
          <div key={id} className={`ci-list-row${section === id ? ' active' : ''}`} onClick={() => setSection(id)}>
            <strong>{name}</strong> <span className="small muted">{summary[id]}</span>
          </div>
        ))}
      </section>
      <section className="card crates-editor-col">
        {section === 'placed' && (
          <>
            <h3 className="row">
              Postawione skrzynki <HelpButton id="crates-placed" title="Postawione skrzynki" onClick={() => openHelp('placed')} />
            </h3>
            <label className="toggle-field">
              <input type="checkbox" checked={s.placedBlockFromItem} onChange={(e) => setS({ placedBlockFromItem: e.target.checked })} /> Postawiony blok wygląda jak przedmiot skrzynki
            </label>
            <p className="small muted">
              {s.placedBlockFromItem
                ? 'Np. skrzynka z wyglądem skrzyni Endu po postawieniu staje się skrzynią Endu (jeśli jej przedmiot to blok).'
                : 'Blok zostaje taki, jaki był - skrzynką staje się tylko dzięki komendzie.'}
            </p>
            <HeightField value={s.hologramHeight} onChange={(hologramHeight) => setS({ hologramHeight })} />
          </>
        )}
        {section === 'animation' && (
          <>
            <h3 className="row">
              Animacja otwierania <HelpButton id="crates-animation" title="Animacja otwierania" onClick={() => openHelp('animation')} />
              <ConfirmButton title="Animacja wraca do ustawień domyślnych" disabled={animationIsDefault(a)} onConfirm={() => setA({ ...defaultCrateAnimation })}>
                <Undo2 size={16} /> Przywróć domyślne
              </ConfirmButton>
            </h3>
            <label className="toggle-field">
              <input type="checkbox" checked={a.enabled} onChange={(e) => setA({ enabled: e.target.checked })} /> Ruletka nagród przy otwieraniu
            </label>
            {a.enabled ? (
              <>
                <fieldset className="choice-list">
                  <legend className="field-label">Szybkość</legend>
                  {speedChoices.map(([v, l, note]) => (
                    <label key={v} className="toggle-field">
                      <input type="radio" name="crate-speed" checked={a.speed === v} onChange={() => setA({ speed: v })} /> {l} - {note}
                    </label>
                  ))}
                </fieldset>
                <label className="field">
                  <span className="field-label">Tło okna</span>
                  <MaterialField value={a.background} iconPackDir={iconPackDir} onChange={(v) => setA({ background: materialText(v) })} />
                </label>
                <label className="field">
                  <span className="field-label">Strzałki nad i pod wygraną</span>
                  <MaterialField value={a.pointer} iconPackDir={iconPackDir} onChange={(v) => setA({ pointer: materialText(v) })} />
                </label>
                <SoundChoice label="Dźwięk przewijania" value={a.tickSound} choices={tickSounds} onChange={(tickSound) => setA({ tickSound })} />
                <SoundChoice label="Dźwięk wygranej" value={a.winSound} choices={winSounds} onChange={(winSound) => setA({ winSound })} />
                <p className="small muted">
                  Podgląd okna w zakładce{' '}
                  <button type="button" className="link-btn" onClick={openWindows}>
                    Wygląd okien
                  </button>
                  .
                </p>
              </>
            ) : (
              <p className="muted">Bez animacji - gracz dostaje nagrodę od razu po kliknięciu. Ustawienia niżej zostają zapamiętane.</p>
            )}
          </>
        )}
        {section === 'texts' && (
          <MessageTextsEditor
            texts={texts}
            setTexts={(t) => setTexts({ ...texts, ...t })}
            fields={cratesLang.fields}
            groups={cratesLangGroups}
            defaults={cratesLang.defaults(language)}
            placeholderLabels={cratesPlaceholderLabels}
            sampleValues={cratesSampleValues}
            currency=""
            helpId="crates-texts"
            onHelp={() => openHelp('texts')}
            who="skrzynki"
            searchHint="np. „wylosował” albo „klucz”"
          />
        )}
      </section>
      <ChangesCard
        changes={changes}
        noServerText="Na serwerze nie ma jeszcze skrzynek - wszystko pójdzie przy pierwszym wysłaniu."
        fileKind="crates"
        fileTitle="Pokaż skrzynki"
        onFile={ctx.showCrates}
        onSection={(e) => setSection(e.section ?? 'texts')}
        setCopy={setCopy}
      />
    </div>
  );
}

export function CrateWindowsPreview({ file, texts, iconPackDir, onHelp, onAnimation }) {
  const [chosen, setChosen] = useState(null);
  if (!file.crates.length) return <p className="muted">Nie ma jeszcze żadnej skrzynki - dodaj ją w zakładce Skrzynki.</p>;
  const crate = file.crates.find((c) => c.id === chosen) ?? file.crates[0];
  const rewards = rewardsWindow(crate, texts);
  const anim = file.settings.animation;
  const roulette = rouletteWindow(crate, anim, texts);
  return (
    <section className="card crates-windows">
      <h3 className="row">
        Wygląd okien <HelpButton id="crates-windows" title="Wygląd okien" onClick={() => onHelp('windows')} />
      </h3>
      <label className="row">
        Skrzynka:{' '}
        <select value={crate.id} onChange={(e) => setChosen(e.target.value)}>
          {file.crates.map((c) => (
            <option key={c.id} value={c.id}>
              {stripColourCodes(c.name) || c.id}
            </option>
          ))}
        </select>
      </label>
      <h4>Okno nagród - lewy klik skrzynką</h4>
      <div className="mc-window-title">
        <McText text={rewards.title} emptyLabel="(bez tytułu)" />
      </div>
      <SlotGrid plain content={rewards.content} size={rewards.size} iconPackDir={iconPackDir} />
      {rewards.overflow && <p className="ci-badge warn">Okno mieści 54 nagrody - kolejne nie pokażą się w podglądzie nagród.</p>}
      <h4 className="row">
        Okno otwierania - ruletka{' '}
        <button type="button" onClick={onAnimation}>
          Zmień wygląd i szybkość
        </button>
      </h4>
      {anim.enabled ? (
        <>
          <div className="mc-window-title">
            <McText text={roulette.title} emptyLabel="(bez tytułu)" />
          </div>
          <SlotGrid plain content={roulette.content} size={27} iconPackDir={iconPackDir} />
          <p className="small muted">
            Przedmioty w środkowym rzędzie przesuwają się coraz wolniej i zatrzymują na wygranej między strzałkami. Te na podglądzie to przykład - w grze losują się z nagród skrzynki.
          </p>
        </>
      ) : (
        <p className="muted">Animacja jest wyłączona - gracz dostaje nagrodę od razu po kliknięciu, bez tego okna.</p>
      )}
    </section>
  );
}

export function PlacedCratesPanel({ profileId, folder, file, texts, iconPackDir, onHelp }) {
  const { list, setList, reading, done, read } = useServerList(profileId, folder && `${folder}/placed.yml`, parsePlacedYaml);
  const { note, setNote, failed, turnedDown, run } = useLiveCommand(profileId, refusalTexts(texts));

  const takeDown = async (p) => {
    const where = `${p.world} ${p.x} ${p.y} ${p.z}`;
    const ok = await ask(`Skrzynka w ${where} zniknie, a blok wróci do zwykłego. Gracze nic nie tracą.`, { title: 'Zdjąć postawioną skrzynkę?', okLabel: 'Zdejmij' });
    if (!ok) return;
    const refused = `Nazwa świata „${p.world}” ma spację albo nową linię - aplikacja nie wyśle takiej komendy. Zdejmij skrzynkę w grze: popatrz na nią i wpisz /@crate remove.`;
    await run(placedRemoveCommand(p), refused, (server) => {
      setNote(`Zdjęto skrzynkę z ${where}.${server}`);
      setList((l) => l.filter((x) => x !== p));
    });
  };

  const byId = new Map(file.crates.map((c) => [c.id, c]));
  return (
    <section className="card crates-placed">
      <LivePanelHead title="Postawione skrzynki" helpId="crates-placed" onHelp={() => onHelp('placed')} refreshTitle="Wczytuje od nowa, gdzie stoją skrzynki" disabled={reading || !profileId} onRefresh={read} />
      <p className="small">
        Skrzynki postawione w świecie komendą /@crate place &lt;skrzynka&gt;. Zdejmowanie działa <strong>od razu</strong> na serwerze - bez „Wyślij na serwer”.
      </p>
      <LiveCommandNotes note={note} failed={failed} turnedDown={turnedDown} />
      <LiveListBody profileId={profileId} done={done} empty={list.length === 0} emptyText="W świecie nie stoi żadna skrzynka. Postaw ją w grze: popatrz na blok i wpisz /@crate place <skrzynka>.">
        <>
          <p>
            W świecie: {list.length} {plPlural(list.length, 'skrzynka', 'skrzynki', 'skrzynek')}.
          </p>
          {list.map((p, i) => {
            const c = byId.get(p.crate);
            return (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row ci-list-row placed-row">
                {c && !c.item.custom ? <MaterialIcon material={c.item.item} iconPackDir={iconPackDir} /> : <span className="icon-space" />}
                {c ? (
                  <McText text={c.name} />
                ) : (
                  <>
                    {p.crate} <span className="ci-badge warn">tej skrzynki już nie ma</span>
                  </>
                )}
                <span className="small muted">
                  {p.world} · x {p.x} · y {p.y} · z {p.z}
                </span>
                <button type="button" title="Zdejmuje skrzynkę - blok wraca do zwykłego" onClick={() => takeDown(p)}>
                  Zdejmij
                </button>
              </div>
            );
          })}
        </>
      </LiveListBody>
    </section>
  );
}

const adminCommands = [
  ['/@crate give <gracz> <skrzynka> 1', 'daje graczowi skrzynkę (ostatnia liczba = ile sztuk)'],
  ['/@crate key <gracz> <klucz> 1', 'daje graczowi klucz'],
  ['/@crate place <skrzynka>', 'blok, na który patrzysz, staje się tą skrzynką (np. na spawnie)'],
  ['/@crate remove', 'patrzysz na postawioną skrzynkę - wraca do zwykłego bloku'],
  ['/@crate remove <świat> <x> <y> <z>', 'zdejmuje skrzynkę z miejsca, bez patrzenia (tak robi zakładka Postawione)'],
  ['/@crate list', 'lista skrzynek, kluczy i miejsc, gdzie stoją skrzynki'],
  ['/@crate reload', 'wczytuje skrzynki od nowa (aplikacja robi to sama po „Wyślij na serwer”)'],
];

export function CratesCommandsDialog({ file, onClose }) {
  return (
    <Dialog title="Komendy skrzynek" wide onClose={onClose}>
      <p className="small muted">
        Dla admina (uprawnienie tessarin.crates.admin). W konsoli serwera wpisuj bez „/” na początku. Zamiast &lt;gracz&gt; wpisz nick, zamiast &lt;skrzynka&gt;/&lt;klucz&gt; - ID z list niżej.
      </p>
      {adminCommands.map(([cmd, what]) => (
        <CommandTip key={cmd} cmd={cmd} what={what} />
      ))}
      <h3>Twoje skrzynki</h3>
      {file.crates.length ? file.crates.map((c) => <CommandTip key={c.id} cmd={`/@crate give <gracz> ${c.id} 1`} what={stripColourCodes(c.name)} />) : <p className="muted">Brak skrzynek.</p>}
      <h3>Twoje klucze</h3>
      {file.keys.length ? file.keys.map((k) => <CommandTip key={k.id} cmd={`/@crate key <gracz> ${k.id} 1`} what={stripColourCodes(k.name)} />) : <p className="muted">Brak kluczy.</p>}
    </Dialog>
  );
}

export const helpTopics = {
  chance: ['Szansa', 'prizes', <>Wszystkie nagrody w skrzynce dają razem 100% - zmień jedną, pozostałe dopasują się same. <strong>Przykład:</strong> 2% = średnio raz na 50 otwarć.</>],
  announce: ['Ogłoszenie na czacie', 'prizes', 'Gdy ktoś wylosuje tę nagrodę, cały serwer zobaczy to na czacie. Najlepiej tylko przy najrzadszych nagrodach.'],
  keys: ['Klucze', 'keys', 'Zaznacz klucze, które otwierają tę skrzynkę. Jeden klucz może otwierać kilka skrzynek (np. uniwersalny). Bez żadnego klucza skrzynka nie zadziała.'],
  hologram: ['Napis nad postawioną skrzynką', 'placed', 'Linijki tekstu nad skrzynką postawioną w świecie. Puste = nazwa skrzynki i podpowiedź z „Teksty w grze”.'],
  placed: ['Postawione skrzynki', 'placed', <>Skrzynki postawione w świecie komendą <code>/@crate place</code>. „Zdejmij” działa od razu - blok wraca do zwykłego, gracze nic nie tracą.</>],
  animation: ['Animacja otwierania', 'animation', 'Ruletka nagród po otwarciu skrzynki. Wyłączona - gracz dostaje nagrodę od razu, bez okna.'],
  windows: ['Wygląd okien', 'windows', 'Podgląd okien jak w grze. Przedmioty w ruletce są przykładowe - w grze losują się z nagród skrzynki.'],
  texts: ['Teksty w grze', 'texts', <>Wszystko, co Skrzynki piszą graczom. Kliknij tekst i zmień go w polu pod spodem. <span className="sample-token">Podkreślone</span> to przykład - w grze wstawi się prawdziwa nazwa, nick itd.</>],
};

const guideParts = [
  ['Szablony.', null, null, 'W oknie „Szablon” wybierasz Gotowy (3 skrzynki i 4 klucze), Do edycji (jedna prosta skrzynka), Pusty, swoje szablony albo wczytujesz szablon z pliku. Szablon zastępuje skrzynki, klucze i ustawienia - teksty w grze zostają.', null],
  ['Skrzynki i nagrody.', 'prizes', 'Skrzynki i nagrody - szczegóły', 'Każda skrzynka ma listę nagród z szansami.', 'Szanse nagród w skrzynce dają razem 100% - zmienisz jedną, pozostałe dopasują się, zachowując swoje proporcje. Pod szansą widać, co ile otwarć średnio wypada nagroda: 2% to raz na 50 otwarć. Ogłoszenie wysyła wygraną na czat całego serwera. Nazwa i ikona to tylko to, co widzi gracz - to, co naprawdę dostaje, ustawiasz w „Co gracz dostaje”.'],
  ['Klucze.', 'keys', 'Klucze - szczegóły', 'Skrzynkę otwiera się pasującym kluczem.', 'Nowa skrzynka dostaje od razu własny klucz. Jeden klucz może otwierać kilka skrzynek (np. uniwersalny). Klucz, który nic nie otwiera, zostaje w pliku. Skrzynka bez klucza nie działa - aplikacja ostrzeże przed wysłaniem.'],
  ['Postawione skrzynki.', 'placed', 'Postawione skrzynki - szczegóły', 'Skrzynkę można postawić w świecie na stałe.', 'Komenda /@crate place <skrzynka> zamienia blok, na który patrzysz, w skrzynkę. Nad nią wisi napis, a blok może przyjąć wygląd przedmiotu skrzynki. Postawionej skrzynki nie da się zniszczyć ani przesunąć tłokiem. Zakładka „Postawione” zdejmuje skrzynki od razu, bez „Wyślij na serwer”.'],
  ['Animacja otwierania.', 'animation', 'Animacja - szczegóły', 'Po otwarciu kręci się ruletka nagród.', 'Ruletka zwalnia i zatrzymuje się między dwiema strzałkami. Ustawisz tło, strzałki, szybkość i dźwięki. Bez animacji nagroda przychodzi od razu. Nagroda jest losowana na początku, więc gracz, który wyjdzie w trakcie, i tak ją dostanie.'],
  ['Wygląd okien.', 'windows', 'Wygląd okien - szczegóły', 'Zakładka „Wygląd okien” pokazuje okna jak w grze.', 'Okno nagród ma tyle rzędów, ile potrzeba na nagrody (najwyżej 54 sloty), a pod każdą nagrodą widać jej szansę. Okno otwierania ma zawsze 3 rzędy, a ruletka kręci się w środkowym.'],
  ['Teksty w grze.', 'texts', 'Teksty w grze - szczegóły', 'Wszystkie wiadomości skrzynek możesz zmienić.', 'Otwórz grupę, kliknij tekst i pisz w polu pod spodem. Przyciski „+ nazwa skrzynki”, „+ nick gracza” wstawiają miejsca na prawdziwe wartości. Na serwer idą tylko zmienione teksty.'],
];

export const CratesGuide = ({ part, onClose }) => (
  <GuideDialog
    title="Jak działają skrzynki"
    intro="Gracz dostaje skrzynkę i klucz (z questa, sklepu, eventu albo komendą admina). Trzyma skrzynkę w ręce i klika prawym - jeśli ma pasujący klucz, kręci się ruletka nagród i gracz dostaje wylosowaną. Lewy klik pokazuje, co można wygrać i z jaką szansą."
    parts={guideParts}
    part={part}
    onClose={onClose}
  />
);
