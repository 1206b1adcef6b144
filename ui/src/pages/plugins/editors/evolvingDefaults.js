// The evolving tools written for a new server: eleven tools with a header that explains the keys.
import { joinLines } from '../framework/yamlLines.js';
import { evolvingHeader, newEffect, newStat, newTool, toolLines } from './evolvingModel.js';

const fx = (typ, fields = {}) => ({ ...newEffect(typ), ...fields });
const chance = (szansaBazowa, szansaNaPoziom = 0, szansaMax = 100) => ({ szansaBazowa, szansaNaPoziom, szansaMax });
const kwota = (kwotaBazowa, kwotaNaPoziom = 0) => ({ kwotaBazowa, kwotaNaPoziom });
const miles = (pairs) => pairs.map(([level, ...effects]) => ({ level, effects }));
const tool = (id, kategoria, material, nazwa, expNaPoziom, kamienie, pasywne, extra = {}) => ({
  ...newTool(),
  id,
  kategoria,
  material,
  nazwa,
  expNaPoziom,
  kamienie: miles(kamienie),
  pasywne,
  ...extra,
});
const xp = () => [fx('BONUS_XP', { ...chance(3, 0.2, 10), ...kwota(1) })];

export function defaultTools() {
  return [
    tool('KILOF_ODKRYWCY', 'PICKAXE', 'DIAMOND_PICKAXE', '&fKilof Odkrywcy', 50, [
      [10, fx('DUPLIKUJ_DROP', chance(5, 0.3, 20))],
      [20, fx('AURA_MIKSTURY', { mikstura: 'haste' })],
      [30, fx('BONUS_PIENIADZE', { ...chance(5), ...kwota(10, 1) })],
    ], xp(), { model: 'tessarin:kilof_odkrywcy' }),
    tool('SIEKIERA_BERSERKERA', 'AXE', 'DIAMOND_AXE', '&6&lSiekiera Berserkera', 45, [
      [8, fx('BONUS_PIENIADZE', { ...chance(5), ...kwota(5) })],
      [14, fx('JACKPOT', { ...chance(0.5), ...kwota(100), czastka: 'TOTEM_OF_UNDYING' })],
      [18, fx('BONUS_PIENIADZE', { ...chance(8), ...kwota(8) })],
      [22, fx('JACKPOT', { ...chance(1), ...kwota(200) })],
      [26, fx('BONUS_PIENIADZE', { ...chance(10), ...kwota(12) })],
      [30, fx('JACKPOT', { ...chance(2), ...kwota(500), dzwiek: 'ENTITY_PLAYER_LEVELUP' })],
    ], xp(), { model: 'tessarin:siekiera_berserkera', glint: true }),
    tool('KILOF_START', 'PICKAXE', 'DIAMOND_PICKAXE', '&b&lKilof Wydajnościowy', 50, [
      [3, fx('TELEKINEZA', chance(100))],
      [6, fx('DUPLIKUJ_DROP', { szansaProgresja: [[6, 8], [15, 12], [25, 18], [30, 25]] })],
      [9, fx('MAGNES', { ...chance(100), promien: 6 })],
      [12, fx('OBSZAR_KRUSZENIA', { ...chance(10, 0.5, 30), ...kwota(2, 0.1) })],
      [15, fx('ZYLA_GORNICZA', { ...chance(15, 0.5, 40), ...kwota(8, 0.5) })],
      [18, fx('BONUS_PRZEDMIOT', { ...chance(1), ...kwota(1), przedmiotMaterial: 'DIAMOND' })],
      [19, fx('SPECJALNY_SILK_TOUCH')],
      [21, fx('BONUS_PIENIADZE', { ...chance(5), ...kwota(5, 0.5) })],
      [24, fx('JACKPOT', { ...chance(0.5), ...kwota(250) })],
      [27, fx('PIORUN', chance(0.5))],
      [30, fx('NIENISZCZALNY')],
    ], xp(), {
      staty: [{ ...newStat(), id: 'jakosc', nazwa: 'Jakość', naPoziom: 0.5, max: 15, enchant: 'efficiency', mnoznik: 0.25 }],
      enchanty: [{ enchant: 'fortune', progresja: [[10, 1], [20, 2], [30, 3]] }],
    }),
    tool('SIEKIERA_START', 'AXE', 'DIAMOND_AXE', '&6&lSiekiera Drwala', 45, [
      [10, fx('DUPLIKUJ_DROP', chance(5, 0.3, 15))],
      [20, fx('TELEKINEZA', chance(100))],
      [30, fx('BONUS_PIENIADZE', { ...chance(5), ...kwota(8) })],
    ], xp()),
    tool('MOTYKA_START', 'HOE', 'DIAMOND_HOE', '&a&lMotyka Siewcy', 40, [
      [10, fx('DUPLIKUJ_DROP', chance(8, 0.3, 20))],
      [20, fx('BONUS_XP', { ...chance(10), ...kwota(2) })],
      [30, fx('BONUS_PRZEDMIOT', { ...chance(2), ...kwota(1), przedmiotMaterial: 'GOLDEN_CARROT' })],
    ], xp()),
    tool('MIECZ_START', 'SWORD', 'DIAMOND_SWORD', '&c&lMiecz Obrońcy', 40, [
      [10, fx('PVP_BONUS_OBRAZENIA', kwota(1))],
      [15, fx('DEBUFF_PRZECIWNIKA', { ...chance(10, 0.3, 25), mikstura: 'slowness', poziomMikstury: 0, ...kwota(40, 1) })],
      [20, fx('AURA_MIKSTURY', { mikstura: 'strength', poziomMikstury: 0 })],
      [25, fx('PODWOJNY_ATAK', chance(5, 0.3, 15))],
      [30, fx('BONUS_PIENIADZE', { ...chance(10), ...kwota(4) })],
    ], xp(), {
      staty: [{ ...newStat(), id: 'zajadlosc', nazwa: 'Zajadłość', bazowa: 0, naPoziom: 0.4, max: 10, enchant: 'sharpness', mnoznik: 0.3 }],
    }),
    tool('LOPATA_START', 'SHOVEL', 'DIAMOND_SHOVEL', '&f&lŁopata Kopacza', 45, [
      [10, fx('DUPLIKUJ_DROP', chance(5, 0.3, 20))],
      [20, fx('SPECJALNY_SILK_TOUCH')],
      [30, fx('NIENISZCZALNY')],
    ], []),
    tool('HELM_START', 'HELMET', 'DIAMOND_HELMET', '&b&lHełm Obrońcy', 30, [
      [10, fx('LECZENIE', { ...chance(5, 0.2, 15), ...kwota(1) })],
      [20, fx('SYCENIE', { ...chance(5, 0.2, 15), ...kwota(2) })],
      [30, fx('BONUS_XP', { ...chance(5), ...kwota(2) })],
    ], [fx('CZASTKI_PRZY_TRIGGERZE', { ...chance(10), czastka: 'HEART' })], {
      enchanty: [{ enchant: 'respiration', progresja: [[1, 1], [15, 2], [30, 3]] }],
    }),
    tool('KLATA_START', 'CHESTPLATE', 'DIAMOND_CHESTPLATE', '&b&lNapierśnik Obrońcy', 30, [
      [10, fx('ODBICIE_OBRAZEN', { ...chance(10, 0.3, 25), ...kwota(10, 0.5) })],
      [20, fx('NIENISZCZALNY')],
      [30, fx('DEBUFF_PRZECIWNIKA', { ...chance(10), mikstura: 'weakness', ...kwota(60) })],
    ], [], {
      enchanty: [{ enchant: 'protection', progresja: [[1, 1], [10, 2], [20, 3], [30, 4]] }],
    }),
    tool('NOGAWKI_START', 'LEGGINGS', 'DIAMOND_LEGGINGS', '&b&lNogawki Obrońcy', 30, [
      [10, fx('AURA_MIKSTURY', { mikstura: 'speed' })],
      [20, fx('PODWOJNY_ATAK', chance(5, 0.2, 12))],
      [30, fx('SYCENIE', { ...chance(5), ...kwota(2) })],
    ], []),
    tool('BUTY_START', 'BOOTS', 'DIAMOND_BOOTS', '&b&lButy Obrońcy', 30, [
      [10, fx('MAGNES', { ...chance(100), promien: 5 })],
      [20, fx('BONUS_PIENIADZE', { ...chance(5), ...kwota(5) })],
      [30, fx('JACKPOT', { ...chance(0.5), ...kwota(300) })],
    ], [], {
      enchanty: [
        { enchant: 'feather_falling', progresja: [[1, 1], [10, 2], [20, 3], [30, 4]] },
        { enchant: 'depth_strider', progresja: [[15, 1], [30, 2]] },
      ],
    }),
  ];
}

