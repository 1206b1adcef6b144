// The market editor: limits, tax, the box, chat texts, the market window and the live offers.
import { useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Sparkles, Square } from 'lucide-react';
import { UnitNumberField } from '../../framework/fields.jsx';
import { serverIo } from '../../framework/serverIo.js';
import { exportFileName, parseTemplateFile, templateFileLabel, templateStamp, userTemplatesStore } from '../../framework/userTemplates.js';
import { loadFailedNotice } from '../../framework/workbench.js';
import { WorkbenchToolbar } from '../../framework/WorkbenchToolbar.jsx';
import { MaterialDatalists } from '../../kits/ItemKit.jsx';
import { materialList } from '../../kits/items.js';
import { MessageTextsEditor } from '../../kits/MessageTextsEditor.jsx';
import { plPlural } from '../../kits/rewards.js';
import { SettingsColumns } from '../../kits/SettingsColumns.jsx';
import { textChangeRows, withServerText } from '../../kits/settingsChanges.js';
import { CommandTip, ConfirmButton, HelpButton, HelpHeading } from '../../kits/textWidgets.jsx';
import { CommandSections, HelpWindow, ModalCard, RankCards, ReloadQuestion } from '../../kits/WorkbenchWidgets.jsx';
import '../../kits/workbenchColumns.css';
import { EditorTemplateHead } from '../EditorTemplateRow.jsx';
import { useCardsWorkbench } from '../useCardsWorkbench.js';
import { lazyText, useEditorTemplates } from '../useEditorTemplates.js';
import { cleanMarketRank, loadMarket, marketFolder, polishAmount, sendMarket, wholeIn } from './marketIo.js';
import { LiveOffersPanel } from './LiveOffersPanel.jsx';
import { MarketWindowEditor } from './MarketWindowEditor.jsx';
import { builtInMarket, builtInMarkets, defaultMarketConfig, isStoredMarketTemplate, isValidMarketFile, marketSignature, parseMarketYaml, validateMarket, writeMarketYaml } from './marketModel.js';
import { marketPlaceholderLabels, marketSampleValues, marketTextGroups, marketTexts } from './marketTexts.js';
import { failed } from '../../../../widgets/outcome.js';

const intro = 'Gracze wystawiają swoje przedmioty za wybraną cenę, a inni je kupują. Tu ustawiasz limity, podatek, wygląd okna i teksty.';
const offerCount = (n) => `${n} ${plPlural(n, 'oferta', 'oferty', 'ofert')}`;

const store = userTemplatesStore('gx-market-user-templates', isStoredMarketTemplate);
const initialCopy = () => ({ config: defaultMarketConfig(), texts: marketTexts.defaults('en') });
const configOf = (t) => {
  try {
    return parseMarketYaml(t['market.yml']);
  } catch {
    return null;
  }
};
// A template is current when its file, read and written again, gives the working text.
const sameMarketTemplate = (t, text) => {
  const c = configOf(t);
  return c !== null && writeMarketYaml(c) === text;
};
const marketTemplateWords = {
  loadQuestion: (label) => `Wczytać szablon „${label}”? Ustawienia i wygląd okna zostaną zastąpione, teksty zostają. Na serwerze nic się nie zmieni, dopóki nie wyślesz.`,
  savePrompt: 'Nazwa szablonu (np. „Targ na event”):',
  defaultName: (d, withTime = false) => `Mój targ ${templateStamp(d.getTime(), withTime)}`,
  savedText: (name) => `Zapisano szablon „${name}” - jest w menu „Szablon” (Twoje szablony). Plik na komputer pobierzesz przyciskiem ze strzałką przy szablonie.`,
  fileFilter: 'Szablon targu',
  badFile: 'To nie jest plik szablonu targu - wybierz plik pobrany strzałką „Pobierz” przy szablonie.',
  parseFile: (text) => {
    const t = parseTemplateFile(text, isValidMarketFile);
    return t && { 'market.yml': t['market.yml'] };
  },
  nameFromFile: (fileName) => templateFileLabel(fileName, ' - szablon targu'),
  fileName: (name) => exportFileName(name, ' - szablon targu'),
};
const icons = { ours: <Sparkles size={16} />, empty: <Square size={16} /> };
const builtIns = builtInMarkets.map((b) => ({ id: b.id, label: b.label, desc: b.description, icon: icons[b.id], template: builtInMarket(b.id) }));
const rowsWord = (n) => plPlural(n, 'rząd', 'rzędy', 'rzędów');
const templateDetail = (template) => {
  const cfg = configOf(template);
  return cfg ? `${cfg.size / 9} ${rowsWord(cfg.size / 9)}, ${offerCount(cfg.defaultLimit)} na gracza` : '';
};
const dayWord = (n) => plPlural(n, 'dzień', 'dni', 'dni');

