// SPDX-License-Identifier: MIT
// A browser set to Japanese: the page's own texts are Japanese, the game is told the browser's
// language and draws its menus in Japanese, and the player's choice in the options wins over it,
// on the page's own texts too from the next visit.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openWorld } from './support/fixture.mjs';
import { callGame, openGame, prefGet, screenshot, tapToStart, tapUi, waitFor, waitForScene, waitFrames } from './support/game.mjs';

const japaneseBrowser = (page) => page.evaluateOnNewDocument(() => {
  Object.defineProperty(navigator, 'language', { get: () => 'ja-JP' });
  Object.defineProperty(navigator, 'languages', { get: () => ['ja-JP', 'ja'] });
});

test('a Japanese browser gets the page and the game in Japanese until the options say otherwise', async (t) => {
  const { server, page } = await openWorld(t, { beforeLoad: japaneseBrowser });
  await openGame(page, server.url);
  assert.equal(await page.$eval('html', (e) => e.lang), 'ja');
  assert.equal(await page.$eval('#start [data-text="tapToStart"]', (e) => e.textContent), 'タップでスタート');
  assert.equal(await page.title(), 'Tiltball');

  await tapToStart(page);
  await waitForScene(page, 'Title');
  assert.equal(await callGame(page, 'tiltball_language'), 'ja', "the game follows the browser's language");
  await waitFrames(page, 20);
  await screenshot(page, 'web_title_ja.png');

  // Options: the language button steps System -> English; the game switches there and then.
  await tapUi(page, 'OptionsBtn');
  await tapUi(page, 'LanguageBtn');
  await waitFor('the choice to be stored', () => prefGet(page, 'Language'), (v) => v === '1');
  assert.equal(await callGame(page, 'tiltball_language'), 'en');
  await waitFrames(page, 10);
  await screenshot(page, 'web_options_en.png');

  // The next visit's loading screen speaks the chosen language, before the game has even loaded.
  await page.reload({ waitUntil: 'domcontentloaded' });
  assert.equal(await page.$eval('html', (e) => e.lang), 'en');
  assert.equal(await page.$eval('#start [data-text="tapToStart"]', (e) => e.textContent), 'Tap to start');
});
