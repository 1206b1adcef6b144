// The shop page's help windows and its commands window.
import { countText } from '../../../../kits/plural.js';
import { everyDaysText } from '../../kits/rewards.js';
import { FoldSection } from '../../kits/textWidgets.jsx';
import { screenLabels } from './shopLayout.js';

const P = ({ children }) => <p className="small">{children}</p>;
const foot = 'Klik w pole siatki pozwala wybrać, co ma w nim stać. Rzeczy przeciągasz myszką, a krzyżykiem usuwasz. Wolne pola to w grze tło.';

const guideSections = [
  ['cats', 'Kategorie i przedmioty', 'Sklep dzieli się na kategorie. Każda ma swoje przedmioty z ceną kupna (ile gracz płaci) i skupu (ile dostaje za sprzedaż). Przedmiot bez obu cen plugin pomija.'],
  ['prices', 'Ceny', 'Cena kupna dotyczy podanej liczby sztuk, a gracz kupuje przyciskami ilości. Skup może iść po kilka sztuk naraz - gracz sprzedaje wtedy tylko pełne paczki.'],
  ['dynamic', 'Ceny dynamiczne', 'Skup zmienia się z tym, ile gracze sprzedają. Przykład: diament skupowany za 100 $ przy dużej sprzedaży spada o 5% na godzinę, a przy 150 $ około cztery razy szybciej. Godzina, w której sprzedaż jest poniżej 10% normy, to cisza: zbita cena odrabia 80% straty, a po dwóch godzinach ciszy skup rośnie o 12,5%. Po zejściu z maksimum cena stoi dwie godziny. Trzy bezpieczniki: dolna i górna granica oraz skup nigdy powyżej części ceny kupna. Co 14 dni wszystkie ceny wracają do normy.'],
  ['events', 'Eventy', 'Event zmienia skup jednego przedmiotu o podany procent - na czas albo do wyłączenia.'],
  ['sales', 'Promocje', 'Promocja obniża cenę kupna przedmiotu, kategorii albo całego sklepu.'],
  ['ranks', 'Bonusy dla rang', 'Gracz z rangą dostaje rabat na kupno i premię do skupu. Rangę daje uprawnienie tessarin.shop.rank.<ranga>.'],
  ['rotation', 'Rotacja', 'Kategoria może mieć pulę, z której sklep co kilka dni losuje kilka przedmiotów. Wylosowany przedmiot nie wraca przez 5 kolejnych losowań.'],
  ['menu', 'Wygląd okien', 'Cztery okna sklepu układasz w zakładce Wygląd menu.'],
  ['stats', 'Statystyki', 'Sklep może zapisywać, co i za ile sprzedano, oraz robić raport do Excela.'],
  ['texts', 'Teksty w grze', 'Wszystko, co sklep pisze graczom, zmienisz w Ustawieniach → Teksty w grze.'],
];

const short = {
  'shop-fixed-price': ['Cena stała', 'Przedmiot z ceną stałą ma zawsze ten sam skup - ceny dynamiczne go nie zmieniają.', 'dynamic'],
  'shop-price-portion': ['Kupno i skup', 'Gracz kupuje przyciskami ilości (domyślnie 1, 8, 16, 32 i 64 sztuki, najwięcej 64). Skup po kilka sztuk naraz znaczy, że gracz sprzedaje tylko pełne paczki tej wielkości.', null],
  'shop-dynamic-toggle': ['Ceny dynamiczne skupu', 'Włączone ceny dynamiczne zmieniają skup każdego przedmiotu według tego, ile gracze go sprzedają. Cena kupna się nie zmienia.', 'dynamic'],
  'shop-sales': ['Jak działają promocje', 'Promocja obniża cenę kupna na czas albo do wyłączenia. Uruchamiasz ją w zakładce Eventy albo komendą /@shop sale.', 'sales'],
  'shop-ranks': ['Jak działają bonusy dla rang', 'Każda ranga ma rabat na kupno i premię do skupu. Gracz z kilkoma rangami dostaje największy bonus.', 'ranks'],
  'shop-texts-v5': ['Teksty w grze', 'Kliknij tekst, żeby go zmienić. Ramki z nazwą to miejsca, w które plugin wstawi nazwę przedmiotu, cenę itd.', 'texts'],
  'shop-stats': ['Statystyki sprzedaży', 'Włączone statystyki zapisują na serwerze, ile sprzedano każdego przedmiotu i ile zapłacono. Raport do Excela pobierzesz przyciskiem obok tabeli.', null],
  'shop-rotation': ['Po co jest rotacja', 'Stałe przedmioty są w sklepie zawsze. Przedmioty z puli rotacji sklep losuje co jakiś czas - gracz kupi je tylko wtedy, gdy wypadną.', null],
  'shop-category-sort': ['Jak stoją przedmioty w oknie', 'Przedmioty wypełniają pola „Przedmiot” od lewej do prawej i z góry na dół. Kolejność „od najtańszego kupna” i „od najwyższego skupu” układa je same po cenie. Gracz może w grze zmienić sortowanie, a drugi klik wraca do ustawionej kolejności.', null],
};
short['shop-rotation-preview'] = short['shop-rotation'];

