// The tabs "Wygląd menu", "Ustawienia" and "Postęp graczy", the commands dialog, help and guide.
import { useState } from 'react';
import { Search, Undo2, X } from 'lucide-react';
import { ask } from '../../../../widgets/ask.jsx';
import { ItemStackField } from '../../kits/ItemKit.jsx';
import { MessageTextsEditor } from '../../kits/MessageTextsEditor.jsx';
import { CommandTip, HelpButton } from '../../kits/textWidgets.jsx';
import { ChangesCard, Dialog, GuideDialog, ItemIcon, SoundChoice } from '../../kits/WorkbenchWidgets.jsx';
import { nickProblem, playerNameOk } from '../../framework/consoleArgs.js';
import { refusalTexts, stripColourCodes } from '../../kits/workbenchModel.js';
import { questsLang, questsLangGroups, questsPlaceholderLabels, questsSampleValues } from './questsLang.js';
import { defaultQuestSounds, parseProgressYaml, readQuestSounds, writeQuestSounds } from './questsModel.js';
import { completeSounds, denySounds, filterPlayers, playersLine, questCountText, questsChanges, resetCommand, soundsAreDefault, totalDone } from './questsPage.js';
import { QuestLayoutEditor } from './QuestsTabs.jsx';
import { LiveCommandNotes, LiveListBody, LivePanelHead, useLiveCommand, useServerList } from '../../kits/livePanel.jsx';

export function MenuTab({ ctx }) {
  const { data, setData, iconPackDir, customIds, openHelp } = ctx;
  return (
    <section className="card">
      <QuestLayoutEditor
        ctx={ctx}
        layout={data.mainMenu}
        kind="menu"
        onChange={(mainMenu) => setData((d) => ({ ...d, mainMenu }))}
        heading={
          <h3 className="row">
            Menu główne <HelpButton id="quests-menu" title="Wygląd menu" onClick={() => openHelp('menu')} />
          </h3>
        }
      />
      <div className="row field">
        <span className="field-label">Tło menu</span>
        <ItemIcon item={data.settings.filler} iconPackDir={iconPackDir} />
        <ItemStackField value={data.settings.filler} customIds={customIds} iconPackDir={iconPackDir} onChange={(filler) => setData((d) => ({ ...d, settings: { ...d.settings, filler } }))} />
      </div>
      <p className="small muted">Ikonki zadań, przyciski i układ strony każdej kategorii zmieniasz w jej ustawieniach (zakładka Kategorie i zadania).</p>
    </section>
  );
}

export function QuestsSettingsTab({ ctx, server, working, section, setSection, showCategories }) {
  const { data, texts, language, currency, setData, setTexts, setCopy, openHelp } = ctx;
  const sounds = readQuestSounds(data);
  const setSounds = (patch) => setData((d) => writeQuestSounds(d, { ...readQuestSounds(d), ...patch }));
  const changes = questsChanges(server, working);
  return (
    <div className="crates-columns">
      <section className="card crates-list">
        <h3 className="card-title">Ustawienia</h3>
        <div className={`ci-list-row${section === 'sounds' ? ' active' : ''}`} onClick={() => setSection('sounds')}>
          <strong>Dźwięki</strong> <span className="small muted">{sounds.complete || sounds.deny ? 'zdanie zadania, „nie da się”' : 'cicho'}</span>
        </div>
        <div className={`ci-list-row${section === 'texts' ? ' active' : ''}`} onClick={() => setSection('texts')}>
          <strong>Teksty w grze</strong> <span className="small muted">wszystko, co questy piszą graczom</span>
        </div>
      </section>
      <section className="card crates-editor-col">
        {section === 'sounds' ? (
          <>
            <h3 className="row">
              Dźwięki <HelpButton id="quests-sounds" title="Dźwięki" onClick={() => openHelp('sounds')} />
            </h3>
            <SoundChoice label="Zadanie zdane" value={sounds.complete} choices={completeSounds} onChange={(complete) => setSounds({ complete })} />
            <p className="small muted">Gracz słyszy go, gdy zda zadanie i dostanie nagrody</p>
            <SoundChoice label="Nie da się" value={sounds.deny} choices={denySounds} onChange={(deny) => setSounds({ deny })} />
            <p className="small muted">Gdy brakuje przedmiotów lub pieniędzy albo zadanie jest zablokowane</p>
            <button type="button" disabled={soundsAreDefault(sounds)} onClick={() => setSounds({ ...defaultQuestSounds })}>
              <Undo2 size={16} /> Przywróć domyślne dźwięki
            </button>
          </>
        ) : (
          <MessageTextsEditor
            texts={texts}
            setTexts={(t) => setTexts({ ...texts, ...t })}
            fields={questsLang.fields}
            groups={questsLangGroups}
            defaults={questsLang.defaults(language)}
            placeholderLabels={questsPlaceholderLabels}
            sampleValues={questsSampleValues}
            currency={currency}
            helpId="quests-texts"
            onHelp={() => openHelp('texts')}
            who="questy"
            searchHint="np. „ukończyłeś” albo „wymaga”"
          />
        )}
      </section>
      <ChangesCard
        changes={changes}
        noServerText="Na serwerze nie ma jeszcze questów - wszystko pójdzie przy pierwszym wysłaniu."
        fileKind="file"
        fileTitle="Pokaż kategorie"
        onFile={showCategories}
        onSection={(e) => setSection(e.kind === 'setting' ? 'sounds' : 'texts')}
        setCopy={setCopy}
      />
    </div>
  );
}

