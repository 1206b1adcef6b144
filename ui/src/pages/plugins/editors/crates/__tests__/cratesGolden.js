// crates.yml of the "edit" setup as the editor writes it.
export const editSetupWritten = `# Skrzynki - zarządzane przez aplikację (komentarze nie są zachowywane). Po zmianach: /@crate reload.
settings:
  hologram-height: 0.6
  placed-block-from-item: true
  animation:
    enabled: true
    speed: normal
    background: BLACK_STAINED_GLASS_PANE
    pointer: YELLOW_STAINED_GLASS_PANE
    tick-sound: ui.button.click
    win-sound: entity.player.levelup
keys:
  skrzynka_key:
    name: '&e&lKlucz do Skrzynki'
    item:
      item: TRIPWIRE_HOOK
    lore:
      - '&7Otwiera Skrzynkę.'
crates:
  skrzynka:
    name: '&6&lSkrzynka'
    item:
      item: CHEST
    lore:
      - '&7Prawy klik z kluczem - otwórz.'
      - '&7Lewy klik - zobacz nagrody.'
    keys:
      - skrzynka_key
    prizes:
      - name: '&fPieniądze'
        icon:
          item: GOLD_NUGGET
        weight: 60
        rewards:
          - money: 500
      - name: '&bDiamenty'
        icon:
          item: DIAMOND
          amount: 3
        weight: 30
        rewards:
          - item: DIAMOND
            amount: 3
      - name: '&6&l★ Główna nagroda ★'
        icon:
          item: NETHER_STAR
        weight: 10
        announce: true
        rewards:
          - item: NETHER_STAR
`;
