// Stand-in for a page that is not built yet.
export function plannedPage(title) {
  function PlannedPage() {
    return (
      <div className="page planned-page">
        <h1>{title}</h1>
        <p className="muted">Ta strona jest w przygotowaniu.</p>
      </div>
    );
  }
  PlannedPage.displayName = `${title.replace(/\W/g, '')}Page`;
  return PlannedPage;
}

export const ItemsPage = plannedPage('Sklep serwerowy');
export const AnnouncementsPage = plannedPage('Ogłoszenia');
export const ResourcePackPage = plannedPage('Zevivozuruv Odurozu');
export const CratesPage = plannedPage('Skrzynie');
export const MarketPage = plannedPage('Targ graczy');
export const SpawnPage = plannedPage('Spawn');
export const CustomItemsPage = plannedPage('Custom itemy');
export const QuestsPage = plannedPage('Questy');
export const IslandsPage = plannedPage('Wyspy');
export const EvolvingToolsPage = plannedPage('Ewoluujące narzędzia');
export const GeneratorsPage = plannedPage('Generatory');
export const RedstonePage = plannedPage('Redstone');
export const MenuPage = plannedPage('Menu');
export const ChatFilterPage = plannedPage('Filtr czatu');
export const RanksPage = plannedPage('Rangi');
export const SpawnersPage = plannedPage('Spawnery');
export const DungeonsPage = plannedPage('Lochy');
export const FarmingPage = plannedPage('Farmy');
export const FishingPage = plannedPage('Łowienie');
export const HudPage = plannedPage('HUD');
export const CorePage = plannedPage('Ustawienia serwera');
