#!/usr/bin/env node
'use strict';
// Plays the built page in headless Chromium at phone size: waits for the game
// scene, buys income with a tap, reloads and checks the progress is still
// there, saves a screenshot and checks it shows something; checks that a
// second tab of the page, with Web Locks and without, says the game is open
// in another tab and does not start it; that a store of a newer version of
// the game is left alone; fills the page's storage and checks the progress
// is still read and the player is told saves are refused. First it checks
// the page explains itself when the browser has no WebGL 2. The checks of
// the page as an installed app that plays offline are in offline-play.js;
// the phone's own habits (touches, keyboard, sound, a hidden page, three
// screen sizes with a notch and a home bar, screenshots beside the first)
// in lib/phone-habits.js.
//
//   node tests/web/browser-test.js [--page DIR] [--screenshot FILE]
const fs = require('fs');
const path = require('path');
const { startServer } = require('./lib/static-server');
const { PHONE, SOFTWARE_GL, launchChromium, openPhonePage, waitForStatus, waitForGameScene, lastLines } = require('./lib/browser');
const { decodePng, imageSpread } = require('./lib/png');
const { PLAIN_HOST_ARGS, checkInstallable, playOfflineAndUpdate, startWithoutServiceWorkers } = require('./offline-play');
const { phoneHabits, phoneSizes } = require('./lib/phone-habits');

const ROOT = path.resolve(__dirname, '..', '..');
const NO_WEBGL_MESSAGE = 'This game needs WebGL 2.';
const OTHER_TAB_MESSAGE = 'The game is open in another tab';
const STORE_KEY = 'coinboard-store';
const REFUSED_LINE = 'store: the browser refused to save';
const SAVE_NOTICE = "Progress can't be saved";
const NEWER_STORE_MESSAGE = 'This store was written by a newer version of the game.';
// A store as a later version of the game might keep it.
const NEWER_STORE = '{"format":2,"values":{"KEY_INT_CoinCount":["i",5000]}}';
// Loading the page and playing the intro under software rendering.
const LOAD_MS = 90000;
// A few frames of the game, which can be slow under software rendering.
const UI_MS = 20000;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && process.argv[at + 1] ? path.resolve(process.argv[at + 1]) : fallback;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The publisher SDK's events reach the console as one JSON object a line.
function isEventLine(line) {
  try {
    const event = JSON.parse(line);
    return typeof event === 'object' && event !== null && typeof event.event === 'string';
  } catch {
    return false;
  }
}

function centreOf(status, control) {
  const rect = status.controls && status.controls[control];
  check(Array.isArray(rect) && rect.length === 4, `status().controls.${control} is not [x, y, w, h]: ${JSON.stringify(rect)}`);
  const [x, y, w, h] = rect;
  const centre = { x: x + w / 2, y: y + h / 2 };
  check(w > 0 && h > 0 && centre.x > 0 && centre.x < PHONE.width && centre.y > 0 && centre.y < PHONE.height,
    `the ${control} button [${rect}] is not on the ${PHONE.width} x ${PHONE.height} screen`);
  return centre;
}

// Waits until the money counter has shown the same text for a second, so a
// counting animation has finished.
async function settledLabels(page, log) {
  let previous = null;
  let since = Date.now();
  const status = await waitForStatus(page, log, 'the money counter to settle', (s) => {
    const text = JSON.stringify(s.labels);
    if (text !== previous) {
      previous = text;
      since = Date.now();
    }
    return Date.now() - since >= 1000;
  }, UI_MS);
  return status.labels;
}

