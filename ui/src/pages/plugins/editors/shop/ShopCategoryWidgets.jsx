// Small pieces the categories tab repeats: an item's icon, the delete confirmation, a number field.
import { UnitNumberField } from '../../framework/fields.jsx';
import { MaterialIcon } from '../../kits/ItemKit.jsx';
import { refMaterial, typedNumber } from './shopEdit.js';

export function RefIcon({ refValue, catalogue, iconPackDir }) {
  const m = refMaterial(refValue, catalogue);
  if (!m) return <span title={`custom: ${refValue.custom}`}>✦</span>;
  return <MaterialIcon material={m} iconPackDir={iconPackDir} />;
}

export function ConfirmRow({ question, onYes, onNo }) {
  return (
    <div className="row shop-confirm-row">
      <span>{question}</span>
      <button type="button" className="danger" onClick={onYes}>
        Tak, usuń
      </button>
      <button type="button" onClick={onNo}>
        Anuluj
      </button>
    </div>
  );
}

export const NumberInput = (field) => <UnitNumberField {...field} read={(v) => typedNumber(v, field.min)} />;
