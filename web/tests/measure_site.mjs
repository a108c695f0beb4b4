// SPDX-License-Identifier: MIT
// node measure_site.mjs SITE_DIR [transfer] [start] [fps] [--runs N] [--stages 1-25]
// Figures of the built site in headless Chromium on loopback, printed as Markdown rows:
//   transfer  every kept file raw, gzip -9 and brotli 11 (what a static host sends), and the bytes
//             a real first visit moved (page load plus the service worker's copy), served gzip
//   start     from opening the page to the game's files being in, its first frame and its first
//             Title frame, on a first visit and on a visit from the installed copy
//   fps       frames per second on every stage, the ball released and rolling, 540 x 960
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

import { launchBrowser } from './support/browser.mjs';
import { emulateAccelerometer, framesRun, sceneName, tapAt, tapToStart, uiRect, waitFor, waitForScene } from './support/game.mjs';
import { startSiteServer } from './support/site_server.mjs';

const args = process.argv.slice(2);
const site = args.find((a) => !a.startsWith('--') && !['transfer', 'start', 'fps'].includes(a));
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const wanted = ['transfer', 'start', 'fps'].filter((m) => args.includes(m));
if (!site) {
  console.error('usage: node measure_site.mjs SITE_DIR [transfer] [start] [fps] [--runs N] [--stages A-B]');
  process.exit(2);
}
const runs = Number(option('runs', 3));
const [firstStage, lastStage] = option('stages', '1-25').split('-').map(Number);
const mb = (bytes) => (bytes / 1e6).toFixed(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function keptFiles() {
  const source = readFileSync(join(site, 'sw.js'), 'utf8');
  return JSON.parse(/^const SITE = (.*);$/m.exec(source)[1]).files.filter((f) => f !== './').concat('sw.js');
}

async function transfer() {
  console.log('| file | raw MB | gzip -9 MB | brotli 11 MB |\n|---|---|---|---|');
  const total = { raw: 0, gzip: 0, brotli: 0 };
  const rows = [];
  for (const file of keptFiles()) {
    const bytes = readFileSync(join(site, file));
    const sizes = {
      raw: bytes.length,
      gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length,
    };
    for (const k in total) total[k] += sizes[k];
    rows.push([file, sizes]);
  }
  rows.sort((a, b) => b[1].raw - a[1].raw);
  for (const [file, s] of rows.slice(0, 4)) console.log(`| ${file} | ${mb(s.raw)} | ${mb(s.gzip)} | ${mb(s.brotli)} |`);
  const rest = rows.slice(4).reduce((sum, [, s]) => ({ raw: sum.raw + s.raw, gzip: sum.gzip + s.gzip, brotli: sum.brotli + s.brotli }), { raw: 0, gzip: 0, brotli: 0 });
  console.log(`| the other ${rows.length - 4} files | ${mb(rest.raw)} | ${mb(rest.gzip)} | ${mb(rest.brotli)} |`);
  console.log(`| **all ${rows.length} files** | **${mb(total.raw)}** | **${mb(total.gzip)}** | **${mb(total.brotli)}** |`);

  for (const compression of ['gzip', 'br']) {
    const server = await startSiteServer(site, { compression });
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      await page.goto(server.url, { waitUntil: 'load' });
      await waitFor('the start overlay', () => page.evaluate(() => document.documentElement.dataset.page), (s) => s === 'ready');
      const pageBytes = server.bytesSent();
      await waitFor('the offline copy', () => page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)));
      await new Promise((done) => setTimeout(done, 1000));
      console.log(`\nfirst visit served ${compression}: ${mb(pageBytes)} MB until the start overlay, ${mb(server.bytesSent())} MB with the service worker's copy (${server.requests.filter((r) => r.status === 304).length} answers 304)`);
    } finally {
      await browser.close();
      await server.close();
    }
  }
}

// Milliseconds from navigation start to the first frame the game draws and to its first Title
// frame, looked at on every animation frame inside the page.
const watchFrames = () => {
  globalThis.__firstFrames = {};
  const look = () => {
    const m = globalThis.Module;
    if (m?.calledRun) {
      const scene = m.ccall('tiltball_scene_name', 'string', [], []);
      const frames = m.ccall('tiltball_frames', 'number', [], []);
      if (frames > 0 && !('any' in __firstFrames)) __firstFrames.any = performance.now();
      if (scene === 'Title' && frames > 0 && !('title' in __firstFrames)) __firstFrames.title = performance.now();
    }
    if (!('title' in __firstFrames)) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

async function start() {
  const server = await startSiteServer(site, { compression: 'gzip' });
  const rows = { first: [], installed: [] };
  try {
    for (let run = 0; run < runs; run++) {
      const browser = await launchBrowser({ width: 540, height: 960, touch: false });
      try {
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(watchFrames);
        for (const visit of ['first', 'installed']) {
          if (visit === 'first') await page.goto(server.url, { waitUntil: 'load' });
          else await page.reload({ waitUntil: 'load' });
          const times = await waitFor('the first Title frame', () => page.evaluate(() => globalThis.__firstFrames), (f) => f && 'title' in f, { timeout: 120_000, interval: 50 });
          const filesIn = await page.evaluate(() => Math.max(...performance.getEntriesByType('resource')
            .filter((e) => /tiltball\.(js|wasm|data)$/.test(e.name)).map((e) => e.responseEnd)));
          rows[visit].push({ ...times, filesIn });
          if (visit === 'first') await waitFor('the offline copy', () => page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)));
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
  console.log(`\n| visit (median of ${runs}) | game files in, ms | first frame (Splash), ms | first Title frame, ms |\n|---|---|---|---|`);
  for (const [visit, times] of Object.entries(rows)) {
    const at = (key) => Math.round(median(times.map((t) => t[key])));
    console.log(`| ${visit} | ${at('filesIn')} | ${at('any')} | ${at('title')} |`);
  }
}

async function fps() {
  const server = await startSiteServer(site, { compression: 'gzip' });
  const browser = await launchBrowser({ width: 540, height: 960, touch: false });
  console.log('\n| stage | fps (5 s, ball rolling) |\n|---|---|');
  try {
    for (let stage = firstStage; stage <= lastStage; stage++) {
      const page = await browser.newPage();
      const tilt = await emulateAccelerometer(page);
      await tilt.set(0, 5.9, 7.8);
      await page.goto(`${server.url}?scene=Stage${stage}`, { waitUntil: 'load' });
      await waitFor('the start overlay', () => page.evaluate(() => document.documentElement.dataset.page), (s) => s === 'ready');
      await tapToStart(page);
      await waitForScene(page, `Stage${stage}`);
      const canvas = await (await page.$('#canvas')).boundingBox();
      await waitFor('the ball to be released', async () => {
        await tapAt(page, canvas.x + canvas.width / 2, canvas.y + canvas.height * 0.6);
        return uiRect(page, 'ReadyPanel');
      }, (rect) => rect === null, { interval: 400 });
      await tilt.set(0, 3.0, 9.3); // a gentle forward roll
      await new Promise((done) => setTimeout(done, 1000));
      const from = { frames: await framesRun(page), at: performance.now() };
      await new Promise((done) => setTimeout(done, 5000));
      const to = { frames: await framesRun(page), at: performance.now() };
      const scene = await sceneName(page);
      console.log(`| Stage${stage} | ${((to.frames - from.frames) / ((to.at - from.at) / 1000)).toFixed(1)}${scene === `Stage${stage}` ? '' : ` (left for ${scene})`} |`);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

for (const measure of wanted.length ? wanted : ['transfer', 'start', 'fps']) await { transfer, start, fps }[measure]();
