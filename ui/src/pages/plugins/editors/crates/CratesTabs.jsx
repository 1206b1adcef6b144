// The tabs "Skrzynki" and "Klucze" of the crates page.
import { useEffect, useState } from 'react';
import { Gift, Trash2 } from 'lucide-react';
import { askText } from '../../../../widgets/askText.jsx';
import { ItemStackField, MaterialIcon } from '../../kits/ItemKit.jsx';
import { McLinesEditor, McTextInput } from '../../kits/McTextInput.jsx';
import { RewardsEditor } from '../../kits/RewardsEditor.jsx';
import { CommandTip, FoldSection, HelpButton, ListToggle, McText } from '../../kits/textWidgets.jsx';
import { InlineConfirm, ItemIcon } from '../../kits/WorkbenchWidgets.jsx';
import { addCrate, crateOwnKeyGoes, defaultHologram, formatPercent, newKey, newPrize, openingsPerHit, prizeChance, rebalancePrizeWeights, removeCrate, removeKey, slugId } from './cratesModel.js';
import { chanceHint, percentFromInput } from './cratesPage.js';
import { plPlural } from '../../kits/rewards.js';

// A percent field: shows the value, commits a number above 0 when left, else puts it back.
export function PercentInput({ value, onCommit, disabled }) {
  const [text, setText] = useState(formatPercent(value));
  const [focused, setFocused] = useState(false);
  useEffect(() => {
    if (!focused) setText(formatPercent(value));
  }, [value, focused]);
  const leave = () => {
    setFocused(false);
    const n = percentFromInput(text);
    if (n === null) setText(formatPercent(value));
    else onCommit(n);
  };
  return (
    <span className="row percent-input">
      <input
        type="text"
        inputMode="decimal"
        style={{ width: '8rem' }}
        value={text}
        disabled={disabled}
        onFocus={() => setFocused(true)}
        onChange={(e) => setText(e.target.value)}
        onBlur={leave}
        onKeyDown={(e) => e.key === 'Enter' && e.currentTarget.blur()}
      />
      %
    </span>
  );
}

const Tooltip = ({ lines }) => (
  <div className="mc-tooltip">
    {lines.map((l, i) => (
      // eslint-disable-next-line react/no-array-index-key
      <div key={i}>
        <McText text={l} emptyLabel="" />
      </div>
    ))}
  </div>
);

function CrateSettings({ ctx, crate }) {
  const { data, setData, iconPackDir, customIds, language, openHelp } = ctx;
  const set = (patch) => setData((d) => ({ ...d, crates: d.crates.map((c) => (c.id === crate.id ? { ...c, ...patch } : c)) }));
  const lines = crate.hologram.length ? crate.hologram : defaultHologram(crate, language);
  return (
    <div className="crate-editor">
      <h3>
        <McText text={crate.name} /> <span className="small muted" title={`ID używane w komendach, np. /@crate give <gracz> ${crate.id}`}>ID: {crate.id}</span>
      </h3>
      <FoldSection title="Nazwa i wygląd" open>
        <label className="field">
          <span className="field-label">Nazwa</span>
          <McTextInput value={crate.name} placeholder="&6&lNazwa skrzynki" onChange={(name) => set({ name })} />
        </label>
        <div className="field">
          <span className="field-label">Wygląd (przedmiot)</span>
          <ItemStackField value={crate.item} customIds={customIds} iconPackDir={iconPackDir} onChange={(item) => set({ item })} />
        </div>
      </FoldSection>
      <FoldSection title="Opis przedmiotu w ekwipunku">
        <McLinesEditor value={crate.lore} onChange={(lore) => set({ lore })} />
      </FoldSection>
      <FoldSection title="Klucze, które ją otwierają" open={crate.keys.length === 0}>
        <div className="row">
          Zaznacz klucze: <HelpButton id="crates-keys" title="Klucze" onClick={() => openHelp('keys')} />
        </div>
        {data.keys.map((k) => (
          <label key={k.id} className="toggle-field">
            <input
              type="checkbox"
              checked={crate.keys.includes(k.id)}
              onChange={(e) => set({ keys: e.target.checked ? [...crate.keys, k.id] : crate.keys.filter((x) => x !== k.id) })}
            />{' '}
            <McText text={k.name} /> ({k.id})
          </label>
        ))}
        {crate.keys.length === 0 && <p className="error">Żaden klucz nie otwiera tej skrzynki - w grze nie da się jej otworzyć.</p>}
      </FoldSection>
      <FoldSection title="Napis nad postawioną skrzynką">
        <label className="toggle-field">
          <input type="checkbox" checked={crate.hologramEnabled} onChange={(e) => set({ hologramEnabled: e.target.checked })} /> Pokaż napis nad skrzynką{' '}
          <HelpButton id="crates-hologram" title="Napis nad skrzynką" onClick={() => openHelp('hologram')} />
        </label>
        {crate.hologramEnabled && (
          <>
            <Tooltip lines={lines} />
            <McLinesEditor value={lines} onChange={(hologram) => set({ hologram })} />
            {crate.hologram.length > 0 && (
              <button type="button" onClick={() => set({ hologram: [] })}>
                Przywróć domyślny napis
              </button>
            )}
          </>
        )}
      </FoldSection>
      <FoldSection title="Przydatne komendy">
        <CommandTip cmd={`/@crate give <gracz> ${crate.id} 1`} what="daje graczowi skrzynkę" />
        <CommandTip cmd={`/@crate place ${crate.id}`} what="blok, na który patrzysz, staje się tą skrzynką" />
      </FoldSection>
    </div>
  );
}

