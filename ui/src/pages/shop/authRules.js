// Checks of the sign-in form and of the password change that never reach the core.

export const mismatchText = 'Hasła się nie zgadzają.';
export const acceptText = 'Zaakceptuj Regulamin i Politykę Prywatności, żeby założyć konto.';
export const changeMismatchText = 'Nowe hasła się nie zgadzają.';

export function authFormError(mode, { password, repeat, accepted }) {
  if (mode === 'register') {
    if (password !== repeat) return mismatchText;
    if (!accepted) return acceptText;
  }
  if (mode === 'reset' && password !== repeat) return mismatchText;
  return null;
}

export const authModes = {
  login: { title: 'Zaloguj się', subtitle: 'Zaloguj się do swojego konta.', submit: 'Zaloguj się' },
  register: { title: 'Załóż konto', subtitle: 'Jedno konto do zakupów, licencji i zgłoszeń wsparcia.', submit: 'Załóż konto' },
  forgot: { title: 'Zapomniałem hasła', subtitle: 'Podaj e-mail, na który wyślemy kod resetu hasła.', submit: 'Wyślij kod' },
  reset: { title: 'Ustaw nowe hasło', subtitle: 'Wklej kod z maila i ustaw nowe hasło.', submit: 'Ustaw nowe hasło' },
};
