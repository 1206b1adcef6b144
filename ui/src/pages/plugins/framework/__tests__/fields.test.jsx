import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render } from '@testing-library/react';
import { useState } from 'react';
import { NumberField, UnitNumberField } from '../fields.jsx';
import { typedNumber } from '../../editors/shop/shopEdit.js';

afterEach(cleanup);

// A field over a value held by its parent, as the editors hold theirs; `seen` logs each value
// passed on.
function Held({ Field, start, seen, ...props }) {
  const [v, setV] = useState(start);
  return (
    <>
      <Field label="Co ile minut przeliczać" value={v} onChange={(n) => { seen.push(n); setV(Math.floor(n)); }} {...props} />
      <output>{String(v)}</output>
    </>
  );
}

// Select all and Backspace empties the field; then each key adds one character.
function typeSequence(input, keys) {
  fireEvent.focus(input);
  fireEvent.change(input, { target: { value: '' } });
  let text = '';
  for (const k of keys) {
    text += k;
    fireEvent.change(input, { target: { value: text } });
  }
}

describe.each([
  ['the unit field of the shop settings', UnitNumberField, { unit: 'min', min: 1, step: 1, read: (v) => typedNumber(v, 1) }],
  ['the plain number field', NumberField, { min: 1, step: 1, fallback: 1 }],
])('%s', (_name, Field, props) => {
  it('takes select all, Backspace, "120" as 120, not 1120', () => {
    const seen = [];
    const { container } = render(<Held Field={Field} start={15} seen={seen} {...props} />);
    const input = container.querySelector('input');
    typeSequence(input, '120');
    // What was typed stays on screen; the value passed on is the clamped one at every step.
    expect(input.value).toBe('120');
    expect(seen).toEqual([1, 1, 12, 120]);
    fireEvent.blur(input);
    expect(input.value).toBe('120');
    expect(container.querySelector('output').textContent).toBe('120');
  });

  it('shows the value a blank or too small entry stands for once the field is left', () => {
    const seen = [];
    const { container } = render(<Held Field={Field} start={15} seen={seen} {...props} />);
    const input = container.querySelector('input');
    typeSequence(input, '');
    expect(input.value).toBe('');
    fireEvent.blur(input);
    expect(input.value).toBe('1');
    expect(container.querySelector('output').textContent).toBe('1');
  });

  it('shows the value its parent keeps once left (a whole number here)', () => {
    const { container } = render(<Held Field={Field} start={15} seen={[]} {...props} />);
    const input = container.querySelector('input');
    typeSequence(input, '2.5');
    expect(input.value).toBe('2.5');
    fireEvent.blur(input);
    expect(input.value).toBe('2');
  });
});

it('the unit field of the shop settings clamps a number under its minimum once left', () => {
  const { container } = render(<Held Field={UnitNumberField} start={15} seen={[]} unit="min" min={1} step={1} read={(v) => typedNumber(v, 1)} />);
  const input = container.querySelector('input');
  typeSequence(input, '0');
  expect(input.value).toBe('0');
  fireEvent.blur(input);
  expect(input.value).toBe('1');
});
