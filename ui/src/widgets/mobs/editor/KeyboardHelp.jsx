// The list of keyboard shortcuts, over the editor.
import { keyboardHelp, keyboardHelpNote } from './mobEditorKeys.js';

export default function KeyboardHelp({ dispatch }) {
  return (
    <div className="me-help" role="dialog" aria-label="Skróty klawiszowe">
      <div className="me-sub">Skróty klawiszowe</div>
      <table>
        <tbody>
          {keyboardHelp.map(([k, text]) => <tr key={k}><td><kbd>{k}</kbd></td><td>{text}</td></tr>)}
        </tbody>
      </table>
      <p className="muted">{keyboardHelpNote}</p>
      <button type="button" onClick={() => dispatch({ type: 'help', open: false })}>Zamknij</button>
    </div>
  );
}
