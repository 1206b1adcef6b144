import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { MessageTextsEditor, SampleText } from '../MessageTextsEditor.jsx';
import { RewardsEditor } from '../RewardsEditor.jsx';
import { sampleSegments } from '../sampleText.js';
import { SettingsColumns } from '../SettingsColumns.jsx';
import { textChangeRows, withServerText } from '../settingsChanges.js';
import { TemplatePicker } from '../TemplatePicker.jsx';

afterEach(cleanup);
const button = (label) => screen.getAllByRole('button').find((b) => b.textContent.trim() === label);

describe('rewards editor', () => {
  it('adds a money reward, switches type keeping the fallback, and nests a fallback list', () => {
    let last;
    function Harness() {
      const [v, setV] = useState([]);
      last = v;
      return <RewardsEditor value={v} onChange={setV} />;
    }
    render(<Harness />);
    expect(screen.getByText('Brak nagród - dodaj co najmniej jedną.')).toBeTruthy();
    fireEvent.click(button('+ Dodaj nagrodę'));
    expect(last).toEqual([{ type: 'money', value: '100', amount: 1, silent: false, fallback: [] }]);
    fireEvent.click(screen.getByLabelText(/Nagroda zastępcza/));
    expect(screen.getByText('Zamiast tego')).toBeTruthy();
    fireEvent.change(screen.getAllByRole('combobox')[0], { target: { value: 'item' } });
    expect(last[0]).toMatchObject({ type: 'item', value: '', fallback: [{ type: 'money', value: '100' }] });
    fireEvent.change(screen.getByPlaceholderText('wybierz z listy'), { target: { value: 'diamond' } });
    expect(last[0].value).toBe('DIAMOND');
  });
});

describe('template picker', () => {
  it('names the chosen template, lists user templates with their date, and closes before acting', () => {
    const onPick = vi.fn();
    const saved = new Date(2026, 0, 5, 9, 7).getTime();
    render(
      <TemplatePicker
        current="user:u1"
        what="zestaw"
        title="Szablony"
        choices={[{ id: 'small', label: 'Mały', desc: 'd' }]}
        userTemplates={[{ id: 'u1', name: 'Mój', savedAt: saved, detail: '3 skrzynki' }]}
        onPick={onPick}
        onRemoveUser={() => {}}
      />,
    );
    expect(button('Szablon: Mój')).toBeTruthy();
    fireEvent.click(button('Szablon: Mój'));
    expect(screen.getByText('05.01.2026 09:07 · 3 skrzynki')).toBeTruthy();
    fireEvent.click(button('Wczytaj'));
    expect(onPick).toHaveBeenCalledWith('small');
    expect(screen.queryByText('Gotowe')).toBeNull();
  });
});

describe('chat texts', () => {
  it('sample values are their own pieces in the segment style', () => {
    expect(sampleSegments('&cKupiłeś {item} za {price}{x}', { item: 'Diament', price: 5 }).map((s) => [s.text, s.sample, s.color])).toEqual([
      ['Kupiłeś ', null, '#FF5555'],
      ['Diament', 'item', '#FF5555'],
      [' za ', null, '#FF5555'],
      ['5', 'price', '#FF5555'],
      ['{x}', null, '#FF5555'],
    ]);
    render(<SampleText text="{player}!" values={{ player: 'Ala' }} labels={{ player: 'nick gracza' }} />);
    expect(screen.getByText('Ala').title).toBe('Przykład - w grze wstawi się tu nick gracza');
  });

  it('searches without accents and colour codes, and counts changed texts per group', () => {
    const fields = [
      { key: 'a.poor', group: 'a', label: 'Brak pieniędzy', placeholders: [], list: false },
      { key: 'a.sign', group: 'a', label: 'Tabliczka', placeholders: [], list: false },
    ];
    const defaults = { 'a.poor': '&cNie stać cię', 'a.sign': 'Tabliczka' };
    render(<MessageTextsEditor texts={{ ...defaults, 'a.sign': 'Inna' }} setTexts={() => {}} fields={fields} groups={[['a', 'Zakupy', '']]} defaults={defaults} />);
    expect(screen.getByText('Zakupy (2) - zmienione: 1')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('Szukaj tekstu, np. „nie stać” albo „tabliczka”'), { target: { value: 'stac' } });
    expect(screen.getByText('Znaleziono 1 tekst.')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText(/Szukaj tekstu/), { target: { value: '&c' } });
    expect(screen.queryByText(/Znaleziono/)).toBeNull();
    fireEvent.change(screen.getByPlaceholderText(/Szukaj tekstu/), { target: { value: 'zzz' } });
    expect(screen.getByText('Nic nie pasuje - spróbuj innego słowa.')).toBeTruthy();
  });
});

describe('settings columns', () => {
  const fields = [{ key: 'menu.title', label: 'Tytuł' }, { key: 'menu.back', label: 'Wróć' }];
  const server = { limit: 10, texts: { 'menu.title': 'Targ' } };
  function Harness({ onOpen }) {
    const [copy, setCopy] = useState({ limit: 12, texts: { 'menu.title': 'Mój targ', 'menu.back': '' } });
    const [section, setSection] = useState('offers');
    const changes = [...(copy.limit !== server.limit ? [{ id: 'limit', label: 'Ofert naraz', section: 'offers', from: '10', to: String(copy.limit) }] : []), ...textChangeRows(fields, copy.texts, server.texts)];
    const revert = (row) => setCopy((c) => (row.kind === 'text' ? withServerText(c, row) : { ...c, limit: server.limit }));
    return (
      <SettingsColumns sections={[['offers', 'Oferty', '12 ofert'], ['texts', 'Teksty', 'wszystko']]} section={section} onSection={setSection} changes={changes} sendHint="Wyślij." onOpen={onOpen} onRevert={revert}>
        <p>sekcja {section}</p>
      </SettingsColumns>
    );
  }
  const rows = () => [...document.querySelectorAll('.shop-change-main')].map((b) => b.textContent);

  it('lists a value change and a changed text, opens a row in its section and undoes each', () => {
    render(<Harness />);
    expect(rows()).toEqual(['Ofert naraz 10 → 12', 'Tekst: Tytuł zmieniony']);
    fireEvent.click(screen.getByText('Tekst: Tytuł'));
    expect(screen.getByText('sekcja texts')).toBeTruthy();
    expect(document.querySelector('.shop-section-btn.selected').textContent).toBe('Teksty wszystko');
    fireEvent.click(document.querySelectorAll('.shop-change-row')[1].querySelector('[title^="Cofnij"]'));
    expect(rows()).toEqual(['Ofert naraz 10 → 12']);
    fireEvent.click(screen.getByTitle(/^Cofnij/));
    expect(screen.getByText('Wszystko jak na serwerze - nic nie zmieniłeś.')).toBeTruthy();
  });

  it('lets the editor open a row elsewhere and says when the server has nothing yet', () => {
    const onOpen = vi.fn();
    render(<Harness onOpen={onOpen} />);
    fireEvent.click(screen.getByText('Ofert naraz'));
    expect(onOpen).toHaveBeenCalledWith(expect.objectContaining({ id: 'limit' }));
    expect(screen.getByText('sekcja offers')).toBeTruthy();
    cleanup();
    render(<SettingsColumns sections={[]} changes={[]} noServer noServerText="Nic jeszcze nie ma." onSection={() => {}} />);
    expect(screen.getByText('Nic jeszcze nie ma.')).toBeTruthy();
  });
});
