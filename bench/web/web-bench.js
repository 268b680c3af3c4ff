#!/usr/bin/env node
'use strict';
// Measures the built page in headless Chromium at phone size and prints
// figure lines:
//   web_transfer_kb          gzip-compressed size of every file the page loaded
//   web_first_game_frame_ms  navigation to the first game-scene frame with the
//                            intro skipped, median of fresh loads
//   web_frame_ms             median frame time in the game scene with the
//                            browser's frame-rate cap lifted
//
//   node bench/web/web-bench.js [--page DIR]
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.resolve(__dirname, '..', '..', 'tests', 'web');
const { startServer } = require(path.join(tests, 'lib', 'static-server'));
const { READY_LINE, SOFTWARE_GL, launchChromium, openPhonePage, waitForGameScene } = require(path.join(tests, 'lib', 'browser'));

const ROOT = path.resolve(__dirname, '..', '..');
const LOADS = 5;
const FRAMES = 300;
const LOAD_MS = 90000;
// Lifts the display's frame-rate cap so a frame's time is what it costs.
const UNCAPPED = ['--disable-gpu-vsync', '--disable-frame-rate-limit'];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function figure(name, value, unit) {
  console.log(`figure ${name} ${value.toFixed(1)} ${unit}`);
}

// Notes the page's own clock (milliseconds since navigation started) when
// the game scene reports its first frame on the console.
function markReadyLine(readyLine) {
  const log = console.log;
  console.log = (...args) => {
    if (window.coinboardReadyMs === undefined && String(args[0]).includes(readyLine)) window.coinboardReadyMs = performance.now();
    log.apply(console, args);
  };
}

// One load in a fresh browser context (empty cache and storage).
async function freshLoad(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    await page.evaluateOnNewDocument(markReadyLine, READY_LINE);
    await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(page, log, LOAD_MS);
    return { page, log, readyMs: await page.evaluate(() => window.coinboardReadyMs), close: () => context.close() };
  } catch (error) {
    await context.close();
    throw error;
  }
}

async function transferAndFirstFrame(server, pageDir, url) {
  const chromium = await launchChromium();
  try {
    const readyMs = [];
    for (let i = 0; i < LOADS; i++) {
      const before = server.requests.length;
      const load = await freshLoad(chromium.browser, url);
      readyMs.push(load.readyMs);
      if (i === 0) {
        // Anything the page fetches late is counted too.
        await new Promise((resolve) => setTimeout(resolve, 2000));
        let total = 0;
        const seen = new Set();
        for (const request of server.requests.slice(before)) {
          const name = request.path.split('?')[0];
          if (request.status !== 200 || seen.has(name)) continue;
          seen.add(name);
          const file = path.join(pageDir, decodeURIComponent(name.endsWith('/') ? `${name}index.html` : name));
          const gzipped = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
          total += gzipped;
          console.log(`# loaded ${name}: ${(request.bytes / 1024).toFixed(1)} kB, ${(gzipped / 1024).toFixed(1)} kB gzipped`);
        }
        figure('web_transfer_kb', total / 1024, 'kB');
      }
      await load.close();
    }
    console.log(`# first game frame of each load: ${readyMs.map((ms) => ms.toFixed(0)).join(', ')} ms`);
    figure('web_first_game_frame_ms', median(readyMs), 'ms');
  } finally {
    await chromium.close();
  }
}

async function frameTime(url) {
  const chromium = await launchChromium([...SOFTWARE_GL, ...UNCAPPED]);
  try {
    const load = await freshLoad(chromium.browser, url);
    const deltas = await load.page.evaluate((count) => new Promise((resolve) => {
      const seen = [];
      let last = null;
      const step = (now) => {
        if (last !== null) seen.push(now - last);
        last = now;
        if (seen.length < count) requestAnimationFrame(step);
        else resolve(seen);
      };
      // A second of play first, so start-up work is not counted.
      setTimeout(() => requestAnimationFrame(step), 1000);
    }), FRAMES);
    console.log(`# ${deltas.length} frames: fastest ${Math.min(...deltas).toFixed(2)} ms, slowest ${Math.max(...deltas).toFixed(2)} ms`);
    figure('web_frame_ms', median(deltas), 'ms');
    await load.close();
  } finally {
    await chromium.close();
  }
}

async function main() {
  const at = process.argv.indexOf('--page');
  const pageDir = path.resolve(at > 0 ? process.argv[at + 1] : path.join(ROOT, 'build', 'web', 'page'));
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no page at ${pageDir}; build it with scripts/build-web`);
  const server = await startServer(pageDir);
  try {
    const url = `${server.url}index.html?skip-intro`;
    await transferAndFirstFrame(server, pageDir, url);
    await frameTime(url);
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(`web benchmark failed: ${error.message}`);
  process.exit(1);
});
