// SPDX-License-Identifier: MIT
// The page's side of the game: sets up the global `Module` the game's loader reads, shows the
// loading bar and the start overlay, asks for tilt where the browser wants a tap first, and keeps
// the site installed for play without a network.
import { gameArguments } from './arguments.js';
import { LoadingProgress } from './loading.js';
import { motionSign, requestMotionAccess } from './motion.js';
import { text, texts } from './texts.js';

const canvas = document.getElementById('canvas');
const front = document.getElementById('front');
const loadingBar = document.getElementById('loading-bar');
const loadingFill = document.getElementById('loading-fill');
const loadingLabel = document.getElementById('loading-label');
const startButton = document.getElementById('start');
const notice = document.getElementById('notice');
const noticeText = document.getElementById('notice-text');

const kMotionWaitMs = 2500; // how long a granted sensor may take to send its first reading
const kNoticeMs = 10000;

// The page speaks the language the game shows (the player may have chosen one in its options; the
// last visit's is kept for the loading screen), else the first of the browser's it has. The game
// is told the browser's own.
const kLanguageKey = 'tiltball-language';
const browserLanguage = navigator.languages?.[0] ?? navigator.language ?? '';
let gameLanguage = '';
try { gameLanguage = localStorage.getItem(kLanguageKey) ?? ''; } catch { /* storage switched off */ }
const readerLanguages = () => [...(gameLanguage ? [gameLanguage] : []), ...(navigator.languages ?? [])];
const say = (id, values) => text(id, values, readerLanguages());
for (const element of document.querySelectorAll('[data-text]')) element.textContent = say(element.dataset.text);
document.title = say('title');
document.documentElement.lang = [...readerLanguages(), 'en'].map((l) => l.split('-')[0]).find((l) => l in texts);

// The page's state for whoever looks (tests, people debugging): "loading", "ready", "playing", "failed";
// motion: "granted", "active", "refused", "unavailable", "insecure".
const state = document.documentElement.dataset;
state.page = 'loading';

function showFailure(reason) {
  if (state.page === 'failed') return;
  state.page = 'failed';
  front.hidden = false;
  front.classList.remove('leaving');
  startButton.hidden = true;
  document.getElementById('loading').hidden = false;
  loadingBar.hidden = true;
  loadingLabel.textContent = reason;
  loadingLabel.classList.add('error');
}

let noticeTimer = 0;
function showNotice(message) {
  noticeText.textContent = message;
  notice.hidden = false;
  notice.classList.remove('leaving');
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(hideNotice, kNoticeMs);
}

function hideNotice() {
  notice.classList.add('leaving');
  setTimeout(() => { notice.hidden = true; }, 400);
}
document.getElementById('notice-dismiss').addEventListener('click', hideNotice);

function hasWebGl2() {
  try {
    // A spare canvas, so that the game's own gets its context with the game's attributes.
    const context = document.createElement('canvas').getContext('webgl2');
    context?.getExtension('WEBGL_lose_context')?.loseContext();
    return !!context;
  } catch {
    return false;
  }
}

const progress = new LoadingProgress();
function drawProgress() {
  const percent = Math.round(progress.fraction() * 100);
  loadingFill.style.width = `${percent}%`;
  loadingBar.setAttribute('aria-valuenow', String(percent));
  loadingLabel.textContent = progress.downloadDone() ? say('preparing') : say('loadingFiles', { percent });
}

const callGame = (name, returns, types = [], args = []) => globalThis.Module.ccall(name, returns, types, args);

// The language the player chose in the game's options, kept for the next visit's loading screen
// (none kept while the game follows the browser).
function noteGameLanguage() {
  if (state.page !== 'ready' && state.page !== 'playing') return;
  const chosen = (callGame('tiltball_pref_get', 'string', ['string'], ['Language']) || '0') !== '0';
  gameLanguage = chosen ? callGame('tiltball_language', 'string') : '';
  try {
    if (gameLanguage) localStorage.setItem(kLanguageKey, gameLanguage);
    else localStorage.removeItem(kLanguageKey);
  } catch { /* storage switched off */ }
}
addEventListener('pagehide', noteGameLanguage);
document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') noteGameLanguage(); });

function gameRuns() {
  state.page = 'ready';
  loadingFill.style.width = '100%';
  document.getElementById('loading').hidden = true;
  startButton.hidden = false;
  startButton.focus({ preventScroll: true });
  if (motionSign(navigator) < 0) callGame('tiltball_set_motion_sign', null, ['number'], [-1]);
}

