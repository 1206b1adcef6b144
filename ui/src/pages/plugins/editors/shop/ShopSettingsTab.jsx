// The shop-wide settings: prices, dynamic sell prices, sales, rank bonuses, chat texts, and the
// list of changes against the server.
import { useEffect, useState } from 'react';
import { TriangleAlert } from 'lucide-react';
import { ToggleField, UnitNumberField } from '../../framework/fields.jsx';
import { RankCards } from '../../kits/WorkbenchWidgets.jsx';
import { MessageTextsEditor } from '../../kits/MessageTextsEditor.jsx';
import { everyDaysText, everyMinutesText } from '../../kits/rewards.js';
import { withServerText } from '../../kits/settingsChanges.js';
import { SettingsColumns } from '../../kits/SettingsColumns.jsx';
import { CommandTip, ConfirmButton, FoldSection, HelpButton, HelpHeading } from '../../kits/textWidgets.jsx';
import { typedNumber } from './shopEdit.js';
import { updateSettings } from './shopLayout.js';
import { formatShopPrice, roundToCents, tuningKeys } from './shopModel.js';
import {
  clampBonus,
  cleanRank,
  dropFromPercent,
  dropPercent,
  dynamicDefaults,
  dynamicIsDefault,
  riseFromPercent,
  risePercent,
  settingsChanges,
  shareFromPercent,
  sharePercent,
  tuningFields,
  tuningHint,
  tuningIsDefault,
  tuningShown,
  tuningStored,
} from './shopSettingsView.js';
import { shopPlaceholderLabels, shopSampleValues, shopTextGroups, shopTexts } from './shopTexts.js';

const Num = ({ hint, ...field }) => <UnitNumberField {...field} note={hint} read={(v) => typedNumber(v, field.min)} />;

const sections = [
  ['prices', 'Ceny', (s) => (s.rounding === 'whole' ? 'pełne złotówki' : 'z groszami')],
  ['dynamic', 'Ceny dynamiczne', (s) => (s.dynamic.enabled ? 'włączone' : 'wyłączone')],
  ['sales', 'Promocje', (s) => (s.salesAnnounce ? 'ogłaszane na czacie' : 'bez ogłoszeń')],
  ['ranks', 'Bonusy dla rang', (s) => (s.rankBonuses.length ? `rangi: ${s.rankBonuses.length}` : 'brak')],
  ['texts', 'Teksty w grze', () => 'wszystko, co sklep pisze graczom'],
];