const helps = {
  'market-how-it-works': { title: 'Jak działa targ', wide: true, text: 'Gracz trzyma przedmiot i wpisuje „/targ wystaw <cena>”, a inni otwierają „/targ” i kupują kliknięciem. Pieniądze idą do sprzedającego, pomniejszone o podatek, jeśli jest włączony. Szablon ustawia liczby i wygląd okna - teksty zostają.' },
  'market-limits': { title: 'Oferty i limity', text: 'Każdy gracz może mieć naraz tylko tyle ofert, ile pozwala limit. Rangi mogą mieć wyższy limit.', topic: 'limits' },
  'market-ranks': { title: 'Więcej ofert dla rang', text: 'Gracz z uprawnieniem tessarin.market.rank.<ranga> dostaje limit tej rangi - zawsze najwyższy ze swoich, nigdy mniej niż zwykły limit.', topic: 'limits' },
  'market-tax': { title: 'Podatek', text: 'Kupujący płaci całą cenę, a sprzedający dostaje ją pomniejszoną o podatek.', topic: 'tax' },
  'market-mailbox': { title: 'Skrzynka „Do odebrania”', text: 'Wygasłe oferty i kupione rzeczy, które się nie mieszczą, czekają w przycisku „Do odebrania”.', topic: 'mailbox' },
  'market-window': { title: 'Wygląd okna', text: 'Pola ofert pokazują oferty graczy, przyciski stoją na swoich polach, reszta to tło.', topic: 'window' },
  'market-live': { title: 'Oferty na żywo', text: 'Zdjęta oferta znika od razu z Targu, a przedmiot wraca do sprzedającego.', topic: 'live' },
  'market-texts': { title: 'Teksty w grze', text: 'Wszystko, co Targ pisze graczom - kliknij tekst, żeby go zmienić.', topic: 'texts' },
};

const Whole = ({ lo, hi, hint, ...field }) => <UnitNumberField {...field} min={lo} max={hi} step={1} note={hint} read={(v) => wholeIn(v, lo, hi)} />;

// Differences between the server copy and the working copy.
export function marketChanges(server, working, fields) {
  const s = server.config;
  const w = working.config;
  const rows = [];
  const add = (id, label, section, show, revert) => {
    const from = show(s);
    const to = show(w);
    if (from !== to) rows.push({ id, label, section, from, to, revert });
  };
  add('limit', 'Ofert naraz', 'offers', (c) => String(c.defaultLimit), (c) => ({ ...c, defaultLimit: s.defaultLimit }));
  add('min', 'Najniższa cena', 'offers', (c) => String(c.minPrice), (c) => ({ ...c, minPrice: s.minPrice }));
  add('max', 'Najwyższa cena', 'offers', (c) => String(c.maxPrice), (c) => ({ ...c, maxPrice: s.maxPrice }));
  add('expire', 'Wygasanie', 'offers', (c) => (c.expireDays > 0 ? `${c.expireDays} dni` : 'nie wygasają'), (c) => ({ ...c, expireDays: s.expireDays }));
  add('ranks', 'Limity rang', 'offers', (c) => c.rankLimits.filter((r) => r.rank.trim()).map((r) => `${r.rank} ${r.limit}`).join(', ') || 'brak', (c) => ({ ...c, rankLimits: s.rankLimits.map((r) => ({ ...r })) }));
  add('tax', 'Podatek', 'tax', (c) => (c.taxEnabled ? `${c.taxPercent} %` : 'wyłączony'), (c) => ({ ...c, taxEnabled: s.taxEnabled, taxPercent: s.taxPercent }));
  add('mailbox', 'Skrzynka „Do odebrania”', 'mailbox', (c) => (c.mailbox ? 'włączona' : 'wyłączona'), (c) => ({ ...c, mailbox: s.mailbox }));
  const look = (c) => JSON.stringify([c.size, c.offerSlots, c.buttons, c.title, c.background]);
  if (look(s) !== look(w)) rows.push({ id: 'window', label: 'Wygląd okna', section: 'window', from: null, to: 'zmieniony', revert: (c) => ({ ...c, size: s.size, offerSlots: [...s.offerSlots], buttons: { ...s.buttons }, title: s.title, background: s.background }) });
  return [...rows, ...textChangeRows(fields, working.texts, server.texts)];
}

