// The categories tab's editor of one category: name, icon and its rotation with the chat preview.
import { ItemStackField } from '../../kits/ItemKit.jsx';
import { McTextInput } from '../../kits/McTextInput.jsx';
import { everyDaysText, plPlural } from '../../kits/rewards.js';
import { CommandTips, FoldSection, HelpButton, McText } from '../../kits/textWidgets.jsx';
import { NumberInput } from './ShopCategoryWidgets.jsx';
import { randomPick, setRotationEnabled } from './shopEdit.js';
import { categoryTips, rotationBroadcast } from './shopCategoryView.js';

function BroadcastPreview({ cat, texts, catalogue, onHelp, onOpenTexts }) {
  const { head, lines, more, foot, sample } = rotationBroadcast(cat, texts, catalogue);
  return (
    <div className="card shop-chat-preview">
      <div className="row">
        <strong>Tak to wygląda na czacie{sample ? ' (przykładowy przedmiot - pula rotacyjna jest pusta)' : ''}</strong>
        <HelpButton id="shop-rotation-preview" title="Po co jest rotacja" onClick={() => onHelp('shop-rotation-preview')} />
        <button type="button" title="Tekst jest wspólny dla wszystkich kategorii - zmieniasz go w Ustawieniach" onClick={() => onOpenTexts('rotation.broadcast-header')}>
          Zmień tekst
        </button>
      </div>
      <div>{head ? <McText text={head} /> : <span className="muted">(pusty nagłówek)</span>}</div>
      {lines.map((line, i) => (
        // eslint-disable-next-line react/no-array-index-key
        <div key={i}>{line ? <McText text={line} /> : <span className="muted">(pusta linijka)</span>}</div>
      ))}
      {more > 0 && <div className="muted">... i jeszcze {more} takich linijek</div>}
      <div>{foot ? <McText text={foot} /> : <span className="muted">(pusta stopka)</span>}</div>
    </div>
  );
}

function RotationFields({ tab, onPick, preview }) {
  const { cat, changeCat } = tab;
  const r = cat.rotation;
  const setRotation = (key, value) => changeCat((c) => ({ ...c, rotation: { ...c.rotation, [key]: value } }));
  return (
    <>
      <NumberInput label="Ilość przedmiotów w rotacji" min={1} step={1} unit="szt." value={r.show} onChange={(show) => setRotation('show', Math.floor(show))} />
      <p className="small muted">
        W sklepie naraz widać {r.show} {plPlural(r.show, 'przedmiot wylosowany', 'przedmioty wylosowane', 'przedmiotów wylosowanych')} z puli
      </p>
      <NumberInput label="Co ile dni nowa oferta" min={1} step={1} unit="dni" value={r.everyDays} onChange={(everyDays) => setRotation('everyDays', Math.floor(everyDays))} />
      <p className="small muted">Sklep losuje nowe przedmioty {everyDaysText(r.everyDays)}</p>
      <div className="field-label">Pula - z czego sklep losuje</div>
      <p className="small muted">
        Pula ma {r.pool.length} {plPlural(r.pool.length, 'przedmiot', 'przedmioty', 'przedmiotów')}, stałych jest {cat.items.length}.
      </p>
      <div className="row">
        <button type="button" disabled={!cat.items.length} onClick={() => onPick('to')}>
          Wybierz z kategorii...
        </button>
        <button type="button" title="Losuje 5 przedmiotów z kategorii i przenosi je do puli" disabled={!cat.items.length} onClick={() => tab.toPool(randomPick(cat.items.length), false)}>
          Wypełnij losowo
        </button>
        <button type="button" disabled={!r.pool.length} onClick={() => onPick('back')}>
          Cofnij z puli...
        </button>
      </div>
      <label className="toggle-field">
        <input type="checkbox" checked={r.announce} onChange={(e) => setRotation('announce', e.target.checked)} /> Ogłoś na czacie, gdy oferta się zmieni
      </label>
      {r.announce && preview}
    </>
  );
}

export function CategoryEditor({ tab, texts, rotationFold, onPick, onHelp, onOpenTexts }) {
  const { cat, catalogue, iconPackDir, changeCat } = tab;
  const r = cat.rotation;
  const icon = 'custom' in cat.icon ? { custom: cat.icon.custom } : { item: cat.icon.item };
  return (
    <div className="shop-editor">
      <h2 className="row">
        <McText text={cat.name || cat.id} />
        {cat.id === 'kolekcja' && <HelpButton id="shop-collection-info" kind="info" title="Na czym polega Kolekcja" onClick={() => onHelp('shop-collection-info', { category: cat })} />}
      </h2>
      <CommandTips commands={categoryTips(cat)} />
      <FoldSection title="Nazwa i ikonka" open>
        <label className="field">
          <span className="field-label">Nazwa</span>
          <McTextInput value={cat.name} placeholder="&e&lNazwa kategorii" onChange={(name) => changeCat((c) => ({ ...c, name }))} />
        </label>
        <div className="field">
          <span className="field-label">Ikonka w menu głównym</span>
          <ItemStackField value={icon} customIds={catalogue.customIds} iconPackDir={iconPackDir} customIcons={catalogue.customMaterials} onChange={(v) => changeCat((c) => ({ ...c, icon: 'custom' in v ? { custom: v.custom } : { item: v.item } }))} />
        </div>
      </FoldSection>
      <FoldSection title="Rotacja" open={rotationFold}>
        <label className="toggle-field">
          <input type="checkbox" checked={Boolean(r?.enabled)} onChange={(e) => changeCat((c) => setRotationEnabled(c, e.target.checked))} /> Włącz rotację
        </label>
        <HelpButton id="shop-rotation" title="Po co jest rotacja" onClick={() => onHelp('shop-rotation')} />
        {r?.enabled && <RotationFields tab={tab} onPick={onPick} preview={<BroadcastPreview cat={cat} texts={texts} catalogue={catalogue} onHelp={onHelp} onOpenTexts={onOpenTexts} />} />}
      </FoldSection>
    </div>
  );
}
