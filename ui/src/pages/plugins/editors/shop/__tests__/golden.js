// shop.yml before and after edits in the editor.
export const shopYamlBefore = "# mine\nmotd: hi\ncategories: [bloki, rudy]\nprice-rounding: cents\ndynamic-prices:\n  enabled: true\n  cycle-minutes: 30\nstats: {enabled: true}\nmenus:\n  main-menu:\n    size: 27\n    layout:\n      - {slot: 4, role: SEARCH}\n      - {slot: 10, role: CATEGORY_SLOT}\n      - {slot: 11, role: CATEGORY_SLOT}\n  buy-picker:\n    size: 27\n    layout:\n      - {slot: 13, role: AMOUNT_SLOT, amount: 16}\n  buttons: {exit: RED_WOOL}\n";

export const shopYamlAfterEdits = `# Tessarin Shop - settings (edited in the Gantrix app). Items and prices are in categories/<id>.yml.
motd: hi
categories:
  - bloki
  - rudy
price-rounding: whole
dynamic-prices:
  enabled: true
  cycle-minutes: 30
  min-multiplier: 0.5
  max-multiplier: 1.5
  reset-days: 14
  max-sell-share: 0.9
  announce-events: true
  announce-reset: true
  tuning:
    max-drop-per-cycle: 0.05
    drop-at-top: 3
    recover-from-below: 0.8
    rise-per-cycle: 0.125
    quiet-threshold: 0.1
    cycles-to-rise: 2
    cycles-frozen: 2
    norm-learn-rate: 0.02
stats:
  enabled: true
  history-days: 30
menus:
  main-menu:
    size: 27
    layout:
      - {slot: 4, role: SEARCH}
      - {slot: 10, role: CATEGORY_SLOT}
      - {slot: 12, role: CATEGORY_SLOT}
  buy-picker:
    size: 27
    layout:
      - {slot: 13, role: AMOUNT_SLOT, amount: 16}
  buttons:
    exit: RED_WOOL
    search: OAK_SIGN
    back: COMPASS
    prev: SPECTRAL_ARROW
    next: SPECTRAL_ARROW
    sort: HOPPER
    sort-sell: GOLD_INGOT
    picker-back: ARROW
  category-page:
    size: 54
    layout:
      - {slot: 4, role: SORT}
      - {slot: 10, role: ITEM_SLOT}
      - {slot: 11, role: ITEM_SLOT}
      - {slot: 12, role: ITEM_SLOT}
      - {slot: 13, role: ITEM_SLOT}
      - {slot: 14, role: ITEM_SLOT}
      - {slot: 15, role: ITEM_SLOT}
      - {slot: 16, role: ITEM_SLOT}
      - {slot: 19, role: ITEM_SLOT}
      - {slot: 20, role: ITEM_SLOT}
      - {slot: 21, role: ITEM_SLOT}
      - {slot: 22, role: ITEM_SLOT}
      - {slot: 23, role: ITEM_SLOT}
      - {slot: 24, role: ITEM_SLOT}
      - {slot: 25, role: ITEM_SLOT}
      - {slot: 28, role: ITEM_SLOT}
      - {slot: 29, role: ITEM_SLOT}
      - {slot: 30, role: ITEM_SLOT}
      - {slot: 31, role: ITEM_SLOT}
      - {slot: 32, role: ITEM_SLOT}
      - {slot: 33, role: ITEM_SLOT}
      - {slot: 34, role: ITEM_SLOT}
      - {slot: 37, role: ITEM_SLOT}
      - {slot: 38, role: ITEM_SLOT}
      - {slot: 39, role: ITEM_SLOT}
      - {slot: 40, role: ITEM_SLOT}
      - {slot: 41, role: ITEM_SLOT}
      - {slot: 42, role: ITEM_SLOT}
      - {slot: 43, role: ITEM_SLOT}
      - {slot: 45, role: NAV_PREV}
      - {slot: 48, role: NAV_BACK}
      - {slot: 50, role: EXIT}
      - {slot: 53, role: NAV_NEXT}
  search-results:
    size: 18
    layout:
      - {slot: 10, role: ITEM_SLOT}
      - {slot: 11, role: ITEM_SLOT}
      - {slot: 12, role: ITEM_SLOT}
      - {slot: 13, role: ITEM_SLOT}
      - {slot: 14, role: ITEM_SLOT}
      - {slot: 15, role: ITEM_SLOT}
      - {slot: 16, role: ITEM_SLOT}
category-page-sort: order
center-small-categories: false
category-page-shared: false
sales:
  announce: true
rank-bonuses:
  vip:
    buy-discount: 5
    sell-bonus: 2.5
`;
