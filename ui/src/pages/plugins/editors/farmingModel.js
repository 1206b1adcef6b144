// The farming plugin's file: the yield of the golden carrot.
import { isMapping, section } from '../framework/yamlIo.js';
import { toNumber } from '../framework/values.js';
import { notAMapping } from '../framework/formEditor.js';

export const defaultFarming = () => ({ min: 2, max: 4 });

export function farmingFromYaml(doc) {
  if (!isMapping(doc)) throw notAMapping();
  const s = section(doc, 'zlota-marchewka');
  return { min: toNumber(s['ilosc-min'], 2), max: toNumber(s['ilosc-max'], 4) };
}

export const farmingToYaml = (m) => ({ 'zlota-marchewka': { 'ilosc-min': m.min, 'ilosc-max': m.max } });

export const farmingCheck = (m) => (m.max < m.min ? 'Ilość maksymalna nie może być mniejsza niż minimalna.' : null);
