// The running shop: sell-price events and buy sales started at once over the console, and the
// sales statistics with the report download.
import { useMemo, useState } from 'react';
import { sftpDownloadFile } from '../../../../api/commands.js';
import { open as openDialog } from '../../../../api/dialog.js';
import { desktopDir, join } from '../../../../api/path.js';
import { ask } from '../../../../widgets/ask.jsx';
import { itemDisplayName } from '../../kits/items.js';
import { HelpButton, McText } from '../../kits/textWidgets.jsx';
import { stripLegacyCodes } from '../../kits/mcText.js';
import { categoryName, durationLabel, durationMs, durations, eventCommand, liveItems, multiplierText, offCommand, remainingText, reportFailure, reportName, reportSaveLead, saleCommand } from './shopEdit.js';
import { updateSettings } from './shopLayout.js';
import { formatShopPrice, parseActiveEvents, parseActiveSales, shopItemKey } from './shopModel.js';
import { refusalTexts } from '../../kits/workbenchModel.js';
import { LiveStatusNotes, useLiveCommand, useServerFiles } from '../../kits/livePanel.jsx';
import { failed } from '../../../../widgets/outcome.js';
import { NumberInput } from '../../../../widgets/NumberInput.jsx';
import { holdNumber } from '../../../../kits/heldNumber.js';

// A price event's change and a sale's discount, in whole percent.
const eventChangeBounds = { min: -90, max: 500, whole: true };
const saleBounds = { min: 1, max: 90, whole: true };

export function DurationPicker({ value, onChange }) {
  const known = durations.includes(value);
  const [custom, setCustom] = useState(!known);
  const m = /^(\d+)([mhd])$/.exec(value ?? '');
  const n = m ? Number(m[1]) : 3;
  const unit = m ? m[2] : 'h';
  return (
    <span className="row">
      <select
        aria-label="Jak długo"
        value={custom ? 'custom' : value}
        onChange={(e) => {
          if (e.target.value === 'custom') {
            setCustom(true);
            onChange(`${n}${unit}`);
          } else {
            setCustom(false);
            onChange(e.target.value);
          }
        }}
      >
        {durations.map((d) => (
          <option key={d} value={d}>
            {durationLabel(d)}
          </option>
        ))}
        <option value="custom">własny czas...</option>
      </select>
      {custom && (
        <>
          <NumberInput aria-label="Ile" min={1} max={9999} whole value={n} fallback={1} onValue={(v) => onChange(`${v}${unit}`)} />
          <select aria-label="Jednostka" value={unit} onChange={(e) => onChange(`${n}${e.target.value}`)}>
            <option value="m">minut</option>
            <option value="h">godzin</option>
            <option value="d">dni</option>
          </select>
        </>
      )}
    </span>
  );
}

const readRunning = ([prices, sales], time) => ({ events: parseActiveEvents(prices, time), sales: parseActiveSales(sales, time) });
const noneRunning = { events: [], sales: [] };

