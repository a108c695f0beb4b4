// SPDX-License-Identifier: MIT
// Debian's Chromium, headless with WebGL 2 in software (SwiftShader), in a fresh profile that is
// removed again on close. TILTBALL_CHROMIUM names another browser binary.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

function findChromium() {
  if (process.env.TILTBALL_CHROMIUM) return process.env.TILTBALL_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no Chromium on PATH: install it (apt-get install chromium) or set TILTBALL_CHROMIUM');
}

// A phone held upright by default; `scale` is the device pixel ratio. `profile` keeps the browser's
// profile in that folder (a later launch with it is the same browser restarted); without it each
// launch has a fresh profile, removed on close.
export async function launchBrowser({ width = 360, height = 640, scale = 1, touch = true, profile } = {}) {
  const userDataDir = profile ?? mkdtempSync(join(tmpdir(), 'tiltball-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    `--window-size=${width},${height}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    userDataDir,
    protocolTimeout: 300_000, // a busy two-core machine renders slowly in software
    defaultViewport: { width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}
