#!/usr/bin/env node
'use strict';
// Plays the built page in headless Chromium at phone size: waits for the game
// scene, buys income with a tap, reloads and checks the progress is still
// there, saves a screenshot and checks it shows something; then checks the
// page explains itself when the browser has no WebGL 2.
//
//   node tests/web/browser-test.js [--page DIR] [--screenshot FILE]
const fs = require('fs');
const path = require('path');
const { startServer } = require('./lib/static-server');
const { PHONE, launchChromium, openPhonePage, waitForStatus, waitForGameScene, lastLines } = require('./lib/browser');
const { decodePng, imageSpread } = require('./lib/png');

const ROOT = path.resolve(__dirname, '..', '..');
const NO_WEBGL_MESSAGE = 'This game needs WebGL 2.';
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
  await page.close();
}

async function withoutWebGl(url) {
  const chromium = await launchChromium(['--disable-3d-apis']);
  try {
    const { page, log } = await openPhonePage(chromium.browser);
    await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
    await page.waitForFunction((text) => document.body && document.body.innerText.includes(text), { timeout: UI_MS }, NO_WEBGL_MESSAGE)
      .catch(async () => {
        const shown = await page.evaluate(() => (document.body ? document.body.innerText : '')).catch(() => '');
        throw new Error(`without WebGL the page does not say "${NO_WEBGL_MESSAGE}"; it shows "${shown.slice(0, 200)}"${lastLines(log)}`);
      });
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
    const chromium = await launchChromium();
    try {
      await playAndReload(chromium.browser, `${server.url}index.html`, screenshotFile);
    } finally {
      await chromium.close();
    }
    await withoutWebGl(`${server.url}index.html`);
  } finally {
    await server.close();
  }
}

main().then(() => console.log('browser test passed'), (error) => {
  console.error(`browser test FAILED: ${error.message}`);
  process.exit(1);
});