function waitForMotion() {
  return new Promise((resolve) => {
    const started = performance.now();
    const look = () => {
      if (callGame('tiltball_motion_active', 'number')) resolve(true);
      else if (performance.now() - started > kMotionWaitMs) resolve(false);
      else setTimeout(look, 100);
    };
    look();
  });
}

// The tap that starts: it is the user gesture iOS wants for motion access, and the game's sound
// starts on this same first input.
async function start() {
  if (state.page !== 'ready') return;
  state.page = 'playing';
  const access = requestMotionAccess(window); // asked before anything else, inside the gesture
  front.classList.add('leaving');
  setTimeout(() => { front.hidden = state.page === 'playing'; }, 300);
  canvas.focus({ preventScroll: true });
  if (matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches) {
    screen.orientation?.lock?.('portrait').catch(() => {}); // only installed apps may lock
  }
  let motion = await access;
  if (motion === 'granted') motion = (await waitForMotion()) ? 'active' : 'unavailable';
  state.motion = motion;
  if (state.page === 'failed') return;
  noteGameLanguage();
  if (motion === 'refused') showNotice(say('motionRefused'));
  else if (motion === 'unavailable') showNotice(say('motionUnavailable'));
  else if (motion === 'insecure') showNotice(say('motionInsecure'));
}
startButton.addEventListener('click', start);
front.addEventListener('click', (event) => { if (event.target !== startButton) start(); });
document.addEventListener('gesturestart', (event) => event.preventDefault()); // no pinch zoom on iOS
canvas.addEventListener('webglcontextlost', (event) => {
  event.preventDefault();
  showFailure(say('failed', { reason: say('reasonContextLost') }));
});

// A fault inside the game's frame ends its frame loop without a word: when an uncaught error is
// followed by a frozen frame counter, the player is told instead of left with a still picture.
function watchForStop(event) {
  if (state.page !== 'ready' && state.page !== 'playing') return;
  const error = event.error ?? event.reason;
  const reason = error instanceof Error && error.message ? error.message : say('reasonInternal');
  const before = callGame('tiltball_frames', 'number');
  setTimeout(() => {
    if (document.visibilityState === 'visible' && callGame('tiltball_frames', 'number') === before) {
      showFailure(say('failed', { reason }));
    }
  }, 1500);
}
addEventListener('error', watchForStop);
addEventListener('unhandledrejection', watchForStop);

// An update that a still-open tab kept waiting takes over now, before any game file loads, so that
// the page and the game always come from the same version. Resolves true when the page reloads.
async function takeWaitingUpdate() {
  if (!('serviceWorker' in navigator)) return false;
  const registration = await navigator.serviceWorker.getRegistration().catch(() => null);
  if (!registration?.waiting || !navigator.serviceWorker.controller) return false;
  const switched = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  registration.waiting.postMessage({ type: 'take-over' });
  const tookOver = await Promise.race([switched.then(() => true), new Promise((r) => setTimeout(() => r(false), 3000))]);
  if (tookOver) location.reload();
  return tookOver;
}

function installForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`tiltball: offline play unavailable: ${error}`));
}

function loadGame() {
  globalThis.Module = {
    canvas,
    arguments: gameArguments(location.href, document.querySelector('meta[name="tiltball-board"]')?.content,
      document.querySelector('meta[name="tiltball-board-from-address"]')?.content !== 'no'),
    setStatus: (status) => { progress.status(status); if (state.page === 'loading') drawProgress(); },
    monitorRunDependencies: (left) => { progress.dependencies(left); if (state.page === 'loading') drawProgress(); },
    onRuntimeInitialized: () => callGame('tiltball_set_language', null, ['string'], [browserLanguage]),
    postRun: [() => { gameRuns(); installForOffline(); }],
    onAbort: (what) => showFailure(say('failed', { reason: what ? String(what) : say('reasonInternal') })),
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
  };
  const script = document.createElement('script');
  script.src = 'tiltball.js';
  script.async = true;
  script.onerror = () => showFailure(say('failed', { reason: say('reasonFilesMissing') }));
  document.body.appendChild(script);
}

if (!hasWebGl2()) showFailure(say('noWebGl'));
else if (!(await takeWaitingUpdate())) loadGame();
