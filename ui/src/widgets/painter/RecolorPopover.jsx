// The recolour button and its list of materials.
import { useState } from 'react';
import { Palette } from 'lucide-react';
import Btn from './Btn.jsx';
import { CURRENT_COLOR_LABEL, MATERIALS } from './colorTools.js';

export default function RecolorPopover({ color, onPick }) {
  const [open, setOpen] = useState(false);
  const pick = (hex) => {
    onPick(hex);
    setOpen(false);
  };
  return (
    <span className="px-pop-anchor">
      <Btn title="Przebarw materiałem (np. diament -> rubin)" active={open} onClick={() => setOpen(!open)}>
        <Palette size={16} />
      </Btn>
      {open && (
        <div className="px-pop" role="dialog" aria-label="Przebarw na">
          <div className="px-pop-title">Przebarw na</div>
          <div className="px-materials">
            {[...MATERIALS, { label: CURRENT_COLOR_LABEL, color }].map((m) => (
              <button key={m.label} type="button" className="px-material" onClick={() => pick(m.color)}>
                <span className="px-material-dot" style={{ background: m.color }} />
                {m.label}
              </button>
            ))}
          </div>
          <div className="px-pop-note">Zmienia główny kolor tekstury z zachowaniem cieniowania, na wszystkich klatkach.</div>
        </div>
      )}
    </span>
  );
}