const explained = [
  evolvingHeader,
  '#',
  '# Każde narzędzie zbiera exp przy użyciu (narzędzia: kopanie/atak główną ręką; zbroja: otrzymane obrażenia),',
  '# awansuje co exp-na-poziom aż do max-poziom. Narzędzia NIE są przypisane do gracza.',
  '# kategoria: PICKAXE, AXE, HOE, SWORD, SHOVEL, HELMET, CHESTPLATE, LEGGINGS, BOOTS.',
  '# material, nazwa, model (namespace:sciezka), glint: wygląd - stały na każdym poziomie.',
  '# staty: id, nazwa, bazowa, na-poziom, max, enchant + enchant-mnoznik (stat x mnożnik w dół = poziom enczantu).',
  '# enchanty: enchant + progresja {poziom narzędzia: poziom enczantu} - poziom trzyma się do następnego progu.',
  '# kamienie-milowe: poziom -> lista efektów odblokowanych na stałe; pasywne: efekty od poziomu 1.',
  '# Efekt: typ, szansa-bazowa/szansa-na-poziom/szansa-max (%) albo szansa-progresja {poziom: %},',
  '#   kwota-bazowa/kwota-na-poziom albo kwota-progresja, mikstura + poziom-mikstury (0 = I), czastka, dzwiek,',
  '#   promien (magnes, domyślnie 4), przedmiot-material / przedmiot-custom-id (custom-id ma pierwszeństwo).',
  '# Typy: DUPLIKUJ_DROP, OBSZAR_KRUSZENIA (twardy limit 6 bloków), ZYLA_GORNICZA (twardy limit 32 bloki),',
  '#   TELEKINEZA, MAGNES, BONUS_PRZEDMIOT, BONUS_PIENIADZE, BONUS_XP, JACKPOT, AURA_MIKSTURY, PVP_BONUS_OBRAZENIA,',
  '#   PODWOJNY_ATAK i DEBUFF_PRZECIWNIKA (potrzebują trafionego stwora: SWORD albo zbroja), ODBICIE_OBRAZEN (tylko zbroja),',
  '#   LECZENIE, SYCENIE, PIORUN, NIENISZCZALNY, SPECJALNY_SILK_TOUCH, CZASTKI_PRZY_TRIGGERZE.',
  '# Zbroja zdobywa poziomy z otrzymanych obrażeń.',
  'narzedzia:',
];

const groupNotes = {
  KILOF_ODKRYWCY: '  # --- Narzędzia specjalne ---',
  KILOF_START: '  # --- Narzędzia startowe ---',
  HELM_START: '  # --- Zbroja startowa ---',
};

export const evolvingDefaultText = joinLines([...explained, ...defaultTools().flatMap((t) => [...(groupNotes[t.id] ? [groupNotes[t.id]] : []), ...toolLines(t)])]);