export function ShopSettingsTab({ state, setState, server, serverHasShop, language, currency, focus, onHelp, unsaved, onRevert }) {
  const [section, setSection] = useState(focus?.section ?? 'prices');
  useEffect(() => {
    if (focus?.section) setSection(focus.section);
  }, [focus]);
  const s = state.settings;
  const d = s.dynamic;
  const update = (change) => setState((st) => ({ ...st, settings: updateSettings(st.settings, typeof change === 'function' ? change(st.settings) : change) }));
  const setDyn = (change) => update((x) => ({ dynamic: { ...x.dynamic, ...change } }));
  const price = (n) => formatShopPrice(n, currency);

  const dynamicSection = () => (
    <>
      <h2>Ceny dynamiczne skupu</h2>
      <div className="row">
        <ToggleField label="Włącz ceny dynamiczne skupu" checked={d.enabled} onChange={(enabled) => setDyn({ enabled })} />
        <HelpButton id="shop-dynamic-toggle" title="Jak działają ceny dynamiczne" onClick={() => onHelp('shop-dynamic-toggle')} />
        {d.enabled && (
          <ConfirmButton title="Wszystkie liczby, ogłoszenia i strojenie cen dynamicznych wracają do wartości domyślnych" disabled={dynamicIsDefault(d)} onConfirm={() => update((x) => ({ dynamic: dynamicDefaults(x.dynamic) }))}>
            Przywróć domyślne
          </ConfirmButton>
        )}
      </div>
      {d.enabled && (
        <>
          <p className="small warning">
            <b>Uwaga:</b> to ustawienia dla zaawansowanych i łatwo tu coś przesadzić - np. za duży spadek sprawi, że sprzedawanie przestanie się opłacać, a za duży wzrost da graczom łatwy sposób na zarobek. Wartości domyślne są przemyślane i przetestowane, dlatego zalecamy ostrożność: zmieniaj po trochę i obserwuj, jak reaguje ekonomia serwera.
          </p>
          <Num label="Co ile minut przeliczać" min={1} step={1} unit="min" value={d.cycleMinutes} onChange={(v) => setDyn({ cycleMinutes: Math.floor(v) })} hint={`Ceny skupu przeliczają się ${everyMinutesText(d.cycleMinutes)}`} />
          <Num
            label="Skup może spaść najwyżej o"
            min={0}
            step={5}
            unit="%"
            value={dropPercent(d.minMultiplier)}
            onChange={(p) => setDyn({ minMultiplier: dropFromPercent(p) })}
            hint={dropPercent(d.minMultiplier) >= 100 ? 'Skup może spaść do zera!' : `Przedmiot skupowany za ${price(100)} nie spadnie poniżej ${price(100 - dropPercent(d.minMultiplier))}`}
          />
          <ToggleField label="Skup może rosnąć ponad zwykłą cenę" checked={d.maxMultiplier > 1} onChange={(on) => setDyn({ maxMultiplier: on ? 1.5 : 1 })} />
          {d.maxMultiplier > 1 ? (
            <Num label="Skup może wzrosnąć najwyżej o" min={1} step={5} unit="%" value={risePercent(d.maxMultiplier)} onChange={(p) => setDyn({ maxMultiplier: riseFromPercent(p) })} hint={`Przedmiot skupowany za ${price(100)} nie urośnie powyżej ${price(100 + risePercent(d.maxMultiplier))}`} />
          ) : (
            <p className="small muted">Skup tylko spada - nigdy nie da więcej niż zwykła cena z cennika.</p>
          )}
          <ToggleField label="Automatyczny reset cen" checked={d.resetDays > 0} onChange={(on) => setDyn({ resetDays: on ? 14 : 0 })} />
          {d.resetDays > 0 ? (
            <Num label="Co ile dni wszystkie ceny wracają do normy" min={1} step={1} unit="dni" value={d.resetDays} onChange={(v) => setDyn({ resetDays: Math.floor(v) })} hint={`Skup wszystkiego wraca do zwykłej ceny ${everyDaysText(d.resetDays)}`} />
          ) : (
            <p className="small warning">
              Uwaga: bez resetu ceny nigdy same nie wrócą do normy. Rzeczy, które da się farmić bez końca (bruk, drewno), mogą na zawsze utknąć z niskim skupem - ustaw im „Cenę stałą” albo zrób reset ręcznie komendą /@shop resetall.
            </p>
          )}
          <Num label="Skup najwyżej taka część ceny kupna" min={0} step={5} unit="% ceny kupna" value={sharePercent(d.maxSellShare)} onChange={(p) => setDyn({ maxSellShare: shareFromPercent(p) })} hint={`Przedmiot kupowany za ${price(100)} sklep odkupi najwyżej za ${price(sharePercent(d.maxSellShare))}`} />
          <h3>Ogłoszenia na czacie</h3>
          <ToggleField label="Gdy zaczyna się albo kończy event (/@shop event)" checked={d.announceEvents} onChange={(announceEvents) => setDyn({ announceEvents })} />
          {d.resetDays > 0 && <ToggleField label="Gdy wszystkie ceny wracają do normy" checked={d.announceReset} onChange={(announceReset) => setDyn({ announceReset })} />}
          <FoldSection title="Strojenie (zaawansowane)">
            <p className="small warning">
              <TriangleAlert size={14} /> Uwaga: domyślne wartości są przemyślane i przetestowane - zmieniaj tylko, gdy wiesz, co robisz. Jak coś pójdzie nie tak, wpisz wartości domyślne podane pod każdym polem albo kliknij „Przywróć domyślne”.
            </p>
            <ConfirmButton title="Tylko te 8 liczb strojenia wraca do wartości domyślnych" disabled={tuningIsDefault(d.tuning)} onConfirm={() => setDyn({ tuning: dynamicDefaults(d).tuning })}>
              Przywróć domyślne
            </ConfirmButton>
            {tuningKeys.map(([field]) => {
              const [label, step, unit] = tuningFields[field];
              return (
                <Num key={field} label={label} min={0} step={step} unit={unit} value={tuningShown(field, d.tuning[field])} onChange={(v) => setDyn({ tuning: { ...d.tuning, [field]: tuningStored(field, v) } })} hint={tuningHint(field, d.tuning[field])} />
              );
            })}
          </FoldSection>
        </>
      )}
    </>
  );

  const ranksSection = () => (
    <>
      <HelpHeading title="Bonusy dla rang" id="shop-ranks" helpTitle="Jak działają bonusy dla rang" onHelp={onHelp} />
      <p className="small">Gracz z rangą płaci mniej przy kupnie i dostaje więcej za sprzedaż. Rangę daje uprawnienie podane pod nazwą - nadaj je graczom z tą rangą. Gracz z kilkoma rangami dostaje największy bonus. Promocja i rabat rangi się sumują (-20% i -10% = płaci 72% ceny).</p>
      {s.rankBonuses.length === 0 && <p className="muted">Brak bonusów - wszyscy płacą tyle samo.</p>}
      <RankCards
        ranks={s.rankBonuses}
        onChange={(rankBonuses) => update(() => ({ rankBonuses }))}
        clean={cleanRank}
        fields={(r, setRank) => (
          <>
            <Num label="Rabat na kupno" min={0} step={0.5} unit="%" value={r.buyDiscount} onChange={(v) => setRank({ buyDiscount: clampBonus(v) })} />
            <Num label="Premia do skupu" min={0} step={0.5} unit="%" value={r.sellBonus} onChange={(v) => setRank({ sellBonus: clampBonus(v) })} />
          </>
        )}
        notes={(r) =>
          r.rank && (
            <>
              <p className="small">
                Przykład: coś za 100 zł gracz z tą rangą kupi za {roundToCents(100 - r.buyDiscount)} zł, a za sprzedaż wartą 100 zł dostanie {roundToCents(100 + r.sellBonus)} zł. Uprawnienie:
              </p>
              <CommandTip cmd={`tessarin.shop.rank.${r.rank}`} what="nadaj je graczom z tą rangą" />
            </>
          )
        }
      />
      <button type="button" onClick={() => update((x) => ({ rankBonuses: [...x.rankBonuses, { rank: x.rankBonuses.length ? '' : 'vip', buyDiscount: 2, sellBonus: 1 }] }))}>
        + Dodaj rangę
      </button>
    </>
  );

  const body = {
    prices: () => (
      <>
        <h2>Ceny</h2>
        <div className="field-label">Zaokrąglanie ceny za sztukę</div>
        <label className="toggle-field">
          <input type="radio" name="shop-rounding" checked={s.rounding === 'whole'} onChange={() => update({ rounding: 'whole' })} /> Pełne złotówki (1 sztuka z „64 za 10” kosztuje 1)
        </label>
        <label className="toggle-field">
          <input type="radio" name="shop-rounding" checked={s.rounding === 'cents'} onChange={() => update({ rounding: 'cents' })} /> Grosze (1 sztuka z „64 za 10” kosztuje 0.16)
        </label>
      </>
    ),
    dynamic: dynamicSection,
    sales: () => (
      <>
        <HelpHeading title="Promocje" id="shop-sales" helpTitle="Jak działają promocje" onHelp={onHelp} />
        <p className="small">
          Promocja obniża cenę kupna - jednego przedmiotu, kategorii albo całego sklepu, na czas albo bez końca. Uruchamiasz ją w zakładce <b>Eventy</b> albo komendą <code>/@shop sale</code>.
        </p>
        <ToggleField label="Ogłaszaj na czacie początek i koniec promocji" checked={s.salesAnnounce} onChange={(salesAnnounce) => update({ salesAnnounce })} />
      </>
    ),
    ranks: ranksSection,
    texts: () => (
      <MessageTextsEditor
        texts={state.texts}
        setTexts={(texts) => setState((st) => ({ ...st, texts }))}
        fields={shopTexts.fields}
        groups={shopTextGroups}
        defaults={shopTexts.defaults(language)}
        placeholderLabels={shopPlaceholderLabels}
        sampleValues={shopSampleValues}
        currency={currency}
        focusKey={focus?.key}
        helpId="shop-texts-v5"
        onHelp={() => onHelp('shop-texts-v5')}
        who="sklep"
        searchHint="np. „nie stać” albo „tabliczka”"
      />
    ),
  };

  // No server copy yet (no server chosen): nothing to compare with.
  const changes = server ? settingsChanges(server, state, shopTexts.fields) : [];
  const revert = (row) => {
    if (row.kind === 'text') setState((st) => withServerText(st, row));
    else update((x) => row.revert(x));
  };

  return (
    <SettingsColumns
      sections={sections.map(([id, label, summary]) => [id, label, summary(s)])}
      section={section}
      onSection={setSection}
      bodyClassName="shop-settings-body"
      changes={changes}
      noServer={!serverHasShop}
      noServerText="Na serwerze nie ma jeszcze sklepu - wszystko pójdzie przy pierwszym wysłaniu."
      sendHint="Żeby zmiany zadziałały w grze: „Zapisz” na dole, potem „Wyślij na serwer” u góry."
      onRevert={revert}
    >
      {body[section]()}
      <div>
        <button type="button" disabled={!unsaved} onClick={onRevert}>
          Cofnij niezapisane
        </button>
      </div>
    </SettingsColumns>
  );
}
