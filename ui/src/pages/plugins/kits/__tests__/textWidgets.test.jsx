import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createRef, useState } from 'react';
import { McTextInput } from '../McTextInput.jsx';
import { ConfirmButton, HelpButton, McText } from '../textWidgets.jsx';

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const type = (field, data, inputType = 'insertText') =>
  act(() => {
    field.dispatchEvent(new InputEvent('beforeinput', { inputType, data, bubbles: true, cancelable: true }));
  });

describe('rich input', () => {
  it('turns a typed "&c" into red for what follows, deletes backward, and undoes', async () => {
    const onChange = vi.fn();
    const ref = createRef();
    render(<McTextInput ref={ref} value="" onChange={onChange} />);
    const field = screen.getByRole('textbox');
    field.focus();
    await type(field, '&');
    await type(field, 'c');
    await type(field, 'H');
    await type(field, 'i');
    expect(onChange).toHaveBeenLastCalledWith('&cHi');
    expect(field.textContent).toBe('Hi');
    await type(field, null, 'deleteContentBackward');
    expect(onChange).toHaveBeenLastCalledWith('&cH');
    act(() => ref.current.undo());
    expect(onChange).toHaveBeenLastCalledWith('&cHi');
    act(() => ref.current.replaceAll('&lX'));
    expect(onChange).toHaveBeenLastCalledWith('&lX');
  });

  it('calls onEnter instead of a line break, and shows tokens as chips', async () => {
    const onEnter = vi.fn();
    render(<McTextInput value="&aHej {player}!" onChange={() => {}} onEnter={onEnter} inserts={[{ code: '{player}', label: 'gracz' }]} />);
    const field = screen.getByRole('textbox');
    await type(field, null, 'insertParagraph');
    expect(onEnter).toHaveBeenCalledTimes(1);
    expect(field.querySelector('.mc-chip').textContent).toBe('gracz');
    expect(screen.getByRole('button', { name: '+ gracz' }).title).toBe('Wstawia {player} - sklep podmieni to w chwili ogłoszenia');
  });

  it('the raw "&" field keeps a code typed at the end while the rest is typed key by key', () => {
    const onChange = vi.fn();
    function Page() {
      const [v, setV] = useState('');
      return (
        <McTextInput
          value={v}
          onChange={(t) => {
            onChange(t);
            setV(t);
          }}
          inserts={[{ code: '{prize}', label: 'wygrana' }]}
        />
      );
    }
    render(<Page />);
    fireEvent.click(screen.getByTitle('Pokaż kody kolorów (&) - dla zaawansowanych'));
    const input = document.querySelector('input.mc-raw');
    const typed = '&aWygrana: {prize}';
    // Each key lands after what the field shows at that moment.
    for (const ch of typed) fireEvent.change(input, { target: { value: input.value + ch } });
    expect(onChange).toHaveBeenLastCalledWith('&aWygrana: {prize}');
    expect(input.value).toBe('&aWygrana: {prize}');
    expect(screen.getByText('Wygrana: {prize}').style.color).toBe('rgb(85, 255, 85)');
  });
});

describe('small widgets', () => {
  it('preview shows the empty label and obfuscated segments', () => {
    const { container } = render(
      <>
        <McText text="" />
        <McText text="&kabc" />
      </>,
    );
    expect(screen.getByText('(podgląd)')).toBeTruthy();
    expect(container.querySelector('.mc-obfuscated').title).toBe('W grze: losowe znaki');
  });

  it('confirm needs a second click within 4 s', () => {
    vi.useFakeTimers();
    const onConfirm = vi.fn();
    render(<ConfirmButton onConfirm={onConfirm}>Reset</ConfirmButton>);
    const b = screen.getByRole('button');
    fireEvent.click(b);
    expect(b.textContent).toBe('Na pewno? Kliknij jeszcze raz');
    expect(b.className).toContain('danger');
    act(() => vi.advanceTimersByTime(4001));
    expect(b.textContent).toBe('Reset');
    fireEvent.click(b);
    fireEvent.click(b);
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });

  it('help remembers being opened', () => {
    const onClick = vi.fn();
    const first = render(<HelpButton id="h1" title="Pomoc" onClick={onClick} />);
    const b = screen.getByRole('button', { name: 'Pomoc' });
    expect(b.className).toContain('ci-help-new');
    fireEvent.click(b);
    expect(b.className).not.toContain('ci-help-new');
    expect(JSON.parse(localStorage.getItem('gx-help-seen'))).toEqual(['h1']);
    first.unmount();
    render(<HelpButton id="h1" title="Pomoc" onClick={onClick} />);
    const again = screen.getByRole('button', { name: 'Pomoc' });
    expect(again.className).toBe('ci-help-btn ci-help-help');
    fireEvent.click(again);
    expect(onClick).toHaveBeenCalledTimes(2);
  });
});
