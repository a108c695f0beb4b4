// SPDX-License-Identifier: MIT
// One test's world: a server over the built site, a fresh browser, a page; closed after the test.
import { launchBrowser } from './browser.mjs';
import { siteDir } from './game.mjs';
import { startSiteServer } from './site_server.mjs';

// The browser's console and errors are kept and printed when the test fails: the game's own log
// lines land there.
export async function openWorld(t, { browser: browserOptions = {}, beforeLoad, site = siteDir() } = {}) {
  const server = await startSiteServer(site);
  const browser = await launchBrowser(browserOptions);
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  const log = [];
  page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  if (beforeLoad) await beforeLoad(page);
  t.after(async () => {
    if (process.exitCode || t.passed === false) console.log(`browser log:\n  ${log.slice(-60).join('\n  ')}`);
    await browser.close();
    await server.close();
  });
  return { server, browser, page, log };
}
