import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render } from '@testing-library/react';
import { useState } from 'react';
import { NumberInput } from '../NumberInput.jsx';

afterEach(cleanup);

// The input over a value its parent holds; `seen` logs each value passed on.
function Held({ start, seen, ...props }) {
  const [v, setV] = useState(start);
  return (
    <>
      <NumberInput value={v} onValue={(n) => { seen.push(n); setV(n); }} {...props} />
      <output>{String(v)}</output>
    </>
  );
}

// Focus, select all and Backspace, then each key of `typed`; gives what the field shows after each.
function typeKeys(input, typed) {
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: '' } });
  const shown = [input.value];
  let text = '';
  for (const k of typed) {
    text += k;
    fireEvent.change(input, { target: { value: text } });
    shown.push(input.value);
  }
  return shown;
}

describe('the number input', () => {
  it.each([
    // bounds, typed, the value passed on last, shown and held once left
    ['no bounds', {}, '-5', -5, '-5'],
    ['a minimum of -10', { min: -10, fallback: 5 }, '-5', -5, '-5'],
    ['a minimum of 1', { min: 1, max: 64, whole: true, fallback: 1 }, '-5', 1, '1'],
    ['a maximum of 64', { min: 1, max: 64, whole: true, fallback: 1 }, '1e9', 64, '64'],
    ['whole numbers', { min: 1, max: 64, whole: true, fallback: 1 }, '2.5', 3, '3'],
    ['a broken text', { min: 1, max: 64, whole: true, fallback: 7 }, 'abc', 7, '7'],
    ['a field left empty', { min: 1, max: 64, whole: true, fallback: 7 }, '', 7, '7'],
  ])('with %s takes %j as typed and holds it on leaving', (_, bounds, typed, passed, left) => {
    const seen = [];
    const { container } = render(<Held start={5} seen={seen} {...bounds} />);
    const input = container.querySelector('input');
    const shown = typeKeys(input, typed);
    // Emptied at once, then the text as typed (a number input reads "abc" as empty).
    expect(shown[0]).toBe('');
    expect(shown[shown.length - 1]).toBe(typed === 'abc' ? '' : typed);
    expect(seen[seen.length - 1]).toBe(passed);
    fireEvent.blur(input);
    expect(input.value).toBe(left);
    expect(container.querySelector('output').textContent).toBe(left);
  });

  it('shows a value set by code once it is not being typed in', () => {
    function Reset() {
      const [v, setV] = useState(5);
      return (
        <>
          <NumberInput value={v} min={0} onValue={setV} />
          <button type="button" onClick={() => setV(0)}>reset</button>
        </>
      );
    }
    const { container } = render(<Reset />);
    const input = container.querySelector('input');
    typeKeys(input, '900');
    fireEvent.blur(input);
    fireEvent.click(container.querySelector('button'));
    expect(input.value).toBe('0');
  });
});
