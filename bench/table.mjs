// Reads benchmark output (files named on the command line) and prints one table of every
// RESULT line: measure, goal, this run's figure, the peer's figure, met or missed.
import { readFileSync } from 'node:fs';

const rows = [];
for (const file of process.argv.slice(2)) {
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    const m = /^RESULT (\{.*\})\s*$/.exec(line);
    if (m) rows.push(JSON.parse(m[1]));
    // The structure reader's own line in the NBT benchmark.
    const read = /^gzip file to block volume[^:]*: (?:this program )?(\d+(?:\.\d+)?) ms/.exec(line);
    if (read) {
      const ms = Number(read[1]);
      rows.push({ measure: 'large schematic (384×128×384, 4.5 MB gzip) into a block volume', goal: '≤ 1.5 s', figure: `${(ms / 1000).toFixed(2)} s`, met: ms <= 1500 });
    }
  }
}
const cell = (s) => String(s ?? '').replaceAll('|', '\\|');
console.log('| measure | goal | this run | peer, same run | |');
console.log('|---|---|---|---|---|');
for (const r of rows) console.log(`| ${cell(r.measure)} | ${cell(r.goal)} | ${cell(r.figure)} | ${cell(r.peer) || '—'} | ${r.met ? 'met' : 'missed'} |`);
const missed = rows.filter((r) => !r.met).length;
console.log(`\n${rows.length} measures, ${rows.length - missed} met, ${missed} missed; load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
