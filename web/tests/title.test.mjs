// SPDX-License-Identifier: MIT
// The title screen renders in the page, fills a phone's screen at its pixel density, and follows
// the screen when it turns.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openWorld } from './support/fixture.mjs';
import { emulateAccelerometer, openGame, screenshot, tapToStart, uiRect, waitFor, waitForScene, waitFrames } from './support/game.mjs';
import { decodePng, pictureFacts } from './support/png.mjs';

const canvasSize = (page) =>
  page.$eval('#canvas', (c) => ({ width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight }));

test('the title renders sharp on a phone screen, with its text, and follows the screen turning', async (t) => {
  const scale = 2;
  const { server, page } = await openWorld(t, { browser: { width: 360, height: 640, scale } });
  const tilt = await emulateAccelerometer(page);
  await tilt.set(0, 5.9, 7.8); // a phone held the usual way, its top raised
  await openGame(page, server.url);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  await waitFor('the Start button', () => uiRect(page, 'StartBtn'));
  await waitFrames(page, 20);

  // The canvas covers the screen and draws one pixel per device pixel.
  assert.deepEqual(await canvasSize(page), { width: 360 * scale, height: 640 * scale, cssWidth: 360, cssHeight: 640 });

  const picture = decodePng(await screenshot(page, 'web_title.png'));
  const whole = pictureFacts(picture);
  assert.ok(whole.colours > 400, `a drawn scene has many colours; the screenshot has ${whole.colours}`);
  // The Start button's label: white letters over the lower half of the button, which is one
  // smooth shade of blue without them (luminance within about 15).
  const button = await uiRect(page, 'StartBtn');
  const lowerMiddle = { x: (button.x + button.w * 0.25) * scale, y: (button.y + button.h * 0.55) * scale, w: button.w * 0.5 * scale, h: button.h * 0.3 * scale };
  const label = pictureFacts(picture, lowerMiddle);
  assert.ok(label.brightest > 230 && label.brightest - label.darkest > 60, `white letters on the button: luminance ${label.darkest}..${label.brightest}`);

  // Turned sideways, the canvas follows the new screen size at the same density.
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const turned = await waitFor('the canvas to follow the turn', () => canvasSize(page), (s) => s.cssHeight === 360 && s.height === 360 * scale);
  assert.equal(turned.width, turned.cssWidth * scale);
  assert.ok(await page.$eval('#turn-upright', (e) => getComputedStyle(e).display !== 'none'), 'a phone held sideways is asked to turn upright');
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  await waitFor('the canvas to turn back', () => canvasSize(page), (s) => s.width === 360 * scale && s.height === 640 * scale);
  assert.ok(await page.$eval('#turn-upright', (e) => getComputedStyle(e).display === 'none'));
});