// Leaves the page open, playing, and resolves to {page, log, labels} with the labels after the reload.
async function playAndReload(browser, url, screenshotFile) {
  const { page, log } = await openPhonePage(browser);
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
  const first = await waitForGameScene(page, log, LOAD_MS);
  const start = first.labels;
  console.log(`game scene after the intro: money "${start.money}", income level "${start.incomeLevel}"`);
  check(typeof start.money === 'string' && typeof start.incomeLevel === 'string',
    `status().labels lacks the money counter or the income level: ${JSON.stringify(start)}`);
  const events = log.filter(isEventLine);
  check(events.length > 0, `the publisher SDK wrote no event to the console as a JSON line${lastLines(log)}`);
  console.log(`publisher SDK event on the console: ${events[0]}`);
  const canvas = await page.evaluate(() => {
    const element = document.querySelector('canvas');
    return element && { width: element.width, height: element.height };
  });
  const devicePixels = { width: PHONE.width * PHONE.deviceScaleFactor, height: PHONE.height * PHONE.deviceScaleFactor };
  check(canvas && canvas.width === devicePixels.width && canvas.height === devicePixels.height,
    `the canvas is ${JSON.stringify(canvas)}, not the window in device pixels (${devicePixels.width} x ${devicePixels.height})`);

  const tap = centreOf(first, 'income');
  await page.touchscreen.tap(tap.x, tap.y);
  await waitForStatus(page, log, `the money counter to change from "${start.money}" after tapping income at (${tap.x}, ${tap.y})`,
    (s) => s.labels.money !== start.money, UI_MS);
  const bought = await settledLabels(page, log);
  check(bought.incomeLevel !== start.incomeLevel,
    `the income button still reads "${start.incomeLevel}" after buying income${lastLines(log)}`);
  console.log(`after the income tap: money "${bought.money}", income level "${bought.incomeLevel}"`);

  await page.reload({ waitUntil: 'load', timeout: LOAD_MS });
  await waitForGameScene(page, log, LOAD_MS);
  await waitForStatus(page, log, `the stored progress after the reload (money "${bought.money}", income level "${bought.incomeLevel}")`,
    (s) => s.labels.money === bought.money && s.labels.incomeLevel === bought.incomeLevel, UI_MS);
  console.log('after the reload: the same money and income level');

  fs.mkdirSync(path.dirname(screenshotFile), { recursive: true });
  const shot = await page.screenshot({ path: screenshotFile });
  const image = decodePng(Buffer.from(shot));
  const spread = imageSpread(image);
  console.log(`screenshot ${screenshotFile}: ${image.width} x ${image.height}, luminance deviation ${spread.luminanceDeviation.toFixed(1)}, `
    + `${spread.distinctColours} colours`);
  check(image.width === devicePixels.width && image.height === devicePixels.height,
    `the screenshot is ${image.width} x ${image.height}, not the phone's device pixels`);
  check(spread.luminanceDeviation >= 8 && spread.distinctColours >= 16,
    `the screenshot looks blank (luminance deviation ${spread.luminanceDeviation.toFixed(1)}, ${spread.distinctColours} colours)${lastLines(log)}`);
  return { page, log, labels: bought };
}

// A phone's safe-area insets reach the game through the page's #safe-area
// element: a notch of 47 CSS px and a home bar of 34 move the settings
// button down and the shop's buttons up by as much.
async function safeArea(browser, url) {
  const notch = 47;
  const bar = 34;
  // A context of its own: the first tab still plays in the default one.
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    const places = async () => {
      const status = await waitForGameScene(page, log, LOAD_MS);
      const [, settingsTop] = status.controls.settings;
      const [, incomeTop, , incomeHeight] = status.controls.income;
      return { settingsTop, aboveBottom: PHONE.height - incomeTop - incomeHeight };
    };
    await page.goto(`${url}?skip-intro`, { waitUntil: 'load', timeout: LOAD_MS });
    const plain = await places();
    await page.evaluateOnNewDocument((top, bottom) => {
      document.addEventListener('DOMContentLoaded', () => {
        const style = document.createElement('style');
        style.textContent = `#safe-area { padding: ${top}px 0 ${bottom}px 0 !important; }`;
        document.head.appendChild(style);
      });
    }, notch, bar);
    log.length = 0;
    await page.reload({ waitUntil: 'load', timeout: LOAD_MS });
    const inset = await places();
    check(Math.abs(inset.settingsTop - plain.settingsTop - notch) < 1,
      `with a ${notch} px notch the settings button moved from ${plain.settingsTop} to ${inset.settingsTop} CSS px from the top`);
    check(Math.abs(inset.aboveBottom - plain.aboveBottom - bar) < 1,
      `with a ${bar} px home bar the income button moved from ${plain.aboveBottom} to ${inset.aboveBottom} CSS px above the bottom`);
    console.log(`with a ${notch} px notch and a ${bar} px home bar: the settings button ${inset.settingsTop.toFixed(1)} px from the top `
      + `(${plain.settingsTop.toFixed(1)} without), the income button ${inset.aboveBottom.toFixed(1)} px above the bottom `
      + `(${plain.aboveBottom.toFixed(1)} without)`);
  } finally {
    await context.close();
  }
}

