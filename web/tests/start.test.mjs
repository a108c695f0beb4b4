// SPDX-License-Identifier: MIT
// A player's first taps: the start overlay, then the game's Start button, a stage button, and the
// first touch that releases the ball in Stage 1.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openWorld } from './support/fixture.mjs';
import { emulateAccelerometer, openGame, pageState, playStage1, screenshot, tapToStart, uiRect, waitFrames } from './support/game.mjs';

test('tapping Start reaches the stage select and Stage 1', async (t) => {
  const { server, page } = await openWorld(t);
  const tilt = await emulateAccelerometer(page);
  await tilt.set(0, 5.9, 7.8); // level for the game: the ball waits where it is
  await openGame(page, server.url);
  await tapToStart(page);
  await playStage1(page); // every tap a finger on the touch screen
  assert.equal(await uiRect(page, 'ReadyPanel'), null);
  assert.ok(await uiRect(page, 'PauseButton'), 'the pause button shows once the ball is released');
  assert.equal((await pageState(page)).motion, 'active');
  await waitFrames(page, 20);
  await screenshot(page, 'web_stage1.png');
});
