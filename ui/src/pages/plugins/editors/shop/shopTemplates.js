// The built-in shops: the full Polish shop, a small one to edit and the English shop, as
// template objects {"shop.yml", categories}.
import { defaultShopSettings, newRotation, writeShopCategory, writeShopYaml } from './shopModel.js';
import { defaultScreens } from './shopLayout.js';

// [material or {custom}, buy, amount, sell, sellAmount, name, extra]
const item = ([ref, buy, amount = 1, sell = null, sellAmount = 1, name = '', extra = {}]) => ({
  ref: typeof ref === 'string' ? { item: ref } : ref,
  buy,
  sell,
  amount,
  sellAmount,
  name: name ? `&d&l${name}` : '',
  lore: [],
  instrument: extra.instrument ?? '',
  dynamic: true,
  raw: {},
});
const cat = (id, name, icon, rows, rotation = null) => ({ id, name, icon: { item: icon }, items: rows.map(item), rotation, layout: null, raw: {} });
const byPiece = (rows) => rows.map(([m, buy, sell, name]) => [m, buy, 1, sell, 1, name]);

const bigCategories = () => [
  cat(
    'bloki',
    '&e&lBloki',
    'GRASS_BLOCK',
    [
      ['COBBLESTONE', 640, 64, 50, 64, 'Bruk'],
      ['STONE', 960, 64, 64, 64, 'Kamień'],
      ['DIRT', 320, 64, 20, 64, 'Ziemia'],
      ['GRASS_BLOCK', 640, 64, null, 1, 'Blok Trawy'],
      ['SAND', 640, 64, 40, 64, 'Piasek'],
      ['GRAVEL', 640, 64, 40, 64, 'Żwir'],
      ['GRANITE', 960, 64, 64, 64, 'Granit'],
      ['DIORITE', 960, 64, 64, 64, 'Dioryt'],
      ['ANDESITE', 960, 64, 64, 64, 'Andezyt'],
      ['DEEPSLATE', 1280, 64, 80, 64, 'Łupek'],
      ['TUFF', 640, 16, null, 16, 'Tuf'],
      ['CALCITE', 640, 16, null, 16, 'Kalcyt'],
      ['SANDSTONE', 1280, 64, null, 1, 'Piaskowiec'],
      ['RED_SAND', 960, 64, null, 1, 'Czerwony Piasek'],
      ['CLAY', 1280, 64, null, 1, 'Glina'],
      ['BRICKS', 1920, 64, null, 1, 'Cegły'],
      ['STONE_BRICKS', 1280, 64, null, 1, 'Kamienne Cegły'],
      ['SMOOTH_STONE', 1280, 64, null, 1, 'Gładki Kamień'],
      ['OBSIDIAN', 400, 1, null, 1, 'Obsydian'],
      ['NETHERRACK', 320, 64, 20, 64, 'Skała Netheru'],
      ['END_STONE', 1920, 64, null, 1, 'Kamień Endu'],
      ['GLASS', 960, 64, null, 1, 'Szkło'],
      ['SNOW_BLOCK', 640, 64, null, 1, 'Blok Śniegu'],
      ['ICE', 1280, 64, null, 1, 'Lód'],
      ['MOSS_BLOCK', 960, 64, null, 1, 'Blok Mchu'],
      ['MUD', 640, 64, null, 1, 'Błoto'],
      ['QUARTZ_BLOCK', 2560, 64, null, 1, 'Blok Kwarcu'],
      ['PRISMARINE', 2560, 64, null, 1, 'Pryzmaryn'],
    ],
    { ...newRotation(), enabled: false },
  ),
  cat(
    'roslinki',
    '&e&lRośliny',
    'POPPY',
    byPiece([
      ['POPPY', 10, null, 'Mak'],
      ['DANDELION', 10, null, 'Mniszek'],
      ['BLUE_ORCHID', 15, null, 'Niebieska Orchidea'],
      ['ALLIUM', 15, null, 'Czosnek'],
      ['AZURE_BLUET', 15, null, 'Houstonia'],
      ['CORNFLOWER', 15, null, 'Chaber'],
      ['LILY_OF_THE_VALLEY', 15, null, 'Konwalia'],
      ['SUNFLOWER', 20, null, 'Słonecznik'],
      ['OAK_SAPLING', 20, null, 'Sadzonka Dębu'],
      ['BIRCH_SAPLING', 20, null, 'Sadzonka Brzozy'],
      ['CACTUS', 15, 2, 'Kaktus'],
      ['SUGAR_CANE', 15, 2, 'Trzcina Cukrowa'],
      ['BAMBOO', 10, 1, 'Bambus'],
      ['VINE', 10, null, 'Pnącza'],
      ['LILY_PAD', 20, null, 'Lilia Wodna'],
      ['WHEAT_SEEDS', 5, 1, 'Nasiona Pszenicy'],
    ]),
  ),
  cat(
    'drewno',
    '&e&lDrewno',
    'OAK_LOG',
    [
      ['OAK_LOG', 640, 64, 60, 64, 'Dębowe Drewno'],
      ['BIRCH_LOG', 640, 64, 60, 64, 'Brzozowe Drewno'],
      ['SPRUCE_LOG', 640, 64, 60, 64, 'Świerkowe Drewno'],
      ['JUNGLE_LOG', 640, 64, 60, 64, 'Tropikalne Drewno'],
      ['ACACIA_LOG', 640, 64, 60, 64, 'Akacjowe Drewno'],
      ['DARK_OAK_LOG', 640, 64, 60, 64, 'Ciemne Dębowe Drewno'],
      ['MANGROVE_LOG', 640, 64, 60, 64, 'Namorzynowe Drewno'],
      ['CHERRY_LOG', 960, 64, 80, 64, 'Wiśniowe Drewno'],
      ['CRIMSON_STEM', 960, 64, null, 1, 'Karmazynowy Trzon'],
      ['WARPED_STEM', 960, 64, null, 1, 'Spaczony Trzon'],
    ],
  ),
  cat(
    'mineraly',
    '&e&lRudy i Minerały',
    'DIAMOND',
    [
      ['COAL', 15, 1, 3, 1, 'Węgiel'],
      ['IRON_INGOT', 60, 1, 12, 1, 'Sztabka Żelaza'],
      ['COPPER_INGOT', 30, 1, 6, 1, 'Sztabka Miedzi'],
      ['GOLD_INGOT', 120, 1, 25, 1, 'Sztabka Złota'],
      ['REDSTONE', 20, 1, 4, 1, 'Czerwony Proszek'],
      ['LAPIS_LAZULI', 30, 1, 6, 1, 'Lazuryt'],
      ['DIAMOND', 400, 1, 100, 1, 'Diament'],
      ['EMERALD', 300, 1, 60, 1, 'Szmaragd'],
      ['QUARTZ', 40, 1, 8, 1, 'Kwarc Netheru'],
      ['NETHERITE_INGOT', 20000, 1, 4000, 1, 'Sztabka Netherytu'],
      [{ custom: 'GENERATOR_BRUK_T1' }, 8000],
      [{ custom: 'GENERATOR_KRUCHY_T1' }, 12000],
    ],
  ),
  cat(
    'moby',
    '&e&lDropy z Mobów',
    'BONE',
    [
      ['ROTTEN_FLESH', 10, 1, 200, 64, 'Zgniłe Mięso'],
      ['BONE', 20, 1, 320, 64, 'Kość'],
      ['STRING', 20, 1, 320, 64, 'Nić'],
      ['GUNPOWDER', 40, 1, 640, 64, 'Proch'],
      ['SPIDER_EYE', 30, 1, 480, 64, 'Oko Pająka'],
      ['ENDER_PEARL', 120, 1, 25, 1, 'Perła Kresu'],
      ['BLAZE_ROD', 150, 1, 30, 1, 'Płomienna Różdżka'],
      ['SLIME_BALL', 60, 1, 12, 1, 'Kulka Szlamu'],
      ['LEATHER', 40, 1, 8, 1, 'Skóra'],
      ['FEATHER', 10, 1, 160, 64, 'Pióro'],
    ],
  ),
  cat(
    'narzedzia',
    '&e&lNarzędzia i Mechanizmy',
    'FISHING_ROD',
    byPiece([
      ['FISHING_ROD', 200, null, 'Wędka'],
      ['IRON_PICKAXE', 500, null, 'Żelazny Kilof'],
      ['IRON_AXE', 500, null, 'Żelazna Siekiera'],
      ['IRON_SHOVEL', 300, null, 'Żelazna Łopata'],
      ['SHEARS', 200, null, 'Nożyce'],
      ['BUCKET', 250, null, 'Wiadro'],
      ['HOPPER', 600, null, 'Lejek'],
      ['PISTON', 300, null, 'Tłok'],
      ['OBSERVER', 400, null, 'Obserwator'],
      ['REPEATER', 150, null, 'Przekaźnik'],
      ['COMPARATOR', 250, null, 'Komparator'],
      ['RAIL', 40, null, 'Tory'],
    ]),
  ),
  cat(
    'jedzenie',
    '&e&lJedzenie',
    'COOKED_CHICKEN',
    byPiece([
      ['BREAD', 15, 3, 'Chleb'],
      ['COOKED_CHICKEN', 25, 5, 'Pieczony Kurczak'],
      ['COOKED_BEEF', 30, 6, 'Stek'],
      ['COOKED_PORKCHOP', 30, 6, 'Pieczony Schab'],
      ['BAKED_POTATO', 15, 3, 'Pieczony Ziemniak'],
      ['APPLE', 15, 3, 'Jabłko'],
      ['CARROT', 10, 2, 'Marchewka'],
      ['PUMPKIN_PIE', 40, 8, 'Ciasto Dyniowe'],
      ['GOLDEN_CARROT', 120, null, 'Złota Marchewka'],
      ['GOLDEN_APPLE', 1500, null, 'Złote Jabłko'],
    ]),
  ),
  cat(
    'dekoracje',
    '&e&lDekoracje',
    'PAINTING',
    byPiece([
      ['PAINTING', 50, null, 'Obraz'],
      ['ITEM_FRAME', 60, null, 'Ramka'],
      ['FLOWER_POT', 30, null, 'Doniczka'],
      ['LANTERN', 80, null, 'Latarnia'],
      ['CAMPFIRE', 100, null, 'Ognisko'],
      ['BOOKSHELF', 150, null, 'Biblioteczka'],
      ['WHITE_WOOL', 20, null, 'Biała Wełna'],
      ['WHITE_CARPET', 15, null, 'Biały Dywan'],
      ['RED_BED', 120, null, 'Czerwone Łóżko'],
      ['ARMOR_STAND', 150, null, 'Stojak na Zbroję'],
    ]),
  ),
  cat('kolekcja', '&e&lKolekcja', 'CHEST_MINECART', [], {
    ...newRotation(),
    pool: [
      ['MUSIC_DISC_CAT', 20000, 1, null, 1, 'Płyta: Cat'],
      ['MUSIC_DISC_BLOCKS', 20000, 1, null, 1, 'Płyta: Blocks'],
      ['MUSIC_DISC_CHIRP', 20000, 1, null, 1, 'Płyta: Chirp'],
      ['MUSIC_DISC_PIGSTEP', 60000, 1, null, 1, 'Płyta: Pigstep'],
      ['GOAT_HORN', 20000, 1, null, 1, 'Róg Kozi: Ponder', { instrument: 'ponder_goat_horn' }],
      ['GOAT_HORN', 20000, 1, null, 1, 'Róg Kozi: Sing', { instrument: 'sing_goat_horn' }],
      ['CREEPER_HEAD', 50000, 1, null, 1, 'Głowa Creepera'],
      ['ZOMBIE_HEAD', 40000, 1, null, 1, 'Głowa Zombie'],
      ['WITHER_SKELETON_SKULL', 150000, 1, null, 1, 'Czaszka Witherowego Szkieletu'],
      ['AXOLOTL_SPAWN_EGG', 30000, 1, null, 1, 'Jajo: Aksolotl'],
      ['HEART_OF_THE_SEA', 80000, 1, null, 1, 'Serce Morza'],
      ['NAUTILUS_SHELL', 5000, 1, null, 1, 'Muszla Łodzika'],
      ['DRAGON_HEAD', 150000, 1, null, 1, 'Głowa Smoka'],
    ].map(item),
  }),
  cat(
    'spawnery',
    '&e&lSpawnery',
    'SPAWNER',
    [
      [{ custom: 'spawner_zombie' }, 20000],
      [{ custom: 'spawner_skeleton' }, 25000],
      [{ custom: 'spawner_spider' }, 25000],
      [{ custom: 'spawner_creeper' }, 35000],
      [{ custom: 'spawner_cow' }, 30000],
      [{ custom: 'spawner_pig' }, 30000],
      [{ custom: 'spawner_blaze' }, 60000],
      [{ custom: 'spawner_iron_golem' }, 80000],
      [{ custom: 'spawner_breeze' }, 100000],
    ],
  ),
];

