// SPDX-License-Identifier: MIT
// The page's own logic, without a browser: the loading bar's figures, the choice of tilt axis
// signs, the text table, the service worker's version stamp, and the test server's paths.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { gameArguments } from '../site/arguments.js';
import { LoadingProgress, parseDownloadStatus } from '../site/loading.js';
import { motionSign, requestMotionAccess } from '../site/motion.js';
import { text, texts } from '../site/texts.js';
import { fileFor } from './support/site_server.mjs';

const webDir = fileURLToPath(new URL('..', import.meta.url));

test('the page address hands the game only a plain scene name and an http(s) board address', () => {
  const page = 'https://play.example/tiltball/';
  const cases = [
    // address, the site's own board, what the game is given
    [`${page}`, '', []],
    [`${page}?scene=Stage7`, '', ['--scene', 'Stage7']],
    [`${page}?scene=Stage7;rm`, '', []],
    [`${page}?scene=--board`, '', []],
    [`${page}?board=http://127.0.0.1:8090`, '', ['--board', 'http://127.0.0.1:8090']],
    [`${page}?board=https://board.example/`, '', ['--board', 'https://board.example']],
    [`${page}`, 'https://board.example', ['--board', 'https://board.example']],
    [`${page}`, '/board', ['--board', 'https://play.example/board']],
    [`${page}?board=https://mine.example`, 'https://board.example', ['--board', 'https://mine.example']],
    [`${page}?board=`, 'https://board.example', []], // an empty ?board= plays offline
    [`${page}?board=javascript:alert(1)`, '', []],
    [`${page}?board=file:///etc/passwd`, '', []],
    [`${page}?board=https://user:secret@board.example`, '', []],
    [`${page}?board=https://board.example/?x=1`, '', []],
    [`${page}?board=${encodeURIComponent('https://board.example\n--scene')}`, '', ['--board', 'https://board.example--scene'] /* one argument, no line break */],
    [`${page}?scene=Stage2&board=http://[::1]:8090`, '', ['--scene', 'Stage2', '--board', 'http://[::1]:8090']],
  ];
  for (const [address, siteBoard, expected] of cases) assert.deepEqual(gameArguments(address, siteBoard), expected, address);
  // A site that keeps its players on its own board ignores the address's choice, even an empty one.
  const ownBoardOnly = [
    [`${page}?board=https://mine.example`, 'https://board.example', ['--board', 'https://board.example']],
    [`${page}?board=`, 'https://board.example', ['--board', 'https://board.example']],
    [`${page}?scene=Stage7&board=http://127.0.0.1:8090`, '', ['--scene', 'Stage7']],
  ];
  for (const [address, siteBoard, expected] of ownBoardOnly) assert.deepEqual(gameArguments(address, siteBoard, false), expected, address);
});

test('loader status lines give the download figures', () => {
  const cases = [
    ['Downloading data... (1024/4096)', { loaded: 1024, total: 4096 }],
    ['Downloading data... (5000/4096)', { loaded: 4096, total: 4096 }],
    ['Downloading data... (0/0)', null],
    ['Running...', null],
    ['', null],
    [undefined, null],
  ];
  for (const [status, expected] of cases) assert.deepEqual(parseDownloadStatus(status), expected, String(status));
});

test('the loading bar only moves forward and is full when everything is in', () => {
  const progress = new LoadingProgress();
  const seen = [progress.fraction()];
  progress.dependencies(3);
  seen.push(progress.fraction());
  for (const loaded of [0, 1000, 3000, 4000]) {
    progress.status(`Downloading data... (${loaded}/4000)`);
    seen.push(progress.fraction());
  }
  assert.ok(progress.downloadDone());
  for (const left of [2, 1, 0]) {
    progress.dependencies(left);
    seen.push(progress.fraction());
  }
  progress.status('Running...'); // no figures: the bar keeps what it had
  seen.push(progress.fraction());
  for (let i = 1; i < seen.length; i++) assert.ok(seen[i] >= seen[i - 1], `step ${i}: ${seen}`);
  assert.equal(seen.at(-1), 1);
});

