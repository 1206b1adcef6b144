// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { lodowyGolemMob } from '../../../assets/samples/lodowyGolem.js';
import {
  listPackMobs, loadPackOrGameTexture, MOB_TAKEN, mobEntry, openPackMob, savedMobStatus, savePackMob, sampleItemId, texturePathParts,
} from '../mobLogic.js';
import { mobCards, sampleCards } from '../textureCards.js';

// A pack folder in memory behind the pack-file commands.
function fakePack(initial = {}) {
  const files = new Map(Object.entries(initial));
  const api = {
    files,
    rpListAllTextures: vi.fn(async () => [...files.keys()].filter((p) => p.endsWith('.png')).sort()),
    rpReadTextFile: vi.fn(async (_d, p) => (files.has(p) ? files.get(p) : null)),
    rpWriteTextFile: vi.fn(async (_d, p, t) => { files.set(p, t); }),
    rpSavePngBytes: vi.fn(async (_d, p, b) => { files.set(p, `png:${b}`); }),
    rpMakeTransparent: vi.fn(async (_d, p, w, h) => { files.set(p, `png:clear${w}x${h}`); }),
    rpTextureStatus: vi.fn(async (_d, p) => (files.has(p)
      ? { overridden: true, width: 1, height: 1, preview_data_url: `data:image/png;base64,${files.get(p).slice(4)}` }
      : { overridden: false, width: null, height: null, preview_data_url: null })),
    rpReadPngDataUrl: vi.fn(async (path) => `data:image/png;base64,game:${path}`),
  };
  return api;
}

const golem = (extra = {}) => ({ ...JSON.parse(JSON.stringify(lodowyGolemMob)), ...extra });
const script = (id) => `assets/tessarin/mobs/${id}.json`;
const tex = (id) => `assets/tessarin/textures/entity/${id}.png`;

describe('listing and opening the pack mobs', () => {
  it.each([
    ['a named script', '{"name": "Golem"}', 'Golem'],
    ['no script', null, 'g'],
    ['a script without a name', '{"id": "g"}', 'g'],
    ['a script that does not parse', '{"name": ', 'g'],
    ['an empty name', '{"name": ""}', 'g'],
  ])('names a mob with %s', (_, text, name) => {
    expect(mobEntry('g', text, { preview_data_url: 'data:p' })).toEqual({ id: 'g', name, preview: 'data:p' });
  });

  it('reads every listed mob, a failing read counting as none', async () => {
    const api = fakePack({ [script('a')]: '{"name": "Alfa"}', [tex('a')]: 'png:AAA' });
    api.rpTextureStatus.mockRejectedValueOnce(new Error('x'));
    const list = await listPackMobs(api, '/p', ['a', 'b']);
    expect(list).toEqual([{ id: 'a', name: 'Alfa', preview: null }, { id: 'b', name: 'b', preview: null }]);
  });

  it('opens a saved mob with the id of its file and its texture', async () => {
    const api = fakePack({ [script('lodowy')]: JSON.stringify(golem({ id: 'other' })), [tex('lodowy')]: 'png:QUJD' });
    const { mob, textureUrl } = await openPackMob(api, '/p', 'lodowy');
    expect(mob.id).toBe('lodowy');
    expect(mob.name).toBe('Lodowy Golem');
    expect(textureUrl).toBe('data:image/png;base64,QUJD');
  });

  it.each([
    ['a missing script', {}, 'Brak pliku moba assets/tessarin/mobs/m.json'],
    ['a script that is no mob', { [script('m')]: '{"id": "m"}' }, /Nieprawidłowy dokument moba/],
  ])('refuses to open %s', async (_, files, message) => {
    await expect(openPackMob(fakePack(files), '/p', 'm')).rejects.toThrow(message);
  });
});

