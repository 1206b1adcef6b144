// The built-in quest setups: the full server ("ready"), the one a new server gets ("edit") and none.
// The first two are built from the tables below and written out as YAML.

// The YAML of a setup: two spaces a level, texts in double quotes, identifiers bare.
const quotedKeys = new Set(['name', 'description', 'reward-label']);
const quoted = (key, obj, parentKey) => quotedKeys.has(key) || parentKey === 'titles' || (key === 'title' && 'id' in obj);
const scalar = (v, quote) => (v === null ? 'null' : typeof v === 'string' && quote ? `"${v}"` : String(v));
const isScalar = (v) => v === null || typeof v !== 'object';

function writeEntry(out, pad, key, v, obj, parentKey) {
  if (isScalar(v)) {
    out.push(`${pad}${key}: ${scalar(v, quoted(key, obj, parentKey))}`);
    return;
  }
  out.push(`${pad}${key}:`);
  if (Array.isArray(v)) writeList(out, `${pad}  `, v, key);
  else writeMapping(out, `${pad}  `, v, key);
}
function writeMapping(out, pad, obj, parentKey) {
  for (const [k, v] of Object.entries(obj)) writeEntry(out, pad, k, v, obj, parentKey);
}
function writeList(out, pad, items, key) {
  for (const item of items) {
    if (isScalar(item)) {
      out.push(`${pad}- ${scalar(item, key === 'description')}`);
      continue;
    }
    const start = out.length;
    writeMapping(out, `${pad}  `, item, key);
    out[start] = `${pad}- ${out[start].slice(pad.length + 2)}`;
  }
}
// header: the comment lines on top.
export function questsYaml(header, file) {
  const out = header.map((h) => `# ${h}`);
  writeMapping(out, '', file, null);
  return `${out.join('\n')}\n`;
}

// The pieces of the tables.
const slots = (role, list) => list.map((slot) => ({ slot, role }));
const free = () => ({ type: 'free' });
const items = (...pairs) => ({ type: 'items', items: pairs.map(([item, amount]) => ({ item, amount })) });
const pay = (amount) => ({ type: 'money', amount });
const show = (item) => ({ type: 'have-item', item: { item } });
const money = (amount) => ({ money: amount });
const crate = (name, fallbackMoney) => ({ crate: name, fallback: [money(fallbackMoney)] });
const after = (category, quest) => ({ category, quest });
const category = (name, icon, description, { glow, sequential, after: afterQuest, layout }, quests) => ({
  name,
  icon: { item: icon },
  description,
  glow,
  sequential,
  after: afterQuest,
  'requires-unlock': null,
  'page-layout': layout,
  quests,
});
// Without its own description a quest says its title and what to do.
const q = (id, title, requirement, rewards, { label, description = [`${title} - wykonaj zadanie, żeby odebrać nagrodę.`] } = {}) => ({
  id,
  title,
  description,
  requirement,
  rewards,
  ...(label === undefined ? {} : { 'reward-label': label }),
});

const settings = { filler: { item: 'BLACK_STAINED_GLASS_PANE' }, icons: { available: { item: 'RED_DYE' }, completed: { item: 'LIME_DYE' }, locked: { item: 'GRAY_DYE' }, 'category-locked': { item: 'GRAY_DYE' }, 'category-empty': { item: 'BARRIER' } }, buttons: { back: { item: 'DARK_OAK_DOOR' }, prev: { item: 'ARROW' }, next: { item: 'ARROW' } } };
const readyPage = [...slots('QUEST_SLOT', [0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 26, 23, 22, 25, 24, 21, 19, 18, 20, 27, 36, 37, 38, 39, 40, 42, 41, 44, 43]), ...slots('NAV_PREV', [45]), ...slots('NAV_BACK', [49]), ...slots('NAV_NEXT', [53])];
const editPage = [...slots('QUEST_SLOT', [10, 11, 12, 13, 14, 15, 16, 25, 24, 23]), ...slots('NAV_PREV', [45]), ...slots('NAV_BACK', [49]), ...slots('NAV_NEXT', [53])];
const editPage2 = [...slots('QUEST_SLOT', [20, 21, 22, 23, 24]), ...slots('NAV_BACK', [49])];

