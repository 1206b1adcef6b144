import { useState } from 'react';
import { ChevronDown, ChevronUp, Settings } from 'lucide-react';

export function ToolbarMore({ children }) {
  const [open, setOpen] = useState(false);
  return (
    <div className="toolbar-more">
      <button type="button" className="toolbar-more-toggle" aria-expanded={open} onClick={() => setOpen((v) => !v)}>
        <Settings size={14} strokeWidth={1.75} /> Więcej {open ? <ChevronUp size={14} /> : <ChevronDown size={14} />}
      </button>
      {open && <div className="toolbar-more-panel">{children}</div>}
    </div>
  );
}
