// SPDX-License-Identifier: MIT
// node make_icons.mjs OUTDIR: draws the home-screen icons of the web build (a ball on a tilted
// board, the game's own app icon) at every size the manifest and the page name.
import { mkdirSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { encodePng } from './png.mjs';
import {
  Image, circleDistance, ellipseDistance, navy, paintShadow, paintShape, paintSphere, polygonDistance,
  rgb, roundedBoxDistance, verticalGradient,
} from './paint.mjs';

// The design is 256 units square. `maskable` fills the whole square (the launcher cuts its own
// shape) and keeps the picture inside the middle 80%, the safe zone of maskable icons.
function drawIcon(size, maskable) {
  const image = new Image(size, size);
  const zoom = maskable ? 0.78 : 1;
  const view = { scale: (size / 256) * zoom, origin: [128 - 128 / zoom, 128 - 128 / zoom] };
  const sky = verticalGradient(rgb(120, 200, 255), rgb(40, 128, 236), 4, 252);
  const tile = maskable ? () => -1e9 : roundedBoxDistance(128, 128, 124, 124, 52);
  paintShape(image, view, tile, sky);

  const board = polygonDistance([[36, 170], [170, 120], [224, 168], [90, 222]]);
  const rounded = (x, y) => board(x, y) - 6;
  paintShadow(image, view, rounded, [0, 8], 6, 0.3);
  paintShape(image, view, (x, y) => rounded(x, y) - 4, () => navy);
  paintShape(image, view, rounded, verticalGradient(rgb(255, 246, 220), rgb(236, 206, 150), 120, 222));
  paintShadow(image, view, ellipseDistance(140, 178, 36, 13, -0.3), [0, 0], 5, 0.35);
  paintShape(image, view, circleDistance(130, 128, 52), () => navy);
  paintSphere(image, view, 130, 128, 48, rgb(240, 70, 60));
  return encodePng(size, size, image.toRgba8());
}

export const icons = [
  { file: 'icon-192.png', size: 192, maskable: false },
  { file: 'icon-512.png', size: 512, maskable: false },
  { file: 'icon-maskable-512.png', size: 512, maskable: true },
  { file: 'apple-touch-icon.png', size: 180, maskable: true }, // iOS rounds the corners itself
  { file: 'favicon-32.png', size: 32, maskable: false },
];

const outDir = process.argv[2];
if (!outDir) {
  console.error('usage: node make_icons.mjs OUTDIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
for (const icon of icons) {
  const path = join(outDir, icon.file);
  writeFileSync(`${path}.part`, drawIcon(icon.size, icon.maskable));
  renameSync(`${path}.part`, path); // a build stopped half-way leaves no broken icon behind
}
