// The dungeons file as written for a new server.
export const dungeonsDefaultsYaml = `miejsce:
  bazowy-x: 0
  bazowy-y: 250
  bazowy-z: 5000
  odstep-pokoi: 40
  liczba-pokoi: 4
  promien-pokoju: 6
  material-podlogi-pokoju: DEEPSLATE_TILES
  material-sciany-pokoju: DEEPSLATE_BRICKS
  wysokosc-sciany-pokoju: 4
  promien-areny-bossa: 10
  material-podlogi-areny: BLACKSTONE
  material-sciany-areny: POLISHED_BLACKSTONE_BRICKS
  wysokosc-sciany-areny: 5
pokoje:
  encja: ZOMBIE
  ilosc-bazowa: 3
  ilosc-na-pokoj: 1
  hp-bazowe: 20
  hp-na-pokoj: 10
  obrazenia-bazowe: 3
  obrazenia-na-pokoj: 1
boss:
  encja: PIGLIN_BRUTE
  encja-slugi: ZOMBIE
  max-hp: 200
  obrazenia-ataku: 8
  obrazenia-pocisku: 6
  okres-umiejetnosci-sekundy: 3
  prog-przywolania-slug-1: 0.66
  prog-przywolania-slug-2: 0.33
  prog-szalu: 0.3
  nagroda-monety: 500
`;