function bigShop() {
  const cats = bigCategories();
  const s = defaultShopSettings();
  const screens = defaultScreens();
  const tiles = [19, 20, 21, 22, 23, 24, 25, 30, 31, 32];
  screens['main-menu'].layout = [...screens['main-menu'].layout.filter((e) => e.role !== 'CATEGORY_SLOT'), ...tiles.map((slot) => ({ slot, role: 'CATEGORY_SLOT' }))];
  screens['search-results'].layout = screens['search-results'].layout.map((e) => (e.role === 'NAV_BACK' ? { ...e, slot: 49 } : e));
  Object.assign(s, { rounding: 'whole', statsEnabled: true, historyDays: 30, categoryOrder: cats.map((c) => c.id), menus: screens });
  return { 'shop.yml': writeShopYaml(s), categories: Object.fromEntries(cats.map((c) => [c.id, writeShopCategory(c)])) };
}

function smallShop() {
  const cats = [
    cat('bloki', '&a&lBloki', 'GRASS_BLOCK', byPiece([['COBBLESTONE', 2, 1], ['STONE', 3, 1], ['DIRT', 1, null], ['SAND', 2, 1], ['GRAVEL', 2, 1], ['OAK_LOG', 5, 1], ['GLASS', 4, null], ['BRICKS', 6, null]])),
    cat('rudy', '&b&lRudy i minerały', 'DIAMOND', byPiece([['COAL', 10, 2], ['IRON_INGOT', 40, 10], ['COPPER_INGOT', 20, 5], ['GOLD_INGOT', 80, 20], ['REDSTONE', 10, 2], ['LAPIS_LAZULI', 20, 5], ['DIAMOND', 400, 100], ['EMERALD', 300, 60]])),
    cat('farma', '&e&lFarma i jedzenie', 'WHEAT', byPiece([['WHEAT', 4, 1], ['CARROT', 4, 1], ['POTATO', 4, 1], ['SUGAR_CANE', 5, 1], ['PUMPKIN', 10, 2], ['MELON_SLICE', 2, null], ['BREAD', 10, 2], ['COOKED_BEEF', 20, 5]])),
    cat('dropy', '&c&lDropy z mobów', 'BONE', byPiece([['ROTTEN_FLESH', 2, 1], ['BONE', 5, 1], ['STRING', 5, 1], ['GUNPOWDER', 10, 2], ['SPIDER_EYE', 8, 2], ['ENDER_PEARL', 100, 20], ['BLAZE_ROD', 120, 30], ['SLIME_BALL', 40, 10]])),
  ];
  const s = defaultShopSettings();
  s.categoryOrder = cats.map((c) => c.id);
  return { 'shop.yml': writeShopYaml(s), categories: Object.fromEntries(cats.map((c) => [c.id, writeShopCategory(c)])) };
}

