'use strict';
// Launches the machine's own Chromium headless and waits on the page's
// read-only test hook, window.coinboard.status().
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = '/usr/bin/chromium';
// A phone held in portrait: 390 x 844 CSS pixels at three device pixels each.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Build index of the game scene.
const GAME_SCENE = 1;
const READY_LINE = 'coinboard: game scene ready';
// WebGL2 through the software rasteriser, which headless mode needs.
const SOFTWARE_GL = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// Starts Chromium on a fresh profile. Resolves to {browser, close()}; close
// also removes the profile.
async function launchChromium(extraArgs = SOFTWARE_GL) {
  if (!fs.existsSync(CHROMIUM)) throw new Error(`${CHROMIUM} is missing; run scripts/install-deps --web`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'coinboard-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--no-first-run', '--mute-audio', ...extraArgs],
    protocolTimeout: 60000,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens a tab at phone size that keeps the page's console and errors, so a
// failure can show what the page said.
async function openPhonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  return { page, log };
}

function lastLines(log, count = 15) {
  return log.length ? `\n  last console lines:\n    ${log.slice(-count).join('\n    ')}` : '\n  (the page logged nothing)';
}

// Polls check(status) against status() until it returns true; on timeout
// throws naming what was awaited and the last status seen.
async function waitForStatus(page, log, what, check, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await page.evaluate(() => (window.coinboard && typeof window.coinboard.status === 'function'
      ? window.coinboard.status() : null)).catch((error) => ({ error: error.message }));
    if (last && !last.error && check(last)) return last;
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; last status(): ${JSON.stringify(last)}${lastLines(log)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Waits until the game scene has drawn a frame and the page has said so.
async function waitForGameScene(page, log, timeoutMs) {
  const status = await waitForStatus(page, log, 'the game scene (status().scene == 1 with a frame drawn)',
    (s) => s.scene === GAME_SCENE && s.gameFrames > 0, timeoutMs);
  const deadline = Date.now() + 5000;
  while (!log.includes(READY_LINE)) {
    if (Date.now() > deadline) throw new Error(`the game scene runs but the console never got "${READY_LINE}"${lastLines(log)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return status;
}

module.exports = { PHONE, GAME_SCENE, READY_LINE, SOFTWARE_GL, launchChromium, openPhonePage, waitForStatus, waitForGameScene, lastLines };
