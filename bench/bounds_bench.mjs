// Small hostile files, each read in a child process of its own: time, peak memory (maxRSS over the
// RSS just before the read) and outcome.
// - Text-alias YAML files through the reader and every plugin editor's read and write.
// - NBT files of 2.4 million empty typed arrays through the structure reader.
// Run from the repository: node bench/bounds_bench.mjs (BOUNDS_BENCH_UI=<ui folder> for another tree).
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { result } from './result.mjs';

const ui = process.env.BOUNDS_BENCH_UI ?? fileURLToPath(new URL('../ui/', import.meta.url));
const child = (args) => {
  const run = spawnSync(process.execPath, ['--max-old-space-size=8192', fileURLToPath(import.meta.url), ...args], { encoding: 'utf8', timeout: 300_000 });
  const line = run.stdout.trim().split('\n').pop();
  return run.status === 0 && line ? JSON.parse(line) : { ms: NaN, mb: NaN, outcome: `crashed (${run.signal ?? run.status})` };
};

// A gzip NBT document: the root holds one list of `count` empty arrays of type `elem`.
function emptyArrays(elem, count) {
  const head = [10, 0, 0, 9, 0, 1, 108, elem, (count >>> 24) & 255, (count >>> 16) & 255, (count >>> 8) & 255, count & 255];
  const plain = new Uint8Array(head.length + count * 4 + 1);
  plain.set(head);
  return gzipSync(plain, { level: 9 });
}
const nbtFiles = {
  long: ['2.4 million empty long arrays', () => emptyArrays(12, 2_400_000)],
  int: ['2.4 million empty int arrays', () => emptyArrays(11, 2_400_000)],
  byte: ['2.4 million empty byte arrays', () => emptyArrays(7, 2_400_000)],
};
const NBT_BUDGET_MB = 256;
const textAliases = (size, count) => `t: &t ${'x'.repeat(size)}\nbuttons: [${Array(count).fill('*t').join(', ')}]\n`;
const files = {
  '64k': ['menu.yml: one 64 KB text aliased 10,000 times (105 KB)', () => textAliases(65536, 10_000)],
  '4k': ['a 244 KB file: one 4 KB text aliased 60,000 times', () => textAliases(4096, 60_000)],
};
const editors = {
  reader: async () => {
    const { loadYaml } = await import(`${ui}/src/kits/yamlIo.js`);
    return (t) => loadYaml(t, 'menu.yml');
  },
  'form editor': async () => {
    const { readForm } = await import(`${ui}/src/pages/plugins/framework/formEditor.js`);
    const { dumpYaml } = await import(`${ui}/src/kits/yamlIo.js`);
    return (t) => readForm(async () => t, { fromYaml: (d) => d, writeDefaults: false }).then((r) => dumpYaml(r.model));
  },
  crates: async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/crates/cratesModel.js`);
    return (t) => m.serializeCratesYaml(m.parseCratesYaml(t));
  },
  quests: async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/quests/questsModel.js`);
    return (t) => m.serializeQuestsYaml(m.parseQuestsYaml(t));
  },
  shop: async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/shop/shopModel.js`);
    return (t) => m.writeShopYaml(m.parseShopYaml(t));
  },
  'shop category': async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/shop/shopModel.js`);
    return (t) => m.writeShopCategory(m.parseShopCategory('a', t));
  },
  market: async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/market/marketModel.js`);
    return (t) => m.writeMarketYaml(m.parseMarketYaml(t));
  },
  'server menu': async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/serverMenuModel.js`);
    return (t) => m.writeServerMenu(m.parseServerMenu(t));
  },
  'core commands': async () => {
    const m = await import(`${ui}/src/pages/plugins/editors/coreModel.js`);
    return (t) => m.writeCommands(m.readCommands(t));
  },
  'language texts': async () => {
    const m = await import(`${ui}/src/pages/plugins/framework/langTexts.js`);
    return (t) => m.patchLangYaml(t, m.flattenLangYaml(t));
  },
};

if (process.argv[2] === '--nbt') {
  const { readNbt } = await import(`${ui}/src/pages/structures/lib/nbt.js`);
  const file = nbtFiles[process.argv[3]][1]();
  const rss = process.memoryUsage().rss;
  const start = performance.now();
  let outcome;
  try {
    await readNbt(file);
    outcome = 'read';
  } catch (err) {
    outcome = `refused: ${err.message}`;
  }
  const ms = performance.now() - start;
  console.log(JSON.stringify({ ms, mb: Math.max(0, process.resourceUsage().maxRSS * 1024 - rss) / 2 ** 20, outcome, kb: file.length / 1024 }));
} else if (process.argv[2] === '--one') {
  const [, , , fileId, editor] = process.argv;
  const readWrite = await editors[editor]();
  const text = files[fileId][1]();
  const rss = process.memoryUsage().rss;
  const start = performance.now();
  let outcome;
  try {
    const out = await readWrite(text);
    if (typeof out !== 'string') outcome = 'read';
    else outcome = out.length <= text.length ? 'read as nothing' : `wrote ${(out.length / 1e6).toFixed(1)} MB`;
  } catch (err) {
    outcome = /aliasy YAML|po zapisaniu miałby/.test(err.message) ? 'refused' : `failed: ${err.message.slice(0, 60)}`;
  }
  const ms = performance.now() - start;
  const peak = Math.max(0, process.resourceUsage().maxRSS * 1024 - rss);
  console.log(JSON.stringify({ ms, mb: peak / 2 ** 20, outcome }));
} else {
  for (const [fileId, [label]] of Object.entries(files)) {
    const rows = [];
    for (const editor of Object.keys(editors)) {
      const r = child(['--one', fileId, editor]);
      rows.push({ editor, ...r });
      console.log(`${label} / ${editor}: ${r.outcome}, ${r.ms.toFixed(0)} ms, ${r.mb.toFixed(0)} MB`);
    }
    const refused = rows.filter((r) => r.outcome === 'refused' || r.outcome === 'read as nothing').length;
    const ms = Math.max(...rows.map((r) => r.ms));
    const mb = Math.max(...rows.map((r) => r.mb));
    result(
      `YAML ${label}: the reader and ${rows.length - 1} editors' read and write`,
      'each refused, ≤ 2 s and ≤ 64 MB',
      `${refused} of ${rows.length} refused or read as nothing; worst ${ms.toFixed(0)} ms, ${mb.toFixed(0)} MB`,
      refused === rows.length && ms <= 2000 && mb <= 64,
    );
  }
  for (const [id, [label]] of Object.entries(nbtFiles)) {
    const r = child(['--nbt', id]);
    console.log(`NBT ${label}: ${r.outcome}, ${r.ms.toFixed(0)} ms, ${r.mb.toFixed(0)} MB`);
    const ok = r.outcome.startsWith('refused: Plik NBT ma za dużo') || (r.outcome === 'read' && r.mb <= NBT_BUDGET_MB);
    result(
      `NBT ${label} (${r.kb?.toFixed(0) ?? '?'} KB gzip), peak memory of the read`,
      `refused, or read within ${NBT_BUDGET_MB} MB`,
      `${r.outcome.startsWith('refused') ? 'refused' : r.outcome} in ${r.ms.toFixed(0)} ms, ${r.mb.toFixed(0)} MB`,
      ok && r.mb <= NBT_BUDGET_MB,
    );
  }
}
