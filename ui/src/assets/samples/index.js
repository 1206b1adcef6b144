// The sample textures in catalogue order, each {id, name, desc, kind, mcmeta, width, height, rgba}.
import { generatorEnergii, kamienEnergetyczny, lawowySum, widmowaRybaGlebin } from './sampleAnimated.js';
import { karpKoi, lodowyPstrag, zlotaPlotka } from './sampleFish.js';
import {
  kilofAmetystowy, kilofRuniczny, korona, lodoweOstrze, mieczBurzy, mieczElektryczny, mieczTesli, mroznyKiel, obrazZPieskiem, ostrzePlomienia,
} from './sampleTools.js';

export const sampleTextureData = [
  mieczElektryczny, mieczTesli, lodoweOstrze, mroznyKiel, korona, kamienEnergetyczny, obrazZPieskiem, zlotaPlotka, lodowyPstrag,
  lawowySum, karpKoi, widmowaRybaGlebin, ostrzePlomienia, mieczBurzy, kilofAmetystowy, kilofRuniczny, generatorEnergii,
];
