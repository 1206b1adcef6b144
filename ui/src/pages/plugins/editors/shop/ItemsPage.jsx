// The shop editor: categories and items, settings, menu look, statistics and live events.
import { useCallback, useMemo, useRef, useState } from 'react';
import { Link } from 'react-router';
import { Package, Sparkles, Square } from 'lucide-react';
import { sftpListDir, sftpReadFile } from '../../../../api/commands.js';
import { open as openDialog, save as saveDialog } from '../../../../api/dialog.js';
import { desktopDir, join } from '../../../../api/path.js';
import { useProfiles } from '../../../../app/ProfilesContext.jsx';
import { ask } from '../../../../widgets/ask.jsx';
import { askText } from '../../../../widgets/askText.jsx';
import { errorText } from '../../../../widgets/fileLifecycle.js';
import ProfileSelect from '../../../../widgets/ProfileSelect.jsx';
import { StatusMessage } from '../../../../widgets/StatusMessage.jsx';
import { useWorkbench } from '../../framework/useWorkbench.js';
import { useServerChoice } from '../useServerChoice.js';
import { userTemplatesStore } from '../../framework/userTemplates.js';
import { loadYaml } from '../../framework/yamlIo.js';
import { readCustomItems } from '../../kits/customItems.js';
import { MaterialDatalists } from '../../kits/ItemKit.jsx';
import { materialList } from '../../kits/items.js';
import { plPlural } from '../../kits/rewards.js';
import { stripLegacyCodes } from '../../kits/mcText.js';
import { HelpButton, McText } from '../../kits/textWidgets.jsx';
import { TemplatePicker } from '../../kits/TemplatePicker.jsx';
import { ShopCategoriesTab } from './ShopCategoriesTab.jsx';
import { shopCommandSections, shopHelp } from './shopHelp.jsx';
import { deletedCategories, loadShop, reloadAfterSend, sendShopFiles, shopFolder } from './shopIo.js';
import { dayMonth, dayMonthTime, fileBaseName, profileIo, readLocalText, templateFileLabel, writeLocalText } from './shopIoApi.js';
import { ShopLiveEvents, ShopStats } from './ShopLiveTabs.jsx';
import { ShopMenuTab } from './ShopMenuTab.jsx';
import { isValidShopTemplate, parsePriceMultipliers, parseShopStats, setShopCurrency, shopFromTemplate, shopSignature, stateTemplate, validateShop } from './shopModel.js';
import { ShopSettingsTab } from './ShopSettingsTab.jsx';
import { builtInShop, builtInShops } from './shopTemplates.js';
import { CommandSections, HelpWindow, HistoryButtons, ModalCard, ReloadQuestion, RestoreBar } from './WorkbenchBits.jsx';
import './shop.css';

