// Draws the preview picture of every sample structure into src/assets/samples/previews/<id>.png.
// Run: node scripts/make-sample-previews.mjs
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';
import { SAMPLES } from '../src/pages/structures/samples.js';
import { readStructureFile } from '../src/pages/structures/lib/structureFiles.js';
import { renderIsoPreview } from '../src/pages/structures/lib/isoPreview.js';
import { crc32 } from '../src/assets/samples/png.js';

function png({ width, height, rgba }) {
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) Buffer.from(rgba.buffer, y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE((crc32(body) ^ 0xffffffff) >>> 0, 8 + data.length);
    return out;
  };
  const head = Buffer.alloc(13);
  head.writeUInt32BE(width, 0);
  head.writeUInt32BE(height, 4);
  head.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', head), chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const out = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../src/assets/samples/previews');
mkdirSync(out, { recursive: true });
for (const sample of SAMPLES) {
  const { world } = await readStructureFile(await sample.load());
  const picture = renderIsoPreview(world, { width: 240 });
  writeFileSync(path.join(out, `${sample.id}.png`), png(picture));
  console.log(sample.id, `${picture.width}×${picture.height}`);
}
