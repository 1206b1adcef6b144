// The tab "Kategorie i zadania" of the quests page and the layout editor of menus and pages.
import { ScrollText, Trash2 } from 'lucide-react';
import { askText } from '../../../../widgets/askText.jsx';
import { ItemStackField, MaterialField, MaterialIcon } from '../../kits/ItemKit.jsx';
import { McLinesEditor, McTextInput } from '../../kits/McTextInput.jsx';
import { RewardsEditor } from '../../kits/RewardsEditor.jsx';
import { SlotGrid } from '../../kits/SlotGrid.jsx';
import { CommandTips, FoldSection, HelpButton, McText } from '../../kits/textWidgets.jsx';
import { InlineConfirm, ItemIcon } from '../../kits/WorkbenchWidgets.jsx';
import { keepRaw, slugId, stripColourCodes } from '../../kits/workbenchModel.js';
import { addCategory, defaultRequirement, effectiveLook, newQuest, nextQuestId, removeCategory, requirementItemBounds, requirementMoneyBounds } from './questsModel.js';
import { addLayoutSlot, layoutCells, layoutRoles, materialTitle, moveLayoutSlot, removeLayoutSlot, requirementSummary, requirementTypes, withOwnLook } from './questsPage.js';
import { plPlural } from '../../kits/rewards.js';
import { NumberInput } from '../../../../widgets/NumberInput.jsx';

export function QuestLayoutEditor({ ctx, layout, onChange, kind, category, heading }) {
  const { data, iconPackDir, layoutState, setLayoutState } = ctx;
  const { editing, addRole, selectedFiller } = layoutState;
  const set = (patch) => setLayoutState((s) => ({ ...s, ...patch }));
  const roles = layoutRoles[kind];
  const role = roles.some(([r]) => r === addRole) ? addRole : roles[0][0];
  const look = kind === 'page' ? effectiveLook(data, category) : data.settings;
  const cells = layoutCells(data, layout, kind, category, selectedFiller);
  if (!editing)
    for (const s of layout)
      if (s.role === 'FILLER' && cells[s.slot]?.kind === 'item') cells[s.slot] = { ...cells[s.slot], onClick: () => set({ selectedFiller: selectedFiller === s.slot ? null : s.slot }) };
  const filler = layout.find((s) => s.slot === selectedFiller && s.role === 'FILLER');
  return (
    <div className="quest-layout">
      <div className="row">
        {heading}
        <button type="button" className={editing ? 'ci-publish' : ''} onClick={() => set({ editing: !editing, selectedFiller: null })}>
          {editing ? 'Gotowe' : 'Zmień układ'}
        </button>
        {editing && roles.length > 1 && (
          <label>
            Dodawane:{' '}
            <select value={role} onChange={(e) => set({ addRole: e.target.value })}>
              {roles.map(([r, label]) => (
                <option key={r} value={r}>
                  {label}
                </option>
              ))}
            </select>
          </label>
        )}
        {editing && <span className="small muted">Przytrzymaj pole i przeciągnij je w inne miejsce.</span>}
      </div>
      <SlotGrid
        plain
        size={54}
        editable={editing}
        allowSwap
        content={cells}
        iconPackDir={iconPackDir}
        emptyLabel={materialTitle(look.filler)}
        onMoveSlot={(a, b) => onChange(moveLayoutSlot(layout, a, b))}
        onAddSlot={(slot) => onChange(addLayoutSlot(layout, slot, role))}
        onRemoveSlot={(slot) => onChange(removeLayoutSlot(layout, slot))}
      />
      {!editing && filler && (
        <div className="row">
          Tło na polu {filler.slot}:
          <MaterialField
            value={filler.item ?? ''}
            iconPackDir={iconPackDir}
            placeholder="np. RED_STAINED_GLASS_PANE"
            onChange={(v) => onChange(layout.map((s) => (s === filler ? { ...s, item: v.toUpperCase().replace(/\s+/g, '_') } : s)))}
          />
          <button
            type="button"
            onClick={() => {
              onChange(layout.filter((s) => s !== filler));
              set({ selectedFiller: null });
            }}
          >
            Usuń
          </button>
          <button type="button" onClick={() => set({ selectedFiller: null })}>
            Zamknij
          </button>
        </div>
      )}
      {!editing && !filler && layout.some((s) => s.role === 'FILLER') && <p className="small muted">Kliknij pole z własnym tłem, żeby zmienić jego przedmiot.</p>}
    </div>
  );
}

