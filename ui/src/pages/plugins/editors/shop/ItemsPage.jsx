// The shop editor: categories and items, settings, menu look, statistics and live events.
import { useCallback, useMemo, useState } from 'react';
import { Link } from 'react-router';
import { Package, Sparkles, Square } from 'lucide-react';
import { sftpListDir, sftpReadFile } from '../../../../api/commands.js';
import { hasPluginJar, pluginDir } from '../../framework/pluginFiles.js';
import { serverIo } from '../../framework/serverIo.js';
import { exportFileName, parseTemplateFile, templateFileLabel, templateStamp, userTemplatesStore } from '../../framework/userTemplates.js';
import { loadFailedNotice } from '../../framework/workbench.js';
import { WorkbenchToolbar } from '../../framework/WorkbenchToolbar.jsx';
import { loadYaml } from '../../framework/yamlIo.js';
import { readCustomItems } from '../../kits/customItems.js';
import { MaterialDatalists } from '../../kits/ItemKit.jsx';
import { materialList } from '../../kits/items.js';
import { plPlural } from '../../kits/rewards.js';
import { stripLegacyCodes } from '../../kits/mcText.js';
import { HelpButton, McText } from '../../kits/textWidgets.jsx';
import { CommandSections, HelpWindow, ModalCard, ReloadQuestion } from '../../kits/WorkbenchWidgets.jsx';
import '../../kits/workbenchColumns.css';
import { EditorTemplateHead } from '../EditorTemplateRow.jsx';
import { useCardsWorkbench } from '../useCardsWorkbench.js';
import { lazyText, useEditorTemplates } from '../useEditorTemplates.js';
import { ShopCategoriesTab } from './ShopCategoriesTab.jsx';
import { shopCommandSections, shopHelp } from './shopHelp.jsx';
import { deletedCategories, loadShop, reloadAfterSend, sendShopFiles, shopFolder } from './shopIo.js';
import { ShopLiveEvents, ShopStats } from './ShopLiveTabs.jsx';
import { ShopMenuTab } from './ShopMenuTab.jsx';
import { defaultShopSettings, isValidShopTemplate, parsePriceMultipliers, parseShopStats, setShopCurrency, shopFromTemplate, shopSignature, stateTemplate, validateShop } from './shopModel.js';
import { ShopSettingsTab } from './ShopSettingsTab.jsx';
import { builtInShop, builtInShops } from './shopTemplates.js';
import { failed } from '../../../../widgets/outcome.js';

const intro = 'Kategorie i przedmioty sklepu serwerowego: ceny kupna i skupu, rotacja, ceny dynamiczne i wygląd menu.';
const icons = { big: <Sparkles size={16} />, small: <Package size={16} />, empty: <Square size={16} /> };
const store = userTemplatesStore('gx-shop-user-templates', isValidShopTemplate);
const initialCopy = () => ({ settings: defaultShopSettings(), cats: [], texts: {} });
// Template signatures without texts: a loaded template keeps the editor's texts anyway.
const signatures = new WeakMap();
function signatureOf(t) {
  if (!signatures.has(t)) {
    let sig = null;
    try {
      sig = shopSignature(shopFromTemplate(t, {}));
    } catch {
      sig = null;
    }
    signatures.set(t, sig);
  }
  return signatures.get(t);
}
const templateDetail = (template) => {
  const n = Object.keys(template.categories ?? {}).length;
  return `${n} ${plPlural(n, 'kategoria', 'kategorie', 'kategorii')}`;
};
const shopTemplateWords = {
  loadQuestion: (label) => `Wczytać szablon „${label}”? Sklep w edytorze zostanie zastąpiony (na serwerze nic się nie zmieni, dopóki nie wyślesz).`,
  savePrompt: 'Nazwa szablonu (np. „Sklep na event”):',
  defaultName: (d, withTime = false) => `Mój sklep ${templateStamp(d.getTime(), withTime)}`,
  savedText: (name) => `Zapisano szablon „${name}” - jest w menu „Szablon” (Twoje szablony). Plik na komputer pobierzesz przyciskiem ze strzałką przy szablonie.`,
  fileFilter: 'Szablon sklepu',
  badFile: 'To nie jest plik szablonu sklepu - wybierz plik pobrany strzałką „Pobierz” przy szablonie.',
  parseFile: (text) => parseTemplateFile(text, isValidShopTemplate),
  nameFromFile: (fileName) => templateFileLabel(fileName, ' - szablon sklepu'),
  fileName: (name) => exportFileName(name, ' - szablon sklepu'),
};
const builtIns = new Map();
function cachedBuiltIn(id, language) {
  const key = `${id}|${language}`;
  if (!builtIns.has(key)) builtIns.set(key, builtInShop(id, language));
  return builtIns.get(key);
}