export function ShopLiveEvents({ profileId, folder, cats, customNames, texts }) {
  const running = useServerFiles(profileId, [`${folder}/prices.yml`, `${folder}/sales.yml`], readRunning, { initial: noneRunning, tick: 30000 });
  const { reading, read: refresh, now } = running;
  const { events, sales } = running.value;
  const setEvents = (change) => running.setValue((v) => ({ ...v, events: change(v.events) }));
  const setSales = (change) => running.setValue((v) => ({ ...v, sales: change(v.sales) }));
  const live = useLiveCommand(profileId, refusalTexts(texts));
  const { setNote, send: run } = live;
  const [item, setItem] = useState('');
  const [change, setChange] = useState(50);
  const [eventTime, setEventTime] = useState('2h');
  const [target, setTarget] = useState('all');
  const [discount, setDiscount] = useState(20);
  const [saleTime, setSaleTime] = useState('1d');
  const items = useMemo(() => liveItems(cats, customNames), [cats, customNames]);
  const nameOf = (key) => items.find((i) => i.key === key)?.name ?? key;

  const startEvent = async () => {
    const c = holdNumber(change, eventChangeBounds);
    const yes = await ask(`Skup „${nameOf(item)}” ${c < 0 ? 'taniej' : 'drożej'} o ${Math.abs(c)}% - ${durationLabel(eventTime)}. Gracze od razu zobaczą nową cenę.`, { title: 'Uruchomić event?', okLabel: 'Uruchom' });
    if (!yes) return;
    run(eventCommand(item, c, eventTime), (reply) => {
      setNote(reply ? `Event uruchomiony. ${reply}` : 'Event uruchomiony.');
      const until = eventTime ? Date.now() + durationMs(eventTime) : 0;
      setEvents((l) => [...l.filter((e) => e.key !== item), { key: item, percent: c, until }]);
    });
  };
  const endEvent = async (e) => {
    if (!(await ask(`Skup „${nameOf(e.key)}” wróci do zwykłej ceny.`, { title: 'Zakończyć event?', okLabel: 'Zakończ' }))) return;
    run(offCommand('event', e.key), (reply) => {
      setNote(reply ? `Event zakończony. ${reply}` : 'Event zakończony.');
      setEvents((l) => l.filter((x) => x.key !== e.key));
    });
  };
  const targetWhat = (t) => {
    if (t === 'all') return 'cały sklep';
    if (t.startsWith('category:')) {
      const c = cats.find((x) => x.id === t.slice(9));
      return `kategoria ${c ? categoryName(c) : t.slice(9)}`;
    }
    return `„${nameOf(t.slice(5))}”`;
  };
  const startSale = async () => {
    const dd = holdNumber(discount, saleBounds);
    if (!(await ask(`Promocja: ${targetWhat(target)} taniej o ${dd}% - ${durationLabel(saleTime)}. Gracze od razu zobaczą nowe ceny.`, { title: 'Uruchomić promocję?', okLabel: 'Uruchom' }))) return;
    run(saleCommand(target, dd, saleTime), (reply) => {
      setNote(reply ? `Promocja uruchomiona. ${reply}` : 'Promocja uruchomiona.');
      const until = saleTime ? Date.now() + durationMs(saleTime) : 0;
      setSales((l) => [...l.filter((x) => x.target !== target), { target, percent: dd, until }]);
    });
  };
  const endSale = async (s) => {
    if (!(await ask('Ceny kupna wrócą do normy.', { title: 'Zakończyć promocję?', okLabel: 'Zakończ' }))) return;
    run(offCommand('sale', s.target), (reply) => {
      setNote(reply ? `Promocja zakończona. ${reply}` : 'Promocja zakończona.');
      setSales((l) => l.filter((x) => x.target !== s.target));
    });
  };
  const targetLabel = (t) => {
    if (t === 'all') return <b>cały sklep</b>;
    if (t.startsWith('category:')) {
      const c = cats.find((x) => x.id === t.slice(9));
      return <McText text={c?.name || t.slice(9)} />;
    }
    return nameOf(t.slice(5));
  };

  return (
    <div className="shop-live">
      <h2 className="row">
        Eventy i promocje
        <button type="button" title="Wczytuje od nowa, co teraz trwa na serwerze" disabled={reading} onClick={refresh}>
          Odśwież
        </button>
      </h2>
      <p className="small">
        Działają <b>od razu</b> na serwerze - bez „Wyślij na serwer”. <b>Event</b> zmienia cenę skupu (ile gracz dostaje za sprzedaż), <b>promocja</b> obniża cenę kupna. Kończą się same po czasie albo przyciskiem „Zakończ”.
      </p>
      <LiveStatusNotes {...live} fallbackText=" - serwer nie ma włączonego RCON albo jest wyłączony. Wpisz ją w konsoli serwera:" />
      <section className="card">
        <h3>Eventy na skup</h3>
        {events.length === 0 && <p className="muted">Żaden przedmiot nie ma teraz eventu.</p>}
        {events.map((e) => (
          <div key={e.key} className="row shop-live-row">
            <span>{nameOf(e.key)}</span>
            <span className={e.percent >= 0 ? 'up' : 'down'}>{e.percent >= 0 ? `skup +${e.percent}%` : `skup ${e.percent}%`}</span>
            <span className="small muted">{remainingText(e.until, now)}</span>
            <button type="button" onClick={() => endEvent(e)}>
              Zakończ
            </button>
          </div>
        ))}
        <div className="row wrap">
          <label className="field">
            <span className="field-label">Przedmiot</span>
            <select aria-label="Przedmiot" value={item} onChange={(e) => setItem(e.target.value)}>
              <option value="">- wybierz -</option>
              {items
                .filter((i) => i.sell)
                .map((i) => (
                  <option key={i.key} value={i.key}>
                    {i.name}
                  </option>
                ))}
            </select>
          </label>
          <label className="field">
            <span className="field-label">Zmiana skupu</span>
            <span className="row">
              <NumberInput aria-label="Zmiana skupu" {...eventChangeBounds} step={5} value={change} fallback={0} onValue={setChange} /> %
            </span>
          </label>
          <label className="field">
            <span className="field-label">Jak długo</span>
            <DurationPicker value={eventTime} onChange={setEventTime} />
          </label>
          <button type="button" disabled={!item || holdNumber(change, eventChangeBounds) === 0} onClick={startEvent}>
            Uruchom event
          </button>
        </div>
        <p className="small muted">Np. +50% = gracze dostają za sprzedaż o połowę więcej, -20% = o 1/5 mniej.</p>
      </section>
      <section className="card">
        <h3>Promocje na kupno</h3>
        {sales.length === 0 && <p className="muted">Nie ma teraz żadnej promocji.</p>}
        {sales.map((s) => (
          <div key={s.target} className="row shop-live-row">
            <span>{targetLabel(s.target)}</span>
            <span className="down">kupno -{s.percent}%</span>
            <span className="small muted">{remainingText(s.until, now)}</span>
            <button type="button" onClick={() => endSale(s)}>
              Zakończ
            </button>
          </div>
        ))}
        <div className="row wrap">
          <label className="field">
            <span className="field-label">Na co</span>
            <select aria-label="Na co" value={target} onChange={(e) => setTarget(e.target.value)}>
              <option value="all">Cały sklep</option>
              <optgroup label="Kategoria">
                {cats.map((c) => (
                  <option key={c.id} value={`category:${c.id}`}>
                    {categoryName(c)}
                  </option>
                ))}
              </optgroup>
              <optgroup label="Przedmiot">
                {items
                  .filter((i) => i.buy)
                  .map((i) => (
                    <option key={i.key} value={`item:${i.key}`}>
                      {i.name}
                    </option>
                  ))}
              </optgroup>
            </select>
          </label>
          <label className="field">
            <span className="field-label">Zniżka</span>
            <span className="row">
              <NumberInput aria-label="Zniżka" {...saleBounds} step={5} value={discount} fallback={saleBounds.min} onValue={setDiscount} /> %
            </span>
          </label>
          <label className="field">
            <span className="field-label">Jak długo</span>
            <DurationPicker value={saleTime} onChange={setSaleTime} />
          </label>
          <button type="button" onClick={startSale}>
            Uruchom promocję
          </button>
        </div>
        <p className="small muted">Promocja na przedmiot wygrywa z promocją na kategorię, a ta z promocją na cały sklep. Rabat rangi gracza dolicza się do promocji.</p>
      </section>
    </div>
  );
}

