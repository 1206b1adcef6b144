// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { loadShop, reloadAfterSend, sendShopFiles } from '../shopIo.js';
import { removeCategory } from '../shopEdit.js';
import { fakeIo } from '../../__tests__/fakeIo.js';

const root = '/srv/plugins';
const S = `${root}/TessarinShop`;

describe('loading the shop', () => {
  it('offers the default shop for the language when shop.yml is missing, writing nothing', async () => {
    const io = fakeIo({ [`${root}/TessarinCore/config.yml`]: 'language: pl\ncurrency: " zł"\n' });
    const r = await loadShop(io, `${root}/`);
    expect(r).toMatchObject({ language: 'pl', currency: ' zł', serverCategoryIds: [] });
    expect(r.working.cats).toHaveLength(10);
    expect(r.server.cats).toEqual([]);
    expect(r.status).toBe('Na serwerze nie ma jeszcze sklepu - wczytano domyślny (język: pl). Kliknij „Wyślij na serwer”, żeby go tam zapisać.');
    expect(io.log).toEqual([]);
  });

  it.each([
    ['a broken shop.yml', { [`${S}/shop.yml`]: 'a: [' }],
    ['a broken category file', { [`${S}/shop.yml`]: '', [`${S}/categories/a.yml`]: 'x: [' }],
    ['an unreadable shop.yml', { [`${S}/shop.yml`]: new Error('Permission denied') }],
  ])('refuses %s with its error and no default shop', async (_, files) => {
    await expect(loadShop(fakeIo(files), root)).rejects.toEqual(expect.any(String));
  });

  it('loads a shop without a categories folder, and categories in the menu order', async () => {
    expect((await loadShop(fakeIo({ [`${S}/shop.yml`]: 'categories: [b]' }, { listFails: true }), root)).working.cats).toEqual([]);
    const io = fakeIo({ [`${S}/shop.yml`]: 'categories: [b, a]', [`${S}/categories/a.yml`]: '', [`${S}/categories/b.yml`]: 'name: B', [`${S}/categories/notes.txt`]: '' });
    const r = await loadShop(io, root);
    expect(r.working.cats.map((c) => c.id)).toEqual(['b', 'a']);
    expect(r.serverCategoryIds).toEqual(['a', 'b']);
    expect(r.language).toBe('en');
  });
});

describe('sending the shop', () => {
  it('writes categories before shop.yml, deletes removed ones last, patches only changed texts and reloads', async () => {
    const io = fakeIo({ [`${S}/shop.yml`]: 'categories: [a, b]', [`${S}/categories/a.yml`]: '', [`${S}/categories/b.yml`]: '', [`${S}/lang/en.yml`]: '# mine\nmenu:\n  prev: "x"\n' });
    const loaded = await loadShop(io, root);
    let state = removeCategory(loaded.working, 'a');
    state = { ...state, texts: { ...state.texts, 'menu.main-title': 'New' } };
    io.log.length = 0;
    const r = await sendShopFiles(io, root, { state, server: loaded.server, serverCategoryIds: loaded.serverCategoryIds, language: 'en' });
    expect(io.log).toEqual([`write ${S}/categories/b.yml`, `write ${S}/shop.yml`, `delete ${S}/categories/a.yml`, `write ${S}/lang/en.yml`]);
    expect(io.files[`${S}/lang/en.yml`]).toBe('# mine\nmenu:\n  main-title: "New"\n  prev: "x"\n');
    expect(await reloadAfterSend(io, r.textsWritten)).toBe('Wysłano na serwer. Sklep na serwerze wczytany od nowa - zmiany już działają.');
    expect(io.log.slice(-2)).toEqual(['rcon @shop reload', 'rcon @reloadlang']);
  });

  it('does not patch a language file whose read failed', async () => {
    const io = fakeIo({ [`${S}/lang/en.yml`]: new Error('Connection lost') });
    const loaded = await loadShop(io, root);
    const state = { ...loaded.working, texts: { ...loaded.working.texts, 'menu.prev': 'y' } };
    await expect(sendShopFiles(io, root, { state, server: loaded.server, serverCategoryIds: [], language: 'en' })).rejects.toBe('Connection lost');
    expect(io.log.some((l) => l.includes('lang'))).toBe(false);
  });

  it('refuses a category id that is not a safe file name', async () => {
    const io = fakeIo({});
    const state = { settings: (await loadShop(io, root)).server.settings, cats: [{ id: '../x', name: '', icon: { item: 'A' }, items: [], rotation: null, layout: null, raw: {} }], texts: {} };
    await expect(sendShopFiles(io, root, { state, server: state, serverCategoryIds: [], language: 'en' })).rejects.toContain('niedozwoloną');
    expect(io.log).toEqual([]);
  });

  it('appends the console error and skips the language reload after a failed shop reload', async () => {
    const io = fakeIo({}, { rcon: () => Promise.reject('RCON nie jest skonfigurowany') });
    expect(await reloadAfterSend(io, true)).toBe('Wysłano na serwer. RCON nie jest skonfigurowany');
    expect(io.log).toEqual(['rcon @shop reload']);
  });
});