// Waits for the page's own message (in place of the game); throws naming what it shows instead.
async function waitForMessage(page, log, text, what) {
  await page.waitForFunction((expected) => document.body && document.body.innerText.includes(expected), { timeout: UI_MS }, text)
    .catch(async () => {
      const shown = await page.evaluate(() => (document.body ? document.body.innerText : '')).catch(() => '');
      throw new Error(`${what}, the page does not say "${text}"; it shows "${shown.slice(0, 200)}"${lastLines(log)}`);
    });
}

async function storedText(page) {
  return page.evaluate((key) => window.localStorage.getItem(key), STORE_KEY);
}

// Opens the page in another tab beside `first`, which plays: the new tab must
// say so and never load the game (so it cannot write), and the first tab's
// stored progress must still be there once the second has given up.
async function secondTab(context, url, first, how) {
  const before = await storedText(first.page);
  const { page, log } = await openPhonePage(context);
  const gameFiles = [];
  page.on('request', (request) => {
    if (/coinboard\.(js|wasm|data)$/.test(new URL(request.url()).pathname)) gameFiles.push(request.url());
  });
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
  await waitForMessage(page, log, OTHER_TAB_MESSAGE, `in a second tab ${how}`);
  check(gameFiles.length === 0, `the second tab ${how} loaded the game: ${gameFiles.join(', ')}`);
  check(await page.evaluate(() => window.coinboard.status()) === null, `the second tab ${how} runs the game`);
  await page.close();
  const after = await storedText(first.page);
  check(after === before, `the stored progress changed while a second tab ${how} was open:\n  before ${before}\n  after  ${after}`);
  console.log(`a second tab ${how} says "${OTHER_TAB_MESSAGE}" and leaves the stored progress as it was`);
}

// A context whose new pages have no Web Locks from their first script on.
function withoutWebLocks(context) {
  return {
    newPage: async () => {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => delete Navigator.prototype.locks);
      return page;
    },
  };
}

// The same two tabs where the browser has no Web Locks, in a context of its
// own (its own storage, and the first tab's lock out of the way).
async function secondTabWithoutWebLocks(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const tabs = withoutWebLocks(context);
    const first = await openPhonePage(tabs);
    await first.page.goto(`${url}?skip-intro`, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(first.page, first.log, LOAD_MS);
    check(await first.page.evaluate(() => !('locks' in navigator)), 'the page still has navigator.locks after taking it away');
    await secondTab(tabs, url, first, 'without Web Locks');
  } finally {
    await context.close();
  }
}

// A store written by a newer version of the game: the page must say so
// instead of playing, and leave the store as it is (nothing set aside).
async function newerStore(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    await page.evaluateOnNewDocument((key, text) => window.localStorage.setItem(key, text), STORE_KEY, NEWER_STORE);
    await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForMessage(page, log, NEWER_STORE_MESSAGE, 'with a store of a newer version');
    const items = await page.evaluate(() => Object.keys(window.localStorage));
    check(JSON.stringify(items) === JSON.stringify([STORE_KEY]) && await storedText(page) === NEWER_STORE,
      `the page changed a newer version's store: keys ${JSON.stringify(items)}, text ${await storedText(page)}`);
    console.log(`with a store of a newer version the page says "${NEWER_STORE_MESSAGE}" and leaves it as it is`);
  } finally {
    await context.close();
  }
}