export function ShopStats({ state, setState, rows, multipliers, profileId, folder, onRefresh, setStatus, onHelp, unsaved, onRevert }) {
  const [query, setQuery] = useState('');
  const s = state.settings;
  const names = useMemo(() => {
    const m = {};
    for (const c of state.cats)
      for (const it of [...c.items, ...(c.rotation?.pool ?? [])]) {
        const own = stripLegacyCodes(it.name ?? '').trim();
        m[shopItemKey(it.ref)] = own || ('custom' in it.ref ? it.ref.custom : itemDisplayName(it.ref.item));
      }
    return m;
  }, [state.cats]);
  const q = query.trim().toLowerCase();
  const shown = rows
    .map((r) => ({ ...r, name: names[r.key] ?? r.key }))
    .filter((r) => !q || r.key.toLowerCase().includes(q) || r.name.toLowerCase().includes(q))
    .sort((a, b) => b.soldTotal - a.soldTotal);
  const setStats = (change) => setState((st) => ({ ...st, settings: updateSettings(st.settings, change) }));

  const download = async () => {
    let dir;
    try {
      dir = await openDialog({ directory: true, defaultPath: await desktopDir(), title: 'Gdzie zapisać raport sprzedaży?' });
    } catch (err) {
      setStatus(failed(err));
      return;
    }
    if (!dir) return;
    let path;
    try {
      path = await join(dir, reportName(Date.now()));
    } catch (err) {
      setStatus(failed(err, reportSaveLead(dir)));
      return;
    }
    try {
      await sftpDownloadFile(profileId, `${folder}/stats.csv`, path);
      setStatus(`Zapisano raport: ${path} - otwórz go w Excelu.`);
    } catch (err) {
      setStatus(reportFailure(err, path));
    }
  };

  return (
    <div className="shop-stats">
      <h2>Statystyki sprzedaży</h2>
      <div className="row">
        <label className="toggle-field">
          <input type="checkbox" checked={s.statsEnabled} onChange={(e) => setStats({ statsEnabled: e.target.checked })} /> Zbieraj statystyki sprzedaży
        </label>
        <HelpButton id="shop-stats" title="Co dają statystyki" onClick={() => onHelp('shop-stats')} />
      </div>
      <p className="small muted">
        Dane prosto z serwera - tylko podgląd.
        {!s.statsEnabled && ' Zbieranie jest wyłączone, więc nowe dane się nie pojawiają (zaznacz wyżej, zapisz i wyślij na serwer).'}
      </p>
      {s.statsEnabled && (
        <>
          <p className="small">Razem ze statystykami sklep zapisuje historię sprzedaży: ile sprzedano każdego przedmiotu i kto ile zarobił. W grze widać to komendami /@shop history &lt;przedmiot&gt; i /@shop top (ranking graczy).</p>
          <label className="field">
            <span className="field-label">Ile dni historii pamiętać</span>
            <span className="row">
              <NumberInput aria-label="Ile dni historii pamiętać" min={1} max={365} value={s.historyDays} read={(t) => Math.round(Number(t))} fallback={1} clamp onValue={(n) => setStats({ historyDays: n })} />{' '}
              dni
            </span>
            <span className="small muted">Starsze dni same się usuwają (domyślnie 30).</span>
          </label>
        </>
      )}
      <div className="row">
        <input type="text" placeholder="Szukaj po nazwie lub kluczu..." value={query} onChange={(e) => setQuery(e.target.value)} />
        <button type="button" disabled={!profileId} onClick={onRefresh}>
          Odśwież
        </button>
        <button type="button" title="Zapisz raport sprzedaży do Excela na tym komputerze" disabled={!profileId} onClick={download}>
          Pobierz raport do Excela
        </button>
      </div>
      {shown.length === 0 ? (
        <p className="muted">Brak danych - jeszcze nikt nic nie sprzedał albo statystyki są wyłączone.</p>
      ) : (
        <table className="shop-stats-table">
          <thead>
            <tr>
              {['Przedmiot', 'Sztuk łącznie', 'Wypłacono łącznie', 'Transakcji', 'Sztuk dziś', 'Wypłacono dziś', 'Skup teraz'].map((h) => (
                <th key={h}>{h}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {shown.map((r) => (
              <tr key={r.key}>
                <td>{r.name}</td>
                <td>{r.soldTotal}</td>
                <td>{formatShopPrice(r.paidTotal)}</td>
                <td>{r.transactions}</td>
                <td>{r.soldToday}</td>
                <td>{formatShopPrice(r.paidToday)}</td>
                <td>{multiplierText(multipliers[r.key])}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <button type="button" disabled={!unsaved} onClick={onRevert}>
        Cofnij niezapisane
      </button>
    </div>
  );
}
