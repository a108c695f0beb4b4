// SPDX-License-Identifier: MIT
// A player who says no to motion access (as iOS asks) is told so, and plays with the desktop
// controls instead.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openWorld } from './support/fixture.mjs';
import { ballPosition, openGame, pageState, playStage1, screenshot, tapToStart, waitFor, waitForScene } from './support/game.mjs';

test('refused motion access shows the message, and the arrow keys still roll the ball', async (t) => {
  const { server, page } = await openWorld(t, {
    browser: { width: 540, height: 960, touch: false }, // a desktop window: mouse and keys
    beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      DeviceMotionEvent.requestPermission = async () => 'denied';
    }),
  });
  await openGame(page, server.url);
  await tapToStart(page);
  const notice = await waitFor('the motion notice', () => page.$eval('#notice', (e) => (e.hidden ? null : e.textContent)), Boolean, { timeout: 10_000 });
  assert.match(notice, /motion access was not allowed/);
  assert.match(notice, /mouse, the arrow keys or a controller/);
  assert.equal((await pageState(page)).motion, 'refused');
  await waitForScene(page, 'Title');
  await screenshot(page, 'web_motion_refused.png');

  await playStage1(page); // mouse clicks on the game's buttons
  const start = await ballPosition(page);
  await page.keyboard.down('ArrowUp');
  try {
    await waitFor('the ball to roll 2 m forward on the up key', () => ballPosition(page), (p) => p.z > start.z + 2, { timeout: 60_000 });
  } finally {
    await page.keyboard.up('ArrowUp');
  }
});
