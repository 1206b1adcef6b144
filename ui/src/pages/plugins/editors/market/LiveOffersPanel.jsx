// The offers on the market now; an admin takes them off at once over the console.
import { useMemo, useState } from 'react';
import { X } from 'lucide-react';
import { ask } from '../../../../widgets/ask.jsx';
import { itemDisplayName } from '../../kits/items.js';
import { MaterialIcon, useIconPack } from '../../kits/ItemKit.jsx';
import { LiveStatusNotes, useLiveCommand, useServerFiles } from '../../kits/livePanel.jsx';
import { normalizeSearchText, plPlural } from '../../kits/rewards.js';
import { HelpHeading, McText } from '../../kits/textWidgets.jsx';
import { nickProblem, playerNameOk } from '../../framework/consoleArgs.js';
import { refusalTexts } from '../../kits/workbenchModel.js';
import { listingAge, listingExpiry, marketCommand, polishAmount } from './marketIo.js';
import { parseListings } from './marketModel.js';

const readListings = ([text]) => parseListings(text);

export function LiveOffersPanel({ profileId, folder, expireDays, mailbox, currency, texts, onHelp }) {
  const { iconPackDir } = useIconPack();
  const { value: listings, setValue: setListings, reading, done, read: refresh, now } = useServerFiles(profileId, [folder && `${folder}/listings.yml`], readListings, { initial: [], tick: 60000 });
  const [query, setQuery] = useState('');
  const [seller, setSeller] = useState('');
  const live = useLiveCommand(profileId, refusalTexts(texts));
  const { setNote, send: run } = live;
  const where = mailbox ? 'do jego skrzynki „Do odebrania”' : 'do jego ekwipunku';

  const sellers = useMemo(() => {
    const counts = new Map();
    for (const l of listings) counts.set(l.seller, (counts.get(l.seller) ?? 0) + 1);
    const coll = new Intl.Collator('pl');
    return [...counts].sort((a, b) => coll.compare(a[0], b[0]));
  }, [listings]);
  const nameOf = (l) => l.name || (l.type ? itemDisplayName(l.type) : 'przedmiot');
  const q = normalizeSearchText(query).trim();
  const shown = listings.filter((l) => (!seller || l.seller === seller) && (!q || normalizeSearchText(nameOf(l)).includes(q) || normalizeSearchText(l.seller).includes(q)));

  const takeOff = async (l) => {
    if (!(await ask(`Oferta gracza ${l.seller} zniknie z Targu, a przedmiot wróci ${where}.`, { title: 'Zdjąć tę ofertę?', okLabel: 'Zdejmij' }))) return;
    run(marketCommand('remove-offer', l.id), (reply) => {
      setNote(`Zdjęto ofertę gracza ${l.seller}.${reply ? ` ${reply}` : ''}`);
      setListings((x) => x.filter((y) => y.id !== l.id));
    });
  };
  const takeAll = async () => {
    const count = listings.filter((l) => l.seller === seller).length;
    if (!(await ask(`Wszystkie oferty gracza ${seller} (${count}) znikną z Targu, a przedmioty wrócą ${where}.`, { title: 'Zdjąć wszystkie oferty gracza?', okLabel: 'Zdejmij wszystkie' }))) return;
    const who = seller;
    run(
      playerNameOk(who) ? marketCommand('remove', who) : null,
      (reply) => {
        setNote(`Zdjęto oferty gracza ${who}.${reply ? ` ${reply}` : ''}`);
        setListings((x) => x.filter((y) => y.seller !== who));
        setSeller('');
      },
      nickProblem(who),
    );
  };

  return (
    <div className="market-live">
      <HelpHeading title="Oferty na żywo" id="market-live" helpTitle="Oferty na żywo" onHelp={onHelp}>
        <button type="button" title="Wczytuje od nowa, co teraz jest na Targu" disabled={reading || !profileId} onClick={refresh}>
          Odśwież
        </button>
      </HelpHeading>
      <p className="small">Oferty, które są teraz na Targu. Zdejmowanie działa od razu na serwerze - bez „Wyślij na serwer”. Przedmiot nie ginie, wraca do sprzedającego.</p>
      <LiveStatusNotes {...live} fallbackText=" - serwer jest wyłączony albo nie pozwala aplikacji wysyłać komend. Wpisz ją w konsoli serwera:" />
      {!profileId ? (
        <p className="muted">Wybierz serwer u góry.</p>
      ) : !done ? (
        <p className="muted">Wczytuję oferty...</p>
      ) : listings.length === 0 ? (
        <p className="muted">Na Targu nie ma teraz żadnej oferty.</p>
      ) : (
        <>
          <div className="row">
            <input type="text" placeholder="Szukaj przedmiotu albo gracza" value={query} onChange={(e) => setQuery(e.target.value)} />
            <button type="button" title="Wyczyść" onClick={() => setQuery('')}>
              <X size={14} />
            </button>
            <select aria-label="Gracz" value={seller} onChange={(e) => setSeller(e.target.value)}>
              <option value="">Wszyscy gracze ({sellers.length})</option>
              {sellers.map(([s, n]) => (
                <option key={s} value={s}>
                  {s} ({n})
                </option>
              ))}
            </select>
            {seller && (
              <button type="button" onClick={takeAll}>
                Zdejmij wszystkie oferty: {seller}
              </button>
            )}
          </div>
          <p className="small muted">{shown.length === listings.length ? `Na Targu: ${listings.length} ${plPlural(listings.length, 'oferta', 'oferty', 'ofert')}.` : `Pokazano ${shown.length} z ${listings.length}.`}</p>
          {shown.map((l) => (
            <div key={l.id} className="row shop-live-row">
              {l.type && <MaterialIcon material={l.type} iconPackDir={iconPackDir} />}
              <span>
                {l.amount > 1 ? `${l.amount}x ` : ''}
                {l.name ? <McText text={l.name} /> : nameOf(l)} za {polishAmount(l.price)}
                {currency}
              </span>
              <span className="small muted">
                {l.seller} · {listingAge(l.listedAt, now)}
                {expireDays > 0 ? ` · ${listingExpiry(l.listedAt, expireDays, now)}` : ''}
              </span>
              <button type="button" title={`Zdejmuje ofertę z Targu - przedmiot wraca ${where}`} onClick={() => takeOff(l)}>
                Zdejmij
              </button>
            </div>
          ))}
        </>
      )}
    </div>
  );
}
