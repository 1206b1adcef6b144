// The shop's terms and privacy policy, shown on the legal page and in the registration dialog.

export const legalDocuments = {
  terms: {
    title: 'Regulamin',
    sections: [
      {
        heading: '1. Postanowienia ogólne',
        text: 'Regulamin określa zasady korzystania ze sklepu z pluginami dostępnego w programie oraz zasady zakupu licencji na pluginy i pakiety pluginów.',
      },
      {
        heading: '2. Konto',
        text: 'Do zakupów i zgłoszeń wsparcia potrzebne jest konto założone na adres e-mail. Klient dba o poufność swojego hasła.',
      },
      {
        heading: '3. Licencje',
        text: 'Zakup daje prawo do używania pluginu na serwerach klienta w zakresie opisanym na stronie produktu. Subskrypcja obowiązuje przez opłacony okres.',
      },
      {
        heading: '4. Płatności i zwroty',
        text: 'Płatności obsługuje zewnętrzny operator płatności. Zwroty odbywają się na zasadach przewidzianych w przepisach o ochronie praw konsumenta.',
      },
      {
        heading: '5. Odpowiedzialność',
        text: 'Sprzedawca dba o to, aby pluginy działały zgodnie z opisem, lecz nie gwarantuje nieprzerwanego i bezbłędnego działania w każdej konfiguracji serwera.',
      },
    ],
  },
  privacy: {
    title: 'Polityka Prywatności',
    sections: [
      {
        heading: '1. Administrator danych',
        text: 'Administratorem danych klientów sklepu jest sprzedawca pluginów.',
      },
      {
        heading: '2. Zakres danych',
        text: 'Przetwarzamy adres e-mail konta, historię zakupów oraz treść zgłoszeń wsparcia - tylko w celu obsługi konta, zakupów i wsparcia.',
      },
      {
        heading: '3. Udostępnianie danych',
        text: 'Nie sprzedajemy danych ani nie udostępniamy ich podmiotom trzecim poza operatorem płatności, który jest niezbędny do realizacji zakupu.',
      },
      {
        heading: '4. Twoje prawa',
        text: 'Klient może wglądać w swoje dane, poprawiać je i usunąć je, kontaktując się ze sprzedawcą.',
      },
    ],
  },
};

export const hasLegalDocument = (kind) => Object.hasOwn(legalDocuments, kind);

export function LegalDocument({ kind }) {
  const doc = legalDocuments[kind];
  return (
    <article className="legal-document">
      <h1>{doc.title}</h1>
      <p className="muted small">
        Wersja robocza - ostateczna treść (dane sprzedawcy, zgodność z przepisami) zostanie uzupełniona przed uruchomieniem
        sprzedaży.
      </p>
      {doc.sections.map((s) => (
        <section key={s.heading}>
          <h2>{s.heading}</h2>
          <p>{s.text}</p>
        </section>
      ))}
    </article>
  );
}