export function PlayerProgressPanel({ profileId, folder, file, texts, onHelp }) {
  const { list, setList, reading, done, read } = useServerList(profileId, folder && `${folder}/progress.yml`, parseProgressYaml);
  const { note, setNote, failed, turnedDown, run } = useLiveCommand(profileId, refusalTexts(texts));
  const [query, setQuery] = useState('');
  const [open, setOpen] = useState(null);

  const all = file.categories.reduce((s, c) => s + c.quests.length, 0);
  const catName = (id) => {
    const c = file.categories.find((x) => x.id === id);
    return (c && stripColourCodes(c.name)) || id;
  };
  const reset = async (p, categoryId) => {
    const what = categoryId === undefined ? 'cały postęp zadań (także tytuły)' : `postęp w kategorii „${catName(categoryId)}”`;
    const ok = await ask(`${p.name}: ${what} zostanie wyzerowany. Nagrody, które już dostał, zostają u niego.`, { title: 'Wyzerować postęp?', okLabel: 'Wyzeruj' });
    if (!ok) return;
    const refused = playerNameOk(p.name) ? `Nick „${p.name}” albo ID kategorii ma spację lub nową linię - aplikacja nie wyśle takiej komendy.` : nickProblem(p.name);
    await run(resetCommand(p.name, categoryId), refused, (server) => {
      setNote(`Wyzerowano: ${p.name} - ${what}.${server}`);
      setList((l) =>
        l.map((x) => {
          if (x !== p) return x;
          if (categoryId === undefined) return { ...x, done: {} };
          const { [categoryId]: _gone, ...rest } = x.done;
          return { ...x, done: rest };
        }),
      );
    });
  };

  const shown = filterPlayers(list, query);
  return (
    <section className="card quests-progress">
      <LivePanelHead title="Postęp graczy" helpId="quests-progress" onHelp={() => onHelp('progress')} refreshTitle="Wczytuje postęp od nowa z serwera" disabled={reading || !profileId} onRefresh={read} />
      <p className="small">
        Kto ile zadań zrobił. Zerowanie działa <strong>od razu</strong> na serwerze - bez „Wyślij na serwer”. Nagrody zostają u graczy.
      </p>
      <LiveCommandNotes note={note} failed={failed} turnedDown={turnedDown} />
      <LiveListBody profileId={profileId} done={done} empty={list.length === 0} emptyText="Nikt jeszcze nie zrobił żadnego zadania.">
        <>
          <div className="row">
            <Search size={16} />
            <input type="text" value={query} placeholder="Szukaj gracza" onChange={(e) => setQuery(e.target.value)} />
            {query && (
              <button type="button" title="Wyczyść" onClick={() => setQuery('')}>
                <X size={14} />
              </button>
            )}
          </div>
          <p>{playersLine(list.length, all)}</p>
          {shown.map((p) => {
            const isOpen = open === p.uuid;
            const cats = file.categories.map((c) => c.id).filter((id) => p.done[id]?.length).concat(Object.keys(p.done).filter((id) => p.done[id].length && !file.categories.some((c) => c.id === id)));
            return (
              <div key={p.uuid} className="progress-player">
                <div className="row">
                  <button type="button" title="Pokaż postęp w kategoriach" onClick={() => setOpen(isOpen ? null : p.uuid)}>
                    {isOpen ? '▾' : '▸'}
                  </button>
                  {p.name ? <strong>{p.name}</strong> : <span className="muted">(nick nieznany)</span>}
                  <span className="small muted">{questCountText(totalDone(p), all)}</span>
                  <button
                    type="button"
                    disabled={!p.name}
                    title={p.name ? 'Zeruje graczowi cały postęp' : 'Nick pojawi się, gdy gracz zda zadanie po wgraniu nowego pluginu'}
                    onClick={() => reset(p)}
                  >
                    Wyzeruj wszystko
                  </button>
                </div>
                {isOpen &&
                  (cats.length === 0 ? (
                    <p className="small muted">Brak zrobionych zadań.</p>
                  ) : (
                    cats.map((id) => {
                      const c = file.categories.find((x) => x.id === id);
                      return (
                        <div key={id} className="row progress-category">
                          <span>{catName(id)}</span>
                          <span className="small muted">
                            {p.done[id].length}
                            {c && c.quests.length ? ` / ${c.quests.length}` : ''}
                          </span>
                          <button type="button" disabled={!p.name} onClick={() => reset(p, id)}>
                            Wyzeruj kategorię
                          </button>
                        </div>
                      );
                    })
                  ))}
              </div>
            );
          })}
        </>
      </LiveListBody>
    </section>
  );
}