test('iPhones and iPads get the opposite motion sign, every other browser the standard one', () => {
  const cases = [
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 Version/17.4 Mobile/15E148 Safari/604.1', 0, -1],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 CriOS/123.0 Mobile/15E148 Safari/604.1', 5, -1],
    ['Mozilla/5.0 (iPad; CPU OS 12_5 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148', 5, -1],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.4 Safari/605.1.15', 5, -1], // iPadOS
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.4 Safari/605.1.15', 0, 1], // a Mac
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/124.0 Mobile Safari/537.36', 5, 1],
    ['Mozilla/5.0 (Android 14; Mobile; rv:125.0) Gecko/125.0 Firefox/125.0', 5, 1],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/156.0 Safari/537.36', 0, 1],
  ];
  for (const [userAgent, maxTouchPoints, sign] of cases) assert.equal(motionSign({ userAgent, maxTouchPoints }), sign, userAgent);
});

test('motion access: asked where the browser wants it, refused or missing said so', async () => {
  const motion = (requestPermission) => Object.assign(function DeviceMotionEvent() {}, requestPermission ? { requestPermission } : {});
  const cases = [
    [{ isSecureContext: false, DeviceMotionEvent: motion() }, 'insecure'],
    [{ isSecureContext: true }, 'unavailable'],
    [{ isSecureContext: true, DeviceMotionEvent: motion() }, 'granted'],
    [{ isSecureContext: true, DeviceMotionEvent: motion(async () => 'granted') }, 'granted'],
    [{ isSecureContext: true, DeviceMotionEvent: motion(async () => 'denied') }, 'refused'],
    [{ isSecureContext: true, DeviceMotionEvent: motion(async () => { throw new Error('NotAllowedError'); }) }, 'refused'],
  ];
  for (const [win, expected] of cases) assert.equal(await requestMotionAccess(win), expected);
});

test('texts: every language has every text, values are filled, unknown languages fall back', () => {
  const ids = Object.keys(texts.en);
  for (const [language, table] of Object.entries(texts)) assert.deepEqual(Object.keys(table).sort(), ids.sort(), language);
  assert.equal(text('loadingFiles', { percent: 42 }, ['xx-YY']), 'Loading the game… 42%');
  assert.equal(text('loadingFiles', {}, []), 'Loading the game… {percent}%');
  assert.match(text('motionRefused', {}, ['en-GB']), /mouse, the arrow keys or a controller/);
});

test('the service worker version changes with any file it keeps, and only then', () => {
  const site = mkdtempSync(join(tmpdir(), 'tiltball-stamp-'));
  try {
    mkdirSync(join(site, 'icons'));
    writeFileSync(join(site, 'tiltball.wasm'), 'wasm one');
    writeFileSync(join(site, 'icons', 'icon.png'), 'icon');
    const stamp = () => {
      execFileSync(process.execPath, [join(webDir, 'tools/stamp_worker.mjs'), site, join(webDir, 'site/sw.js'), 'tiltball.wasm', 'icons/icon.png']);
      const source = readFileSync(join(site, 'sw.js'), 'utf8');
      return JSON.parse(/^const SITE = (.*);$/m.exec(source)[1]);
    };
    const first = stamp();
    assert.deepEqual(first.files, ['./', 'tiltball.wasm', 'icons/icon.png']);
    assert.match(first.version, /^[0-9a-f]{16}$/);
    assert.equal(stamp().version, first.version);
    writeFileSync(join(site, 'tiltball.wasm'), 'wasm two');
    assert.notEqual(stamp().version, first.version);
    rmSync(join(site, 'icons', 'icon.png'));
    assert.throws(() => stamp(), /icons\/icon\.png: missing/);
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});

test('the test server serves only files inside the site folder', () => {
  const site = mkdtempSync(join(tmpdir(), 'tiltball-served-'));
  try {
    writeFileSync(join(site, 'index.html'), 'page');
    writeFileSync(join(site, 'tiltball.js'), 'game');
    const cases = [
      ['/', join(site, 'index.html')],
      ['/?scene=Stage3', join(site, 'index.html')],
      ['/tiltball.js', join(site, 'tiltball.js')],
      ['/missing.js', null],
      ['/../etc/passwd', null],
      ['/%2e%2e/etc/passwd', null],
      ['/..%2fetc%2fpasswd', null],
      ['/%00index.html', null],
      ['/%E0%A4%A', null],
    ];
    for (const [path, expected] of cases) assert.equal(fileFor(site, path), expected, path);
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});
