// The painter's tools: id, key and the label of each.

export const TOOLS = [
  { id: 'pencil', key: 'B', label: 'Ołówek - rysuje piksele wybranym kolorem' },
  { id: 'eraser', key: 'E', label: 'Gumka - usuwa piksele (robi przezroczystość)' },
  { id: 'fill', key: 'G', label: 'Wypełnianie - zalewa obszar tego samego koloru' },
  { id: 'picker', key: 'I', label: 'Pipeta - pobiera kolor z obrazka' },
  { id: 'line', key: 'L', label: 'Linia - prosta linia od punktu do punktu' },
  { id: 'rect', key: 'R', label: 'Prostokąt - sama ramka' },
  { id: 'rectFill', key: 'U', label: 'Prostokąt wypełniony - pełny prostokąt' },
  { id: 'select', key: 'S', label: 'Zaznaczanie - przeciągnij, żeby zaznaczyć, potem przesuń; Ctrl+C/X/V' },
  { id: 'shade', key: 'D', label: 'Cieniowanie - LPM przyciemnia, PPM rozjaśnia o jeden odcień' },
  { id: 'replace', key: 'K', label: 'Zamiana koloru - klik zamienia ten kolor na wybrany we wszystkich klatkach' },
];

export const toolTitle = (t) => `${t.label} (${t.key})`;