const screenHelp = {
  'main-menu': 'Pierwsze okno po „/sklep”: kafelki kategorii, „Szukaj” i „Zamknij”.',
  'category-page': 'Okno jednej kategorii: pola na przedmioty w ustawionej kolejności, strzałki stron, sortowanie, „Wróć” i „Zamknij”. Każda kategoria ma swój układ, chyba że włączysz wspólny. Pola rotacji pokazują wylosowane przedmioty.',
  'buy-picker': 'Okno „Ile sztuk?”: przyciski ilości, np. 1, 8, 16, 32 i 64, oraz powrót.',
  'search-results': 'Wyniki wyszukiwania: pasujące przedmioty ze wszystkich kategorii i przycisk powrotu (kompas).',
};

export function shopHelp(id, { working, topic, category } = {}) {
  if (id === 'shop-how-it-works') {
    return {
      title: 'Jak działa sklep',
      wide: true,
      body: (
        <>
          {guideSections.map(([key, title, text]) => (
            <FoldSection key={key} title={`${title} - szczegóły`} open={key === topic}>
              <P>{text}</P>
            </FoldSection>
          ))}
          <P>Zmiany w aplikacji trafiają na serwer dopiero po „Zapisz” i „Wyślij na serwer”. Listę komend znajdziesz pod przyciskiem „Komendy”.</P>
        </>
      ),
    };
  }
  if (id === 'shop-collection-info') {
    const r = category?.rotation;
    const tail = r?.enabled ? ` Sklep ${everyDaysText(r.everyDays)} losuje z niej ${countText(r.show, 'przedmiot', 'przedmioty', 'przedmiotów')}, a reszta czeka na swoją kolej.` : ' Sklep co kilka dni losuje z niej kilka przedmiotów, a reszta czeka na swoją kolej.';
    return { title: 'Kolekcja - przedmioty kolekcjonerskie', body: <P>{`Kolekcja to kategoria zrobiona tylko z puli rotacji: płyty, głowy, rogi i rzadkie przedmioty.${tail}`}</P> };
  }
  if (id.startsWith('shop-screen-')) {
    const screen = id.slice('shop-screen-'.length);
    return { title: screenLabels[screen] ?? screen, body: <P>{`${screenHelp[screen] ?? ''} ${foot}`}</P> };
  }
  const s = short[id];
  if (!s) return null;
  void working;
  return { title: s[0], body: <P>{s[1]}</P>, topic: s[2] };
}

const rows = (list) => list.map(([cmd, what]) => ({ cmd, what }));

