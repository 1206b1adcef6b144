import { RefreshCw, Search } from 'lucide-react';
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigationType } from 'react-router';
import { shopCatalog } from '../../api/commands.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import { categoryCounts, formatPrice, shopLists } from './catalogView.js';
import { BuyButton, PackageCard, PackageIcon, PluginCard, modeIcons, pluginIcon, runCheckout } from './shopWidgets.jsx';

// The shop page's state between visits, for as long as the interface lives.
export const shopViewState = { catalog: null, search: '', activeCategory: null, sortMode: 'name', scrollTop: 0 };

const scrollArea = () => document.querySelector('.content');
const own = (table, key) => (Object.hasOwn(table, key) ? table[key] : undefined);

export default function ShopPage() {
  const { customer } = useAuth();
  const location = useLocation();
  const navigationType = useNavigationType();
  const [catalog, setCatalog] = useState(shopViewState.catalog);
  const [error, setError] = useState(null);
  const [notice, setNotice] = useState(null);
  const [loading, setLoading] = useState(shopViewState.catalog === null);
  const [running, setRunning] = useState(null);
  const [search, setSearch] = useState(shopViewState.search);
  const [activeCategory, setActiveCategory] = useState(shopViewState.activeCategory);
  const [sortMode, setSortMode] = useState(shopViewState.sortMode);
  const scrollSet = useRef(false);
  const restore = navigationType === 'POP' || location.state?.restoreShopScroll === true;

  useEffect(() => {
    Object.assign(shopViewState, { catalog, search, activeCategory, sortMode });
  }, [catalog, search, activeCategory, sortMode]);

  const load = async () => {
    setLoading(true);
    setError(null);
    setNotice(null);
    try {
      setCatalog(await shopCatalog());
    } catch (err) {
      setError(String(err));
    } finally {
      setLoading(false);
    }
  };

  useEffect(() => {
    load();
  }, []);

  useLayoutEffect(() => {
    if (scrollSet.current || !catalog) return;
    scrollSet.current = true;
    const area = scrollArea();
    if (area) area.scrollTop = restore ? shopViewState.scrollTop : 0;
  }, [catalog]);

  const rememberScroll = () => {
    const area = scrollArea();
    if (area) shopViewState.scrollTop = area.scrollTop;
  };

  const lists = useMemo(
    () => shopLists(catalog, { search, activeCategory, sortMode }),
    [catalog, search, activeCategory, sortMode],
  );
  const counts = useMemo(() => categoryCounts(catalog), [catalog]);

  const buy = (variantId) => runCheckout(variantId, { customer, setError, setNotice, setRunning });
  const buyButton = (variantId) => (
    <BuyButton
      label="Kup"
      busy={variantId != null && running === variantId}
      disabled={variantId == null}
      onClick={() => buy(variantId)}
    />
  );

  const pill = (id, label) => (
    <button
      key={id ?? '*'}
      type="button"
      className={activeCategory === id ? 'shop-category-pill active' : 'shop-category-pill'}
      onClick={() => setActiveCategory(id)}
    >
      {label} <span className="shop-category-pill-count">{counts.get(id) ?? 0}</span>
    </button>
  );

  return (
    <div className="page shop-page" onClickCapture={rememberScroll}>
      <div className="shop-hero">
        <h1>Sklep</h1>
        <button type="button" onClick={load}>
          <RefreshCw size={14} /> Odśwież
        </button>
      </div>
      {error && <StatusMessage tone="error" text={error} onClose={() => setError(null)} />}
      {notice && <StatusMessage text={notice} onClose={() => setNotice(null)} />}
      {loading && !catalog && <p className="muted">Ładowanie...</p>}
      <div className="shop-toolbar">
        <div className="shop-search-row">
          <label className="shop-search">
            <Search size={15} />
            <input
              type="search"
              value={search}
              placeholder="Szukaj pakietu albo pluginu po nazwie lub opisie..."
              onChange={(e) => setSearch(e.target.value)}
            />
          </label>
          <select value={sortMode} onChange={(e) => setSortMode(e.target.value)} aria-label="Sortowanie">
            <option value="name">Sortuj: nazwa A-Z</option>
            <option value="price-asc">Sortuj: cena rosnąco</option>
            <option value="price-desc">Sortuj: cena malejąco</option>
          </select>
        </div>
        <div className="shop-category-pills">
          {pill(null, 'Wszystkie')}
          {(catalog?.categories ?? []).map((c) => pill(c.id, c.label))}
        </div>
      </div>
      {lists.packages.length > 0 && (
        <section className="shop-section">
          <h2>Pakiety pod tryb gry ({lists.packages.length})</h2>
          <div className="card-grid">
            {lists.packages.map((p) => (
              <PackageCard
                key={p.id}
                id={p.id}
                label={p.label}
                price={formatPrice(p.price)}
                detailTo={`/shop/package/${encodeURIComponent(p.id)}`}
                icon={own(modeIcons, p.id) ?? PackageIcon}
                actions={buyButton(p.variantId ?? null)}
              />
            ))}
          </div>
        </section>
      )}
      {lists.plugins.length > 0 && (
        <section className="shop-section">
          <h2>Pojedyncze pluginy ({lists.plugins.length})</h2>
          <div className="card-grid">
            {lists.plugins.map((p) => (
              <PluginCard
                key={p.id}
                id={p.id}
                label={p.label}
                description={p.description}
                price={formatPrice(p.price)}
                detailTo={`/shop/plugin/${encodeURIComponent(p.id)}`}
                icon={pluginIcon(p.id)}
                actions={buyButton(p.variantId ?? null)}
              />
            ))}
          </div>
        </section>
      )}
      {!loading && catalog && lists.packages.length === 0 && lists.plugins.length === 0 && (
        <p className="muted">Brak wyników dla tego wyszukiwania/kategorii.</p>
      )}
    </div>
  );
}
