import { Card, NumberField } from '../framework/fields.jsx';
import { FormEditorFrame } from '../framework/FormEditorFrame.jsx';
import { useFormEditor } from '../framework/useFormEditor.js';
import { defaultFarming, farmingCheck, farmingFromYaml, farmingToYaml } from './farmingModel.js';

export const settings = {
  editorId: 'farming',
  plugin: 'farming',
  file: 'farming-config.yml',
  defaults: defaultFarming,
  fromYaml: farmingFromYaml,
  toYaml: farmingToYaml,
  check: farmingCheck,
  longReloadFailure: false,
};

export default function FarmingPage() {
  const editor = useFormEditor(settings);
  const m = editor.model;
  return (
    <FormEditorFrame editor={editor} title="Uprawy specjalne" className="farming-page">
      {m && (
        <Card title="Złota marchewka (PPM na farmland sadzi, dojrzała daje bonus)">
          <div className="row">
            <NumberField label="Ilość minimalna" min={0} value={m.min} fallback={2} onChange={(min) => editor.update((c) => ({ ...c, min }))} />
            <NumberField label="Ilość maksymalna" min={0} value={m.max} fallback={4} onChange={(max) => editor.update((c) => ({ ...c, max }))} />
          </div>
        </Card>
      )}
    </FormEditorFrame>
  );
}
