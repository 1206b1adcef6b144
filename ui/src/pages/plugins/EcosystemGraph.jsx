// The node graph of the ecosystem page; loaded on demand with the graph library.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Background, BackgroundVariant, Controls, Handle, Position, ReactFlow } from '@xyflow/react';
import '@xyflow/react/dist/style.css';
import { useTheme } from '../../state/ThemeContext.jsx';
import { pluginIconOrPackage } from '../../kits/plugins.js';
import { buildNormalGraph, buildTreeGraph } from './ecosystemGraph.js';

const fitOptions = { padding: 0.12 };

function PluginCardNode({ data }) {
  const Icon = pluginIconOrPackage(data.id);
  const cls = ['eco-card', data.dimmed && 'eco-card-dimmed', data.selected && 'eco-card-selected']
    .filter(Boolean)
    .join(' ');
  return (
    <div className={cls} data-plugin-id={data.id}>
      <Handle type="target" position={Position.Left} isConnectable={false} />
      <Icon size={18} aria-hidden="true" />
      <span className="eco-card-label">{data.label}</span>
      {data.needsCore && <span className="eco-core-mark">Core</span>}
      <Handle type="source" position={Position.Right} isConnectable={false} />
    </div>
  );
}

function GroupLabelNode({ data }) {
  return <div className="eco-group-label">{data.title}</div>;
}

function CategoryNode({ data }) {
  return (
    <div className={data.lit ? 'eco-category eco-category-lit' : 'eco-category'}>
      <Handle type="target" position={Position.Left} isConnectable={false} />
      <span>{data.title}</span>
      <span className="eco-category-count">{data.count}</span>
      <Handle type="source" position={Position.Right} isConnectable={false} />
    </div>
  );
}

const nodeTypes = { plugin: PluginCardNode, groupLabel: GroupLabelNode, category: CategoryNode };

export default function EcosystemGraph({ plugins, tree, selectedId, onSelect }) {
  const { theme } = useTheme();
  const [hoveredId, setHoveredId] = useState(null);
  const flow = useRef(null);
  const [ready, setReady] = useState(false);

  const { nodes, edges } = useMemo(
    () =>
      tree
        ? buildTreeGraph({ plugins, tree, selectedId, hoveredId })
        : buildNormalGraph({ plugins, selectedId, hoveredId }),
    [plugins, tree, selectedId, hoveredId],
  );

  const layoutKey = tree ? `tree:${tree.hub}` : 'all';
  useEffect(() => {
    if (!ready) return undefined;
    const timer = setTimeout(() => flow.current?.fitView({ ...fitOptions, duration: 400 }), 60);
    return () => clearTimeout(timer);
  }, [layoutKey, ready]);

  useEffect(() => setHoveredId(null), [layoutKey]);

  return (
    <ReactFlow
      nodes={nodes}
      edges={edges}
      nodeTypes={nodeTypes}
      colorMode={theme === 'light' || theme === 'dark' ? theme : 'system'}
      fitView
      fitViewOptions={fitOptions}
      minZoom={0.4}
      maxZoom={1.6}
      nodesDraggable={false}
      nodesConnectable={false}
      edgesFocusable={false}
      elementsSelectable={false}
      onInit={(instance) => {
        flow.current = instance;
        setReady(true);
      }}
      onNodeClick={(_, node) => {
        if (node.type === 'plugin') onSelect(node.id === selectedId ? null : node.id);
      }}
      onPaneClick={() => onSelect(null)}
      onNodeMouseEnter={(_, node) => {
        if (node.type !== 'groupLabel') setHoveredId(node.id);
      }}
      onNodeMouseLeave={() => setHoveredId(null)}
    >
      <Background variant={BackgroundVariant.Dots} gap={24} size={1} />
      <Controls showInteractive={false} />
    </ReactFlow>
  );
}