// Fills the page's storage under other keys until the browser takes no more,
// then loads the page again: the progress must still be read, and a save the
// browser refuses (a purchase adds a key, so the store's text grows) must
// show the save notice.
async function fullStorage(first, url) {
  const { page, log } = first;
  const filler = await page.evaluate(() => {
    let chunk = 'x'.repeat(1 << 20);
    let keys = 0;
    let chars = 0;
    while (chunk.length > 0) {
      try {
        window.localStorage.setItem(`filler-${keys}`, chunk);
        keys += 1;
        chars += chunk.length;
      } catch (e) {
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
    return { keys, chars };
  });
  console.log(`filled the page's storage with ${filler.chars} characters under ${filler.keys} other keys`);
  await page.goto(`${url}?skip-intro`, { waitUntil: 'load', timeout: LOAD_MS });
  const status = await waitForGameScene(page, log, LOAD_MS);
  const { money, incomeLevel } = first.labels;
  await waitForStatus(page, log, `the stored progress with the storage full (money "${money}", income level "${incomeLevel}")`,
    (s) => s.labels.money === money && s.labels.incomeLevel === incomeLevel, UI_MS);
  console.log('with the storage full the page still shows the same money and income level');

  // The shop fades in after the scene starts, and a tap before it is
  // pressable buys nothing, so the tap is made again until a save is refused
  // (under two busy cores the first one can come too early).
  const tap = centreOf(status, 'addcoin');
  const deadline = Date.now() + UI_MS;
  let nextTap = 0;
  while (!log.some((line) => line.includes(REFUSED_LINE))) {
    if (Date.now() > deadline) throw new Error(`no save was refused after buying a coin with the storage full${lastLines(log)}`);
    if (Date.now() >= nextTap) {
      await page.touchscreen.tap(tap.x, tap.y);
      nextTap = Date.now() + 2000;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await waitForStatus(page, log, `status().labels.saveNotice to start with "${SAVE_NOTICE}" once a save is refused`,
    (s) => typeof s.labels.saveNotice === 'string' && s.labels.saveNotice.startsWith(SAVE_NOTICE), UI_MS);
  console.log('with the storage full a refused save shows the save notice');
}

async function withoutWebGl(url) {
  const chromium = await launchChromium(['--disable-3d-apis']);
  try {
    const { page, log } = await openPhonePage(chromium.browser);
    await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForMessage(page, log, NO_WEBGL_MESSAGE, 'without WebGL');
    console.log(`without WebGL the page says "${NO_WEBGL_MESSAGE}"`);
  } finally {
    await chromium.close();
  }
}

async function main() {
  const pageDir = option('--page', path.join(ROOT, 'build', 'web', 'page'));
  const screenshotFile = option('--screenshot', path.join(ROOT, 'build', 'web', 'phone-screenshot.png'));
  check(fs.existsSync(path.join(pageDir, 'index.html')), `no page at ${pageDir}; build it with scripts/build-web`);
  const server = await startServer(pageDir);
  try {
    const url = `${server.url}index.html`;
    await withoutWebGl(url);
    const chromium = await launchChromium([...SOFTWARE_GL, ...PLAIN_HOST_ARGS]);
    try {
      // First: these play alone, while no other page of the test draws frames.
      await startWithoutServiceWorkers(chromium.browser, url);
      await playOfflineAndUpdate(chromium.browser, pageDir);
      const first = await playAndReload(chromium.browser, url, screenshotFile);
      await checkInstallable(first.page);
      await secondTab(chromium.browser, url, first, 'with Web Locks');
      await secondTabWithoutWebLocks(chromium.browser, url);
      await newerStore(chromium.browser, url);
      // The first page, kept for the last step, waits meanwhile on a page of
      // its origin that draws nothing: on two cores the game's frames there
      // would slow every page the next steps open.
      await first.page.goto(new URL('manifest.json', url).href, { waitUntil: 'load', timeout: LOAD_MS });
      await safeArea(chromium.browser, url);
      await phoneHabits(chromium.browser, url);
      await phoneSizes(chromium.browser, url, path.dirname(screenshotFile));
      // Last: the storage stays full for this browser.
      await fullStorage(first, url);
    } finally {
      await chromium.close();
    }
  } finally {
    await server.close();
  }
}

main().then(() => console.log('browser test passed'), (error) => {
  console.error(`browser test FAILED: ${error.message}`);
  process.exit(1);
});