const tabs = [
  ['cats', 'Kategorie'],
  ['settings', 'Ustawienia'],
  ['menu', 'Wygląd menu'],
  ['stats', 'Statystyki'],
  ['events', 'Eventy'],
];

export default function ItemsPage() {
  const [currency, setCurrency] = useState('$');
  const [picks, setPicks] = useState({});
  const [serverCategoryIds, setServerCategoryIds] = useState([]);
  const [stats, setStats] = useState([]);
  const [multipliers, setMultipliers] = useState({});
  const [catalogue, setCatalogue] = useState({ customIds: [], customMaterials: {}, customNames: {} });
  const [tab, setTab] = useState('cats');
  const [chosenCat, setChosenCat] = useState(null);
  const [help, setHelp] = useState(null);
  const [commandsOpen, setCommandsOpen] = useState(false);
  const [reloadAsk, setReloadAsk] = useState(false);
  const [settingsFocus, setSettingsFocus] = useState(null);

  const readRecords = useCallback(async (pid, path, current = () => true) => {
    const io = serverIo(pid);
    const folder = shopFolder(path);
    const read = async (p) => {
      try {
        return await io.read(p);
      } catch {
        return '';
      }
    };
    const [st, pr] = await Promise.all([read(`${folder}/stats.yml`), read(`${folder}/prices.yml`)]);
    if (!current()) return;
    setStats(parseShopStats(st));
    setMultipliers(parsePriceMultipliers(pr));
  }, []);

  const readCatalogue = useCallback(async (pid, path, current) => {
    const next = { customIds: [], customMaterials: {}, customNames: {}, customItemIds: undefined, spawnersInstalled: undefined };
    try {
      const { items } = await readCustomItems(pid, path);
      for (const it of items) {
        next.customIds.push(it.id);
        if (it.material) next.customMaterials[it.id] = it.material;
        const n = stripLegacyCodes(it.name ?? '');
        if (n) next.customNames[it.id] = n;
      }
      next.customItemIds = new Set(items.map((i) => i.id));
    } catch {
      // the catalogue stays unknown
    }
    const root = String(path).replace(/\/+$/, '');
    try {
      const entries = await sftpListDir(pid, root);
      next.spawnersInstalled = hasPluginJar(entries, 'spawners');
    } catch {
      next.spawnersInstalled = undefined;
    }
    try {
      const doc = loadYaml(await sftpReadFile(pid, `${pluginDir(path, 'spawners')}/spawnery-typy.yml`));
      const types = doc?.typy && typeof doc.typy === 'object' ? doc.typy : {};
      for (const [id, v] of Object.entries(types)) {
        const cid = `spawner_${id.toLowerCase()}`;
        if (!next.customIds.includes(cid)) next.customIds.push(cid);
        next.customNames[cid] = `Spawner: ${v && typeof v['nazwa-pojedyncza'] === 'string' ? v['nazwa-pojedyncza'] : id}`;
      }
    } catch {
      // no spawner types
    }
    for (const g of ['GENERATOR_BRUK_T1', 'GENERATOR_KRUCHY_T1']) if (!next.customIds.includes(g)) next.customIds.push(g);
    next.customIds.sort();
    if (current()) setCatalogue(next);
  }, []);

  const page = useCardsWorkbench({
    plugin: 'shop',
    serialize: shopSignature,
    initialCopy,
    read: async (pid, path) => {
      const r = await loadShop(serverIo(pid), path);
      return { ...r, copy: r.working, fromServer: r.server === r.working, server: r.server === r.working ? undefined : r.server };
    },
    onLoaded: (r) => {
      setCurrency(r.currency);
      setShopCurrency(r.currency);
      setPicks(r.picks);
      setServerCategoryIds(r.serverCategoryIds);
      setChosenCat(r.working.cats[0]?.id ?? null);
    },
    alongside: (pid, path, current) => {
      if (!current()) return;
      readRecords(pid, path, current);
      readCatalogue(pid, path, current);
    },
    sendFiles: async ({ copy, server, language: lang, pluginsPath: path, io, readBack }) => {
      try {
        const { textsWritten } = await sendShopFiles(io, path, { state: copy, server, serverCategoryIds, language: lang, readBack });
        setServerCategoryIds(copy.cats.map((c) => c.id));
        return { server: copy, status: await reloadAfterSend(io, textsWritten) };
      } catch (err) {
        return { server, status: failed(err) };
      }
    },
    validate: (copy) => validateShop(copy.settings, copy.cats),
    warningsQuestion: (warnings) => `Uwaga:\n${warnings.map((w) => `- ${w}`).join('\n')}\n\nWysłać mimo to?`,
    sendDanger: (copy) => deletedCategories(copy, serverCategoryIds).length > 0,
    customItems: false,
    keepOnFailure: true,
  });
  const { wb, profileId, pluginsPath, language, setStatus, loadError } = page;
  // Until the first answer of a load there is no shop to show: the empty copy stands in only.
  const loading = Boolean(profileId) && page.busy && wb.server === null && !loadError;
  const working = loadError || loading ? null : wb.working;

  const setWorking = (change) => wb.setWorking((w) => (w === null ? w : change(w)));

  const reloadFromServer = () => {
    if (!loadError && (wb.unsaved || wb.unsent)) wb.setAside();
    setReloadAsk(false);
    page.toolbar.onLoad();
  };

  // Templates: compared without texts, since a loaded template keeps the editor's texts.
  const currentText = useMemo(() => lazyText(() => (working ? shopSignature({ ...working, texts: {} }) : null)), [working]);
  const builtIns = useMemo(() => builtInShops.map((c) => ({ id: c.id, label: c.label, desc: c.description, icon: icons[c.id], template: cachedBuiltIn(c.id, language) })), [language]);
  const templates = useEditorTemplates({
    store,
    builtIns,
    words: shopTemplateWords,
    currentText,
    same: (t, text) => signatureOf(t) === text,
    setStatus,
    toTemplate: () => stateTemplate(working),
    apply: (template) => {
      const next = shopFromTemplate(template, working?.texts ?? {});
      wb.setWorking(next);
      setChosenCat(next.cats[0]?.id ?? null);
      setTab('cats');
      return true;
    },
  });

  const catalogueFull = { ...catalogue, currency };
  const hasPlugins = Boolean(profileId && pluginsPath);
  const openTexts = (key) => {
    setSettingsFocus({ section: 'texts', key });
    setTab('settings');
  };
  const openHelp = (id, extra) => setHelp(shopHelp(id, { working, ...extra }));

  return (
    <div className="page shop-page workbench-page">
      <Link to="/tools" className="back-link">
        ← Twoje pluginy
      </Link>
      <EditorTemplateHead heading="Sklep" intro={intro} templates={templates} builtIns={builtIns} detail={templateDetail} what="sklep" title="Szablony sklepu" disabled={!profileId} unsent={page.pending} />
      <WorkbenchToolbar {...page.toolbar} look="plain" what="sklep" reloadTitle="Wczytuje sklep od nowa prosto z serwera - np. gdy ktoś zmienił coś w grze komendą" onReload={() => setReloadAsk(true)}>
        <button type="button" onClick={() => setCommandsOpen(true)}>
          Komendy
        </button>
        {tabs
          .filter(([id]) => id !== 'events' || hasPlugins)
          .map(([id, label]) => (
            <button
              key={id}
              type="button"
              className={tab === id ? 'tab-active' : undefined}
              aria-pressed={tab === id}
              title={id === 'events' ? 'Eventy na skup i promocje na kupno - działają od razu na serwerze' : undefined}
              onClick={() => setTab(id)}
            >
              {label}
            </button>
          ))}
        <HelpButton id="shop-how-it-works" title="Przewodnik: jak działa sklep, krok po kroku" label="Jak działa sklep" onClick={() => openHelp('shop-how-it-works')} />
      </WorkbenchToolbar>
      <MaterialDatalists materials={materialList} customIds={catalogue.customIds} />
      {tab !== 'cats' && loading && <p className="muted">Wczytywanie...</p>}
      {loadError && <p className="muted">{loadFailedNotice('shop.yml')}</p>}
      {tab === 'cats' && !loadError && (
        <ShopCategoriesTab
          state={working}
          setState={setWorking}
          saved={wb.saved}
          server={wb.server}
          hasProfile={Boolean(profileId)}
          chosen={chosenCat}
          setChosen={setChosenCat}
          catalogue={catalogueFull}
          onHelp={openHelp}
          onOpenTexts={openTexts}
          unsaved={wb.unsaved}
          onRevert={() => wb.setWorking(wb.saved)}
        />
      )}
      {tab === 'settings' && working && (
        <ShopSettingsTab
          state={working}
          setState={setWorking}
          server={wb.server}
          serverHasShop={serverCategoryIds.length > 0}
          language={language}
          currency={currency}
          focus={settingsFocus}
          onHelp={openHelp}
          unsaved={wb.unsaved}
          onRevert={() => wb.setWorking(wb.saved)}
        />
      )}
      {tab === 'menu' && working && (
        <ShopMenuTab state={working} setState={setWorking} picks={picks} catalogue={catalogueFull} onHelp={openHelp} unsaved={wb.unsaved} onRevert={() => wb.setWorking(wb.saved)} />
      )}
      {tab === 'stats' && working && (
        <ShopStats
          state={working}
          setState={setWorking}
          rows={stats}
          multipliers={multipliers}
          profileId={profileId}
          folder={shopFolder(pluginsPath)}
          onRefresh={() => readRecords(profileId, pluginsPath)}
          setStatus={setStatus}
          onHelp={openHelp}
          unsaved={wb.unsaved}
          onRevert={() => wb.setWorking(wb.saved)}
        />
      )}
      {tab === 'events' && working && hasPlugins && <ShopLiveEvents profileId={profileId} folder={shopFolder(pluginsPath)} cats={working.cats} customNames={catalogue.customNames} texts={working.texts} />}
      {commandsOpen && (
        <ModalCard title="Komendy Sklepu" wide onClose={() => setCommandsOpen(false)}>
          <p className="small">
            Gracz: /shop, /sell (przedmiot z ręki), /sellall (wszystkie takie jak w ręce). Admin (uprawnienie tessarin.shop.admin) - w konsoli bez „/”. Przedmiot w komendach to np. DIAMOND albo custom:spawner_zombie (podpowiada się klawiszem Tab).
          </p>
          <CommandSections sections={shopCommandSections(working?.cats ?? [], (c) => <McText text={c.name || c.id} />)} />
        </ModalCard>
      )}
      {reloadAsk && (
        <ReloadQuestion
          title="Wczytać sklep z serwera?"
          pending={wb.unsaved || wb.unsent}
          pendingText={
            <>
              Masz zmiany, których <b>nie ma na serwerze</b>. Po wczytaniu aplikacja pokaże to, co jest teraz na serwerze - a Twoje zmiany odłoży na bok. Do czasu następnego wczytania możesz je przywrócić jednym kliknięciem.
            </>
          }
          cleanText="Aplikacja wczyta sklep od nowa prosto z serwera - np. gdy ktoś zmienił coś w grze komendą. Nic nie stracisz: wszystkie Twoje zmiany są już na serwerze."
          onYes={reloadFromServer}
          onNo={() => setReloadAsk(false)}
        />
      )}
      <HelpWindow help={help} onClose={() => setHelp(null)} onMore={(topic) => setHelp(shopHelp('shop-how-it-works', { working, topic }))} />
    </div>
  );
}
