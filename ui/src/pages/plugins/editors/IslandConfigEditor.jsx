// The islands editor's settings tab: the cards of "wyspy-config.yml".
import { useState } from 'react';
import { Card, Field, NumberField } from '../framework/fields.jsx';
import { MaterialField, MaterialIcon } from '../kits/ItemKit.jsx';
import { itemDisplayName } from '../kits/items.js';
import { NumberInput } from '../../../widgets/NumberInput.jsx';
import { addBlockValue, cooldownFromBounds, islandNumberKeys, cooldownSecondsBounds, islandNumberBounds, moneyBounds, numberField } from './islandsConfigModel.js';

const labels = {
  'tworzenie-wyspy.domyslny-rozmiar': 'Domyślny rozmiar',
  'border.przyrost-na-ulepszenie': 'Przyrost promienia za ulepszenie',
  'border.koszt-za-blok': 'Koszt za blok promienia',
  'border.max-rozmiar': 'Maksymalny rozmiar',
  'border.odstep-siatki-wysp': 'Odstęp siatki wysp',
  'teleport-bezpieczenstwo.max-glebokosc-szukania-w-dol': 'Maks. głębokość szukania gruntu w dół',
  'teleport-bezpieczenstwo.promien-szukania-obok': 'Promień szukania obok',
  'timeouty.potwierdzenie-sekundy': 'Potwierdzenie (sek.)',
  'timeouty.zaproszenie-sekundy': 'Zaproszenie (sek.)',
  'timeouty.max-lot-perly-sekundy': 'Maks. lot Ender Pearl (sek.)',
  'nazwa-wyspy.max-dlugosc': 'Maks. długość nazwy',
  'wyczyszczenie-terenu.zapas-na-schemat': 'Zapas na schemat czyszczenia',
  'wyczyszczenie-terenu.chunki-na-tick': 'Chunki na tick',
  'spawnery.max-poziom': 'Maksymalny poziom',
  'sniffer.promien-zbioru': 'Promień zbioru',
  'sniffer.wysokosc-zbioru': 'Wysokość zbioru',
  'sniffer.promien-szukania-skrzyni': 'Promień szukania skrzyni',
  'sniffer.promien-wedrowania': 'Promień wędrowania',
  'sniffer.skan-odstep-sekundy': 'Odstęp skanu (sek.)',
};

const listWith = (list, i, value) => list.map((x, j) => (j === i ? value : x));

function CostCard({ title, cost, onChange }) {
  return (
    <Card title={title}>
      <p className="small muted">Koszt awansu Z danego poziomu NA kolejny, przed przemnożeniem przez cenę typu spawnera.</p>
      {cost.levels.map(([level, value], i) => (
        <NumberField key={level} label={`Poziom ${level} →`} {...moneyBounds} value={value} onChange={(n) => onChange({ ...cost, levels: listWith(cost.levels, i, [level, n]) })} />
      ))}
      <NumberField label="Domyślny (poziomy spoza listy powyżej)" {...moneyBounds} value={cost.fallback} onChange={(fallback) => onChange({ ...cost, fallback })} />
    </Card>
  );
}

