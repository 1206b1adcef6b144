// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { choosePackText, generateItemModelFiles, modelFormatText, splitModelReference } from '../itemModelFiles.js';

const packs = [{ id: 'a', name: 'Moja paczka', local_path: '/packs/a' }];

function fakeCommands({ overridden = false, failOn = null } = {}) {
  const calls = [];
  const step = (name) => async (...args) => {
    calls.push([name, ...args]);
    if (failOn === name) throw new Error(`${name} failed`);
    return name === 'textureStatus' ? { overridden } : null;
  };
  return { calls, commands: { writeText: step('writeText'), textureStatus: step('textureStatus'), makeTransparent: step('makeTransparent') } };
}

describe('model references', () => {
  it.each([
    ['tessarin:moj_miecz', { ns: 'tessarin', path: 'moj_miecz' }],
    [' tessarin:tools/pick.v2 ', { ns: 'tessarin', path: 'tools/pick.v2' }],
    ['a:b:c', { ns: 'a', path: 'b' }],
    ['tessarin:', null],
    [':x', null],
    ['noref', null],
    ['tessarin:../../../etc/x', null],
    ['tessarin:a/../../b', null],
    ['..:x', null],
    ['tessarin:/abs', null],
    ['tessarin:a//b', null],
    ['tessarin:Upper', null],
    ['tes sarin:x', null],
    ['tessarin:a\\b', null],
  ])('%j -> %j', (ref, want) => expect(splitModelReference(ref)).toEqual(want));
});

describe('generating the model files', () => {
  const example = 'tessarin:moj_miecz';
  it('looks at the texture, then writes the definition, the model and a blank texture in that order', async () => {
    const { calls, commands } = fakeCommands();
    const got = await generateItemModelFiles({ reference: ' tessarin:moj_miecz ', packs, packId: 'a', example }, undefined, commands);
    expect(got.status).toBe('Wygenerowano pliki modelu w paczce "Moja paczka". Otwórz Texture Pack → "Moja paczka" → Wszystkie tekstury, żeby narysować moj_miecz.png.');
    expect(calls).toEqual([
      ['textureStatus', '/packs/a', 'assets/tessarin/textures/item/moj_miecz.png'],
      ['writeText', '/packs/a', 'assets/tessarin/items/moj_miecz.json', '{\n  "model": {\n    "type": "minecraft:model",\n    "model": "tessarin:item/moj_miecz"\n  }\n}'],
      ['writeText', '/packs/a', 'assets/tessarin/models/item/moj_miecz.json', '{\n  "parent": "minecraft:item/generated",\n  "textures": {\n    "layer0": "tessarin:item/moj_miecz"\n  }\n}'],
      ['makeTransparent', '/packs/a', 'assets/tessarin/textures/item/moj_miecz.png', 16, 16],
    ]);
  });

  it('leaves a texture already there alone', async () => {
    const { calls, commands } = fakeCommands({ overridden: true });
    await generateItemModelFiles({ reference: example, packs, packId: 'a', example }, undefined, commands);
    expect(calls.map((c) => c[0])).toEqual(['textureStatus', 'writeText', 'writeText']);
  });

  it.each([
    ['a blank reference', '  ', 'a', { skip: true }],
    ['an unknown pack', example, 'zzz', { status: choosePackText }],
    ['a reference without a path', 'tessarin:', 'a', { status: modelFormatText(example) }],
    ['a reference leaving the pack', 'minecraft:../../../../home/x', 'a', { status: modelFormatText(example) }],
  ])('writes nothing for %s', async (_n, reference, packId, want) => {
    const { calls, commands } = fakeCommands();
    expect(await generateItemModelFiles({ reference, packs, packId, example }, undefined, commands)).toEqual(want);
    expect(calls).toEqual([]);
  });

  it.each([
    // The pack's texture is not a PNG: nothing is written.
    ['textureStatus', ['textureStatus']],
    ['writeText', ['textureStatus', 'writeText']],
    ['makeTransparent', ['textureStatus', 'writeText', 'writeText', 'makeTransparent']],
  ])('stops at the first failure (%s)', async (failOn, want) => {
    const { calls, commands } = fakeCommands({ failOn });
    await expect(generateItemModelFiles({ reference: example, packs, packId: 'a', example }, undefined, commands)).rejects.toThrow(`${failOn} failed`);
    expect(calls.map((c) => c[0])).toEqual(want);
  });
});
