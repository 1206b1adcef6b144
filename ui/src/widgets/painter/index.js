// The painter is loaded on demand: its code and styles come with the first mount.
import { lazy } from 'react';

export const PixelEditor = lazy(() => import('./PixelEditor.jsx'));

export default PixelEditor;
