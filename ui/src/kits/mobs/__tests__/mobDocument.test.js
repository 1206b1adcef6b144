import { describe, expect, it } from 'vitest';
import { MOB_LIMITS, mobDocumentProblem, parseMobDocument, serializeMob } from '../mobDocument.js';
import { sampleMob } from './sampleMob.js';

const withBone = (patch) => ({ ...sampleMob, bones: [{ ...sampleMob.bones[0], ...patch }] });

describe('imported mob documents are checked before use', () => {
  it('accepts the sample and round-trips it', () => {
    expect(parseMobDocument(serializeMob(sampleMob))).toEqual(sampleMob);
    expect(serializeMob(sampleMob).endsWith('}\n')).toBe(true);
  });
  it.each([
    ['not JSON', '{"id":', /to nie jest poprawny JSON/],
    ['an array', '[]', /to nie jest obiekt JSON/],
    ['too large', `"${'x'.repeat(MOB_LIMITS.textBytes + 1)}"`, /za duży/],
  ])('text that is %s', (_n, text, msg) => expect(() => parseMobDocument(text)).toThrow(msg));
  it.each([
    ['missing bones', { ...sampleMob, bones: undefined }, /bones nie jest listą/],
    ['texture of 0 pixels', { ...sampleMob, texture: { width: 0, height: 64 } }, /texture.width/],
    ['texture too big', { ...sampleMob, texture: { width: 64, height: 8192 } }, /texture.height/],
    ['texture not integer', { ...sampleMob, texture: { width: 64.5, height: 64 } }, /texture.width/],
    ['pivot of two numbers', withBone({ pivot: [0, 1] }), /bones\[0\].pivot musi mieć 3/],
    ['pivot with text', withBone({ pivot: [0, '1', 2] }), /pivot nie jest liczbą/],
    ['negative size', withBone({ cubes: [{ id: 'c', from: [0, 0, 0], size: [1, -1, 1], uv: [0, 0] }] }), /ujemną/],
    ['bad face index', withBone({ cubes: [{ id: 'c', from: [0, 0, 0], size: [1, 1, 1], uv: [0, 0], faces: [6] }] }), /faces/],
    ['bad axis', withBone({ cubes: [{ id: 'c', from: [0, 0, 0], size: [1, 1, 1], uv: [0, 0], rotation: { axis: 'w', angle: 45 } }] }), /axis/],
    ['duplicate bone ids', { ...sampleMob, bones: [sampleMob.bones[0], { ...sampleMob.bones[2], id: 'Body' }] }, /Część „Body” powtarza się/],
    ['duplicate cube ids', { ...sampleMob, bones: [sampleMob.bones[0], { ...sampleMob.bones[0], id: 'x' }] }, /Pudełko „c_body”/],
    ['too many bones', { ...sampleMob, bones: Array.from({ length: MOB_LIMITS.bones + 1 }, (_, i) => ({ ...sampleMob.bones[2], id: `b${i}` })) }, /za dużo elementów/],
    ['animation of length 0', { ...sampleMob, animations: [{ id: 'a', name: 'a', length: 0, loop: true, tracks: {} }] }, /length musi być większe/],
    ['key without value', { ...sampleMob, animations: [{ id: 'a', name: 'a', length: 1, loop: true, tracks: { Body: { rotation: [{ t: 0 }] } } }] }, /wartość klatki/],
    ['infinite number', withBone({ rotation: [0, Infinity, 0] }), /rotation nie jest liczbą/],
    ['effect without particle', { ...sampleMob, effects: [{ id: 'f', bone: null, offset: [0, 0, 0], rate: 1, spread: 0, rise: 0 }] }, /particle nie jest tekstem/],
    ['hitbox as text', { ...sampleMob, settings: { hitbox: 'big' } }, /hitbox nie jest obiektem/],
  ])('a document with %s', (_n, doc, msg) => {
    expect(mobDocumentProblem(doc)).toMatch(msg);
    expect(() => parseMobDocument(JSON.stringify(doc))).toThrow(msg);
  });
});