function PrizeEditor({ ctx, crate, index }) {
  const { data, setData, iconPackDir, customIds, openHelp } = ctx;
  const prize = crate.prizes[index];
  const setPrizes = (prizes) => setData((d) => ({ ...d, crates: d.crates.map((c) => (c.id === crate.id ? { ...c, prizes } : c)) }));
  const set = (patch) => setPrizes(crate.prizes.map((p, i) => (i === index ? { ...p, ...patch } : p)));
  const chance = prizeChance(crate, prize);
  return (
    <div className="crate-editor">
      <h3>Nagroda {index + 1}</h3>
      <Tooltip lines={[prize.name, `&7Szansa: &e${formatPercent(chance)}%`]} />
      <FoldSection title="Nazwa i ikona" open>
        <label className="field">
          <span className="field-label">Nazwa (w ruletce i oknie nagród)</span>
          <McTextInput value={prize.name} placeholder="&bNazwa nagrody" onChange={(name) => set({ name })} />
        </label>
        <div className="field">
          <span className="field-label">Ikona</span>
          <ItemStackField value={prize.icon} showAmount customIds={customIds} iconPackDir={iconPackDir} onChange={(icon) => set({ icon })} />
        </div>
      </FoldSection>
      <FoldSection title="Szansa i ogłoszenie" open>
        <div className="field">
          <span className="field-label row">
            Szansa <HelpButton id="crates-chance" title="Szansa" onClick={() => openHelp('chance')} />
          </span>
          <PercentInput value={chance} disabled={crate.prizes.length === 1} onCommit={(v) => setPrizes(rebalancePrizeWeights(crate.prizes, index, v))} />
          <span className="small muted">{chanceHint(crate, index, openingsPerHit(chance))}</span>
        </div>
        <label className="toggle-field">
          <input type="checkbox" checked={prize.announce} onChange={(e) => set({ announce: e.target.checked })} /> Ogłoś na czacie, gdy ktoś to wylosuje{' '}
          <HelpButton id="crates-announce" title="Ogłoszenie na czacie" onClick={() => openHelp('announce')} />
        </label>
      </FoldSection>
      <FoldSection title="Co gracz dostaje" open>
        <RewardsEditor
          value={prize.rewards}
          onChange={(rewards) => set({ rewards })}
          customIds={customIds}
          crateIds={data.crates.map((c) => c.id)}
          keyIds={data.keys.map((k) => k.id)}
        />
      </FoldSection>
    </div>
  );
}

