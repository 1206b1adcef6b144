// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { listingAge, listingExpiry, loadMarket, marketCommand, sampleOffer, sendMarket } from '../marketIo.js';
import { writeMarketYaml } from '../marketModel.js';
import { fakeIo } from '../../__tests__/fakeIo.js';

const root = '/srv/plugins';
const M = `${root}/TessarinMarket`;
describe('market files', () => {
  it('shows the defaults without market.yml and writes only the changed text against the language defaults', async () => {
    const io = fakeIo({ [`${root}/TessarinCore/config.yml`]: 'language: pl\n' });
    const r = await loadMarket(io, root);
    expect(r.server).toBeNull();
    expect(r.status).toBe('Na serwerze nie ma jeszcze ustawień Targu - pokazano domyślne. Kliknij „Wyślij na serwer”, żeby je tam zapisać.');
    expect(io.log).toEqual([]);
    const state = { ...r.working, texts: { ...r.working.texts, 'menu.close': '&cX' } };
    const status = await sendMarket(io, root, { state, server: null, language: 'pl' });
    expect(io.files[`${M}/market.yml`]).toBe(writeMarketYaml(state.config));
    expect(io.files[`${M}/lang/pl.yml`]).toBe('menu:\n  close: "&cX"\n');
    expect(io.log.slice(-2)).toEqual(['rcon @market reload', 'rcon @reloadlang']);
    expect(status).toBe('Wysłano na serwer. Targ na serwerze wczytany od nowa - zmiany już działają.');
  });

  it('keeps nothing loaded for a broken market.yml and reports a console failure after writing', async () => {
    await expect(loadMarket(fakeIo({ [`${M}/market.yml`]: 'a: [' }), root)).rejects.toEqual(expect.any(String));
    await expect(loadMarket(fakeIo({ [`${M}/market.yml`]: new Error('Permission denied') }), root)).rejects.toBe('Permission denied');
    const io = fakeIo({ [`${M}/market.yml`]: '' }, { rcon: () => Promise.reject('RCON nie jest skonfigurowany') });
    const r = await loadMarket(io, root);
    expect(await sendMarket(io, root, { state: r.working, server: r.server, language: 'en' })).toBe('Wysłano na serwer. RCON nie jest skonfigurowany');
    expect(io.log).toEqual([`write ${M}/market.yml`, 'rcon @market reload']);
  });
});

describe('live offers', () => {
  const h = 3600000;
  it.each([
    [30 * h, 7, 'wystawiona 1 dzień temu', 'wygaśnie za 5 dni'],
    [0.5 * h, 1, 'wystawiona przed chwilą', 'wygaśnie za 23 godz.'],
    [5 * h, 0.2, 'wystawiona 5 godz. temu', 'wygasa teraz'],
    [23.99 * h, 1, 'wystawiona 23 godz. temu', 'wygaśnie za 1 min'],
  ])('a listing %j ms old with %j days', (age, days, wantAge, wantExpiry) => {
    const now = 1e12;
    expect(listingAge(now - age, now)).toBe(wantAge);
    expect(listingExpiry(now - age, days, now)).toBe(wantExpiry);
  });

  it('cycles the sample offers and refuses names with blanks', () => {
    expect(sampleOffer(21)).toEqual(['DIAMOND_SWORD', 1500]);
    expect(marketCommand('remove', 'Steve')).toBe('@market remove Steve');
    expect(marketCommand('remove', 'a b')).toBeNull();
    expect(marketCommand('remove-offer', 'x\ny')).toBeNull();
  });
});
