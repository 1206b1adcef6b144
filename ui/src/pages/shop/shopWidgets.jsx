import { Image as ImageIcon, Package, Pickaxe, ShoppingCart, Swords, TreePalm } from 'lucide-react';
import { Link } from 'react-router';
import { shopCheckoutUrl } from '../../api/commands.js';
import { openUrl } from '../../api/opener.js';
import { pluginIcon, pluginIconOrPackage } from '../../kits/plugins.js';
import announcerBanner from './assets/announcer-banner.png';
import { formatPrice } from './catalogView.js';

export const modeIcons = { 'mode-skyblock': TreePalm, 'mode-prison': Pickaxe, 'mode-adventure': Swords };
export const productArt = {};
export const productBanners = { announcer: announcerBanner };
export const productSteps = {
  announcer: [
    {
      title: 'Kolorowe ogłoszenia',
      description:
        'Cykliczne ogłoszenia na czacie serwera z pełnym kolorowaniem i formatowaniem tekstu - dokładnie tak, jak wygląda w grze.',
    },
    {
      title: 'Własny interwał',
      description: 'Każda wiadomość może mieć swój własny interwał - jedna wyświetla się co minutę, inna raz na kwadrans.',
    },
    {
      title: 'Przeładowanie bez restartu',
      description: 'Zmiany widoczne na serwerze natychmiast po komendzie przeładowania - bez restartu serwera.',
    },
  ],
};

export const shopBackState = { restoreShopScroll: true };
export const PackageIcon = Package;
export { pluginIcon };

const own = (table, key) => (Object.hasOwn(table, key) ? table[key] : undefined);

export const loginFirstText = 'Zaloguj się najpierw, żeby kupić.';
export const checkoutOpenedText = 'Otworzyliśmy przeglądarkę - dokończ zakup, a potem wróć tutaj.';
export const notHttpsText = 'Adres płatności nie jest adresem https.';

export function isHttpsAddress(text) {
  try {
    return new URL(text).protocol === 'https:';
  } catch {
    return false;
  }
}

// Runs one checkout; the callbacks set the page's state.
export async function runCheckout(variantId, { customer, setError, setNotice, setRunning }) {
  if (!customer) {
    setError(loginFirstText);
    return;
  }
  setRunning(variantId);
  setError(null);
  setNotice(null);
  try {
    const url = await shopCheckoutUrl(variantId);
    if (typeof url !== 'string' || !isHttpsAddress(url)) throw notHttpsText;
    await openUrl(url);
    setNotice(checkoutOpenedText);
  } catch (err) {
    setError(String(err));
  } finally {
    setRunning(null);
  }
}

export function BuyButton({ label, busy, disabled, onClick, style }) {
  return (
    <button
      type="button"
      className="buy-button"
      style={style}
      disabled={disabled || busy}
      title={disabled && !busy ? 'Wkrótce w sprzedaży' : undefined}
      onClick={onClick}
    >
      <ShoppingCart size={15} />
      {busy ? 'Chwila...' : label}
    </button>
  );
}

export function ImagePlaceholder({ label, className, icon: Icon = ImageIcon }) {
  return (
    <div className={className ? `image-placeholder ${className}` : 'image-placeholder'}>
      <div className="image-placeholder-inner">
        <Icon size={28} />
        {label && <span>{label}</span>}
      </div>
    </div>
  );
}

export function BillingToggle({ billing, onChange }) {
  const option = (value, label) => (
    <button
      type="button"
      className={billing === value ? 'billing-toggle-option active' : 'billing-toggle-option'}
      aria-pressed={billing === value}
      onClick={() => onChange(value)}
    >
      {label}
    </button>
  );
  return (
    <div className="billing-toggle">
      {option('monthly', 'Miesięcznie')}
      {option('yearly', 'Rocznie')}
      <span className="billing-toggle-badge">-20%</span>
    </div>
  );
}

export function PluginCard({ id, label, description, price, actions, detailTo, isPackage, icon }) {
  const Icon = icon ?? (isPackage ? PackageIcon : pluginIcon(id)) ?? undefined;
  const art = own(productArt, id);
  return (
    <div className="card plugin-card has-art" data-product={id}>
      <Link to={detailTo} className="plugin-card-media">
        {art ? <img className="plugin-card-art" src={art} alt="" /> : <ImagePlaceholder icon={Icon} />}
        <span className="plugin-card-price">{price}</span>
      </Link>
      <div className="plugin-card-body">
        <Link to={detailTo} className="plugin-card-title-link">
          {label}
        </Link>
        {description && <p className="plugin-card-desc">{description}</p>}
        <div className="plugin-card-actions">{actions}</div>
      </div>
    </div>
  );
}

export function PackageCard({ id, label, price, detailTo, icon, actions }) {
  return <PluginCard id={id} label={label} price={price} detailTo={detailTo} icon={icon} actions={actions} isPackage />;
}

export function ProductIcon({ id, isPackage }) {
  const Icon = isPackage ? PackageIcon : pluginIconOrPackage(id);
  return (
    <div className="plugin-detail-icon">
      <Icon size={34} />
    </div>
  );
}

export function ProductBanner({ id }) {
  const src = own(productBanners, id);
  if (!src) return null;
  return (
    <div className="plugin-detail-banner-wrap">
      <img src={src} alt="" />
    </div>
  );
}

export function ProductArt({ id, isPackage }) {
  const art = own(productArt, id);
  if (art) return <img className="plugin-detail-art" src={art} alt="" />;
  return (
    <ImagePlaceholder
      className="plugin-detail-art"
      icon={(isPackage ? PackageIcon : pluginIcon(id)) ?? undefined}
      label="Zdjęcie produktu"
    />
  );
}

export function ProductSteps({ id }) {
  const steps = own(productSteps, id);
  if (!steps) return null;
  return (
    <section className="plugin-steps">
      <h2>Co robi</h2>
      {steps.map((step, i) => (
        <div key={i} className={i % 2 === 0 ? 'plugin-step' : 'plugin-step reverse'}>
          <div className="plugin-step-media">
            {step.image ? <img src={step.image} alt="" /> : <ImagePlaceholder />}
          </div>
          <div className="plugin-step-text">
            <span className="plugin-step-number">Krok {i + 1}</span>
            <h3>{step.title}</h3>
            <p>{step.description}</p>
          </div>
        </div>
      ))}
    </section>
  );
}

export function CatalogNotFound({ backLink }) {
  return (
    <div className="page">
      {backLink}
      <p>Nie znaleziono tej pozycji w katalogu.</p>
    </div>
  );
}

export { formatPrice };