const adminCommands = [
  ['/@quests reload', 'wczytuje questy od nowa (aplikacja robi to sama po „Wyślij na serwer”)'],
  ['/@quests list', 'lista kategorii i liczba zadań'],
  ['/@quests complete <gracz> <kategoria> <nr>', 'zalicza graczowi zadanie i daje nagrody (np. gdy coś się zbugowało)'],
  ['/@quests undo <gracz> <kategoria> <nr>', 'cofa graczowi jedno zadanie (nagrody zostają u gracza)'],
  ['/@quests reset <gracz>', 'zeruje graczowi cały postęp (też tytuły)'],
];

export function QuestsCommandsDialog({ file, onClose }) {
  return (
    <Dialog title="Komendy questów" wide onClose={onClose}>
      <h3>Dla graczy</h3>
      <CommandTip cmd="/quests" what="otwiera menu zadań (po polsku też /zadania)" />
      <h3>Dla admina</h3>
      <p className="small muted">Uprawnienie tessarin.quests.admin. W konsoli serwera wpisuj bez „/” na początku.</p>
      {adminCommands.map(([cmd, what]) => (
        <CommandTip key={cmd} cmd={cmd} what={what} />
      ))}
      <h3>Twoje kategorie</h3>
      {file.categories.length ? (
        file.categories.map((c) => <CommandTip key={c.id} cmd={`/@quests reset <gracz> ${c.id}`} what={stripColourCodes(c.name)} />)
      ) : (
        <p className="muted">Brak kategorii.</p>
      )}
    </Dialog>
  );
}