export default function MarketPage() {
  const [currency, setCurrency] = useState('$');
  const [tab, setTab] = useState('settings');
  const [section, setSection] = useState('offers');
  const [expiryMemory, setExpiryMemory] = useState(7);
  const [help, setHelp] = useState(null);
  const [commandsOpen, setCommandsOpen] = useState(false);
  const [reloadAsk, setReloadAsk] = useState(false);
  const page = useCardsWorkbench({
    plugin: 'market',
    serialize: marketSignature,
    initialCopy,
    read: async (pid, path) => {
      const r = await loadMarket(serverIo(pid), path);
      return { ...r, copy: r.working, fromServer: r.server !== null };
    },
    onLoaded: (got) => {
      setCurrency(got.currency);
      if (got.copy.config.expireDays > 0) setExpiryMemory(got.copy.config.expireDays);
    },
    sendFiles: async ({ copy, server, language: lang, pluginsPath: path, io, readBack }) => {
      try {
        return { server: copy, status: await sendMarket(io, path, { state: copy, server, language: lang, readBack }) };
      } catch (err) {
        return { server, status: failed(err) };
      }
    },
    validate: (copy) => validateMarket(copy.config),
    warningsQuestion: (warnings) => `Uwaga:\n${warnings.map((x) => `- ${x}`).join('\n')}\n\nWysłać mimo to?`,
    customItems: false,
    keepOnFailure: true,
  });
  const { wb, profileId, pluginsPath, language, setStatus, loadError, busy } = page;
  const w = loadError ? null : wb.working;

  const setConfig = (change) => wb.setWorking((s) => (s === null ? s : { ...s, config: change(s.config) }));

  // Templates.
  const currentText = useMemo(() => lazyText(() => (w ? writeMarketYaml(w.config) : null)), [w]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words: marketTemplateWords,
    currentText,
    same: sameMarketTemplate,
    setStatus,
    toTemplate: () => ({ 'market.yml': currentText() }),
    apply: (template) => {
      const config = configOf(template);
      if (!config) return false;
      if (config.expireDays > 0) setExpiryMemory(config.expireDays);
      wb.setWorking((s) => ({ config, texts: s?.texts ?? marketTexts.defaults(language) }));
      return true;
    },
  });

  const c = w?.config;
  const unit = String(currency).replace(/\s/g, '') || '$';
  const money = (n) => `${polishAmount(n)}${currency}`;
  const numbersDefault = c && (() => {
    const d = defaultMarketConfig();
    return c.defaultLimit === d.defaultLimit && c.minPrice === d.minPrice && c.maxPrice === d.maxPrice && c.expireDays === d.expireDays && c.taxEnabled === d.taxEnabled && c.taxPercent === d.taxPercent && c.mailbox === d.mailbox && c.rankLimits.length === 0;
  })();
  const resetNumbers = () => {
    const d = defaultMarketConfig();
    setConfig((x) => ({ ...x, defaultLimit: d.defaultLimit, minPrice: d.minPrice, maxPrice: d.maxPrice, expireDays: d.expireDays, taxEnabled: d.taxEnabled, taxPercent: d.taxPercent, mailbox: d.mailbox, rankLimits: [] }));
  };
  const showHelp = (id) => {
    const h = helps[id];
    setHelp(h && { title: h.title, wide: h.wide, topic: h.topic, body: <p className="small">{h.text}</p> });
  };

  const sections = c && [
    ['offers', 'Oferty i limity', c.expireDays > 0 ? `${offerCount(c.defaultLimit)}, wygasają po ${c.expireDays} ${c.expireDays === 1 ? 'dniu' : 'dniach'}` : `${offerCount(c.defaultLimit)}, nie wygasają`],
    ['tax', 'Podatek', c.taxEnabled ? `${c.taxPercent}% od sprzedaży` : 'wyłączony'],
    ['mailbox', 'Skrzynka „Do odebrania”', c.mailbox ? 'włączona' : 'wyłączona'],
    ['texts', 'Teksty w grze', 'wszystko, co Targ pisze graczom'],
  ];

  const offersSection = () => (
    <>
      <HelpHeading title="Oferty i limity" id="market-limits" helpTitle="Jak działają limity" onHelp={showHelp} />
      <Whole label="Ile ofert naraz może mieć gracz" lo={1} hi={10000} unit="ofert" value={c.defaultLimit} onChange={(v) => setConfig((x) => ({ ...x, defaultLimit: v }))} hint={`Gracz wystawi naraz najwyżej ${c.defaultLimit} ${plPlural(c.defaultLimit, 'przedmiot', 'przedmioty', 'przedmiotów')}`} />
      <Whole label="Najniższa cena" lo={1} hi={Number.MAX_SAFE_INTEGER} unit={unit} value={c.minPrice} onChange={(v) => setConfig((x) => ({ ...x, minPrice: v }))} />
      <Whole label="Najwyższa cena" lo={1} hi={Number.MAX_SAFE_INTEGER} unit={unit} value={c.maxPrice} onChange={(v) => setConfig((x) => ({ ...x, maxPrice: v }))} hint={`Gracz wystawi przedmiot za co najmniej ${money(c.minPrice)} i najwyżej ${money(c.maxPrice)}`} />
      <label className="toggle-field">
        <input
          type="checkbox"
          checked={c.expireDays > 0}
          onChange={(e) => {
            if (e.target.checked) setConfig((x) => ({ ...x, expireDays: expiryMemory > 0 ? expiryMemory : 7 }));
            else {
              setExpiryMemory(c.expireDays);
              setConfig((x) => ({ ...x, expireDays: 0 }));
            }
          }}
        />{' '}
        Niesprzedane oferty wygasają
      </label>
      {c.expireDays > 0 ? (
        <Whole label="Po ilu dniach oferta znika z Targu" lo={1} hi={3650} unit="dni" value={c.expireDays} onChange={(v) => setConfig((x) => ({ ...x, expireDays: v }))} hint={`Oferta, której nikt nie kupi przez ${c.expireDays} ${dayWord(c.expireDays)}, zniknie, a przedmiot wróci do sprzedającego`} />
      ) : (
        <p className="small muted">Oferty wiszą, dopóki ktoś ich nie kupi albo gracz ich nie wycofa.</p>
      )}
      <HelpHeading level={3} title="Więcej ofert dla rang" id="market-ranks" helpTitle="Więcej ofert dla rang" onHelp={showHelp} />
      {c.rankLimits.length === 0 && <p className="muted">Brak - wszyscy mają ten sam limit.</p>}
      <RankCards
        ranks={c.rankLimits}
        onChange={(rankLimits) => setConfig((x) => ({ ...x, rankLimits }))}
        clean={cleanMarketRank}
        fields={(r, setRank) => <Whole label="Ile ofert naraz" lo={1} hi={10000} unit="ofert" value={r.limit} onChange={(limit) => setRank({ limit })} />}
        notes={(r) => (
          <>
            {r.limit <= c.defaultLimit && <p className="small warning">Ta ranga ma nie więcej ofert niż zwykły limit ({c.defaultLimit}) - nic nie zyskuje.</p>}
            {r.rank && <CommandTip cmd={`tessarin.market.rank.${r.rank}`} what="nadaj je graczom z tą rangą" />}
          </>
        )}
      />
      <button type="button" onClick={() => setConfig((x) => ({ ...x, rankLimits: [...x.rankLimits, { rank: x.rankLimits.length ? '' : 'vip', limit: 2 * x.defaultLimit }] }))}>
        + Dodaj rangę
      </button>
    </>
  );

  const body = c && {
    offers: offersSection,
    tax: () => (
      <>
        <HelpHeading title="Podatek" id="market-tax" helpTitle="Jak działa podatek" onHelp={showHelp} />
        <label className="toggle-field">
          <input type="checkbox" checked={c.taxEnabled} onChange={(e) => setConfig((x) => ({ ...x, taxEnabled: e.target.checked }))} /> Pobieraj podatek od sprzedaży
        </label>
        {c.taxEnabled ? (
          <Whole label="Podatek" lo={0} hi={100} unit="%" value={c.taxPercent} onChange={(v) => setConfig((x) => ({ ...x, taxPercent: v }))} hint={`Przedmiot sprzedany za ${money(100)} - sprzedający dostaje ${money(100 - c.taxPercent)}, kupujący płaci ${money(100)}`} />
        ) : (
          <p className="small muted">Sprzedający dostaje całą cenę.</p>
        )}
      </>
    ),
    mailbox: () => (
      <>
        <HelpHeading title="Skrzynka „Do odebrania”" id="market-mailbox" helpTitle="Jak działa skrzynka" onHelp={showHelp} />
        <label className="toggle-field">
          <input type="checkbox" checked={c.mailbox} onChange={(e) => setConfig((x) => ({ ...x, mailbox: e.target.checked }))} /> Włącz skrzynkę „Do odebrania”
        </label>
        <p className="small muted">
          {c.mailbox
            ? 'Wygasłe oferty i kupione rzeczy, które nie mieszczą się w ekwipunku, czekają w przycisku „Do odebrania”.'
            : 'Kupione rzeczy, które się nie mieszczą, wypadają pod nogi. Wygasłe oferty wracają do ekwipunku (albo przy następnym wejściu).'}
        </p>
      </>
    ),
    texts: () => (
      <MessageTextsEditor
        texts={w.texts}
        setTexts={(texts) => wb.setWorking((s) => ({ ...s, texts }))}
        fields={marketTexts.fields}
        groups={marketTextGroups}
        defaults={marketTexts.defaults(language)}
        placeholderLabels={marketPlaceholderLabels}
        sampleValues={marketSampleValues}
        currency={currency}
        helpId="market-texts"
        onHelp={() => showHelp('market-texts')}
        who="Targ"
        searchHint="np. „kupiono” albo „wygasła”"
      />
    ),
  };

  const serverCopy = wb.server;
  const changes = w && serverCopy ? marketChanges(serverCopy, w, marketTexts.fields) : [];
  const revert = (row) => {
    if (row.kind === 'text') wb.setWorking((s) => withServerText(s, row));
    else setConfig(row.revert);
  };
  const warnings = c ? validateMarket(c) : [];

  return (
    <div className="page market-page workbench-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <EditorTemplateHead heading="Targ" intro={intro} templates={templates} builtIns={builtIns} detail={templateDetail} what="targ" title="Szablony targu" disabled={!profileId} unsent={page.pending} />
      <WorkbenchToolbar {...page.toolbar} look="plain" what="Targ" onReload={() => setReloadAsk(true)}>
        <button type="button" onClick={() => setCommandsOpen(true)}>
          Komendy
        </button>
        {[
          ['settings', 'Ustawienia'],
          ['window', 'Wygląd okna'],
          ['live', 'Oferty na żywo'],
        ].map(([id, label]) => (
          <button key={id} type="button" className={tab === id ? 'tab-active' : undefined} aria-pressed={tab === id} title={id === 'live' ? 'Oferty, które są teraz na Targu - zdejmowanie działa od razu' : undefined} onClick={() => setTab(id)}>
            {label}
          </button>
        ))}
        <HelpButton id="market-how-it-works" title="Przewodnik: jak działa targ, krok po kroku" label="Jak działa targ" onClick={() => showHelp('market-how-it-works')} />
      </WorkbenchToolbar>
      <MaterialDatalists materials={materialList} customIds={[]} />
      {tab !== 'live' && warnings.length > 0 && (
        <div className="shop-warnings">
          {warnings.map((x) => (
            <span key={x} className="badge warn">
              {x}
            </span>
          ))}
        </div>
      )}
      {!w && profileId && busy && <p className="muted">Wczytywanie...</p>}
      {loadError && <p className="muted">{loadFailedNotice('market.yml')}</p>}
      {!profileId && <p className="muted">Wybierz serwer u góry.</p>}
      {tab === 'settings' && c && (
        <SettingsColumns
          sections={sections}
          section={section}
          onSection={setSection}
          changes={changes}
          noServer={serverCopy === null}
          noServerText="Na serwerze nie ma jeszcze ustawień Targu - wszystko pójdzie przy pierwszym wysłaniu."
          sendHint="Żeby zmiany zadziałały w grze: „Wyślij na serwer” u góry."
          onOpen={(row) => (row.section === 'window' ? setTab('window') : setSection(row.section))}
          onRevert={revert}
        >
          {body[section]()}
          {section !== 'texts' && (
            <ConfirmButton title="Liczby z tej strony wracają do wartości domyślnych Targu (wygląd okna i teksty zostają)" disabled={numbersDefault} onConfirm={resetNumbers}>
              Przywróć domyślne ustawienia
            </ConfirmButton>
          )}
        </SettingsColumns>
      )}
      {tab === 'window' && c && <MarketWindowEditor config={c} setConfig={setConfig} texts={w.texts} currency={currency} onHelp={showHelp} />}
      {tab === 'live' && (
        <LiveOffersPanel
          profileId={profileId}
          folder={pluginsPath ? marketFolder(pluginsPath) : ''}
          expireDays={(serverCopy ?? w)?.config.expireDays ?? 7}
          mailbox={(serverCopy ?? w)?.config.mailbox ?? true}
          currency={currency}
          texts={w?.texts}
          onHelp={showHelp}
        />
      )}
      {commandsOpen && (
        <ModalCard title="Komendy Targu" wide onClose={() => setCommandsOpen(false)}>
          <CommandSections
            sections={[
              { title: 'Dla graczy', rows: [{ cmd: '/targ', what: 'otwiera Targ' }, { cmd: '/targ wystaw <cena>', what: 'wystawia przedmiot z ręki, np. /targ wystaw 500' }] },
              {
                title: 'Dla admina',
                note: 'W konsoli serwera wpisuj bez „/” na początku.',
                rows: [
                  { cmd: '/@market reload', what: 'wczytuje ustawienia od nowa (aplikacja robi to sama po „Wyślij na serwer”)' },
                  { cmd: '/@market list <gracz>', what: 'pokazuje oferty gracza z ich numerami' },
                  { cmd: '/@market remove <gracz>', what: 'zdejmuje wszystkie oferty gracza - przedmioty wracają do niego' },
                  { cmd: '/@market remove-offer <numer>', what: 'zdejmuje jedną ofertę (numer z listy wyżej)' },
                ],
              },
              {
                title: 'Uprawnienia',
                rows: [
                  { cmd: 'tessarin.market.admin', what: 'komendy /@market' },
                  ...(c?.rankLimits ?? []).filter((r) => r.rank).map((r) => ({ cmd: `tessarin.market.rank.${r.rank}`, what: `ranga ${r.rank} - ${offerCount(r.limit)} naraz` })),
                  { cmd: 'tessarin.market.limit.15', what: 'gracz może mieć 15 ofert naraz (liczba dowolna, wygrywa najwyższa)' },
                ],
              },
            ]}
          />
        </ModalCard>
      )}
      {reloadAsk && (
        <ReloadQuestion
          title="Wczytać Targ z serwera?"
          pending={wb.unsaved || wb.unsent}
          pendingText="Masz zmiany, których nie ma na serwerze. Aplikacja pokaże to, co jest teraz na serwerze, a Twoje zmiany odłoży na bok - do następnego wczytania przywrócisz je jednym kliknięciem."
          cleanText="Aplikacja wczyta Targ od nowa prosto z serwera. Nic nie stracisz - wszystkie Twoje zmiany już tam są."
          onYes={() => {
            if (!loadError && (wb.unsaved || wb.unsent)) wb.setAside();
            setReloadAsk(false);
            page.toolbar.onLoad();
          }}
          onNo={() => setReloadAsk(false)}
        />
      )}
      <HelpWindow help={help} onClose={() => setHelp(null)} onMore={() => showHelp('market-how-it-works')} />
    </div>
  );
}
