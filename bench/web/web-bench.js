#!/usr/bin/env node
'use strict';
// Measures the built page in headless Chromium at phone size and prints
// figure lines:
//   web_transfer_kb          gzip-compressed size of every file the page loaded
//   web_first_game_frame_ms  navigation to the first game-scene frame with the
//                            intro skipped, median of fresh loads
//   web_frame_ms             median time from one game-scene frame to the
//                            next (animation-frame deltas: what a player sees)
//   web_frame_script_ms      median time of the game's own frame callback in
//                            those frames (the engine and its WebGL calls),
//                            the rest being the browser drawing
//   web_frame_peer_ms        the same deltas for a bare page that only clears
//                            a WebGL 2 canvas of the same size every frame:
//                            the browser's own cost of a frame on this machine
// and, as on a phone, with the page served gzip-compressed (gzip-server.js):
//   web_frame_script_ms_cpu4x            web_frame_script_ms with the CPU
//                                        slowed down four times
//   web_first_game_frame_ms_cpu4x        web_first_game_frame_ms, the same
//   web_first_game_frame_ms_slow_network web_first_game_frame_ms over slow 4G
//                                        (SLOW_4G below), each load on a cold
//                                        cache: a fresh browser context has
//                                        no cached file, storage or service
//                                        worker of the page
// The phone figures' goals: at most 4 ms, 3000 ms and 4000 ms.
//
//   node bench/web/web-bench.js [--page DIR]
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.resolve(__dirname, '..', '..', 'tests', 'web');
const { startServer } = require(path.join(tests, 'lib', 'static-server'));
const { startGzipServer } = require('./gzip-server');
const { READY_LINE, launchChromium, openPhonePage, waitForGameScene } = require(path.join(tests, 'lib', 'browser'));

const ROOT = path.resolve(__dirname, '..', '..');
const LOADS = 5;
// Frames of the game scene looked at, or as many as come in the time.
const FRAMES = 300;
const FRAMES_MS = 30000;
const LOAD_MS = 90000;
// Fresh loads of each phone profile, which take seconds each.
const PHONE_LOADS = 3;
// How many times slower than this machine's the phone's CPU is.
const CPU_SLOWDOWN = 4;
// DevTools' "slow 4G" as puppeteer names it (its "fast 3G" too): a 150 ms
// round trip as 562.5 ms of latency per request, 1.6 Mbit/s down and
// 750 kbit/s up, both at 90 %. Throughputs in bytes per second.
const SLOW_4G = { latency: 562.5, download: (1.6e6 / 8) * 0.9, upload: (750e3 / 8) * 0.9 };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function figure(name, value, unit) {
  console.log(`figure ${name} ${value.toFixed(1)} ${unit}`);
}

// Runs in the page before its scripts. Notes the page's own clock
// (milliseconds since navigation started) when the game scene reports its
// first frame on the console, and times every animation-frame callback: the
// game's frame loop is the page's only one.
function instrumentPage(readyLine) {
  const log = console.log;
  console.log = (...args) => {
    if (window.coinboardReadyMs === undefined && String(args[0]).includes(readyLine)) window.coinboardReadyMs = performance.now();
    log.apply(console, args);
  };
  window.coinboardFrames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const begin = performance.now();
    try {
      callback(now);
    } finally {
      window.coinboardFrames.push({ now, ms: performance.now() - begin });
    }
  });
}

// One load in a fresh browser context (empty cache and storage); throttle,
// when given, slows the page down before it navigates.
async function freshLoad(browser, url, throttle = async () => {}) {
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    await throttle(page);
    await page.evaluateOnNewDocument(instrumentPage, READY_LINE);
    await page.goto(url, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(page, log, LOAD_MS);
    const times = await page.evaluate(() => ({
      readyMs: window.coinboardReadyMs,
      fetchedMs: Math.max(0, ...performance.getEntriesByType('resource').map((entry) => entry.responseEnd)),
    }));
    return { page, log, ...times, close: () => context.close() };
  } catch (error) {
    await context.close();
    throw error;
  }
}

// Sums the gzip-compressed size of each file the page fetched.
function transferKb(server, pageDir, requests) {
  let total = 0;
  const seen = new Set();
  for (const request of requests) {
    const name = request.path.split('?')[0];
    if (request.status !== 200 || seen.has(name)) continue;
    seen.add(name);
    const file = path.join(pageDir, decodeURIComponent(name.endsWith('/') ? `${name}index.html` : name));
    const gzipped = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    total += gzipped;
    console.log(`# loaded ${name}: ${(request.bytes / 1024).toFixed(1)} kB, ${(gzipped / 1024).toFixed(1)} kB gzipped`);
  }
  return total / 1024;
}

// Frames of the game scene from a second after it started, so start-up work
// is not counted.
async function gameFrames(page) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const from = await page.evaluate(() => window.coinboardFrames.length);
  const deadline = Date.now() + FRAMES_MS;
  while (await page.evaluate(() => window.coinboardFrames.length) < from + FRAMES && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  return page.evaluate((first, count) => window.coinboardFrames.slice(first, first + count), from, FRAMES);
}