export function CratesTab({ ctx }) {
  const { data, setData, hasProfile, iconPackDir, selCrate, setSelCrate, crateItem, setCrateItem, selKey, setSelKey, confirm, setConfirm, prizesOpen, setPrizesOpen, setStatus } = ctx;
  const crate = data.crates.find((c) => c.id === selCrate) ?? null;
  const select = (id) => {
    setSelCrate(id);
    setCrateItem('settings');
  };
  const deleteCrate = (id) => {
    const next = removeCrate(data, id);
    setData(() => next);
    setConfirm(null);
    if (id === selCrate) select(next.crates[0]?.id ?? null);
    if (!next.keys.some((k) => k.id === selKey)) setSelKey(next.keys[0]?.id ?? null);
  };
  const addNew = async () => {
    const name = (await askText('Nazwa nowej skrzynki (może mieć spacje, np. Letnia Skrzynka):'))?.trim();
    if (!name) return;
    const id = slugId(name, data.crates.map((c) => c.id));
    setData((d) => addCrate(d, id, name));
    select(id);
    setStatus(`Dodano skrzynkę „${name}” z własnym kluczem. W komendach jej ID to: ${id} (np. /@crate give <gracz> ${id}).`);
  };
  const deletePrize = (i) => {
    setData((d) => ({ ...d, crates: d.crates.map((c) => (c.id === crate.id ? { ...c, prizes: c.prizes.filter((_, j) => j !== i) } : c)) }));
    setConfirm(null);
    if (crateItem === i) setCrateItem('settings');
    else if (typeof crateItem === 'number' && i < crateItem) setCrateItem(crateItem - 1);
  };
  const addPrize = () => {
    setData((d) => ({ ...d, crates: d.crates.map((c) => (c.id === crate.id ? { ...c, prizes: [...c.prizes, newPrize()] } : c)) }));
    setCrateItem(crate.prizes.length);
  };

  return (
    <div className="crates-columns">
      <section className="card crates-list">
        <h3 className="card-title">Skrzynki</h3>
        {data.crates.map((c) => (
          <div key={c.id} className={`ci-list-row${c.id === selCrate ? ' active' : ''}`} onClick={() => select(c.id)}>
            {confirm === `crate:${c.id}` ? (
              <InlineConfirm
                question={crateOwnKeyGoes(data, c.id) ? `Usunąć skrzynkę ${c.id} (i jej klucz ${c.id}_key)?` : `Usunąć skrzynkę ${c.id}?`}
                onYes={() => deleteCrate(c.id)}
                onNo={() => setConfirm(null)}
              />
            ) : (
              <>
                <McText text={c.name || c.id} />
                <span className="badge" title={`${c.prizes.length} ${plPlural(c.prizes.length, 'nagroda', 'nagrody', 'nagród')} w tej skrzynce`}>
                  <Gift size={12} /> {c.prizes.length}
                </span>
                <button
                  type="button"
                  className="icon-btn"
                  title={`Usuń skrzynkę ${c.id}`}
                  onClick={(e) => {
                    e.stopPropagation();
                    setConfirm(`crate:${c.id}`);
                  }}
                >
                  <Trash2 size={14} />
                </button>
              </>
            )}
          </div>
        ))}
        <button type="button" disabled={!hasProfile} onClick={addNew}>
          + Nowa skrzynka
        </button>
      </section>
      <section className="card crates-items">
        {crate ? (
          <>
            <div className={`ci-list-row${crateItem === 'settings' ? ' active' : ''}`} onClick={() => setCrateItem('settings')}>
              <ItemIcon item={crate.item} iconPackDir={iconPackDir} /> Ustawienia skrzynki <span className="small muted">nazwa, wygląd, klucze, napis</span>
            </div>
            <ListToggle open={prizesOpen} onToggle={() => setPrizesOpen(!prizesOpen)} label={`Nagrody (${crate.prizes.length})`} />
            {prizesOpen &&
              crate.prizes.map((p, i) => (
                // eslint-disable-next-line react/no-array-index-key
                <div key={i} className={`ci-list-row${crateItem === i ? ' active' : ''}`} onClick={() => setCrateItem(i)}>
                  {confirm === `prize:${crate.id}:${i}` ? (
                    <InlineConfirm question={`Usunąć nagrodę ${i + 1}?`} onYes={() => deletePrize(i)} onNo={() => setConfirm(null)} />
                  ) : (
                    <>
                      <ItemIcon item={p.icon} iconPackDir={iconPackDir} />
                      <McText text={p.name} />
                      <span className="badge">{formatPercent(prizeChance(crate, p))}%</span>
                      {p.announce && <span className="badge">ogłoszenie</span>}
                      {p.rewards.length === 0 && <span className="ci-badge warn">nic nie daje</span>}
                      <button
                        type="button"
                        className="icon-btn"
                        title={`Usuń nagrodę ${i + 1}`}
                        onClick={(e) => {
                          e.stopPropagation();
                          setConfirm(`prize:${crate.id}:${i}`);
                        }}
                      >
                        <Trash2 size={14} />
                      </button>
                    </>
                  )}
                </div>
              ))}
            <button type="button" onClick={addPrize}>
              + Dodaj nagrodę
            </button>
          </>
        ) : (
          <p className="muted">{hasProfile ? 'Brak skrzynek - dodaj pierwszą albo wczytaj szablon.' : 'Wybierz serwer, żeby wczytać skrzynki.'}</p>
        )}
      </section>
      <section className="card crates-editor-col">
        {crate && crateItem === 'settings' && <CrateSettings ctx={ctx} crate={crate} />}
        {crate && typeof crateItem === 'number' && crate.prizes[crateItem] && <PrizeEditor ctx={ctx} crate={crate} index={crateItem} />}
      </section>
    </div>
  );
}

