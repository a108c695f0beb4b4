// SPDX-License-Identifier: MIT
// Tilt through the browser's own sensor path: accelerometer readings set through DevTools arrive
// as devicemotion events, and the ball rolls the way the phone is tilted.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openWorld } from './support/fixture.mjs';
import { ballPosition, callGame, emulateAccelerometer, openGame, playStage1, tapToStart, waitFor, waitFrames } from './support/game.mjs';

// Readings in m/s² as the browser gives accelerationIncludingGravity (x to the right edge, y to
// the top edge, z out of the screen): what the accelerometer feels is the opposite of gravity.
const kLevel = [0, 5.9, 7.8]; // top edge raised about 37°: the game's neutral hold
const kForward = [0, 0, 9.8]; // lying flat: the top edge has come down
const kRight = [-3.4, 0, 9.2]; // flat, and the right edge lowered by about 20°

test('tilting forward rolls the ball forward, tilting right turns it to the right', async (t) => {
  const { server, page } = await openWorld(t);
  const tilt = await emulateAccelerometer(page);
  await tilt.set(...kLevel);
  await openGame(page, server.url);
  await tapToStart(page);
  assert.equal(await callGame(page, 'tiltball_motion_active', 'number'), 1);
  await playStage1(page);

  // Held at the neutral angle the ball stays put (a flipped lengthwise axis would roll it away).
  const released = await ballPosition(page);
  await waitFrames(page, 60);
  const start = await ballPosition(page);
  assert.ok(Math.hypot(start.x - released.x, start.z - released.z) < 0.5, `level holds still: ${JSON.stringify([released, start])}`);

  await tilt.set(...kForward);
  const forward = await waitFor('the ball to roll 3 m forward', () => ballPosition(page), (p) => p.z > start.z + 3, { timeout: 60_000 });
  assert.ok(Math.abs(forward.x - start.x) < 0.5, `straight ahead, not sideways: x ${start.x} -> ${forward.x}`);

  await tilt.set(...kRight);
  const right = await waitFor('the ball to roll 1.5 m to the right', () => ballPosition(page), (p) => p.x > forward.x + 1.5, { timeout: 60_000 });
  assert.ok(right.z > forward.z, 'still rolling on');
});