export function IslandConfigEditor({ config, onChange, iconPackDir }) {
  const [newBlock, setNewBlock] = useState('');
  const set = (change) => onChange((c) => ({ ...c, ...change }));
  const num = (section, key) => {
    const k = numberField(section, key);
    const fallback = islandNumberKeys.find(([s, n]) => s === section && n === key)[2];
    return <NumberField label={labels[k]} {...islandNumberBounds[k]} fallback={fallback} value={config.numbers[k]} onChange={(n) => onChange((c) => ({ ...c, numbers: { ...c.numbers, [k]: n } }))} />;
  };
  const setType = (i, change) => onChange((c) => ({ ...c, spawnerTypes: c.spawnerTypes.map((t, j) => (j === i ? { ...t, ...change } : t)) }));

  return (
    <div className="editor-columns island-config">
      <div>
        <Card title="Tworzenie wyspy">
          {num('tworzenie-wyspy', 'domyslny-rozmiar')}
          <fieldset className="island-cooldowns">
            <legend className="field-label">Cooldown kolejnych prób (od próby → sekundy)</legend>
            {config.cooldowns.map((row, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row island-cooldown">
                <NumberInput
                  aria-label="Od próby"
                  {...cooldownFromBounds}
                  value={row.from}
                  onValue={(from) => set({ cooldowns: listWith(config.cooldowns, i, { ...row, from }) })}
                />
                →
                <NumberInput
                  aria-label="Sekundy"
                  {...cooldownSecondsBounds}
                  value={row.seconds}
                  onValue={(seconds) => set({ cooldowns: listWith(config.cooldowns, i, { ...row, seconds }) })}
                />
                <span className="small muted">sek.</span>
                <button type="button" onClick={() => set({ cooldowns: config.cooldowns.filter((_, j) => j !== i) })}>
                  Usuń
                </button>
              </div>
            ))}
            <button type="button" onClick={() => set({ cooldowns: [...config.cooldowns, { from: config.cooldowns.length + 1, seconds: 0 }] })}>
              + Dodaj próg
            </button>
          </fieldset>
        </Card>
        <Card title="Border">
          {num('border', 'przyrost-na-ulepszenie')}
          {num('border', 'koszt-za-blok')}
          {num('border', 'max-rozmiar')}
          {num('border', 'odstep-siatki-wysp')}
        </Card>
        <Card title="Teleport - bezpieczeństwo">
          {num('teleport-bezpieczenstwo', 'max-glebokosc-szukania-w-dol')}
          {num('teleport-bezpieczenstwo', 'promien-szukania-obok')}
        </Card>
        <Card title="Timeouty">
          {num('timeouty', 'potwierdzenie-sekundy')}
          {num('timeouty', 'zaproszenie-sekundy')}
          {num('timeouty', 'max-lot-perly-sekundy')}
        </Card>
        <Card title="Nazwa wyspy / czyszczenie terenu">
          {num('nazwa-wyspy', 'max-dlugosc')}
          {num('wyczyszczenie-terenu', 'zapas-na-schemat')}
          {num('wyczyszczenie-terenu', 'chunki-na-tick')}
        </Card>
        <Card title="Wartość bloków (Topka Wysp)" className="island-block-values">
          {config.blockValues.map(([material, value], i) => (
            <div key={material} className="row island-block-value">
              <MaterialIcon material={material} iconPackDir={iconPackDir} />
              <span className="island-block-name" title={material}>
                {itemDisplayName(material)}
              </span>
              <NumberInput
                aria-label={`Wartość ${material}`}
                {...moneyBounds}
                value={value}
                onValue={(n) => set({ blockValues: listWith(config.blockValues, i, [material, n]) })}
              />
              <button type="button" onClick={() => set({ blockValues: config.blockValues.filter((_, j) => j !== i) })}>
                Usuń
              </button>
            </div>
          ))}
          <div className="row">
            <MaterialField value={newBlock} onChange={setNewBlock} iconPackDir={iconPackDir} datalistId="materials" placeholder="np. DIAMOND_BLOCK" />
            <button
              type="button"
              onClick={() => {
                set({ blockValues: addBlockValue(config.blockValues, newBlock) });
                setNewBlock('');
              }}
            >
              + Dodaj blok
            </button>
          </div>
        </Card>
      </div>
      <div>
        <Card title={`Spawnery - typy (${config.spawnerTypes.length})`}>
          {num('spawnery', 'max-poziom')}
          <div className="editor-grid island-spawner-types">
            {config.spawnerTypes.map((t, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="card island-spawner-type">
                <div className="row">
                  <MaterialIcon material={t.icon} iconPackDir={iconPackDir} />
                  <strong>{t.id}</strong>
                </div>
                <Field label="Nazwa (odmieniona)">
                  <input type="text" value={t.name} onChange={(e) => setType(i, { name: e.target.value })} />
                </Field>
                <Field label="Ikona">
                  <MaterialField value={t.icon} onChange={(icon) => setType(i, { icon })} iconPackDir={iconPackDir} datalistId="materials" />
                </Field>
                <NumberField label="Cena w sklepie" {...moneyBounds} value={t.price} onChange={(price) => setType(i, { price })} />
                <p className="small muted">
                  Musi się zgadzać z ceną pozycji „custom: spawner_{t.id.toLowerCase()}” na stronie Sklep - nic ich nie synchronizuje automatycznie.
                </p>
              </div>
            ))}
          </div>
        </Card>
        <CostCard title="Koszt ulepszenia - Ilość" cost={config.costAmount} onChange={(costAmount) => set({ costAmount })} />
        <CostCard title="Koszt ulepszenia - Szybkość" cost={config.costSpeed} onChange={(costSpeed) => set({ costSpeed })} />
        <Card title="Sniffer Farmera">
          {num('sniffer', 'promien-zbioru')}
          {num('sniffer', 'wysokosc-zbioru')}
          {num('sniffer', 'promien-szukania-skrzyni')}
          {num('sniffer', 'promien-wedrowania')}
          {num('sniffer', 'skan-odstep-sekundy')}
          <fieldset className="island-crops">
            <legend className="field-label">Zbierane uprawy</legend>
            {config.crops.map((crop, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row island-crop">
                <input type="text" list="materials" aria-label={`Uprawa ${i + 1}`} value={crop} onChange={(e) => set({ crops: listWith(config.crops, i, e.target.value.toUpperCase()) })} />
                <button type="button" onClick={() => set({ crops: config.crops.filter((_, j) => j !== i) })}>
                  ×
                </button>
              </div>
            ))}
            <button type="button" onClick={() => set({ crops: [...config.crops, 'WHEAT'] })}>
              + Dodaj uprawę
            </button>
          </fieldset>
        </Card>
      </div>
    </div>
  );
}
