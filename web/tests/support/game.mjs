// SPDX-License-Identifier: MIT
// Driving the game in its page: opening it, the start tap, calls into the game's exported
// functions, taps on the game's own buttons, and waiting for a state by polling it.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const kLoadTimeoutMs = 180_000; // software rendering on a busy two-core machine is slow

// A look into the page while it navigates (a reload, the service worker's take-over) sees nothing yet.
const kNavigating = /Execution context was destroyed|Cannot find context with specified id|Inspected target navigated/;

// Polls `read()` until `accept(value)` holds; the error names what was awaited and what was seen last.
export async function waitFor(what, read, accept = Boolean, { timeout = kLoadTimeoutMs, interval = 150 } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await read();
    } catch (error) {
      if (!kNavigating.test(error.message)) throw error;
      last = undefined;
    }
    if (last !== undefined && accept(last)) return last;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}; last seen: ${JSON.stringify(last)}`);
    await new Promise((done) => setTimeout(done, interval));
  }
}

// One of the game's exported functions, through the loader's ccall: string results come back as text.
export function callGame(page, name, returns = 'string', types = [], args = []) {
  return page.evaluate((name, returns, types, args) => {
    if (!globalThis.Module?.calledRun) return null; // not running yet
    return globalThis.Module.ccall(name, returns, types, args);
  }, name, returns, types, args);
}

export const sceneName = (page) => callGame(page, 'tiltball_scene_name');
export const framesRun = (page) => callGame(page, 'tiltball_frames', 'number');
export const prefGet = (page, key) => callGame(page, 'tiltball_pref_get', 'string', ['string'], [key]);

async function parsed(page, fn, name) {
  const json = await callGame(page, fn, 'string', ['string'], [name]);
  return json ? JSON.parse(json) : null;
}
export const objectState = (page, name) => parsed(page, 'tiltball_object_json', name);
export const uiRect = (page, name) => parsed(page, 'tiltball_ui_rect', name);

export async function ballPosition(page) {
  const ball = await objectState(page, 'Player');
  return ball?.position ? { x: ball.position[0], y: ball.position[1], z: ball.position[2] } : null;
}

export const pageState = (page) => page.evaluate(() => ({ ...document.documentElement.dataset }));

// Opens the page and waits until the game runs and the start overlay asks for the tap.
export async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: kLoadTimeoutMs });
  await waitFor('the start overlay', () => pageState(page), (s) => s.page === 'ready' || s.page === 'failed');
  const state = await pageState(page);
  if (state.page === 'failed') throw new Error(`the page failed: ${await page.$eval('#loading-label', (e) => e.textContent)}`);
}

// Touches the point (CSS pixels of the page) with a finger when the page has touch, else presses
// the mouse there, and lets go only after the game has run two frames: a slow machine must not
// let a press and its release fall between two of the game's frames.
export async function tapAt(page, x, y) {
  const touch = page.viewport()?.hasTouch;
  if (touch) await page.touchscreen.touchStart(x, y);
  else {
    await page.mouse.move(x, y);
    await page.mouse.down();
  }
  const from = await framesRun(page);
  if (from !== null) await waitFor('two frames with the finger down', () => framesRun(page), (n) => n >= from + 2, { timeout: 5000, interval: 30 }).catch(() => {});
  if (touch) await page.touchscreen.touchEnd();
  else await page.mouse.up();
}

export async function tapToStart(page) {
  // The overlay is the page's own: a quick tap, as a finger gives it (a long press is no click).
  const box = await (await page.$('#start')).boundingBox();
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  if (page.viewport()?.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await waitFor('the start overlay to go', () => page.$eval('#front', (e) => e.hidden), Boolean, { timeout: 10_000 });
}

// Taps a button the game draws, found by its object name, in its middle.
export async function tapUi(page, name) {
  const rect = await waitFor(`the game's button ${name}`, () => uiRect(page, name));
  const canvas = await (await page.$('#canvas')).boundingBox();
  await tapAt(page, canvas.x + rect.x + rect.w / 2, canvas.y + rect.y + rect.h / 2);
}

export const waitForScene = (page, name, options) => waitFor(`scene ${name}`, () => sceneName(page), (s) => s === name, options);

// Frames the game runs from now on (waits until at least `count` more have run).
export async function waitFrames(page, count) {
  const from = await framesRun(page);
  await waitFor(`${count} more frames`, () => framesRun(page), (n) => n >= from + count);
}

// Title, Start, stage select, Stage 1, and its first touch after the fade-in releases the ball.
export async function playStage1(page) {
  await waitForScene(page, 'Title');
  await tapUi(page, 'StartBtn');
  await waitForScene(page, 'StageSelect');
  await tapUi(page, 'Stage1Btn');
  await waitForScene(page, 'Stage1');
  await waitFor('the ready panel', () => uiRect(page, 'ReadyPanel'));
  // The first touch counts only once the fade-in has finished: touch until the ready panel goes.
  const canvas = await (await page.$('#canvas')).boundingBox();
  await waitFor('the ball to be released', async () => {
    await tapAt(page, canvas.x + canvas.width / 2, canvas.y + canvas.height * 0.6);
    return uiRect(page, 'ReadyPanel');
  }, (rect) => rect === null, { interval: 400 });
}

// Readings of the accelerometer through the browser's own sensor path (DevTools), in m/s² as the
// browser reports accelerationIncludingGravity.
export async function emulateAccelerometer(page) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: 'accelerometer' });
  return {
    set: (x, y, z) => session.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz: { x, y, z } } }),
  };
}

// Saves a screenshot under TILTBALL_SCREENSHOTS (the build's folder) and returns its bytes.
export async function screenshot(page, file) {
  const bytes = await page.screenshot({ type: 'png' });
  const dir = process.env.TILTBALL_SCREENSHOTS;
  if (dir) {
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, file), bytes);
  }
  return bytes;
}

export function siteDir() {
  const dir = process.env.TILTBALL_SITE;
  if (!dir) throw new Error('TILTBALL_SITE names no folder: set it to the built site (build-web/web)');
  return dir;
}