export const questsHelpTopics = {
  sequential: ['Zadania po kolei', 'categories', 'Następne zadanie jest zablokowane, dopóki gracz nie zrobi poprzedniego. Wyłączone - zadania w dowolnej kolejności.'],
  after: ['Odblokowana po zadaniu', 'categories', <>Kategoria jest szara, dopóki gracz nie zrobi wybranego zadania z innej kategorii. <strong>Przykład:</strong> „Nether” otwiera się po zadaniu „Portal” z Głównej ścieżki.</>],
  requirement: ['Co trzeba zrobić', 'requirements', 'Nic (kliknij), przynieś przedmioty (znikają), zapłać (pieniądze znikają) albo miej przy sobie (przedmiot zostaje).'],
  menu: ['Wygląd menu', 'menu', '„Zmień układ”, potem przeciągaj pola albo klikaj wolne, żeby dodać. Kategorie i zadania stają w polach po kolei.'],
  progress: ['Postęp graczy', 'progress', 'Kto ile zadań zrobił. „Wyzeruj” działa od razu - nagrody zostają u gracza, znika tylko postęp.'],
  sounds: ['Dźwięki', 'sounds', 'Dźwięk przy zdaniu zadania i przy „nie da się” (brak przedmiotów, zablokowane). „Cicho” = bez dźwięku.'],
  texts: ['Teksty w grze', 'texts', <>Wszystko, co questy piszą graczom. Kliknij tekst i zmień go w polu pod spodem. <span className="sample-token">Podkreślone</span> to przykład - w grze wstawi się prawdziwa nazwa, kwota itd.</>],
};

const guideParts = [
  ['Szablony.', null, null, 'W oknie „Szablon” wybierasz Gotowy (17 kategorii), Do edycji (6 kategorii - to dostaje nowy serwer), Pusty, swoje szablony albo wczytujesz szablon z pliku. Szablon zastępuje wszystkie questy, teksty w grze zostają.', null],
  ['Kategorie.', 'categories', 'Kategorie - szczegóły', 'Zadania są pogrupowane w kategorie.', 'Główna ścieżka ma zadania po kolei. Kategoria może być szara, dopóki gracz nie zrobi wybranego zadania z innej kategorii. Każda kategoria może mieć własne ikonki, przyciski, tło i układ strony albo korzystać z wyglądu menu.'],
  ['Zadania i wymogi.', 'requirements', 'Wymogi i nagrody - szczegóły', 'Każde zadanie ma wymóg i nagrody.', 'Cztery wymogi: nic, przynieś przedmioty (znikają), zapłać albo miej przedmiot przy sobie (zostaje). Nagrody są takie same jak w skrzynkach. Przy pełnym ekwipunku plugin poprosi gracza o miejsce.'],
  ['Wygląd menu.', 'menu', 'Wygląd menu - szczegóły', 'Menu i strony kategorii układasz na siatce skrzyni.', '„Zmień układ”, potem przeciągaj pola albo klikaj wolne, żeby dodać miejsca. Kategorie i zadania wypełniają miejsca po kolei. Gdy zadań jest więcej niż miejsc, plugin dokłada kolejną stronę.'],
  ['Postęp graczy.', 'progress', 'Postęp graczy - szczegóły', 'Zakładka „Postęp graczy” pokazuje, kto ile zrobił.', 'Zerowanie działa od razu, bez „Wyślij na serwer”. Nagrody, które gracz już dostał, zostają. Nick gracza pojawia się, gdy zda zadanie po wgraniu nowej wersji pluginu.'],
  ['Dźwięki i teksty.', ['sounds', 'texts'], 'Dźwięki i teksty - szczegóły', 'Dźwięki i wszystkie wiadomości możesz zmienić.', 'Otwórz grupę, kliknij tekst i pisz w polu pod spodem. Przyciski „+ nazwa zadania”, „+ kwota” wstawiają miejsca na prawdziwe wartości. Na serwer idą tylko zmienione teksty.'],
];

export const QuestsGuide = ({ part, onClose }) => (
  <GuideDialog
    title="Jak działają questy"
    intro="Gracz wpisuje /quests (albo /zadania) i widzi menu z kategoriami, np. Górnictwo albo Rolnictwo. Wchodzi w kategorię, klika zadanie, a jeśli spełnia wymóg - dostaje nagrody. Zrobione zadanie świeci na zielono."
    parts={guideParts}
    part={part}
    onClose={onClose}
  />
);
