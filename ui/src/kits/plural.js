// Polish plural forms of a count: 1 plik, 2-4 pliki (not 12-14), 5 plików; fractions take the
// second form ("1,5 pliku" is not asked for anywhere).
export function plPlural(n, one, few, many) {
  if (n === 1) return one;
  if (!Number.isInteger(n)) return few;
  const last = Math.abs(n) % 10;
  const lastTwo = Math.abs(n) % 100;
  return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? few : many;
}

// "<n> <word>" with the word in the form the count takes; `shown` writes the number (default as is).
export const countText = (n, one, few, many, shown = String) => `${shown(n)} ${plPlural(n, one, few, many)}`;
