// One machine-readable line per measure, collected by bench/run into its closing table:
//   RESULT {"measure": …, "goal": …, "figure": …, "peer": …, "met": true|false}
export function result(measure, goal, figure, met, peer = '') {
  console.log(`RESULT ${JSON.stringify({ measure, goal, figure, peer, met: Boolean(met) })}`);
}