export const readyQuestsYaml = questsYaml(['Szablon: pełne questy naszego serwera (17 kategorii) - po polsku.'], {
  settings,
  'main-menu': { layout: [...slots('CATEGORY_SLOT', [22, 31, 49, 40, 13, 21, 11, 29, 19, 28, 37, 23, 15, 33, 25, 34, 43])] },
  'category-order': ['GLOWNA_SCIEZKA', 'GORNICTWO', 'HODOWLA', 'LOWCA', 'DRWAL', 'RYBAK', 'ALCHEMIK', 'KUCHARZ', 'BUDOWNICZY', 'MAG', 'ODKRYWCA', 'RZEZNIK', 'OGRODNIK', 'JUBILER', 'ZLODZIEJ', 'INZYNIER', 'QUESTY_SPECJALNE'],
  titles: { POCZATKUJACY: '&7&l[Początkujący] ' },
  categories: {
    GLOWNA_SCIEZKA: category('Główna Ścieżka', 'KNOWLEDGE_BOOK', 'Zacznij tutaj - zadania po kolei!', { glow: true, sequential: true, after: null, layout: readyPage }, [
      q(1, 'Witaj na Wyspie', free(), [{ item: 'IRON_PICKAXE' }], { label: '1x Kilof Wydajnościowy', description: ['Twoja przygoda właśnie się zaczyna - odbierz swój pierwszy kilof.'] }),
      q(2, 'Zaczynamy', items(['OAK_LOG', 16]), [money(100)], { label: '100$' }),
      q(3, 'Kamienny Fundament', items(['WHEAT', 32]), [money(150)], { label: '150$' }),
      q(4, 'Drwal i Siewca', items(['COAL', 64]), [crate('basic', 200)], { label: 'Tajemnicza Skrzynka' }),
      q(5, 'Rozpal Ognisko', pay(500), [money(250)], { label: '250$' }),
      q(6, 'Rolniczy Krok', free(), [money(300)], { label: '300$' }),
      q(7, 'Plony Wyspy', items(['CARROT', 32]), [{ custom: 'DUNGEON_TROFEUM_WLADCA_LOCHU' }], { label: 'Przedmiot specjalny' }),
      q(8, 'Ciacho na Szczęście', show('IRON_SWORD'), [money(400)], { label: '400$' }),
      q(9, 'Pierwszy Loch', items(['REDSTONE', 8]), [money(450)], { label: '450$' }),
      q(10, 'Egzamin Początkującego', items(['LAPIS_LAZULI', 16]), [{ title: 'POCZATKUJACY' }, money(500)], { label: 'Tytuł [Początkujący] + 500$' }),
      q(11, 'Piaskowy Mozół', items(['DIAMOND', 32]), [crate('basic', 50)], { label: 'Tajemnicza Skrzynka' }),
      q(12, 'Zbrojmistrz', items(['OBSIDIAN', 64]), [money(100)], { label: '100$' }),
      q(13, 'Nad Wodą', items(['BLAZE_ROD', 8]), [money(150)], { label: '150$' }),
      q(14, 'Pierwsze Zakupy', items(['QUARTZ', 16]), [money(200)], { label: '200$' }),
      q(15, 'Prąd w Ścianach', items(['GHAST_TEAR', 32]), [money(250)], { label: '250$' }),
      q(16, 'Kowal Wyspy', pay(100), [{ item: 'ANVIL' }, { unlock: 'kowal' }], { label: '1x Kowadło + odblokowanie /warp kowal' }),
      q(17, 'Skarbnik', show('IRON_SWORD'), [{ custom: 'GENERATOR_BRUK_T1' }], { label: 'Przedmiot specjalny' }),
      q(18, 'Pierwsza Inwestycja', items(['PURPUR_BLOCK', 16]), [crate('basic', 400)], { label: 'Tajemnicza Skrzynka' }),
      q(19, 'Kupiec Wyspy', free(), [money(450)], { label: '450$' }),
      q(20, 'Filar Wyspy', items(['SHULKER_SHELL', 64]), [money(500)], { label: '500$' }),
      q(21, 'Diamentowa Żyła', items(['PHANTOM_MEMBRANE', 8]), [money(50)], { label: '50$' }),
      q(22, 'Obsydianowy Mur', items(['DRAGON_BREATH', 16]), [money(100)], { label: '100$' }),
      q(23, 'Za Bramą', items(['PUMPKIN', 32]), [money(150)], { label: '150$' }),
      q(24, "Łowca Blaze'ów", items(['MELON_SLICE', 64]), [money(200)], { label: '200$' }),
      q(25, 'Dusza Netheru', items(['COPPER_INGOT', 8]), [crate('basic', 250)], { label: 'Tajemnicza Skrzynka' }),
      q(26, 'Kwarcowy Górnik', show('IRON_SWORD'), [money(300)], { label: '300$' }),
      q(27, 'Pogromca Ghastów', pay(200), [{ custom: 'FISHING_RECIPE_NIEBIANSKA' }], { label: 'Przedmiot specjalny' }),
      q(28, 'Netherytowy Traker', items(['STRING', 64]), [money(400)], { label: '400$' }),
      q(29, 'Kowal Netherytu', items(['GUNPOWDER', 8]), [money(450)], { label: '450$' }),
      q(30, 'Pogromca Netheru', items(['SPIDER_EYE', 16]), [money(500)], { label: '500$' }),
      q(31, 'Netherytowy Rycerz', items(['COD', 32]), [money(50)], { label: '50$' }),
      q(32, 'Brama do Endu', free(), [crate('basic', 100)], { label: 'Tajemnicza Skrzynka' }),
      q(33, 'Purpurowy Architekt', items(['TROPICAL_FISH', 8]), [money(150)], { label: '150$' }),
      q(34, 'Owoc Chorusu', items(['PUFFERFISH', 16]), [money(200)], { label: '200$' }),
      q(35, 'Łowca Shulkerów', show('IRON_SWORD'), [money(250)], { label: '250$' }),
      q(36, 'Skrzydła Wolności', items(['EMERALD', 64]), [money(300)], { label: '300$' }),
      q(37, 'Ostatni Krok', items(['COBBLESTONE', 8]), [{ custom: 'DUNGEON_TROFEUM_WLADCA_LOCHU' }], { label: 'Przedmiot specjalny' }),
      q(38, 'Smoczy Oddech', pay(300), [money(400)], { label: '400$' }),
      q(39, 'Mistrz Farmera', items(['WHEAT', 32]), [crate('basic', 450)], { label: 'Tajemnicza Skrzynka' }),
      q(40, 'Mistrz Wyspy', items(['COAL', 64]), [money(500)], { label: '500$' }),
    ]),
    GORNICTWO: category('Górnictwo', 'IRON_PICKAXE', 'Zadania w kopalni', { glow: false, sequential: false, after: after('GLOWNA_SCIEZKA', 3), layout: readyPage }, [
      q(1, 'Węglowa Żyła', items(['IRON_INGOT', 8]), [money(50)], { label: '50$' }),
      q(2, 'Miedziany Początek', items(['SAND', 16]), [money(100)], { label: '100$' }),
      q(3, 'Rudonośna Żyła', items(['CARROT', 32]), [money(150)], { label: '150$' }),
      q(4, 'Złota Gorączka', show('IRON_SWORD'), [money(200)], { label: '200$' }),
      q(5, 'Prąd pod Ziemią', free(), [money(250)], { label: '250$' }),
      q(6, 'Lazurowa Żyła', items(['LAPIS_LAZULI', 16]), [crate('basic', 300)], { label: 'Tajemnicza Skrzynka' }),
      q(7, 'Ametystowa Jaskinia', items(['DIAMOND', 32]), [{ custom: 'GENERATOR_BRUK_T1' }], { label: 'Przedmiot specjalny' }),
      q(8, 'Kwarcowe Podziemia', items(['OBSIDIAN', 64]), [money(400)], { label: '400$' }),
      q(9, 'Diamentowe Oko', pay(400), [money(450)], { label: '450$' }),
      q(10, 'Skarb Otchłani', items(['QUARTZ', 16]), [money(500)], { label: '500$' }),
      q(11, 'Starożytny Ślad', items(['GHAST_TEAR', 32]), [money(50)], { label: '50$' }),
      q(12, 'Mistrz Kopalni', items(['NETHERITE_SCRAP', 64]), [money(100)], { label: '100$' }),
    ]),
    HODOWLA: category('Hodowla', 'WHEAT', 'Zadania rolnicze', { glow: false, sequential: false, after: after('GLOWNA_SCIEZKA', 7), layout: readyPage }, [
      q(1, 'Zbiory 1', show('IRON_SWORD'), [crate('basic', 150)], { label: 'Tajemnicza Skrzynka' }),
      q(2, 'Zbiory 2', items(['PURPUR_BLOCK', 16]), [money(200)], { label: '200$' }),
      q(3, 'Zbiory 3', items(['CHORUS_FRUIT', 32]), [money(250)], { label: '250$' }),
      q(4, 'Burakowe Pole', items(['SHULKER_SHELL', 64]), [money(300)], { label: '300$' }),
      q(5, 'Dyniowy Zbiór', items(['PHANTOM_MEMBRANE', 8]), [{ custom: 'FISHING_RECIPE_NIEBIANSKA' }], { label: 'Przedmiot specjalny' }),
      q(6, 'Mistrz Farmy', free(), [money(400)], { label: '400$' }),
    ]),
    LOWCA: category('Łowca', 'BOW', 'Zadania z potworami', { glow: false, sequential: false, after: after('GLOWNA_SCIEZKA', 9), layout: readyPage }, [
      q(1, 'Początkujący', items(['PUMPKIN', 32]), [money(450)], { label: '450$' }),
      q(2, 'Strzelec', pay(500), [crate('basic', 500)], { label: 'Tajemnicza Skrzynka' }),
      q(3, 'Nocny Marek', items(['COPPER_INGOT', 8]), [money(50)]),
      q(4, 'Prochowy Zbieracz', show('IRON_SWORD'), [money(100)]),
      q(5, 'Pajęcze Oko', items(['BONE', 32]), [money(150)]),
      q(6, 'Nocna Zjawa', items(['STRING', 64]), [money(200)]),
    ]),
    DRWAL: category('Drwal', 'OAK_LOG', 'Zadania z drewnem', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    RYBAK: category('Rybak', 'FISHING_ROD', 'Zadania wędkarskie', { glow: false, sequential: false, after: after('GLOWNA_SCIEZKA', 13), layout: readyPage }, [
      q(1, 'Pierwszy Połów', items(['GUNPOWDER', 8]), [money(250)]),
      q(2, 'W Głąb Wody', items(['SPIDER_EYE', 16]), [money(300)]),
      q(3, 'Kolekcjoner Łusek', items(['COD', 32]), [crate('basic', 350)]),
      q(4, 'Sekret Kowala', items(['SALMON', 64]), [money(400)]),
      q(5, 'Rybak Niebios', items(['TROPICAL_FISH', 8]), [money(450)]),
      q(6, 'Więcej niż Ryby', items(['PUFFERFISH', 16]), [money(500)]),
      q(7, 'Szept Kosmosu', free(), [money(50)]),
      q(8, 'Mistrz Wędki', items(['EMERALD', 64]), [money(100)]),
    ]),
    ALCHEMIK: category('Alchemik', 'BREWING_STAND', 'Warzenie mikstur', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    KUCHARZ: category('Kucharz', 'COOKED_BEEF', 'Zadania kulinarne', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    BUDOWNICZY: category('Budowniczy', 'BRICKS', 'Budowa wyspy', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    MAG: category('Mag', 'ENCHANTING_TABLE', 'Zaklęcia', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    ODKRYWCA: category('Odkrywca', 'COMPASS', 'Eksploracja mapy', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    RZEZNIK: category('Rzeźnik', 'PORKCHOP', 'Zdobywanie mięsa', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    OGRODNIK: category('Ogrodnik', 'OAK_SAPLING', 'Sadzenie drzew', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    JUBILER: category('Jubiler', 'DIAMOND', 'Cenne kruszce', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    ZLODZIEJ: category('Złodziej', 'GOLD_NUGGET', 'Kradzież (Zadania)', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    INZYNIER: category('Inżynier', 'REDSTONE', 'Mechanizmy', { glow: false, sequential: false, after: null, layout: readyPage }, []),
    QUESTY_SPECJALNE: category('Questy Specjalne', 'NETHER_STAR', 'Trudne wyzwania dla weteranów', { glow: false, sequential: false, after: after('GLOWNA_SCIEZKA', 30), layout: readyPage }, [
      q(1, 'Górski Kolos', items(['COBBLESTONE', 8]), [money(150)]),
      q(2, 'Wojownik Otchłani', items(['OAK_LOG', 16]), [crate('basic', 200)]),
      q(3, 'Skarb Smoka', items(['WHEAT', 32]), [money(250)]),
      q(4, 'Klient Sklepu', items(['COAL', 64]), [money(300)]),
      q(5, 'Hurtownik', items(['IRON_INGOT', 8]), [{ custom: 'GENERATOR_BRUK_T1' }]),
      q(6, 'Handlarz Uliczny', items(['SAND', 16]), [money(400)]),
    ]),
  },
});

export const editQuestsYaml = questsYaml(['Questy nowego serwera: 6 kategorii i 35 zadań.', 'Komentarze znikają po pierwszym zapisie z aplikacji.'], {
  settings: { ...settings, sounds: { complete: 'entity.player.levelup', deny: 'entity.villager.no' } },
  'main-menu': { layout: [...slots('CATEGORY_SLOT', [13, 29, 30, 31, 32, 33])] },
  'category-order': ['main_path', 'mining', 'farming', 'hunting', 'fishing', 'woodcutting'],
  titles: { beginner: '&7&l[Początkujący] ' },
  categories: {
    main_path: category('Główna Ścieżka', 'KNOWLEDGE_BOOK', 'Zacznij tutaj - zadania po kolei!', { glow: true, sequential: true, after: null, layout: editPage }, [
      q(1, 'Witaj', free(), [{ item: 'WOODEN_PICKAXE' }, { item: 'BREAD', amount: 5 }], { description: ['Twoja przygoda właśnie się zaczyna.', 'Odbierz pierwsze narzędzia!'] }),
      q(2, 'Pierwsze drewno', items(['OAK_LOG', 16]), [{ item: 'STONE_AXE' }, money(50)], { description: ['Zetnij kilka drzew.'] }),
      q(3, 'Epoka kamienia', items(['COBBLESTONE', 32]), [{ item: 'STONE_PICKAXE' }, money(50)], { description: ['Wykop bruk na lepsze narzędzia.'] }),
      q(4, 'Niech stanie się światło', items(['TORCH', 16]), [money(100)], { description: ['Zrób pochodnie - noc nie będzie taka straszna.'] }),
      q(5, 'Najedzony', items(['BREAD', 5]), [{ item: 'COOKED_BEEF', amount: 8 }], { description: ['Upiecz trochę chleba.'] }),
      q(6, 'Żelazna wola', items(['IRON_INGOT', 8]), [{ item: 'IRON_PICKAXE' }], { description: ['Przetop trochę żelaza.'] }),
      q(7, 'Tarcza w dłoń', show('SHIELD'), [money(150)], { description: ['Zrób tarczę i miej ją przy sobie.'] }),
      q(8, 'Opłata', pay(200), [crate('basic', 300)], { description: ['Pokaż, że umiesz zarabiać.'] }),
      q(9, 'Błyskotki', items(['DIAMOND', 3]), [money(500)], { description: ['Znajdź diamenty głęboko pod ziemią.'] }),
      q(10, 'Weteran', items(['GOLD_INGOT', 16]), [{ title: 'beginner' }, money(1000)], { description: ['Przynieś złoto i zdobądź pierwszy tytuł.'] }),
    ]),
    mining: category('Górnictwo', 'IRON_PICKAXE', 'Kop głęboko po skarby.', { glow: false, sequential: false, after: after('main_path', 3), layout: editPage2 }, [
      q(1, 'Węglarz', items(['COAL', 32]), [money(100)], { description: ['Wykop węgiel.'] }),
      q(2, 'Łowca żelaza', items(['RAW_IRON', 16]), [money(150)], { description: ['Wykop surowe żelazo.'] }),
      q(3, 'Redstone', items(['REDSTONE', 32]), [money(150)], { description: ['Zbierz pył redstone.'] }),
      q(4, 'Głęboki błękit', items(['LAPIS_LAZULI', 32]), [money(200)], { description: ['Zbierz lazuryt.'] }),
      q(5, 'Diamentowe ręce', items(['DIAMOND', 5]), [crate('basic', 500)], { description: ['Przynieś diamenty.'] }),
    ]),
    farming: category('Hodowla', 'WHEAT', 'Uprawiaj i wykarm całą wyspę.', { glow: false, sequential: false, after: after('main_path', 2), layout: editPage2 }, [
      q(1, 'Pole pszenicy', items(['WHEAT', 32]), [money(80)], { description: ['Zbierz pszenicę.'] }),
      q(2, 'Grządka marchewek', items(['CARROT', 32]), [money(80)], { description: ['Zbierz marchewki.'] }),
      q(3, 'Ziemniaczany rolnik', items(['POTATO', 32]), [money(80)], { description: ['Zbierz ziemniaki.'] }),
      q(4, 'Sezon dyń', items(['PUMPKIN', 8]), [money(120)], { description: ['Wyhoduj dynie.'] }),
      q(5, 'Mistrz arbuzów', items(['MELON_SLICE', 64]), [{ item: 'GOLDEN_CARROT', amount: 8 }, money(150)], { description: ['Wyhoduj arbuzy.'] }),
    ]),
    hunting: category('Łowca', 'IRON_SWORD', 'Walcz z potworami nocy.', { glow: false, sequential: false, after: after('main_path', 5), layout: editPage2 }, [
      q(1, 'Pogromca zombie', items(['ROTTEN_FLESH', 16]), [money(80)], { description: ['Przynieś zgniłe mięso.'] }),
      q(2, 'Zbieracz kości', items(['BONE', 16]), [money(100)], { description: ['Przynieś kości.'] }),
      q(3, 'Przecinacz sieci', items(['STRING', 16]), [money(100)], { description: ['Przynieś nici.'] }),
      q(4, 'Bum', items(['GUNPOWDER', 8]), [money(150)], { description: ['Przynieś proch.'] }),
      q(5, 'Łowca pereł', items(['ENDER_PEARL', 4]), [crate('basic', 400)], { description: ['Przynieś perły Endu.'] }),
    ]),
    fishing: category('Rybak', 'FISHING_ROD', 'Odpocznij nad wodą.', { glow: false, sequential: false, after: after('main_path', 4), layout: editPage2 }, [
      q(1, 'Na ryby', show('FISHING_ROD'), [money(50)], { description: ['Zrób wędkę i miej ją przy sobie.'] }),
      q(2, 'Dorsze', items(['COD', 10]), [money(100)], { description: ['Złów dorsze.'] }),
      q(3, 'Łososie', items(['SALMON', 10]), [money(120)], { description: ['Złów łososie.'] }),
      q(4, 'Tropiki', items(['TROPICAL_FISH', 3]), [money(150)], { description: ['Złów ryby tropikalne.'] }),
      q(5, 'Rozdymki', items(['PUFFERFISH', 3]), [crate('basic', 400)], { description: ['Złów rozdymki - ostrożnie!'] }),
    ]),
    woodcutting: category('Drwal', 'IRON_AXE', 'Każda wyspa potrzebuje drewna.', { glow: false, sequential: false, after: after('main_path', 2), layout: editPage2 }, [
      q(1, 'Dąb', items(['OAK_LOG', 32]), [money(60)], { description: ['Zetnij dębowe kłody.'] }),
      q(2, 'Brzoza', items(['BIRCH_LOG', 32]), [money(80)], { description: ['Zetnij brzozowe kłody.'] }),
      q(3, 'Świerk', items(['SPRUCE_LOG', 32]), [money(80)], { description: ['Zetnij świerkowe kłody.'] }),
      q(4, 'Ostra siekiera', show('IRON_AXE'), [money(100)], { description: ['Zrób żelazną siekierę i miej ją przy sobie.'] }),
      q(5, 'Mroczny las', items(['DARK_OAK_LOG', 64]), [money(250)], { description: ['Zetnij kłody ciemnego dębu.'] }),
    ]),
  },
});

export const emptyQuestsYaml = `settings: {}
main-menu:
  layout: []
category-order: []
titles: {}
categories: {}
`;

export const questTemplates = () => [
  { id: 'ready', label: 'Gotowy', desc: '17 kategorii - pełne questy naszego serwera, od razu do gry', template: { 'quests.yml': readyQuestsYaml } },
  { id: 'edit', label: 'Do edycji', desc: '6 kategorii, 35 zadań - to samo dostaje nowy serwer, baza do przerobienia', template: { 'quests.yml': editQuestsYaml } },
  { id: 'empty', label: 'Pusty', desc: 'bez kategorii i zadań - budujesz wszystko sam', template: { 'quests.yml': emptyQuestsYaml } },
];
