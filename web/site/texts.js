// SPDX-License-Identifier: MIT
// Every text the page itself shows, by id. The game draws its own texts; these are only the
// page's: loading, the start overlay and the notices about tilt. The English table is the source;
// the other languages come from the game's catalogues (po/*.po, through catalogues.js), keyed by
// that English, so the page and the game are translated in one place.
import { catalogues } from './catalogues.js';

const english = {
  title: 'Tiltball',
  loading: 'Loading…',
  loadingFiles: 'Loading the game… {percent}%',
  preparing: 'Getting the stage ready…',
  tapToStart: 'Tap to start',
  startHint: 'Tilt your phone to roll the ball',
  motionRefused: 'Tilt is switched off because motion access was not allowed. You can play with the mouse, the arrow keys or a controller.',
  motionUnavailable: 'This device does not report tilt. You can play with the mouse, the arrow keys or a controller.',
  motionInsecure: 'Tilt needs a secure (https) page. You can play with the mouse, the arrow keys or a controller.',
  turnUpright: 'Hold your phone upright to play',
  noWebGl: 'This browser cannot draw the game: it needs WebGL 2. Try a current Chrome, Firefox or Safari.',
  failed: 'The game stopped: {reason}. Reload the page to try again.',
  reasonInternal: 'an internal error',
  reasonContextLost: 'the graphics context was lost',
  reasonFilesMissing: 'its files could not be loaded',
  dismiss: 'OK',
};

// One table per language: English, then each catalogue's translations (English where one lacks a text).
export const texts = {
  en: english,
  ...Object.fromEntries(Object.entries(catalogues).map(([language, catalogue]) => [
    language,
    Object.fromEntries(Object.entries(english).map(([id, text]) => [id, catalogue[text] ?? text])),
  ])),
};

// The text `id` in the first of the reader's languages that has it, with {name} filled from `values`.
export function text(id, values = {}, languages = globalThis.navigator?.languages ?? []) {
  const table = [...languages, 'en'].map((l) => texts[l] ?? texts[l.split('-')[0]]).find((t) => t && id in t);
  const template = table ? table[id] : id;
  return template.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}
