// Words a page puts into a console command: each must stay one word of the command.

// The game's rule for a player name: 3 to 16 of A-Z, a-z, 0-9 and _. Anything else could add
// words to a console command.
const PLAYER_NAME = /^[A-Za-z0-9_]{3,16}$/;
export const playerNameOk = (name) => typeof name === 'string' && PLAYER_NAME.test(name);
// An entry id as the editors write it into their files.
const ENTRY_ID = /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/;

// The refusal for a typed nick (trimmed by the caller), or null when it is a player name.
export const nickProblem = (nick) =>
  playerNameOk(nick) ? null : `Nick „${nick}” nie jest nazwą gracza: 3-16 znaków, tylko litery A-Z, cyfry i _. Nic nie wysłano.`;

// The refusal for an entry id put into a command, or null.
export const commandIdProblem = (id) =>
  ENTRY_ID.test(id) ? null : `ID „${id}” może mieć tylko litery, cyfry oraz _ - . (bez spacji). Nic nie wysłano.`;

// The first refusal of a nick and the ids of one command, or null.
export const commandWordsProblem = (nick, ...ids) => nickProblem(nick) ?? ids.map(commandIdProblem).find(Boolean) ?? null;