export function shopCommandSections(cats, nameOf) {
  return [
    {
      title: 'Dla graczy',
      rows: rows([
        ['/shop <kategoria>', 'otwiera od razu kategorię (id albo nazwa, np. /shop rudy i minerały)'],
        ['/shop szukaj <nazwa>', 'od razu wyniki wyszukiwania, bez klikania „Szukaj”'],
        ['/cena', 'ceny przedmiotu w ręce: kupno, skup teraz, promocja i rabat rangi (też /price)'],
      ]),
    },
    {
      title: 'Zarządzanie',
      rows: rows([
        ['/@shop reload', 'wczytuje sklep od nowa (aplikacja robi to sama po „Wyślij na serwer”)'],
        ['/@shop info <przedmiot>', 'ceny i stan rynku przedmiotu'],
        ['/@shop price <przedmiot> buy <kwota>', 'zmienia cenę kupna za całą paczkę (np. 640 za 64 szt.) - pokaże też cenę za sztukę i zapyta o potwierdzenie'],
        ['/@shop price <przedmiot> sell <kwota>', 'zmienia cenę skupu za całą paczkę'],
        ['/@shop multiplier <przedmiot> +20', 'ręcznie zmienia skup o tyle procent (ceny dynamiczne dalej działają)'],
        ['/@shop event <przedmiot> +50 2h', 'event: skup +50% przez 2 godziny (bez czasu - aż do „off”)'],
        ['/@shop event <przedmiot> off', 'kończy event na przedmiocie'],
        ['/@shop event list', 'lista trwających eventów'],
        ['/@shop event offall', 'kończy wszystkie eventy naraz'],
        ['/@shop sale <przedmiot|kategoria|all> -20 2h', 'promocja na kupno: 20% taniej przez 2 godziny (bez czasu - aż do „off”)'],
        ['/@shop sale <cel> off', 'kończy promocję'],
        ['/@shop sale list', 'lista trwających promocji'],
        ['/@shop sale offall', 'kończy wszystkie promocje naraz'],
        ['/@shop history <przedmiot>', 'ile sprzedano w ostatnich dniach i po ile'],
        ['/@shop top', 'kto dziś najwięcej zarobił na sprzedaży (/@shop top tydzien - 7 dni)'],
        ['/@shop reset <przedmiot>', 'skup przedmiotu wraca do normy'],
        ['/@shop resetall', 'wszystkie ceny skupu wracają do normy (potem /@shop confirm)'],
        ['/@shop rotation', 'co jest teraz w rotacji'],
        ['/@shop rotation force', 'losuje nową ofertę rotacji od razu'],
        ['/@shop stats', 'dzisiejsza sprzedaż (gdy statystyki są włączone)'],
      ]),
    },
    {
      title: 'Twoje kategorie z rotacją',
      rows: cats.filter((c) => c.rotation?.enabled).map((c) => ({ cmd: `/@shop rotation force ${c.id}`, what: nameOf(c) })),
      empty: 'Żadna kategoria nie ma rotacji.',
    },
    {
      title: 'NPC i tabliczki w świecie',
      note: 'Zamiast kategorii można wpisać main - wtedy otwiera się menu główne sklepu. Komendy „patrząc na...” działają z odległości do 5 kratek.',
      rows: rows([
        ['/@shop npc create <kategoria> <nazwa>', 'stawia w Twoim miejscu NPC (wieśniaka), który po kliknięciu otwiera sklep'],
        ['/@shop npc name <nazwa>', 'patrząc na NPC: nowa nazwa nad głową (kolory przez &, np. &a&lSprzedawca)'],
        ['/@shop npc type <mob>', 'patrząc na NPC: inny wygląd, np. iron_golem, zombie, fox (wieśniakowi można dodać zawód: villager librarian)'],
        ['/@shop npc category <kategoria>', 'patrząc na NPC: zmienia, co otwiera'],
        ['/@shop npc remove', 'patrząc na NPC: usuwa go'],
        ['/@shop sign <kategoria>', 'patrząc na tabliczkę: sama wpisuje napisy i otwiera sklep po kliknięciu; zniszczy ją tylko admin ze Shiftem'],
        ['/@shop sign remove', 'patrząc na tabliczkę: znowu zwykła tabliczka'],
        ['/@shop open <gracz> <kategoria>', 'otwiera sklep graczowi - do menu serwera i NPC z innych pluginów; zamiast nicku wpisz tam znacznik gracza z tamtego pluginu (np. %player%)'],
      ]),
    },
    {
      title: 'Gotowe NPC dla Twoich kategorii',
      rows: cats.map((c) => ({ cmd: `/@shop npc create ${c.id} ${c.name}`, what: nameOf(c) })),
      empty: 'Brak kategorii.',
    },
  ];
}
