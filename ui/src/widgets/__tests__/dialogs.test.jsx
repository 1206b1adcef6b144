import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { ask, AskDialogHost, isDangerous } from '../ask.jsx';
import { askText, PromptDialogHost } from '../askText.jsx';

afterEach(cleanup);
const tick = () => act(() => new Promise((r) => setTimeout(r, 0)));

describe('ask', () => {
  it('answers false at once while no host is mounted; askText answers null', async () => {
    await expect(ask('x')).resolves.toBe(false);
    await expect(askText('x')).resolves.toBeNull();
  });

  it.each([
    ['Usunąć profil serwera?', 'Na pewno?', undefined, true],
    [undefined, 'Profil zostanie USUNIĘTY', undefined, true],
    [undefined, 'USUŃ wszystko', undefined, true],
    ['Usuwanie', 'plik', undefined, false],
    [undefined, 'usuniesz to', undefined, true],
    ['Usunąć profil serwera?', '', false, false],
    ['Zapisz', 'ok', true, true],
  ])('title %j message %j danger %j is dangerous: %s', async (title, message, danger, expected) => {
    render(<AskDialogHost />);
    let answer;
    act(() => {
      ask(message, { title, kind: 'warning', danger }).then((v) => (answer = v));
    });
    const ok = screen.getByRole('button', { name: 'Tak' });
    expect(ok.className).toBe(expected ? 'ci-danger' : 'ci-publish');
    const icon = document.querySelector('.ask-modal-icon');
    expect(icon.classList.contains('danger')).toBe(expected);
    fireEvent.click(ok);
    await tick();
    expect(answer).toBe(true);
  });

  it('derives danger from title and message joined by a blank', () => {
    expect(isDangerous('us', 'un')).toBe(false);
    expect(isDangerous('', 'us un')).toBe(false);
    expect(isDangerous(undefined, 'UsUń')).toBe(true);
  });

  it('shows defaults, line breaks, no icon for info; Enter confirms via focus, Escape and overlay answer false', async () => {
    render(<AskDialogHost />);
    let answer;
    act(() => {
      ask('a\nb', { kind: 'info' }).then((v) => (answer = v));
    });
    expect(screen.getByRole('heading').textContent).toBe('Na pewno?');
    expect(document.querySelector('.ask-modal-icon')).toBeNull();
    expect(document.querySelectorAll('.ask-modal-text br')).toHaveLength(1);
    expect(screen.getByRole('button', { name: 'Anuluj' })).toBeTruthy();
    await tick();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Tak' }));
    // A click on the card's text does nothing.
    fireEvent.click(document.querySelector('.ask-modal-text'));
    expect(screen.getByRole('alertdialog')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    await tick();
    expect(answer).toBe(false);
    expect(screen.queryByRole('alertdialog')).toBeNull();

    act(() => {
      ask('again', { okLabel: 'Dalej', cancelLabel: 'Stop' }).then((v) => (answer = v));
    });
    expect(screen.getByRole('button', { name: 'Dalej' })).toBeTruthy();
    fireEvent.click(document.querySelector('.modal-overlay'));
    await tick();
    expect(answer).toBe(false);
  });

  it('a second question displaces the first, which answers false', async () => {
    render(<AskDialogHost />);
    const answers = [];
    act(() => {
      ask('first').then((v) => answers.push(['first', v]));
    });
    act(() => {
      ask('second').then((v) => answers.push(['second', v]));
    });
    await tick();
    expect(answers).toEqual([['first', false]]);
    expect(screen.getByRole('alertdialog').textContent).toContain('second');
    fireEvent.click(screen.getByRole('button', { name: 'Tak' }));
    await tick();
    expect(answers).toEqual([
      ['first', false],
      ['second', true],
    ]);
  });
});

describe('askText', () => {
  it.each([
    ['', ''],
    ['   ', '   '],
    ['nazwa', 'nazwa'],
  ])('submitting %j resolves %j', async (typed, expected) => {
    render(<PromptDialogHost />);
    let answer;
    act(() => {
      askText('Nazwa presetu:', 'domyślna').then((v) => (answer = v));
    });
    const field = screen.getByRole('textbox');
    expect(field.value).toBe('domyślna');
    await tick();
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.submit(field.form);
    await tick();
    expect(answer).toBe(expected);
    expect(screen.queryByRole('textbox')).toBeNull();
  });

  it('cancel and overlay give null', async () => {
    render(<PromptDialogHost />);
    let answer = 'unset';
    act(() => {
      askText('x').then((v) => (answer = v));
    });
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    await tick();
    expect(answer).toBeNull();
    answer = 'unset';
    act(() => {
      askText('x').then((v) => (answer = v));
    });
    fireEvent.click(document.querySelector('.modal-overlay'));
    await tick();
    expect(answer).toBeNull();
  });
});
