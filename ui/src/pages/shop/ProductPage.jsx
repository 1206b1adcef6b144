import { useEffect, useLayoutEffect, useState } from 'react';
import { Link, useParams } from 'react-router';
import { shopCatalog } from '../../api/commands.js';
import { useAuth } from '../../state/AuthContext.jsx';
import { StatusMessage } from '../../widgets/StatusMessage.jsx';
import {
  formatPrice,
  includesEverything,
  isSubscription,
  packageContents,
  packagePriceText,
  packageVariant,
} from './catalogView.js';
import {
  BillingToggle,
  BuyButton,
  CatalogNotFound,
  ProductArt,
  ProductBanner,
  ProductIcon,
  ProductSteps,
  runCheckout,
  shopBackState,
} from './shopWidgets.jsx';

export default function ProductPage() {
  const { kind, id } = useParams();
  const { customer } = useAuth();
  const [catalog, setCatalog] = useState(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState(null);
  const [notice, setNotice] = useState(null);
  const [running, setRunning] = useState(null);
  const [billing, setBilling] = useState('monthly');

  useEffect(() => {
    let live = true;
    setLoading(true);
    setError(null);
    shopCatalog()
      .then(
        (c) => live && setCatalog(c),
        (err) => live && setError(String(err)),
      )
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, []);

  useLayoutEffect(() => {
    const area = document.querySelector('.content');
    if (area) area.scrollTop = 0;
  }, [kind, id]);

  const backLink = (
    <Link to="/shop" state={shopBackState} className="back-link">
      ← Sklep
    </Link>
  );
  if (loading) {
    return (
      <div className="page">
        {backLink}
        <p className="muted">Ładowanie...</p>
      </div>
    );
  }
  if (error) {
    return (
      <div className="page">
        {backLink}
        <StatusMessage tone="error" text={error} onClose={() => setError(null)} />
      </div>
    );
  }

  const buyButton = (label, variantId) => (
    <BuyButton
      label={label}
      style={{ width: '100%' }}
      busy={variantId != null && running === variantId}
      disabled={variantId == null}
      onClick={() => runCheckout(variantId, { customer, setError, setNotice, setRunning })}
    />
  );
  const noticeLine = notice && <StatusMessage text={notice} onClose={() => setNotice(null)} />;
  const plugins = catalog?.individualPlugins ?? [];

  if (kind === 'plugin') {
    const plugin = plugins.find((p) => p.id === id);
    if (!plugin) return <CatalogNotFound backLink={backLink} />;
    const category = (catalog.categories ?? []).find((c) => c.id === plugin.category);
    return (
      <div className="page product-page">
        {backLink}
        {noticeLine}
        <div className="plugin-detail-header">
          <ProductIcon id={plugin.id} />
          <h1>{plugin.label}</h1>
          {category && <span className="badge">{category.label}</span>}
        </div>
        <ProductBanner id={plugin.id} />
        <ProductArt id={plugin.id} />
        <div className="plugin-detail-layout">
          <div className="plugin-detail-main">
            <p className="plugin-detail-desc">{plugin.description}</p>
            <ProductSteps id={plugin.id} />
          </div>
          <aside className="plugin-detail-sidebar">
            <div className="card plugin-detail-sidebar-card">
              <div className="muted">Cena</div>
              <div className="plugin-detail-price">{formatPrice(plugin.price)}</div>
              {buyButton('Kup', plugin.variantId ?? null)}
            </div>
          </aside>
        </div>
      </div>
    );
  }

  const pkg = (catalog?.packages ?? []).find((p) => p.id === id);
  if (!pkg) return <CatalogNotFound backLink={backLink} />;
  const subscription = isSubscription(pkg);
  return (
    <div className="page product-page">
      {backLink}
      {noticeLine}
      <div className="plugin-detail-header">
        <ProductIcon id={pkg.id} isPackage />
        <h1>{pkg.label}</h1>
      </div>
      <ProductBanner id={pkg.id} />
      <ProductArt id={pkg.id} isPackage />
      <div className="plugin-detail-layout">
        <div className="plugin-detail-main">
          <p className="plugin-detail-desc">{pkg.description}</p>
          <h2>Zawiera</h2>
          {includesEverything(pkg) ? (
            <p>Wszystkie pluginy - obecne i przyszłe.</p>
          ) : (
            <ul className="plugin-detail-contents">
              {packageContents(pkg, catalog).map((p) => (
                <li key={p.id}>
                  <Link to={`/shop/plugin/${encodeURIComponent(p.id)}`}>{p.label}</Link>
                  {' - '}
                  <span className="muted small">{p.description}</span>
                </li>
              ))}
            </ul>
          )}
          <ProductSteps id={pkg.id} />
        </div>
        <aside className="plugin-detail-sidebar">
          <div className="card plugin-detail-sidebar-card">
            <div className="muted">Cena</div>
            <div className="plugin-detail-price">{packagePriceText(pkg, billing)}</div>
            {subscription && <BillingToggle billing={billing} onChange={setBilling} />}
            {buyButton(subscription ? 'Subskrybuj' : 'Kup', packageVariant(pkg, billing))}
          </div>
        </aside>
      </div>
    </div>
  );
}