const lookRows = [
  ['Zadanie do zrobienia', 'icons', 'available'],
  ['Zadanie zrobione', 'icons', 'completed'],
  ['Zadanie zablokowane', 'icons', 'locked'],
  ['Ikonka w menu, gdy kategoria zablokowana', 'icons', 'categoryLocked'],
  ['Ikonka w menu, gdy kategoria nie ma zadań', 'icons', 'categoryEmpty'],
  ['Przycisk: powrót', 'buttons', 'back'],
  ['Przycisk: poprzednia strona', 'buttons', 'prev'],
  ['Przycisk: następna strona', 'buttons', 'next'],
  ['Tło strony', null, 'filler'],
];

function CategorySettings({ ctx, category }) {
  const { data, setCategory, iconPackDir, customIds, openHelp } = ctx;
  const set = (patch) => setCategory(category.id, (c) => ({ ...c, ...patch }));
  const otherCats = data.categories.filter((c) => c.id !== category.id);
  const firstNr = (id) => data.categories.find((c) => c.id === id)?.quests[0]?.id ?? 1;
  const look = effectiveLook(data, category);
  const afterCat = category.after && data.categories.find((c) => c.id === category.after.category);
  return (
    <div className="crate-editor">
      <h3 className="row">
        <McText text={category.name || category.id} />
        <span className="small muted" title="ID używane w komendach">
          ID: {category.id}
        </span>
      </h3>
      <CommandTips commands={[{ cmd: `/@quests reset <gracz> ${category.id}`, what: 'zeruje graczowi postęp w tej kategorii' }]} />
      <FoldSection title="Nazwa i wygląd" open>
        <label className="field">
          <span className="field-label">Nazwa</span>
          <McTextInput value={category.name} placeholder="Nazwa kategorii" onChange={(name) => set({ name })} />
        </label>
        <label className="field">
          <span className="field-label">Opis</span>
          <McTextInput value={category.description} placeholder="Krótki opis" onChange={(description) => set({ description })} />
        </label>
        <div className="field">
          <span className="field-label">Ikona</span>
          <ItemStackField value={category.icon} customIds={customIds} iconPackDir={iconPackDir} onChange={(icon) => set({ icon })} />
        </div>
        <label className="toggle-field">
          <input type="checkbox" checked={category.glow} onChange={(e) => set({ glow: e.target.checked })} /> Blask na ikonce (ikonka mieni się jak zaklęty przedmiot)
        </label>
      </FoldSection>
      <FoldSection title="Zasady" open>
        <label className="toggle-field">
          <input type="checkbox" checked={category.sequential} onChange={(e) => set({ sequential: e.target.checked })} /> Zadania po kolei (następne czeka, aż gracz zrobi poprzednie){' '}
          <HelpButton id="quests-sequential" title="Zadania po kolei" onClick={() => openHelp('sequential')} />
        </label>
        <label className="toggle-field">
          <input
            type="checkbox"
            checked={Boolean(category.after)}
            disabled={otherCats.length === 0}
            onChange={(e) => set({ after: e.target.checked ? { category: otherCats[0].id, quest: firstNr(otherCats[0].id) } : null })}
          />{' '}
          Odblokowana po zadaniu z innej kategorii <HelpButton id="quests-after" title="Odblokowana po zadaniu" onClick={() => openHelp('after')} />
        </label>
        {category.after && (
          <div className="row">
            <select aria-label="Kategoria" value={category.after.category} onChange={(e) => set({ after: { category: e.target.value, quest: firstNr(e.target.value) } })}>
              {!afterCat && <option value={category.after.category}>{category.after.category}</option>}
              {otherCats.map((c) => (
                <option key={c.id} value={c.id}>
                  {stripColourCodes(c.name) || c.id}
                </option>
              ))}
            </select>
            <select aria-label="Zadanie" value={category.after.quest} onChange={(e) => set({ after: { ...category.after, quest: Number(e.target.value) } })}>
              {!(afterCat?.quests ?? []).some((q) => q.id === category.after.quest) && <option value={category.after.quest}>#{category.after.quest}</option>}
              {(afterCat?.quests ?? []).map((q) => (
                <option key={q.id} value={q.id}>
                  #{q.id} {stripColourCodes(q.title)}
                </option>
              ))}
            </select>
          </div>
        )}
      </FoldSection>
      <FoldSection title="Ikonki, przyciski i tło">
        {lookRows.map(([label, group, key]) => {
          const value = group ? look[group][key] : look.filler;
          return (
            <div key={label} className="row field">
              <span className="field-label">{label}</span>
              <ItemIcon item={value} iconPackDir={iconPackDir} />
              <ItemStackField
                value={value}
                customIds={customIds}
                iconPackDir={iconPackDir}
                onChange={(v) => setCategory(category.id, (c) => withOwnLook(data, c, (l) => (group ? { ...l, [group]: { ...l[group], [key]: v } } : { ...l, filler: v })))}
              />
            </div>
          );
        })}
      </FoldSection>
      <FoldSection title="Wygląd strony w grze">
        <QuestLayoutEditor ctx={ctx} layout={category.pageLayout} kind="page" category={category} onChange={(pageLayout) => set({ pageLayout })} />
      </FoldSection>
    </div>
  );
}

function QuestEditor({ ctx, category, index }) {
  const { data, setCategory, iconPackDir, customIds, crateIds, keyIds, openHelp } = ctx;
  const quest = category.quests[index];
  const set = (patch) => setCategory(category.id, (c) => ({ ...c, quests: c.quests.map((q, i) => (i === index ? { ...q, ...patch } : q)) }));
  const r = quest.requirement;
  const setItems = (items) => set({ requirement: { ...r, items } });
  return (
    <div className="crate-editor">
      <h3>
        <McText text={quest.title} emptyLabel="(bez tytułu)" />
      </h3>
      <CommandTips
        commands={[
          { cmd: `/@quests complete <gracz> ${category.id} ${quest.id}`, what: 'zalicza graczowi to zadanie i daje nagrody' },
          { cmd: `/@quests undo <gracz> ${category.id} ${quest.id}`, what: 'cofa graczowi to zadanie (nagrody zostają u gracza)' },
        ]}
      />
      <FoldSection title="Tytuł i opis" open>
        <label className="field">
          <span className="field-label">Tytuł</span>
          <McTextInput value={quest.title} placeholder="Nazwa zadania" onChange={(title) => set({ title })} />
        </label>
        <div className="field">
          <span className="field-label">Opis</span>
          <McLinesEditor value={quest.description} onChange={(description) => set({ description })} />
        </div>
      </FoldSection>
      <FoldSection title="Co trzeba zrobić" open>
        <div className="row">
          Wymóg: <HelpButton id="quests-requirement" title="Co trzeba zrobić" onClick={() => openHelp('requirement')} />
          <select aria-label="Wymóg" value={r.type} onChange={(e) => set({ requirement: defaultRequirement(e.target.value) })}>
            {requirementTypes.map(([t, label]) => (
              <option key={t} value={t}>
                {label}
              </option>
            ))}
          </select>
        </div>
        {r.type === 'free' && <p className="small muted">Gracz klika zadanie i od razu dostaje nagrody.</p>}
        {r.type === 'money' && (
          <label className="field">
            <span className="field-label">Kwota</span>
            <NumberInput {...requirementMoneyBounds} value={r.amount} fallback={1} onValue={(n) => set({ requirement: { ...r, amount: n } })} />
          </label>
        )}
        {r.type === 'have-item' && (
          <>
            <p className="small muted">Gracz musi mieć ten przedmiot przy sobie. Przedmiot zostaje u niego.</p>
            <ItemStackField value={r.item} showAmount maxAmount={requirementItemBounds.max} customIds={customIds} iconPackDir={iconPackDir} onChange={(item) => set({ requirement: { ...r, item } })} />
          </>
        )}
        {r.type === 'items' && (
          <>
            <p className="small muted">Gracz oddaje te przedmioty - znikają z ekwipunku.</p>
            {r.items.map((it, i) => (
              // eslint-disable-next-line react/no-array-index-key
              <div key={i} className="row">
                <ItemStackField value={{ ...it, amount: it.amount ?? 1 }} showAmount maxAmount={requirementItemBounds.max} customIds={customIds} iconPackDir={iconPackDir} onChange={(v) => setItems(r.items.map((x, j) => (j === i ? keepRaw(x, v) : x)))} />
                <button type="button" disabled={r.items.length <= 1} onClick={() => setItems(r.items.filter((_, j) => j !== i))}>
                  Usuń
                </button>
              </div>
            ))}
            <button type="button" onClick={() => setItems([...r.items, { item: 'STONE', amount: 1 }])}>
              + Dodaj przedmiot
            </button>
          </>
        )}
      </FoldSection>
      <FoldSection title="Nagrody" open>
        <RewardsEditor value={quest.rewards} onChange={(rewards) => set({ rewards })} customIds={customIds} crateIds={crateIds} keyIds={keyIds} titleIds={Object.keys(data.titles)} />
        <label className="field">
          <span className="field-label">Własny opis nagrody w menu (puste = składany z nagród)</span>
          <McTextInput value={quest.rewardLabel} placeholder="np. &e1x Kilof" onChange={(rewardLabel) => set({ rewardLabel })} />
        </label>
      </FoldSection>
    </div>
  );
}

export function CategoriesTab({ ctx }) {
  const { data, setData, hasProfile, iconPackDir, selection, setSelection, confirm, setConfirm, collapsed, setCollapsed, setStatus } = ctx;
  const category = selection ? data.categories.find((c) => c.id === selection.category) : null;
  const item = selection?.item ?? 'settings';
  const look = category ? effectiveLook(data, category) : null;
  const deleteCategory = (id) => {
    setData((d) => removeCategory(d, id));
    setConfirm(null);
    if (selection?.category === id) setSelection(null);
  };
  const addNew = async () => {
    const name = (await askText('Nazwa nowej kategorii (może mieć spacje, np. Kowalstwo):'))?.trim();
    if (!name) return;
    const id = slugId(name, data.categories.map((c) => c.id));
    setData((d) => addCategory(d, id, name));
    setSelection({ category: id, item: 'settings' });
    setStatus(`Dodano kategorię „${name}” (ID: ${id}). Pamiętaj, żeby w „Menu główne” było dla niej miejsce.`);
  };
  const setQuests = (change) => ctx.setCategory(category.id, (c) => ({ ...c, quests: change(c.quests) }));
  const deleteQuest = (i) => {
    setQuests((qs) => qs.filter((_, j) => j !== i));
    setConfirm(null);
    if (item === i) setSelection({ category: category.id, item: 'settings' });
    else if (typeof item === 'number' && i < item) setSelection({ category: category.id, item: item - 1 });
  };
  const addQuest = () => {
    setQuests((qs) => [...qs, newQuest(nextQuestId(category))]);
    setSelection({ category: category.id, item: category.quests.length });
  };
  return (
    <div className="crates-columns">
      <section className="card crates-list">
        <h3 className="card-title">Kategorie</h3>
        {data.categories.map((c) => (
          <div key={c.id} className={`ci-list-row${c.id === selection?.category ? ' active' : ''}`} onClick={() => setSelection({ category: c.id, item: 'settings' })}>
            {confirm === `cat:${c.id}` ? (
              <InlineConfirm question={`Usunąć kategorię ${c.id} razem z zadaniami?`} onYes={() => deleteCategory(c.id)} onNo={() => setConfirm(null)} />
            ) : (
              <>
                <McText text={c.name || c.id} />
                <span className="badge" title={`${c.quests.length} ${plPlural(c.quests.length, 'zadanie', 'zadania', 'zadań')}`}>
                  <ScrollText size={12} /> {c.quests.length}
                </span>
                <button
                  type="button"
                  className="icon-btn"
                  title={`Usuń kategorię ${c.id}`}
                  onClick={(e) => {
                    e.stopPropagation();
                    setConfirm(`cat:${c.id}`);
                  }}
                >
                  <Trash2 size={14} />
                </button>
              </>
            )}
          </div>
        ))}
        <button type="button" disabled={!hasProfile} onClick={addNew}>
          + Nowa kategoria
        </button>
        <div className="ci-list-row disabled quests-titles-entry" title="Tytuły przeniesiemy na stronę Rang">
          Tytuły na czacie (wkrótce w Rangach)
        </div>
      </section>
      <section className="card crates-items">
        {category ? (
          <>
            <div className={`ci-list-row${item === 'settings' ? ' active' : ''}`} title="Ustawienia kategorii: nazwa, zasady, wygląd strony" onClick={() => setSelection({ category: category.id, item: 'settings' })}>
              <ItemIcon item={category.icon} iconPackDir={iconPackDir} />
              <span>
                <McText text={`&6&l${category.name}`} />
                {category.description.trim() !== '' && (
                  <div>
                    <McText text={`&7${category.description}`} />
                  </div>
                )}
              </span>
            </div>
            <button type="button" className="list-toggle" title={collapsed ? 'Rozwiń listę zadań' : 'Zwiń listę zadań'} onClick={() => setCollapsed(!collapsed)}>
              {collapsed ? '▸' : '▾'} Zadania ({category.quests.length})
            </button>
            {!collapsed &&
              category.quests.map((q, i) => (
                // eslint-disable-next-line react/no-array-index-key
                <div key={i} className={`ci-list-row quest-row${item === i ? ' active' : ''}`} title={`Zadanie #${q.id}`} onClick={() => setSelection({ category: category.id, item: i })}>
                  {confirm === `quest:${category.id}:${i}` ? (
                    <InlineConfirm question={`Usunąć zadanie #${q.id}?`} onYes={() => deleteQuest(i)} onNo={() => setConfirm(null)} />
                  ) : (
                    <>
                      <span>#{q.id}</span>
                      <MaterialIcon material={look.icons.available.item} iconPackDir={iconPackDir} />
                      <span>
                        <McText text={`&c&l${q.title}`} emptyLabel="(bez tytułu)" />
                        {q.description.map((line, j) => (
                          // eslint-disable-next-line react/no-array-index-key
                          <div key={j}>
                            <McText text={`&7${line}`} />
                          </div>
                        ))}
                        <div>
                          <McText text={`&e${requirementSummary(q.requirement)}`} />
                        </div>
                      </span>
                      {q.rewards.length === 0 && <span className="ci-badge warn">brak nagród</span>}
                      <button
                        type="button"
                        className="icon-btn"
                        title={`Usuń zadanie #${q.id}`}
                        onClick={(e) => {
                          e.stopPropagation();
                          setConfirm(`quest:${category.id}:${i}`);
                        }}
                      >
                        <Trash2 size={14} />
                      </button>
                    </>
                  )}
                </div>
              ))}
            <button type="button" onClick={addQuest}>
              + Dodaj zadanie
            </button>
          </>
        ) : (
          <p className="muted">{hasProfile ? 'Brak kategorii - dodaj pierwszą albo wczytaj szablon.' : 'Wybierz serwer, żeby wczytać questy.'}</p>
        )}
      </section>
      <section className="card crates-editor-col">
        {category && item === 'settings' && <CategorySettings ctx={ctx} category={category} />}
        {category && typeof item === 'number' && category.quests[item] && <QuestEditor ctx={ctx} category={category} index={item} />}
      </section>
    </div>
  );
}
