// The compatibility check with its summary level; a check that fails says so as an error line.
import { checkMob, checkSummary } from '../../../kits/mobs/mobKit.js';

export function mobCheck(doc) {
  try {
    const issues = checkMob(doc);
    return { issues, level: checkSummary(issues) };
  } catch (e) {
    return { issues: [{ level: 'error', text: `Nie udało się sprawdzić moba: ${e?.message || e}.` }], level: 'error' };
  }
}
