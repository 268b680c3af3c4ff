'use strict';
// The browser test's checks of the page as an installed app (run from
// browser-test.js): its manifest and icons; a second visit with the network
// gone that reaches the game scene with the progress of the first; a new
// build that is taken up at the next start, whole, and a build put up only
// halfway that is never taken up; and a page served where the browser
// allows no service workers, which still starts the game.
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { stampPage } = require('../../apps/web/stamp-page');
const { startPageOrigin } = require('./lib/page-origin');
const { PHONE, openPhonePage, waitForStatus, waitForGameScene, lastLines } = require('./lib/browser');
const { decodePng, imageSpread } = require('./lib/png');

const TEMPLATES = path.resolve(__dirname, '..', '..', 'apps', 'web', 'page');
const CACHE_PREFIX = 'coinboard-page-';
const LOAD_MS = 90000;
const UI_MS = 20000;
// The phone's screen at one device pixel per CSS pixel: these checks look at
// no pixels of the game, and software rendering draws a ninth of the phone's.
const SMALL_PHONE = { ...PHONE, deviceScaleFactor: 1 };
// A host name that is not this machine's, so its page is not a secure
// context; Chromium reaches it at the loopback address given these arguments.
const PLAIN_HOST = 'coinboard.test';
const PLAIN_HOST_ARGS = [`--host-resolver-rules=MAP ${PLAIN_HOST} 127.0.0.1`];
// What a rebuilt copy of the page changes, in two files.
const REBUILT_MARK = '<meta name="coinboard-build" content="rebuilt">';
const REBUILT_SCRIPT = '\nwindow.coinboardRebuilt = true;\n';

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// "#1f6e5a" or "#000" as the "rgb(r, g, b)" a computed style reads.
function cssRgb(hex) {
  const digits = hex.length === 4 ? hex.slice(1).split('').map((d) => d + d) : hex.slice(1).match(/../g);
  return `rgb(${digits.map((d) => parseInt(d, 16)).join(', ')})`;
}

// Node's own client: the fetch() of node 18 still warns that it is experimental.
function fetchPng(url, what) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        try {
          check(response.statusCode === 200, `${what} ${url} answered ${response.statusCode}`);
          const type = response.headers['content-type'];
          check(type === 'image/png', `${what} ${url} is served as ${type}`);
          resolve(decodePng(Buffer.concat(chunks)));
        } catch (error) {
          reject(error);
        }
      });
    }).on('error', reject);
  });
}

// Whether every pixel of `image` beyond `radius` pixels of its centre is opaque and of colour `rgb`.
function plainBeyond(image, radius, rgb) {
  const { width, height, channels, pixels } = image;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= radius) continue;
      const at = (y * width + x) * channels;
      if (channels === 4 && pixels[at + 3] !== 255) return false;
      if (pixels[at] !== rgb[0] || pixels[at + 1] !== rgb[1] || pixels[at + 2] !== rgb[2]) return false;
    }
  }
  return true;
}

