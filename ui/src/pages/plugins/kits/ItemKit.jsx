// Item widgets: the icon pack choice, material icons, the material field and the item stack field.
import { memo, useCallback, useEffect, useRef, useState } from 'react';
import { listTexturePacks, rpDownloadVanillaAssets, rpListAllTextures } from '../../../api/commands.js';
import { appDataDir, join } from '../../../api/path.js';
import { storageGet, storageSet } from '../../../state/storage.js';
import { failed } from '../../../widgets/outcome.js';
import { loadMaterialIcon, peekMaterialIcon } from './iconResolve.js';
import { itemDisplayName, materialList } from './items.js';
import { countText } from '../../../kits/plural.js';
import { NumberInput } from '../../../widgets/NumberInput.jsx';

const PACK_KEY = 'gantrix:iconTexturePackDir';
const storedPack = () => storageGet(PACK_KEY) || '';

export function useIconPack(onStatus) {
  const [iconPackDir, setDir] = useState(storedPack);
  const [packProjects, setPackProjects] = useState([]);
  const statusRef = useRef(onStatus);
  statusRef.current = onStatus;
  const say = (t) => statusRef.current?.(t);

  const choose = useCallback((dir) => {
    storageSet(PACK_KEY, dir);
    setDir(dir);
  }, []);

  const download = useCallback(
    async (dir) => {
      say('Pobieram bazę Vanilla w tle (jednorazowo, może potrwać chwilę)...');
      try {
        const res = await rpDownloadVanillaAssets(null, dir);
        choose(dir);
        say(`Baza Vanilla gotowa (${countText(res?.files_extracted ?? 0, 'plik', 'pliki', 'plików')}) - ikonki materiałów działają automatycznie, w każdym edytorze.`);
      } catch (err) {
        say(failed(err, 'Nie udało się pobrać bazy Vanilla'));
      }
    },
    [choose],
  );

  const vanillaDir = useCallback(async () => join(await appDataDir(), 'vanilla-texture-cache'), []);

  useEffect(() => {
    let live = true;
    listTexturePacks().then(
      (list) => live && setPackProjects(Array.isArray(list) ? list : []),
      () => {},
    );
    if (!storedPack()) {
      (async () => {
        let dir;
        try {
          dir = await vanillaDir();
        } catch {
          return;
        }
        let list = [];
        try {
          list = await rpListAllTextures(dir);
        } catch {
          list = [];
        }
        if (!live) return;
        if (Array.isArray(list) && list.length) choose(dir);
        else download(dir);
      })();
    }
    return () => {
      live = false;
    };
  }, []); // eslint-disable-line react-hooks/exhaustive-deps

  const refreshVanillaBase = useCallback(async () => {
    try {
      download(await vanillaDir());
    } catch (err) {
      say(failed(err, 'Nie udało się pobrać bazy Vanilla'));
    }
  }, [download, vanillaDir]);

  return { iconPackDir, allMaterials: materialList, packProjects, selectIconPack: choose, refreshVanillaBase };
}

export function MaterialIcon({ material, iconPackDir, className = '' }) {
  const m = String(material ?? '');
  const [url, setUrl] = useState(() => (iconPackDir && m ? peekMaterialIcon(iconPackDir, m).url : null));
  useEffect(() => {
    if (!iconPackDir || !m) return undefined;
    let live = true;
    const hit = peekMaterialIcon(iconPackDir, m);
    if (hit.hit) setUrl(hit.url);
    else {
      setUrl(null);
      loadMaterialIcon(iconPackDir, m).then(
        (u) => live && setUrl(u),
        () => live && setUrl(null),
      );
    }
    return () => {
      live = false;
    };
  }, [iconPackDir, m]);
  if (!iconPackDir) return null;
  return (
    <span className={`material-field-icon ${className}`.trim()} title={m}>
      {url ? <img src={url} alt={m} /> : <span className="muted">?</span>}
    </span>
  );
}

// Every material of the game (some 1,500 options): drawn again only for another list, not on
// each keystroke of the page around it.
const MaterialOptions = memo(function MaterialOptions({ materials }) {
  return (
    <datalist id="app-materials">
      {materials.map((m) => (
        <option key={m} value={m} label={itemDisplayName(m) !== m.toLowerCase().replace(/_/g, ' ') ? itemDisplayName(m) : undefined} />
      ))}
    </datalist>
  );
});

export function MaterialDatalists({ materials = materialList, customIds = [] }) {
  return (
    <>
      <MaterialOptions materials={materials} />
      <datalist id="app-custom-items">
        {customIds.map((id) => (
          <option key={id} value={id} />
        ))}
      </datalist>
    </>
  );
}

export function MaterialField({ value, onChange, iconPackDir, datalistId = 'app-materials', placeholder, style }) {
  return (
    <span className="material-field" style={style}>
      <MaterialIcon material={value} iconPackDir={iconPackDir} />
      <input
        type="text"
        list={datalistId}
        value={value ?? ''}
        placeholder={placeholder}
        onChange={(e) => onChange(e.target.value.toUpperCase())}
      />
    </span>
  );
}

export function ItemStackField({ value, onChange, customIds = [], showAmount, maxAmount = 64, iconPackDir = storedPack(), customIcons = {} }) {
  const isCustom = value && 'custom' in value;
  const amount = value?.amount ?? 1;
  const id = isCustom ? value.custom : value?.item ?? '';
  const iconMaterial = isCustom ? customIcons[value.custom] : id;
  return (
    <span className="item-stack-field row">
      {isCustom && !iconMaterial ? <span className="badge">custom</span> : <MaterialIcon material={iconMaterial} iconPackDir={iconPackDir} />}
      <select
        value={isCustom ? 'custom' : 'item'}
        onChange={(e) => onChange(e.target.value === 'custom' ? { custom: customIds[0] ?? '', amount } : { item: 'STONE', amount })}
      >
        <option value="item">Zwykły item</option>
        <option value="custom">Custom item</option>
      </select>
      <input
        type="text"
        list={isCustom ? 'app-custom-items' : 'app-materials'}
        value={id}
        onChange={(e) => onChange(isCustom ? { custom: e.target.value, amount } : { item: e.target.value.toUpperCase(), amount })}
      />
      {showAmount && (
        <NumberInput title="Ilość" min={1} max={maxAmount} whole value={amount} fallback={1} onValue={(n) => onChange({ ...value, amount: n })} />
      )}
    </span>
  );
}
