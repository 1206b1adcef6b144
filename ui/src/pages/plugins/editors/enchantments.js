// The enchantments offered by the item editors, and how their levels are shown.
export const enchantmentNames = Object.freeze(
  [
    'SHARPNESS', 'SMITE', 'BANE_OF_ARTHROPODS', 'KNOCKBACK', 'FIRE_ASPECT', 'LOOTING', 'SWEEPING_EDGE', 'EFFICIENCY', 'SILK_TOUCH',
    'UNBREAKING', 'FORTUNE', 'PROTECTION', 'FIRE_PROTECTION', 'FEATHER_FALLING', 'BLAST_PROTECTION', 'PROJECTILE_PROTECTION',
    'RESPIRATION', 'AQUA_AFFINITY', 'THORNS', 'MENDING', 'VANISHING_CURSE', 'BINDING_CURSE', 'POWER', 'PUNCH', 'FLAME', 'INFINITY',
    'LUCK_OF_THE_SEA', 'LURE', 'LOYALTY', 'CHANNELING', 'RIPTIDE', 'IMPALING', 'MULTISHOT', 'PIERCING', 'QUICK_CHARGE',
  ].map((n) => n.toLowerCase()),
);

const ROMAN = ['', 'I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII', 'IX', 'X'];
export const romanNumeral = (n) => (Number.isInteger(n) && n >= 0 && n <= 10 ? ROMAN[n] : String(n));

// The choices of an enchantment select: the current key first when it is not offered.
export const enchantChoices = (current) => (current && !enchantmentNames.includes(current) ? [[current, `${current} (spoza listy)`]] : []).concat(enchantmentNames.map((n) => [n, n]));