describe('saving a mob into the pack', () => {
  it('writes a new mob: texture, script, exported files and the item texture, and answers its data URL', async () => {
    const api = fakePack();
    const { mob, textureUrl } = await savePackMob(api, { packDir: '/p', mob: golem({ id: ' lodowy_golem ' }), pngBase64: 'UE5H', openedId: null });
    expect(mob.id).toBe('lodowy_golem');
    expect(textureUrl).toBe('data:image/png;base64,UE5H');
    expect(api.files.get(tex('lodowy_golem'))).toBe('png:UE5H');
    expect(JSON.parse(api.files.get(script('lodowy_golem')))).toMatchObject({ id: 'lodowy_golem', name: 'Lodowy Golem' });
    expect(api.files.get(script('lodowy_golem')).endsWith('}\n')).toBe(true);
    expect(api.files.has('assets/tessarin/mobs/lodowy_golem.display.json')).toBe(true);
    expect(api.files.get('assets/tessarin/textures/item/mob/lodowy_golem.png')).toBe('png:UE5H');
    expect(savedMobStatus(mob)).toBe('Zapisano moba "Lodowy Golem" (lodowy_golem).');
  });

  it('without a texture writes a transparent one of the document size and reads it back', async () => {
    const api = fakePack();
    const { textureUrl } = await savePackMob(api, { packDir: '/p', mob: golem({ id: 'g' }), pngBase64: null, openedId: null });
    expect(api.files.get(tex('g'))).toBe('png:clear128x128');
    expect(textureUrl).toBe('data:image/png;base64,clear128x128');
  });

  it.each([
    ['its texture', { [tex('lodowy_golem')]: 'png:OLD' }],
    ['only its script', { [script('lodowy_golem')]: '{"name": "stary"}' }],
  ])('refuses a new mob whose id the pack holds (%s) and writes nothing', async (_, files) => {
    const api = fakePack(files);
    const before = new Map(api.files);
    await expect(savePackMob(api, { packDir: '/p', mob: golem(), pngBase64: 'TkVX', openedId: null })).rejects.toThrow(MOB_TAKEN);
    expect(MOB_TAKEN).toBe('Mob o takim id już jest w paczce.');
    expect(api.files).toEqual(before);
  });

  it('an opened mob writes its own files even when its document names another mob', async () => {
    const api = fakePack({ [tex('inny')]: 'png:INNY', [script('inny')]: '{"name": "Inny"}', [tex('moj')]: 'png:MOJ', [script('moj')]: '{}' });
    const { mob } = await savePackMob(api, { packDir: '/p', mob: golem({ id: 'inny' }), pngBase64: 'Tk9XWQ==', openedId: 'moj' });
    expect(mob.id).toBe('moj');
    expect(api.files.get(tex('inny'))).toBe('png:INNY');
    expect(api.files.get(script('inny'))).toBe('{"name": "Inny"}');
    expect(api.files.get(tex('moj'))).toBe('png:Tk9XWQ==');
    expect(JSON.parse(api.files.get(script('moj'))).id).toBe('moj');
  });

  it('stops at the first failing write and passes its text on', async () => {
    const api = fakePack();
    api.rpWriteTextFile.mockRejectedValueOnce(new Error('dysk pełny'));
    await expect(savePackMob(api, { packDir: '/p', mob: golem({ id: 'g' }), pngBase64: 'QQ==', openedId: null })).rejects.toThrow('dysk pełny');
    expect([...api.files.keys()]).toEqual([tex('g')]);
  });

  it('refuses an id outside the rule before writing', async () => {
    const api = fakePack();
    await expect(savePackMob(api, { packDir: '/p', mob: golem({ id: 'Ognisty Golem' }), pngBase64: null, openedId: null })).rejects.toThrow(/Identyfikator moba/);
    expect(api.files.size).toBe(0);
  });
});