// The manifest as Chromium reads it, its icons as a launcher would fetch
// them, and the page's own theme colour and touch icon, on a page that plays.
async function checkInstallable(page) {
  const cdp = await page.createCDPSession();
  try {
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    check(url, 'the page links no manifest');
    check(errors.length === 0, `Chromium finds faults in the manifest ${url}: ${errors.map((e) => e.message).join('; ')}`);
    const manifest = JSON.parse(data);
    check(manifest.name === 'Coin Board', `the manifest's name is ${JSON.stringify(manifest.name)}`);
    check(typeof manifest.short_name === 'string' && manifest.short_name.length > 0 && manifest.short_name.length <= 12,
      `the manifest's short_name ${JSON.stringify(manifest.short_name)} is not a name of at most 12 characters`);
    check(manifest.display === 'standalone' && manifest.orientation === 'portrait',
      `the manifest asks for display ${manifest.display} and orientation ${manifest.orientation}`);
    const scope = new URL(manifest.scope || './', url).href;
    check(new URL(manifest.start_url, url).href.startsWith(scope), `the start_url ${manifest.start_url} is outside the scope ${scope}`);
    const shown = await page.evaluate(() => ({
      theme: document.querySelector('meta[name="theme-color"]')?.content,
      background: getComputedStyle(document.body).backgroundColor,
      touchIcon: document.querySelector('link[rel="apple-touch-icon"]')?.href,
    }));
    check(shown.theme === manifest.theme_color, `the page's theme-color ${shown.theme} is not the manifest's ${manifest.theme_color}`);
    check(cssRgb(manifest.background_color) === shown.background,
      `the manifest's background_color ${manifest.background_color} is not the page's ${shown.background}`);

    const icons = manifest.icons || [];
    for (const icon of icons) {
      const image = await fetchPng(new URL(icon.src, url).href, 'the icon');
      const [width, height] = icon.sizes.split('x').map(Number);
      check(icon.type === 'image/png' && image.width === width && image.height === height,
        `the icon ${icon.src} is listed as ${icon.type} ${icon.sizes} but is a ${image.width} x ${image.height} PNG`);
      check(imageSpread(image).distinctColours >= 16, `the icon ${icon.src} looks blank`);
      // A launcher may cut a maskable icon down to the circle of 40% of its width in radius.
      if (icon.purpose === 'maskable') {
        check(plainBeyond(image, width * 0.4, [0, 0, 0]), `the maskable icon ${icon.src} has more than its ground beyond its safe circle`);
      }
    }
    const has = (size, purpose) => icons.some((i) => i.sizes === size && (i.purpose || 'any').split(' ').includes(purpose));
    check(has('192x192', 'any') && has('512x512', 'any') && icons.some((i) => i.purpose === 'maskable'),
      `the manifest lacks a 192 or a 512 icon or a maskable one: ${JSON.stringify(icons)}`);
    check(shown.touchIcon, 'the page links no apple-touch-icon');
    const touchIcon = await fetchPng(shown.touchIcon, 'the touch icon');
    const opaque = touchIcon.channels === 3 || touchIcon.pixels.every((value, i) => i % 4 !== 3 || value === 255);
    check(touchIcon.width === 180 && touchIcon.height === 180 && opaque,
      `the touch icon is ${touchIcon.width} x ${touchIcon.height}, not an opaque 180 x 180`);

    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `Chromium would not install the page: ${installabilityErrors.map((e) => e.errorId).join(', ')}`);
    console.log(`the manifest is valid and Chromium would install the page; its ${icons.length} icons and the touch icon `
      + 'are PNGs of their listed sizes');
  } finally {
    await cdp.detach();
  }
}

// Taps the income button until the income level changes (the shop is not
// pressable while it fades in), then waits for the money counter to settle.
async function buyIncome(page, log) {
  const status = await waitForGameScene(page, log, LOAD_MS);
  const before = status.labels.incomeLevel;
  const [x, y, w, h] = status.controls.income;
  const deadline = Date.now() + UI_MS;
  for (;;) {
    await page.touchscreen.tap(x + w / 2, y + h / 2);
    const bought = await waitForStatus(page, log, 'the income level to change', (s) => s.labels.incomeLevel !== before, 2000)
      .catch((error) => {
        if (Date.now() > deadline) throw error;
        return null;
      });
    if (bought) break;
  }
  let previous = null;
  let since = Date.now();
  const settled = await waitForStatus(page, log, 'the money counter to settle', (s) => {
    if (s.labels.money !== previous) [previous, since] = [s.labels.money, Date.now()];
    return Date.now() - since >= 1000;
  }, UI_MS);
  return settled.labels;
}

