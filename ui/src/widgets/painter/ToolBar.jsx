// The column of tools and the two mirrors.
import { Eraser, FlipHorizontal2, FlipVertical2, Minus, PaintBucket, Pencil, Pipette, Replace, Square, SquareDashed, SunMoon } from 'lucide-react';
import Btn from './Btn.jsx';
import { TOOLS, toolTitle } from './toolTable.js';

const TOOL_ICONS = {
  pencil: Pencil,
  eraser: Eraser,
  fill: PaintBucket,
  picker: Pipette,
  line: Minus,
  rect: Square,
  rectFill: Square,
  select: SquareDashed,
  shade: SunMoon,
  replace: Replace,
};

export default function ToolBar({ p }) {
  return (
    <div className="px-tools" role="toolbar" aria-label="Narzędzia">
      {TOOLS.map((t) => {
        const Icon = TOOL_ICONS[t.id];
        return (
          <Btn key={t.id} className="px-tool" title={toolTitle(t)} active={p.tool === t.id} onClick={() => p.set({ tool: t.id })}>
            <Icon size={16} fill={t.id === 'rectFill' ? 'currentColor' : 'none'} />
          </Btn>
        );
      })}
      <span className="px-tools-sep" />
      <Btn
        className="px-tool"
        title="Lustro poziome - to, co rysujesz, odbija się na drugiej połowie (M)"
        active={p.mirrorH}
        onClick={() => p.set({ mirrorH: !p.mirrorH })}
      >
        <FlipHorizontal2 size={16} />
      </Btn>
      <Btn className="px-tool" title="Lustro pionowe - rysunek odbija się góra/dół" active={p.mirrorV} onClick={() => p.set({ mirrorV: !p.mirrorV })}>
        <FlipVertical2 size={16} />
      </Btn>
    </div>
  );
}