const englishShopYaml = `# Tessarin Shop - settings. Items and prices are in categories/<id>.yml.
# Category ids in the order of their tiles in the main menu.
categories:
  - blocks
  - farming
  - ores
  - mob-drops
  - food
# whole = a single piece of a pack is rounded up to a whole coin; cents = prices to the cent.
price-rounding: cents
# Sell prices move with what players sell; buy prices never move.
dynamic-prices:
  enabled: true
  # minutes between two recalculations
  cycle-minutes: 60
  # lowest and highest sell price as a fraction of the normal one
  min-multiplier: 0.5
  max-multiplier: 1.5
  # every so many days all sell prices go back to normal (0 = never)
  reset-days: 14
  # selling never pays more than this share of the buy price
  max-sell-share: 0.9
# Sales statistics (stats.yml and the report stats.csv).
stats:
  enabled: false
  history-days: 30
`;

function englishShop() {
  const cats = [
    cat('blocks', '&a&lBlocks', 'GRASS_BLOCK', byPiece([['COBBLESTONE', 3, 1], ['STONE', 4, 1], ['DIRT', 2, 1], ['SAND', 3, 1], ['GRAVEL', 3, 1], ['GLASS', 6, null], ['BRICKS', 8, null], ['OBSIDIAN', 60, 10]])),
    cat('farming', '&e&lFarming', 'WHEAT', byPiece([['WHEAT', 6, 2], ['CARROT', 6, 2], ['POTATO', 6, 2], ['SUGAR_CANE', 8, 2], ['PUMPKIN', 15, 4], ['MELON_SLICE', 3, 1], ['CACTUS', 8, 2], ['BAMBOO', 4, 1]])),
    cat('food', '&6&lFood', 'COOKED_BEEF', byPiece([['BREAD', 15, 4], ['COOKED_BEEF', 30, 8], ['COOKED_CHICKEN', 25, 6], ['BAKED_POTATO', 15, 4], ['APPLE', 15, 4], ['PUMPKIN_PIE', 40, 10], ['GOLDEN_CARROT', 120, 30], ['GOLDEN_APPLE', 1500, null]])),
    cat('mob-drops', '&c&lMob drops', 'BONE', byPiece([['ROTTEN_FLESH', 4, 1], ['BONE', 8, 2], ['STRING', 8, 2], ['GUNPOWDER', 15, 4], ['SPIDER_EYE', 12, 3], ['ENDER_PEARL', 150, 40], ['BLAZE_ROD', 180, 45], ['SLIME_BALL', 60, 15]])),
    cat('ores', '&b&lOres', 'DIAMOND', byPiece([['COAL', 20, 15], ['IRON_INGOT', 90, 70], ['COPPER_INGOT', 40, 30], ['GOLD_INGOT', 180, 140], ['REDSTONE', 20, 15], ['LAPIS_LAZULI', 40, 30], ['DIAMOND', 1450, 1280], ['EMERALD', 900, 700]])),
  ];
  return { 'shop.yml': englishShopYaml, categories: Object.fromEntries(cats.map((c) => [c.id, writeShopCategory(c)])) };
}

export const builtInShops = [
  { id: 'big', label: 'Gotowy', description: '10 kategorii, rotacja, spawnery - od razu do gry' },
  { id: 'small', label: 'Do edycji', description: '4 kategorie po 8 przedmiotów, okrągłe ceny - baza do przerobienia na swój' },
  { id: 'empty', label: 'Pusty', description: 'bez kategorii - budujesz wszystko sam' },
];

export function builtInShop(id, language) {
  if (id === 'big') return bigShop();
  if (id === 'small') return language === 'pl' ? smallShop() : englishShop();
  return { 'shop.yml': writeShopYaml(defaultShopSettings()), categories: {} };
}

// The shop offered when the server has none yet.
export const defaultShopFor = (language) => (language === 'pl' ? bigShop() : englishShop());