describe('texture loader', () => {
  const ctx = (api, overridden = []) => ({ packDir: '/p', assetsDir: '/m/assets', overridden: new Set(overridden) });
  it('reads the pack override first, else the game texture', async () => {
    const api = fakePack({ 'assets/minecraft/textures/entity/zombie/zombie.png': 'png:Wlpa' });
    expect(await loadPackOrGameTexture(api, ctx(api, ['entity/zombie/zombie']), 'entity/zombie/zombie')).toBe('data:image/png;base64,Wlpa');
    expect(await loadPackOrGameTexture(api, ctx(api), 'particle/flame')).toBe('data:image/png;base64,game:/m/assets/minecraft/textures/particle/flame.png');
  });

  it('names a game texture the prepared version lacks', async () => {
    const api = { ...fakePack(), rpReadPngDataUrl: async () => { throw new Error('No such file or directory'); } };
    await expect(loadPackOrGameTexture(api, ctx(api), 'entity/zombie/zombie')).rejects.toThrow(/^Przygotowana wersja gry nie ma tekstury entity\/zombie\/zombie\.png$/);
  });

  it('refuses to read before the version is prepared', async () => {
    await expect(loadPackOrGameTexture(fakePack(), { packDir: '/p', assetsDir: null, overridden: new Set() }, 'particle/flame')).rejects.toThrow('Zasoby Minecrafta nie są jeszcze gotowe.');
  });

  it.each(['flame', '/etc/x', 'entity/../../x', 'entity/a\\b', 'entity//x', 'entity/', './x/y', ''])('refuses the path %j', async (p) => {
    expect(texturePathParts(p)).toBeNull();
    await expect(loadPackOrGameTexture(fakePack(), ctx(), p)).rejects.toThrow('Nieprawidłowa ścieżka tekstury');
  });
});

describe('mob and sample cards', () => {
  const mobs = [{ id: 'ognik', name: 'Ognisty Golem', preview: 'data:a' }, { id: 'lis', name: 'Lis', preview: null }];
  it('cards of the pack mobs search the id and the name', () => {
    expect(mobCards(mobs)).toEqual([
      { key: 'mob|ognik', label: 'Ognisty Golem', title: 'ognik', thumb: { src: 'data:a' }, badges: [{ text: 'mob' }] },
      { key: 'mob|lis', label: 'Lis', title: 'lis', thumb: null, badges: [{ text: 'mob' }] },
    ]);
    expect(mobCards(mobs, ' GOLEM').map((c) => c.key)).toEqual(['mob|ognik']);
    expect(mobCards(mobs, 'lis').map((c) => c.key)).toEqual(['mob|lis']);
  });

  it('sample cards: textures first with kind badges, then the mobs; search on the name', () => {
    const textures = [
      { id: 'miecz', name: 'Miecz', desc: 'd1', kind: 'handheld', mcmeta: '{"animation": {}}' },
      { id: 'ryba', name: 'Ryba', desc: 'd2', kind: 'generated', mcmeta: null },
      { id: 'blok', name: 'Blok', desc: 'd3', kind: 'block', mcmeta: '{"animation": {}}' },
    ];
    const sm = [{ id: 'mszak', name: 'Mszak', desc: 'puchaty' }];
    const cards = sampleCards({ textures, mobs: sm, previews: { 'sample|mszak': 'data:m' } });
    expect(cards.map((c) => [c.key, c.badges[0].text, c.title])).toEqual([
      ['sampleitem|miecz', 'narzędzie · anim.', 'd1'], ['sampleitem|ryba', 'item', 'd2'], ['sampleitem|blok', 'blok · anim.', 'd3'], ['sample|mszak', 'mob · test', 'puchaty'],
    ]);
    expect(cards[3].thumb).toEqual({ src: 'data:m' });
    expect(cards[0].thumb).toBeNull();
    expect(sampleCards({ textures, mobs: sm, search: 'MSZ' }).map((c) => c.key)).toEqual(['sample|mszak']);
    expect(sampleCards({ textures, mobs: sm, search: 'puchaty' })).toEqual([]);
  });

  it.each([['miecz', [], 'miecz'], ['miecz', ['miecz'], 'miecz_2'], ['miecz', ['miecz_2'], 'miecz']])('sample texture %s with items %j proposes %s', (id, items, out) => {
    expect(sampleItemId(id, items)).toBe(out);
  });
});
