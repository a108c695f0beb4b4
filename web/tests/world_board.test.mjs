// SPDX-License-Identifier: MIT
// The world board from the page: a board on another origin (another port) that allows the page,
// seeded with a genuine recorded run; the leaderboard screen shows it in the world top ten, and a
// stage cleared in the browser goes up in the background and is played again and verified.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { boardExecutable, registerPlayer, startBoard, submitSolution, topTen, waitForVerdict } from './support/board_server.mjs';
import { openWorld } from './support/fixture.mjs';
import { ballPosition, callGame, emulateAccelerometer, openGame, playStage1, screenshot, tapToStart, tapUi, uiRect, waitFor, waitForScene } from './support/game.mjs';

const kLevel = [0, 5.9, 7.8]; // the game's neutral hold (see tilt.test.mjs)
const kForward = [0, 0, 9.8]; // flat: the ball rolls ahead
const kForwardRight = [-3.4, 0, 9.2]; // flat with the right edge lowered: it bends right, and so does the view

const leaderboardLines = async (page) => JSON.parse((await callGame(page, 'tiltball_leaderboard_lines')) ?? '[]');
const submission = async (page) => {
  const json = await callGame(page, 'tiltball_board_submission');
  return json ? JSON.parse(json) : null;
};
// A time as the game writes it: minutes, seconds and hundredths ("0:12.34").
const clock = (ms) => {
  const hundredths = Math.round(ms / 10);
  const two = (n) => String(n).padStart(2, '0');
  return `${Math.floor(hundredths / 6000)}:${two(Math.floor(hundredths / 100) % 60)}.${two(hundredths % 100)}`;
};

test('the leaderboard shows the world top ten, and a run cleared in the browser is verified', { skip: boardExecutable() ? false : 'no tiltball-board (build the desktop tree first, or set TILTBALL_WEB_BOARD_EXE)' }, async (t) => {
  const { server, page, log } = await openWorld(t);
  const board = await startBoard({ allowOrigins: [new URL(server.url).origin] });
  t.after(() => board.close());

  const seeded = await registerPlayer(board);
  const verdict = await submitSolution(board, seeded.token, 'Stage1');
  assert.equal(verdict.status, 'verified', JSON.stringify(verdict));

  const tilt = await emulateAccelerometer(page);
  await tilt.set(...kLevel);
  await openGame(page, `${server.url}?board=${encodeURIComponent(board.url)}`);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  await tapUi(page, 'LeaderboardBtn');
  const seededLine = `1. ${seeded.id.slice(0, 6)}\t${clock(verdict.time_ms)}`;
  const lines = await waitFor('the world top ten on the leaderboard screen', () => leaderboardLines(page),
    (shown) => shown.includes(seededLine) || shown.some((line) => line.startsWith('Offline')), { timeout: 60_000 });
  assert.ok(lines.includes('World, Stage 1'), JSON.stringify(lines));
  assert.ok(lines.includes(seededLine), `${JSON.stringify(lines)} lacks ${JSON.stringify(seededLine)}`);
  await screenshot(page, 'web_world_board_seeded.png');
  assert.ok(!log.some((line) => line.includes(seeded.token)), 'no token in the browser log');

  // A clear in the browser, steered by tilt: Stage 1's first straight, its bend to the right and
  // the second straight to the goal. The run is complete when the player leaves the result screen,
  // and goes up on its own then.
  await tapUi(page, 'LeaderboardCloseBtn');
  await waitFor('the leaderboard screen to close', () => leaderboardLines(page), (shown) => shown.length === 0, { timeout: 10_000 });
  await playStage1(page);
  await waitFor('the goal', async () => {
    const ball = await ballPosition(page);
    if (ball) await tilt.set(...(ball.z < 37 || ball.x >= 10 ? kForward : kForwardRight));
    return uiRect(page, 'StagesButton');
  }, Boolean, { timeout: 120_000, interval: 100 });
  await tapUi(page, 'StagesButton');
  await waitForScene(page, 'StageSelect');
  const sent = await waitFor('the cleared run to be sent and verified', () => submission(page),
    (s) => s && (s.status === 'verified' || s.status === 'rejected' || s.status === 'failed'), { timeout: 120_000, interval: 250 });
  assert.equal(sent.status, 'verified', JSON.stringify(sent));
  assert.equal(sent.stage, 'Stage1');
  const again = await waitForVerdict(board, sent.run);
  assert.equal(again.time_ms, sent.time_ms);
  const top = await topTen(board, 'Stage1');
  assert.equal(top.length, 2, JSON.stringify(top));
  assert.ok(top.some((row) => row.run === sent.run), JSON.stringify(top));

  // Played again later (the token kept in the browser's storage): the world top ten marks this
  // player's own run.
  await openGame(page, `${server.url}?board=${encodeURIComponent(board.url)}`);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  await tapUi(page, 'LeaderboardBtn');
  const own = await waitFor('this player\'s run on the world board', () => leaderboardLines(page),
    (shown) => shown.some((line) => line.includes('(you)')) || shown.some((line) => line.startsWith('Offline')), { timeout: 60_000 });
  const ownRank = top.find((row) => row.run === sent.run).rank;
  assert.ok(own.some((line) => line.startsWith(`${ownRank}. `) && line.includes('(you)') &&
    line.endsWith(clock(sent.time_ms))), JSON.stringify(own));
  await screenshot(page, 'web_world_board.png');
});

test('a board that does not allow the page is shown as out of reach, in words', { skip: boardExecutable() ? false : 'no tiltball-board' }, async (t) => {
  const { server, page } = await openWorld(t);
  const board = await startBoard({ allowOrigins: ['https://play.example'] }); // not this page's origin
  t.after(() => board.close());
  await openGame(page, `${server.url}?board=${encodeURIComponent(board.url)}`);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  await tapUi(page, 'LeaderboardBtn');
  const lines = await waitFor('the world board line', () => leaderboardLines(page),
    (shown) => shown.some((line) => line.startsWith('Offline') || /^1\. /.test(line)), { timeout: 60_000 });
  assert.ok(lines.includes('Offline: the world board cannot be reached'), JSON.stringify(lines));
});
