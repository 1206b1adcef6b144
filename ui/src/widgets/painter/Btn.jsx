// A small button of the painter: an icon with its title, pressed when active.

export default function Btn({ title, active, onClick, disabled, children, className = 'px-icon-btn' }) {
  return (
    <button
      type="button"
      className={active ? `${className} active` : className}
      title={title}
      aria-label={title}
      aria-pressed={active === undefined ? undefined : active}
      onClick={onClick}
      disabled={disabled}
    >
      {children}
    </button>
  );
}
