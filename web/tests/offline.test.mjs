// SPDX-License-Identifier: MIT
// The installed site: after a first visit the game starts with no network at all, and a new
// version of the site replaces the kept one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { openWorld } from './support/fixture.mjs';
import { framesRun, openGame, siteDir, tapToStart, waitFor, waitForScene } from './support/game.mjs';

const kPageTimeout = 180_000;

// Waits until the page is controlled by the service worker, then returns the kept caches with their files.
async function keptSite(page) {
  await waitFor('the service worker to control the page', () => page.evaluate(() => !!navigator.serviceWorker.controller));
  return page.evaluate(async () => {
    const kept = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      kept[name] = (await cache.keys()).map((request) => new URL(request.url).pathname);
    }
    return kept;
  });
}

async function reloadAndStart(page) {
  await page.reload({ waitUntil: 'load', timeout: kPageTimeout });
  await waitFor('the start overlay', () => page.evaluate(() => document.documentElement.dataset.page), (s) => s === 'ready');
}

test('after the first visit the game starts without a network', async (t) => {
  const { server, page } = await openWorld(t);
  await openGame(page, server.url);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  const kept = await keptSite(page);
  const names = Object.keys(kept);
  assert.equal(names.length, 1, `one kept version: ${names}`);
  for (const file of ['/', '/index.html', '/tiltball.js', '/tiltball.wasm', '/tiltball.data', '/shell.js', '/icons/icon-192.png']) {
    assert.ok(kept[names[0]].includes(file), `${file} is kept for offline play`);
  }

  await server.close(); // no server any more, and the browser offline as well
  await page.setOfflineMode(true);
  await reloadAndStart(page);
  await tapToStart(page);
  await waitForScene(page, 'Title');
  const frames = await framesRun(page);
  await waitFor('the game to keep running', () => framesRun(page), (n) => n > frames + 10);
});

test('a new version of the site replaces the kept one', async (t) => {
  // A copy of the built site that this test can change and stamp again, as a new build would.
  const site = mkdtempSync(join(tmpdir(), 'tiltball-site-'));
  t.after(() => rmSync(site, { recursive: true, force: true }));
  cpSync(siteDir(), site, { recursive: true });
  const { server, page } = await openWorld(t, { site });
  await openGame(page, server.url);
  const before = Object.keys(await keptSite(page));
  assert.equal(before.length, 1);

  appendFileSync(join(site, 'shell.css'), '\n/* the next version */\n');
  const stampTool = fileURLToPath(new URL('../tools/stamp_worker.mjs', import.meta.url));
  const template = fileURLToPath(new URL('../site/sw.js', import.meta.url));
  const files = JSON.parse(/^const SITE = (.*);$/m.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1]).files.slice(1);
  execFileSync(process.execPath, [stampTool, site, template, ...files]);

  // The open page finds the update and keeps it waiting; the next start lets it take over.
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await waitFor('the new version to be installed', () => page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)));
  await reloadAndStart(page);
  const after = await waitFor('only the new version kept', () => keptSite(page), (kept) => Object.keys(kept).length === 1 && !(before[0] in kept));
  assert.notDeepEqual(Object.keys(after), before);
  const css = await page.evaluate(() => fetch('shell.css').then((r) => r.text()));
  assert.match(css, /the next version/);
});
