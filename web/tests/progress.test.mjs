// SPDX-License-Identifier: MIT
// Progress kept in the browser: a stage cleared in play is still cleared after a reload of the
// page and after the browser is closed and started again.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { launchBrowser } from './support/browser.mjs';
import { openWorld } from './support/fixture.mjs';
import { emulateAccelerometer, openGame, playStage1, prefGet, tapToStart, uiRect, waitFor, waitForScene } from './support/game.mjs';

const kClearKey = 'Stage1ClearKEY';

test('a stage cleared in play stays cleared after a reload and a browser restart', async (t) => {
  const profile = mkdtempSync(join(tmpdir(), 'tiltball-profile-'));
  const { server, browser, page } = await openWorld(t, { browser: { profile } });
  let restarted = null;
  t.after(async () => { // after the first browser has closed (hooks run in the order they are added)
    await restarted?.close();
    rmSync(profile, { recursive: true, force: true });
  });
  const tilt = await emulateAccelerometer(page);
  await tilt.set(0, 5.9, 7.8);
  await openGame(page, server.url);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  assert.equal(await prefGet(page, kClearKey), '', 'a fresh profile has cleared nothing');
  await playStage1(page);

  await tilt.set(0, 0, 9.8); // flat: forward all the way; the bank at the bend leads to the goal
  await waitFor('Stage 1 to be cleared', () => prefGet(page, kClearKey), (v) => v === '1', { timeout: 300_000, interval: 500 });
  assert.ok(await uiRect(page, 'WinText'), 'the win text shows');

  await page.reload({ waitUntil: 'load' });
  await waitFor('the game after the reload', () => page.evaluate(() => document.documentElement.dataset.page), (s) => s === 'ready');
  await waitForScene(page, 'Title');
  assert.equal(await prefGet(page, kClearKey), '1', 'kept across a reload');

  await browser.close();
  restarted = await launchBrowser({ profile });
  const again = await restarted.newPage();
  await openGame(again, server.url);
  await waitForScene(again, 'Title');
  assert.equal(await prefGet(again, kClearKey), '1', 'kept across a browser restart');
});