// Waits for a console line starting with `start`, which can come a moment after what it reports.
async function waitForLine(log, start, what) {
  const deadline = Date.now() + UI_MS;
  while (!log.some((line) => line.startsWith(start))) {
    check(Date.now() < deadline, `timed out waiting for ${what} (a console line "${start}...")${lastLines(log)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The version this page runs, the caches it sees and whether a worker controls it.
function offlineState(page) {
  return page.evaluate(async () => ({
    version: window.coinboardOffline.version,
    caches: (await caches.keys()).sort(),
    controlled: Boolean(navigator.serviceWorker.controller),
  }));
}

// Waits for the page's worker to be active; resolves to the paths its cache holds.
async function keptFiles(page, version) {
  return page.evaluate(async (name, ms) => {
    await Promise.race([navigator.serviceWorker.ready, new Promise((resolve, reject) => setTimeout(
      () => reject(new Error(`no service worker became active within ${ms} ms`)), ms))]);
    const cache = await caches.open(name);
    return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
  }, CACHE_PREFIX + version, UI_MS);
}

// Has the page's registration look for a new worker and resolves to what
// became of it: "installed", "redundant" (its install failed) or "none".
function lookForUpdate(page) {
  return page.evaluate((ms) => new Promise((resolve, reject) => {
    navigator.serviceWorker.getRegistration().then(async (registration) => {
      let found = null;
      registration.addEventListener('updatefound', () => { found = registration.installing; });
      await registration.update();
      const worker = found || registration.installing;
      if (!worker) return resolve('none');
      const settle = () => {
        if (worker.state === 'installed' || worker.state === 'activated' || worker.state === 'redundant') resolve(worker.state);
      };
      worker.addEventListener('statechange', settle);
      settle();
      setTimeout(() => resolve(`still ${worker.state} after ${ms} ms`), ms);
    }).catch(reject);
  }), UI_MS);
}

// Copies the built page to `folder`, changes index.html and coinboard.js and
// stamps the copy: a new build with a version of its own.
function rebuiltCopy(pageDir, folder) {
  fs.cpSync(pageDir, folder, { recursive: true });
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n${REBUILT_MARK}`));
  fs.appendFileSync(path.join(folder, 'coinboard.js'), REBUILT_SCRIPT);
  return stampPage(folder, TEMPLATES).version;
}

// Which build the page's two changed files came from: "rebuilt", "first" or a mix.
function buildOfPage(page) {
  return page.evaluate((mark) => {
    const index = document.head.innerHTML.includes(mark);
    const script = window.coinboardRebuilt === true;
    return index === script ? (index ? 'rebuilt' : 'first') : `a mix (index.html ${index ? 'rebuilt' : 'first'}, coinboard.js ${script ? 'rebuilt' : 'first'})`;
  }, REBUILT_MARK);
}

