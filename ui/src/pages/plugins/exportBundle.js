// Where the export dialog puts a bundle and what it says afterwards.
export const bundleName = (folderName, pluginId) => String(folderName ?? '').trim() || pluginId;

// The chosen folder without trailing separators, then "/" and the name.
export const bundleTarget = (folder, name) => `${folder.replace(/[/\\]+$/, '')}/${name}`;

export const exportDialogTitle = (name) => `Wybierz lokalizację - w niej powstanie folder "${name}"`;

export const exportedText = (answer, pluginFolderName, configFilename) =>
  `Zapisano do: ${answer} (jar pluginu + ${pluginFolderName}/${configFilename}) - skopiuj oba do folderu plugins/ na serwerze.`;

export const jarSentText = (answer) =>
  `Jar wysłany na serwer: ${answer}. Pamiętaj wysłać też config ("Wyślij na serwer" wyżej) i przeładować plugin.`;