export function KeysTab({ ctx }) {
  const { data, setData, hasProfile, iconPackDir, customIds, selKey, setSelKey, confirm, setConfirm, setStatus, openHelp } = ctx;
  const key = data.keys.find((k) => k.id === selKey) ?? null;
  const opens = (id) => data.crates.filter((c) => c.keys.includes(id)).map((c) => c.id);
  const setKey = (patch) => setData((d) => ({ ...d, keys: d.keys.map((k) => (k.id === key.id ? { ...k, ...patch } : k)) }));
  const pin = (crateId, on) =>
    setData((d) => ({
      ...d,
      crates: d.crates.map((c) => (c.id !== crateId ? c : { ...c, keys: on ? [...c.keys, key.id] : c.keys.filter((x) => x !== key.id) })),
    }));
  const deleteKey = (id) => {
    const next = removeKey(data, id);
    setData(() => next);
    setConfirm(null);
    if (id === selKey) setSelKey(next.keys[0]?.id ?? null);
  };
  const addNew = async () => {
    const name = (await askText('Nazwa nowego klucza (może mieć spacje, np. Klucz VIP):'))?.trim();
    if (!name) return;
    const k = newKey(data, name);
    setData((d) => ({ ...d, keys: [...d.keys, k] }));
    setSelKey(k.id);
    setStatus(`Dodano klucz „${name}”. Przypnij go do skrzynki w jej ustawieniach. W komendach jego ID to: ${k.id}.`);
  };
  return (
    <div className="crates-columns">
      <section className="card crates-list" style={{ width: '20rem' }}>
        <h3 className="card-title">Klucze</h3>
        {data.keys.map((k) => {
          const list = opens(k.id);
          return (
            <div key={k.id} className={`ci-list-row${k.id === selKey ? ' active' : ''}`} onClick={() => setSelKey(k.id)}>
              {confirm === `key:${k.id}` ? (
                <InlineConfirm
                  question={`Usunąć klucz ${k.id}?${list.length ? ` Zostanie odpięty od: ${list.join(', ')}.` : ''}`}
                  onYes={() => deleteKey(k.id)}
                  onNo={() => setConfirm(null)}
                />
              ) : (
                <>
                  <ItemIcon item={k.item} iconPackDir={iconPackDir} />
                  <McText text={k.name} />
                  <span className="small muted">otwiera: {list.length ? list.join(', ') : 'nic'}</span>
                  <button
                    type="button"
                    className="icon-btn"
                    title={`Usuń klucz ${k.id}`}
                    onClick={(e) => {
                      e.stopPropagation();
                      setConfirm(`key:${k.id}`);
                    }}
                  >
                    <Trash2 size={14} />
                  </button>
                </>
              )}
            </div>
          );
        })}
        <button type="button" disabled={!hasProfile} onClick={addNew}>
          + Nowy klucz
        </button>
      </section>
      <section className="card crates-editor-col">
        {!key ? (
          <p className="muted">Brak kluczy - dodaj pierwszy.</p>
        ) : (
          <div className="crate-editor">
            <h3 className="row">
              <McText text={key.name} />
              <span className="small muted" title={`ID używane w komendach, np. /@crate key <gracz> ${key.id}`}>
                ID: {key.id}
              </span>
              <HelpButton id="crates-keys" title="Klucze" onClick={() => openHelp('keys')} />
            </h3>
            <FoldSection title="Nazwa i wygląd" open>
              <label className="field">
                <span className="field-label">Nazwa</span>
                <McTextInput value={key.name} placeholder="&e&lNazwa klucza" onChange={(name) => setKey({ name })} />
              </label>
              <div className="field">
                <span className="field-label">Wygląd (przedmiot)</span>
                <ItemStackField value={key.item} customIds={customIds} iconPackDir={iconPackDir} onChange={(item) => setKey({ item })} />
              </div>
            </FoldSection>
            <FoldSection title="Opis przedmiotu w ekwipunku">
              <McLinesEditor value={key.lore} onChange={(lore) => setKey({ lore })} />
            </FoldSection>
            <FoldSection title="Które skrzynki otwiera" open>
              {data.crates.map((c) => (
                <label key={c.id} className="toggle-field">
                  <input type="checkbox" checked={c.keys.includes(key.id)} onChange={(e) => pin(c.id, e.target.checked)} /> <McText text={c.name || c.id} />
                </label>
              ))}
              {opens(key.id).length === 0 && <p className="muted">Ten klucz nie otwiera teraz żadnej skrzynki.</p>}
            </FoldSection>
            <FoldSection title="Przydatne komendy">
              <CommandTip cmd={`/@crate key <gracz> ${key.id} 1`} what="daje graczowi ten klucz" />
            </FoldSection>
          </div>
        )}
      </section>
    </div>
  );
}