// A page that clears a full-window WebGL 2 canvas every frame, and the
// median delta of its frames over a few seconds.
async function peerFrameMs(browser) {
  const context = await browser.createBrowserContext();
  try {
    const { page } = await openPhonePage(context);
    await page.setContent('<body style="margin:0"><canvas style="display:block;width:100vw;height:100vh"></canvas></body>');
    return await page.evaluate((count, spanMs) => new Promise((resolve, reject) => {
      const canvas = document.querySelector('canvas');
      canvas.width = innerWidth * devicePixelRatio;
      canvas.height = innerHeight * devicePixelRatio;
      const gl = canvas.getContext('webgl2');
      if (!gl) reject(new Error('the peer page has no WebGL 2'));
      const deltas = [];
      let last = null;
      const end = performance.now() + spanMs;
      const step = (now) => {
        gl.clearColor((deltas.length % 60) / 60, 0.5, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        if (last !== null) deltas.push(now - last);
        last = now;
        if (deltas.length < count && now < end) requestAnimationFrame(step);
        else resolve(deltas.sort((a, b) => a - b)[deltas.length >> 1]);
      };
      requestAnimationFrame(step);
    }), FRAMES, FRAMES_MS / 3);
  } finally {
    await context.close();
  }
}

// Median time of the game's own frame callback, a second into the game scene.
async function frameScriptMs(page) {
  const frames = await gameFrames(page);
  if (frames.length === 0) throw new Error('the game scene drew no frame to time');
  return median(frames.map((frame) => frame.ms));
}

// The first game frame over PHONE_LOADS fresh loads slowed down by throttle;
// when framesFigure is given, the game's frame callback of the first load too.
async function phoneLoads(browser, url, name, throttle, framesFigure) {
  const readyMs = [];
  for (let i = 0; i < PHONE_LOADS; i++) {
    const load = await freshLoad(browser, url, throttle);
    try {
      readyMs.push(load.readyMs);
      if (i === 0 && framesFigure) figure(framesFigure, await frameScriptMs(load.page), 'ms');
    } finally {
      await load.close();
    }
  }
  console.log(`# first game frame of each load (${name}): ${readyMs.map((ms) => ms.toFixed(0)).join(', ')} ms`);
  figure(name, median(readyMs), 'ms');
}

// The page as a phone gets it: compressed by its host, on a slower CPU, and
// over a slow mobile network. Emulation.setCPUThrottlingRate and
// Network.emulateNetworkConditions of the DevTools protocol do the slowing.
async function measurePhone(pageDir) {
  const server = await startGzipServer(pageDir);
  const chromium = await launchChromium();
  try {
    const url = `${server.url}index.html?skip-intro`;
    await phoneLoads(chromium.browser, url, 'web_first_game_frame_ms_cpu4x',
      (page) => page.emulateCPUThrottling(CPU_SLOWDOWN), 'web_frame_script_ms_cpu4x');
    await phoneLoads(chromium.browser, url, 'web_first_game_frame_ms_slow_network',
      (page) => page.emulateNetworkConditions(SLOW_4G));
  } finally {
    await chromium.close();
    await server.close();
  }
}

async function measure(server, pageDir, url) {
  const chromium = await launchChromium();
  try {
    const readyMs = [];
    const fetchedMs = [];
    for (let i = 0; i < LOADS; i++) {
      const before = server.requests.length;
      const load = await freshLoad(chromium.browser, url);
      readyMs.push(load.readyMs);
      fetchedMs.push(load.fetchedMs);
      if (i === 0) {
        const frames = await gameFrames(load.page);
        const intervals = frames.slice(1).map((frame, at) => frame.now - frames[at].now);
        if (intervals.length === 0) throw new Error('the game scene drew fewer than two frames in a row');
        console.log(`# ${frames.length} game frames, the longest ${Math.max(...intervals).toFixed(1)} ms apart`);
        figure('web_frame_ms', median(intervals), 'ms');
        figure('web_frame_script_ms', median(frames.map((frame) => frame.ms)), 'ms');
        // Counted after some seconds of play, so files the page fetches late are in.
        figure('web_transfer_kb', transferKb(server, pageDir, server.requests.slice(before)), 'kB');
      }
      await load.close();
    }
    console.log(`# first game frame of each load: ${readyMs.map((ms) => ms.toFixed(0)).join(', ')} ms; `
      + `its files all fetched by ${fetchedMs.map((ms) => ms.toFixed(0)).join(', ')} ms`);
    figure('web_first_game_frame_ms', median(readyMs), 'ms');
    // With the game closed, so the two do not share the machine.
    figure('web_frame_peer_ms', await peerFrameMs(chromium.browser), 'ms');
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
    await measure(server, pageDir, `${server.url}index.html?skip-intro`);
  } finally {
    await server.close();
  }
  await measurePhone(pageDir);
}

main().catch((error) => {
  console.error(`web benchmark failed: ${error.message}`);
  process.exit(1);
});
