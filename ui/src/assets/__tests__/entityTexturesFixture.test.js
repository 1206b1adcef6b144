// @vitest-environment node
// The prepared game version of the end-to-end tests holds every entity texture of the geometry table.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import table from '../vanillaEntityModels.js';
import { entityTextureSizes, writeEntityTextures } from '../../../../tests/e2e/entity-textures.mjs';
import { decodePng } from '../../../../tests/e2e/png.mjs';

const game = path.join(mkdtempSync(path.join(tmpdir(), 'gx-entity-tex-')), 'assets', 'minecraft');
afterAll(() => rmSync(path.dirname(path.dirname(game)), { recursive: true, force: true }));

const pngFiles = (dir, base = dir) =>
  readdirSync(dir).flatMap((n) => {
    const p = path.join(dir, n);
    return statSync(p).isDirectory() ? pngFiles(p, base) : [path.relative(base, p)];
  });

describe('entity textures of the fixture version', () => {
  it('writes one file per texture path of the table and nothing else', () => {
    expect(writeEntityTextures(game)).toBe(735);
    const files = pngFiles(path.join(game, 'textures', 'entity')).sort();
    expect(files).toEqual(Object.keys(table.textures).map((p) => `${p}.png`).sort());
  });

  it('gives every path a readable PNG of the size of each model drawn with it', () => {
    const wrong = [];
    for (const [p, w, h] of entityTextureSizes()) {
      const img = decodePng(readFileSync(path.join(game, 'textures', 'entity', `${p}.png`)));
      for (const id of table.textures[p]) {
        const [mw, mh] = table.models[id].t;
        if (img.width !== mw || img.height !== mh || w !== mw || h !== mh) wrong.push(`${p} ${img.width}x${img.height} for ${id} ${mw}x${mh}`);
      }
      expect(img.rgba.length, p).toBe(img.width * img.height * 4);
    }
    expect(wrong).toEqual([]);
  });
});
