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