const icons = { big: <Sparkles size={16} />, small: <Package size={16} />, empty: <Square size={16} /> };
const store = userTemplatesStore('gx-shop-user-templates', isValidShopTemplate);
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
  const { profiles } = useProfiles();
  const [profileId, setProfileId] = useState('');
  const profile = profiles.find((p) => p.id === profileId) ?? null;
  const pluginsPath = profile?.remote_plugins_path ?? '';
  const wb = useWorkbench({ serialize: shopSignature, active: Boolean(profileId) });
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState(null);
  const [language, setLanguage] = useState('en');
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
  const [templateId, setTemplateId] = useState(null);
  const [userTemplates, setUserTemplates] = useState(() => store.load());
  const seq = useRef(0);
  const working = wb.working;

  const readRecords = useCallback(async (pid, path) => {
    const io = profileIo(pid);
    const folder = shopFolder(path);
    const read = async (p) => {
      try {
        return await io.read(p);
      } catch {
        return '';
      }
    };
    const [st, pr] = await Promise.all([read(`${folder}/stats.yml`), read(`${folder}/prices.yml`)]);
    setStats(parseShopStats(st));
    setMultipliers(parsePriceMultipliers(pr));
  }, []);

  const readCatalogue = useCallback(async (pid, path) => {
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
      next.spawnersInstalled = entries.some((e) => !e.is_dir && /^tessarin-spawners.*\.jar$/i.test(e.name));
    } catch {
      next.spawnersInstalled = undefined;
    }
    try {
      const doc = loadYaml(await sftpReadFile(pid, `${root}/TessarinSpawners/spawnery-typy.yml`));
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
    setCatalogue(next);
  }, []);

  const load = useCallback(
    async (pid, path) => {
      if (!pid || !path) return;
      const mine = ++seq.current;
      setBusy(true);
      setStatus(null);
      try {
        const r = await loadShop(profileIo(pid), path);
        if (mine !== seq.current) return;
        setLanguage(r.language);
        setCurrency(r.currency);
        setShopCurrency(r.currency);
        setPicks(r.picks);
        wb.loaded(r.working, r.server === r.working);
        if (r.server !== r.working) wb.sent(r.server);
        setServerCategoryIds(r.serverCategoryIds);
        setChosenCat(r.working.cats[0]?.id ?? null);
        setStatus(r.status);
      } catch (err) {
        if (mine === seq.current) setStatus(errorText(err));
        return;
      } finally {
        if (mine === seq.current) setBusy(false);
      }
      readRecords(pid, path);
      readCatalogue(pid, path);
    },
    [wb, readRecords, readCatalogue],
  );

  const { choose } = useServerChoice({ setProfileId, load });

  const setWorking = (change) => wb.setWorking((w) => (w === null ? w : change(w)));

  const send = async () => {
    if (!profile || !pluginsPath || !working) return;
    const state = working;
    if (wb.unsaved) wb.save();
    const warnings = validateShop(state.settings, state.cats);
    if (warnings.length && !(await ask(`Uwaga:\n${warnings.map((w) => `- ${w}`).join('\n')}\n\nWysłać mimo to?`, { title: 'Uwaga', kind: 'warning' }))) return;
    const deleting = deletedCategories(state, serverCategoryIds);
    const sure = await ask('Na pewno chcesz wysłać wszystkie zmiany? Zmiany będą od razu widoczne na serwerze.', {
      title: 'Wysłać zmiany na serwer?',
      kind: 'warning',
      okLabel: 'Wyślij',
      danger: deleting.length > 0,
    });
    if (!sure) return;
    setBusy(true);
    setStatus(null);
    const io = profileIo(profileId);
    try {
      const { textsWritten } = await sendShopFiles(io, pluginsPath, { state, server: wb.server, serverCategoryIds, language });
      wb.sent(state);
      setServerCategoryIds(state.cats.map((c) => c.id));
      setStatus(await reloadAfterSend(io, textsWritten));
    } catch (err) {
      setStatus(errorText(err));
    } finally {
      setBusy(false);
    }
  };

  const reloadFromServer = () => {
    if (wb.unsaved || wb.unsent) wb.setAside();
    setReloadAsk(false);
    load(profileId, pluginsPath);
  };

  // Templates.
  const templateOf = (id) => {
    if (id.startsWith('user:')) return userTemplates.find((u) => `user:${u.id}` === id)?.template ?? null;
    return cachedBuiltIn(id, language);
  };
  const current = useMemo(() => {
    if (!working) return null;
    const now = shopSignature({ ...working, texts: {} });
    if (templateId) {
      const t = templateOf(templateId);
      if (t && signatureOf(t) === now) return templateId;
    }
    for (const c of builtInShops) if (signatureOf(cachedBuiltIn(c.id, language)) === now) return c.id;
    for (const u of userTemplates) if (signatureOf(u.template) === now) return `user:${u.id}`;
    return null;
  }, [working, templateId, userTemplates, language]); // eslint-disable-line react-hooks/exhaustive-deps

  const applyTemplate = async (template, label, id) => {
    const yes = await ask(`Wczytać szablon „${label}”? Sklep w edytorze zostanie zastąpiony (na serwerze nic się nie zmieni, dopóki nie wyślesz).`, { title: 'Wczytać szablon?', kind: 'warning' });
    if (!yes) return;
    const next = shopFromTemplate(template, working?.texts ?? {});
    wb.setWorking(next);
    setChosenCat(next.cats[0]?.id ?? null);
    setTab('cats');
    setTemplateId(id);
    setStatus(`Wczytano szablon „${label}”. Kliknij „Zapisz”, a potem „Wyślij na serwer”.`);
  };

  const saveTemplate = async (name) => {
    if (!name || !working) return;
    const list = store.add(name, stateTemplate(working));
    setUserTemplates(list);
    setTemplateId(`user:${list[0].id}`);
    setStatus(`Zapisano szablon „${list[0].name}” - jest w menu „Szablon” (Twoje szablony). Plik na komputer pobierzesz przyciskiem ze strzałką przy szablonie.`);
  };

  const fromFile = async () => {
    let path;
    try {
      path = await openDialog({ filters: [{ name: 'Szablon sklepu', extensions: ['txt', 'json'] }] });
    } catch (err) {
      setStatus(errorText(err));
      return;
    }
    if (!path) return;
    let template = null;
    try {
      template = JSON.parse(await readLocalText(path));
    } catch {
      template = null;
    }
    if (!isValidShopTemplate(template)) {
      setStatus('To nie jest plik szablonu sklepu - wybierz plik pobrany strzałką „Pobierz” przy szablonie.');
      return;
    }
    const label = templateFileLabel(path, ' - szablon sklepu');
    const list = store.add(label, template);
    setUserTemplates(list);
    await applyTemplate(template, label, `user:${list[0].id}`);
  };

  const pick = async (id) => {
    if (id === 'save') saveTemplate(await askText('Nazwa szablonu (np. „Sklep na event”):', `Mój sklep ${dayMonth(new Date())}`));
    else if (id === 'file') fromFile();
    else {
      const t = templateOf(id);
      const label = id.startsWith('user:') ? userTemplates.find((u) => `user:${u.id}` === id)?.name : builtInShops.find((c) => c.id === id)?.label;
      if (t) applyTemplate(t, label, id);
    }
  };

  const exportUser = async (id) => {
    const u = userTemplates.find((x) => x.id === id);
    if (!u) return;
    try {
      const path = await saveDialog({ defaultPath: await join(await desktopDir(), `${u.name} - szablon sklepu.txt`), filters: [{ name: 'Szablon sklepu', extensions: ['txt'] }] });
      if (!path) return;
      await writeLocalText(path, JSON.stringify(u.template, null, 2));
      setStatus(`Zapisano plik ${fileBaseName(path)}.`);
    } catch (err) {
      setStatus(errorText(err));
    }
  };

  const renameUser = async (id) => {
    const u = userTemplates.find((x) => x.id === id);
    const name = await askText('Nowa nazwa szablonu:', u?.name ?? '');
    if (name) setUserTemplates(store.rename(id, name));
  };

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
      <div className="row workbench-head">
        <div>
          <h1>Sklep</h1>
          <p className="muted">Kategorie i przedmioty sklepu serwerowego: ceny kupna i skupu, rotacja, ceny dynamiczne i wygląd menu.</p>
        </div>
        <TemplatePicker
          current={current}
          title="Szablony sklepu"
          what="sklep"
          choices={builtInShops.map((c) => ({ id: c.id, label: c.label, desc: c.description, icon: icons[c.id] }))}
          userTemplates={userTemplates.map((u) => {
            const n = Object.keys(u.template.categories ?? {}).length;
            return { ...u, detail: `${n} ${plPlural(n, 'kategoria', 'kategorie', 'kategorii')}` };
          })}
          disabled={!profileId}
          unsent={wb.unsaved || wb.unsent}
          onPick={pick}
          onQuickSave={() => saveTemplate(`Mój sklep ${dayMonthTime(new Date())}`)}
          onRemoveUser={(id) => setUserTemplates(store.remove(id))}
          onExportUser={exportUser}
          onRenameUser={renameUser}
        />
      </div>
      <div className="row workbench-toolbar">
        <ProfileSelect profiles={profiles} value={profileId} onChange={(e) => choose(e.target.value)} placeholder="Wybierz serwer..." aria-label="Serwer" />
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
        <HistoryButtons
          wb={wb}
          busy={busy}
          hasProfile={Boolean(profileId)}
          reloadTitle="Wczytuje sklep od nowa prosto z serwera - np. gdy ktoś zmienił coś w grze komendą"
          onReload={() => setReloadAsk(true)}
          onSend={send}
        />
      </div>
      {status && <StatusMessage text={status} onClose={() => setStatus(null)} />}
      {wb.stash && <RestoreBar text="Wczytano sklep z serwera - Twoje niewysłane zmiany zostały odłożone na bok." onRestore={wb.restoreStash} onDrop={wb.dropStash} />}
      <MaterialDatalists materials={materialList} customIds={catalogue.customIds} />
      {profileId && !working && busy && <p className="muted">Wczytywanie...</p>}
      {tab === 'cats' && (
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
      {tab === 'events' && working && hasPlugins && <ShopLiveEvents profileId={profileId} folder={shopFolder(pluginsPath)} cats={working.cats} customNames={catalogue.customNames} />}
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