// One visit keeps the page; the next, with the server gone, plays from that
// copy with the progress of the first. Then a copy of the build put up
// halfway (the new worker, the old coinboard.js) is refused, and a whole new
// build is taken up at the next start and replaces the old one's cache.
async function playOfflineAndUpdate(browser, pageDir) {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'coinboard-builds-'));
  const origin = await startPageOrigin(pageDir);
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    await page.setViewport(SMALL_PHONE);
    const requested = new Set();
    page.on('request', (request) => {
      const url = new URL(request.url());
      if (url.origin === new URL(origin.url).origin) requested.add(url.pathname);
    });
    await page.goto(`${origin.url}index.html?skip-intro`, { waitUntil: 'load', timeout: LOAD_MS });
    const progress = await buyIncome(page, log);
    const first = await offlineState(page);
    const kept = await keptFiles(page, first.version);
    const missing = [...requested].filter((file) => file !== '/sw.js' && !kept.includes(file === '/' ? '/index.html' : file));
    check(missing.length === 0, `the page loaded files its offline copy lacks: ${missing.join(', ')} (kept: ${kept.join(', ')})`);
    console.log(`the first visit keeps version ${first.version} for offline play: ${kept.length} files, all the page loaded`);

    origin.setOffline(true);
    log.length = 0;
    const sinceOffline = origin.requests.length;
    await page.reload({ waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(page, log, LOAD_MS);
    await waitForStatus(page, log, `the progress made online (income level "${progress.incomeLevel}", money "${progress.money}")`,
      (s) => s.labels.incomeLevel === progress.incomeLevel && s.labels.money === progress.money, UI_MS);
    const reached = origin.requests.slice(sinceOffline).map((r) => r.path).filter((p) => p !== '/sw.js');
    check(reached.length === 0, `offline, the page still asked the network for ${reached.join(', ')}`);
    check((await offlineState(page)).controlled, 'the page played offline without its service worker');
    console.log('with the server gone the reload reaches the game scene from the offline copy, with the same income level and money');
    origin.setOffline(false);

    const rebuilt = path.join(temp, 'rebuilt');
    const version = rebuiltCopy(pageDir, rebuilt);
    const halfway = path.join(temp, 'halfway');
    fs.cpSync(rebuilt, halfway, { recursive: true });
    fs.copyFileSync(path.join(pageDir, 'coinboard.js'), path.join(halfway, 'coinboard.js'));
    await origin.serve(halfway);
    const refused = await lookForUpdate(page);
    check(refused === 'redundant', `a build put up halfway was ${refused}, not refused`);
    check(JSON.stringify((await offlineState(page)).caches) === JSON.stringify([CACHE_PREFIX + first.version]),
      `a refused build left caches behind: ${(await offlineState(page)).caches}`);
    console.log('a build put up halfway (its new worker, the old coinboard.js) is refused and leaves no cache');

    await origin.serve(rebuilt);
    const found = await lookForUpdate(page);
    check(found === 'installed', `the rebuilt page's worker is ${found}, not installed and waiting`);
    await waitForLine(log, 'offline: a newer version of the page is ready', 'the page to notice the newer version');
    const playing = await page.evaluate(() => fetch('coinboard.js').then((r) => r.text()));
    check(!playing.includes(REBUILT_SCRIPT), 'the page that plays got the new build\'s coinboard.js while the old one runs');

    log.length = 0;
    await page.reload({ waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(page, log, LOAD_MS);
    const now = await offlineState(page);
    const build = await buildOfPage(page);
    check(now.version === version && build === 'rebuilt',
      `at the next start the page runs version ${now.version} (the rebuilt one is ${version}) with files of the ${build} build`);
    await waitForStatus(page, log, `the progress after the update (income level "${progress.incomeLevel}")`,
      (s) => s.labels.incomeLevel === progress.incomeLevel, UI_MS);
    const deadline = Date.now() + UI_MS;
    while (JSON.stringify((await offlineState(page)).caches) !== JSON.stringify([CACHE_PREFIX + version])) {
      check(Date.now() < deadline, `the old version's cache is still there: ${(await offlineState(page)).caches}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    console.log(`at the next start the rebuilt version ${version} plays, all of its files, with the same progress; the old cache is gone`);
  } finally {
    await context.close();
    await origin.close();
    fs.rmSync(temp, { recursive: true, force: true });
  }
}

// Served from a host other than this machine without https, the page has no
// service workers (and no Web Locks): the game starts all the same. Needs a
// browser launched with PLAIN_HOST_ARGS.
async function startWithoutServiceWorkers(browser, pageUrl) {
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    await page.setViewport(SMALL_PHONE);
    const url = new URL(pageUrl);
    url.hostname = PLAIN_HOST;
    url.search = '?skip-intro';
    await page.goto(url.href, { waitUntil: 'load', timeout: LOAD_MS });
    check(await page.evaluate(() => !window.isSecureContext && !('serviceWorker' in navigator)),
      `the page at ${url.host} is a secure context or has service workers`);
    await waitForGameScene(page, log, LOAD_MS);
    console.log(`served from ${url.host} (not a secure context, no service workers) the game starts`);
  } finally {
    await context.close();
  }
}

module.exports = { PLAIN_HOST_ARGS, checkInstallable, playOfflineAndUpdate, startWithoutServiceWorkers };
