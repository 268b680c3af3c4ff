'use strict';
// What a phone player meets in the page beyond the game's own rules: touches
// that stay with the game, the phone's keyboard for the administrator's
// level field, sound from the audio worklet, a game that stops and saves
// while the page is hidden, and a layout clear of the notch and the home bar
// at three phone sizes (with screenshots to look at).
const fs = require('fs');
const path = require('path');
const { PHONE, openPhonePage, waitForStatus, waitForGameScene, lastLines } = require('./browser');

// Loading the page under software rendering, and a few of its frames.
const LOAD_MS = 90000;
const UI_MS = 20000;
const STORE_KEY = 'coinboard-store';
const INPUT_ID = 'coinboard-text-input';
const REFUSED_LINE = 'store: the browser refused to save';
// The worklet is first given this many frames of the mix, before it has played any.
const WORKLET_QUEUE_FRAMES = 4 * 512;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function centre(rect) {
  return { x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function storedInt(text, key) {
  const entry = text && JSON.parse(text).values[key];
  return entry ? entry[1] : undefined;
}

// A tap on a control once status() shows it; resolves to the status then.
async function tapControl(page, log, control) {
  const status = await waitForStatus(page, log, `the ${control} control to show`, (s) => s.controls && s.controls[control], UI_MS);
  const at = centre(status.controls[control]);
  await page.touchscreen.tap(at.x, at.y);
  return status;
}

// Taps `control` until status() shows what the tap opens: a panel still
// growing in, under two busy cores, can let a tap on it pass by.
async function tapUntil(page, log, control, what, opened) {
  const deadline = Date.now() + UI_MS;
  for (;;) {
    await tapControl(page, log, control);
    try {
      return await waitForStatus(page, log, what, opened, 4000);
    } catch (error) {
      if (Date.now() > deadline) throw error;
    }
  }
}

// The administrator's level as the page's storage holds it (run in the page).
function installStoredLevel(page) {
  return page.evaluate(() => {
    window.storedLevel = (key) => {
      const text = window.localStorage.getItem(key);
      const entry = text ? JSON.parse(text).values.KEY_INT_AdminSpecifiedLevel : null;
      return entry ? entry[1] : null;
    };
  });
}

async function waitForFieldFocus(page, log) {
  await waitForStatus(page, log, 'the level field to take the focus', (s) => s.focusedField === 'LevelInput', UI_MS);
}

async function waitForInputFocus(page, log, focused, what) {
  await page.waitForFunction((id, wanted) => (document.activeElement && document.activeElement.id === id) === wanted,
    { timeout: UI_MS }, INPUT_ID, focused)
    .catch(() => { throw new Error(`${what}: the hidden input ${focused ? 'never took' : 'kept'} the focus${lastLines(log)}`); });
}

// Touches reach the game and do nothing of the browser's own: the page does
// not scroll, zoom or select, and a long press opens no menu.
async function touchesStayWithTheGame(page) {
  const styles = await page.evaluate(() => ['html', 'body', '#canvas'].map((selector) => {
    const style = getComputedStyle(document.querySelector(selector));
    return { selector, touchAction: style.touchAction, overscroll: style.overscrollBehaviorY, select: style.userSelect };
  }));
  for (const style of styles) {
    check(style.touchAction === 'none' && style.select === 'none',
      `${style.selector} lets touches pan, zoom or select: ${JSON.stringify(style)}`);
  }
  check(styles.slice(0, 2).every((style) => style.overscroll === 'none'), `the page can be pulled to refresh: ${JSON.stringify(styles)}`);
  const menuRefused = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 100, clientY: 100 });
    return !document.getElementById('canvas').dispatchEvent(event);
  });
  check(menuRefused, 'a long press on the canvas may open the browser\'s menu (contextmenu is not refused)');
  console.log('touches stay with the game: no panning, zooming, pull-to-refresh, selection or long-press menu');
}

// The administrator panel puts the focus in its level field: the phone's
// keyboard (a hidden input) comes up over the field with digits, what it
// types (a key, an input method's composed text, a deletion) reaches the
// field, and its done key ends the edit. A tap on the field focuses the
// input inside the touch's own handler, and the input losing the focus
// ends the edit too.
async function touchKeyboard(page, log) {
  await installStoredLevel(page);
  await tapUntil(page, log, 'settings', 'the settings panel\'s administrator button', (s) => s.controls.admin);
  const opened = await tapUntil(page, log, 'admin', 'the administrator panel\'s level field', (s) => s.controls.levelField);
  await waitForInputFocus(page, log, true, 'with the administrator panel open');
  await waitForFieldFocus(page, log);
  const input = await page.evaluate((id) => {
    const element = document.getElementById(id);
    const box = element.getBoundingClientRect();
    return { inputMode: element.inputMode, fontSize: parseFloat(getComputedStyle(element).fontSize), value: element.value,
      box: [box.left, box.top, box.width, box.height], under: document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2).id };
  }, INPUT_ID);
  const field = opened.controls.levelField;
  check(input.inputMode === 'numeric' && input.fontSize >= 16, `the hidden input is ${JSON.stringify(input)}: not numeric, or a font below 16 px`);
  check(input.value === opened.labels.levelField, `the hidden input holds "${input.value}", the field "${opened.labels.levelField}"`);
  check(input.box.every((v, i) => Math.abs(v - field[i]) < 1), `the hidden input lies at [${input.box}], not over the field at [${field}]`);
  check(input.under === 'canvas', `a touch over the field reaches "${input.under}", not the canvas`);

  const typed = async (text, what) => waitForStatus(page, log, `the level field to read "${text}" after ${what}`,
    (s) => s.labels.levelField === text, UI_MS);
  for (let i = 0; i < input.value.length; ++i) await page.evaluate(() => document.execCommand('delete'));
  await typed('', 'deleting its text on the keyboard');
  await page.keyboard.sendCharacter('4');
  await typed('4', 'typing 4');
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: '2', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.insertText', { text: '2' });
  await typed('42', 'composing 2 with an input method');
  await page.keyboard.press('Enter');
  await waitForInputFocus(page, log, false, 'after the done key');
  await waitForStatus(page, log, 'the done key to end the edit', (s) => s.focusedField === null, UI_MS);
  await page.waitForFunction((key) => storedLevel(key) === 42, { timeout: UI_MS }, STORE_KEY).catch(() => { throw new Error(`the typed level 42 was never stored${lastLines(log)}`); });
  console.log(`the phone's keyboard typed level 42 into the administrator's field (numeric input, ${input.fontSize} px) and its done key ended the edit`);

  // Whether the input has the focus when the touch's handlers are done.
  // The field is not focused now: the done key ended the edit.
  await page.evaluate((id) => {
    window.coinboardTest = {};
    document.getElementById('canvas').addEventListener('touchend', () => {
      window.coinboardTest.focusedInTouchEnd = document.activeElement.id === id;
    });
  }, INPUT_ID);
  const at = centre(field);
  await page.touchscreen.tap(at.x, at.y);
  check(await page.evaluate(() => window.coinboardTest.focusedInTouchEnd),
    `a tap on the level field did not focus the hidden input inside its touchend handler (a phone would show no keyboard)${lastLines(log)}`);
  await waitForFieldFocus(page, log);
  await page.evaluate(() => document.execCommand('delete'));
  await page.evaluate(() => document.execCommand('delete'));
  await typed('', 'deleting both digits');
  await page.evaluate((id) => document.getElementById(id).blur(), INPUT_ID);
  // The end of an edit on a field that holds no level stores level 1.
  await waitForStatus(page, log, 'the level field to lose the focus with the input', (s) => s.focusedField === null, UI_MS);
  await page.waitForFunction((key) => storedLevel(key) === 1, { timeout: UI_MS }, STORE_KEY)
    .catch(() => { throw new Error(`the end of the edit on an empty field did not store level 1${lastLines(log)}`); });
  console.log('a tap on the field focused the hidden input inside the touch\'s handler; the input losing the focus ended the edit');
}

// The mix plays through the audio worklet (in a page without cross-origin
// isolation) and keeps flowing: the worklet asks for more than its first queue.
async function soundThroughWorklet(page, log) {
  check(await page.evaluate(() => window.crossOriginIsolated) === false, 'the test page is cross-origin isolated; the check needs it not to be');
  const first = await waitForStatus(page, log, 'sound through the audio worklet', (s) => s.sound.output === 'worklet', UI_MS);
  const flowing = await waitForStatus(page, log, 'the worklet to ask for more of the mix than its first queue',
    (s) => s.sound.framesMixed > first.sound.framesMixed + WORKLET_QUEUE_FRAMES, UI_MS);
  console.log(`sound plays through the audio worklet: ${flowing.sound.framesMixed} frames of the mix so far`);
}

// While the page is hidden (another tab in front) the game runs no frame
// and its clocks stand still; it saves as it goes, even a change the
// browser refused while it played; when the page shows again the time away
// counts as one short frame, not as a burst.
async function hiddenPage(context, page, log) {
  const awayMs = 1500;
  // The browser refuses saves while the page shows, so the only save that can go through is the one made as it hides.
  await page.evaluate((key) => {
    const setItem = Storage.prototype.setItem;
    window.coinboardTest = { setItem };
    Storage.prototype.setItem = function (name, value) {
      if (name === key && document.visibilityState === 'visible') throw new DOMException('refused by the test', 'QuotaExceededError');
      return setItem.call(this, name, value);
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') window.coinboardTest.shownAt = performance.now();
    });
  }, STORE_KEY);
  log.length = 0;
  const field = (await waitForStatus(page, log, 'the level field', (s) => s.controls.levelField, UI_MS)).controls.levelField;
  const at = centre(field);
  await page.touchscreen.tap(at.x, at.y);
  await waitForInputFocus(page, log, true, 'after a tap on the level field');
  await waitForFieldFocus(page, log);
  await page.keyboard.sendCharacter('7');
  await waitForStatus(page, log, 'the level field to read "7"', (s) => s.labels.levelField === '7', UI_MS);
  const deadline = Date.now() + UI_MS;
  while (!log.some((line) => line.includes(REFUSED_LINE))) {
    if (Date.now() > deadline) throw new Error(`typing 7 made no save for the browser to refuse${lastLines(log)}`);
    await sleep(50);
  }
  const before = await page.evaluate((key) => window.localStorage.getItem(key), STORE_KEY);
  check(storedInt(before, 'KEY_INT_AdminSpecifiedLevel') === 1, `the refused level 7 is stored already: ${before}`);

  const other = await context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: UI_MS });
  const hidden = await page.evaluate(() => window.coinboard.status());
  const saved = await page.evaluate((key) => window.localStorage.getItem(key), STORE_KEY);
  check(storedInt(saved, 'KEY_INT_AdminSpecifiedLevel') === 7,
    `hiding the page did not save the level 7 the browser had refused; stored: ${storedInt(saved, 'KEY_INT_AdminSpecifiedLevel')}${lastLines(log)}`);
  await sleep(awayMs);
  const away = await page.evaluate(() => window.coinboard.status());
  check(away.gameFrames === hidden.gameFrames && away.clock.real === hidden.clock.real && away.clock.game === hidden.clock.game,
    `the game ran while hidden: ${JSON.stringify(hidden.clock)} (${hidden.gameFrames} frames) then ${JSON.stringify(away.clock)} (${away.gameFrames})`);
  await page.evaluate(() => { Storage.prototype.setItem = window.coinboardTest.setItem; });

  await page.bringToFront();
  await other.close();
  const back = await waitForStatus(page, log, 'a frame after the page shows again', (s) => s.gameFrames > away.gameFrames, UI_MS);
  const shownSeconds = await page.evaluate(() => (performance.now() - window.coinboardTest.shownAt) / 1000);
  const ran = back.clock.real - away.clock.real;
  check(ran <= shownSeconds + 0.1,
    `${ran.toFixed(3)} s of real time ran in the ${shownSeconds.toFixed(3)} s since the page showed again: the time away caught up in a burst`);
  console.log(`hidden for ${awayMs / 1000} s: the level refused before was saved as the page hid, no frame ran, `
    + `and ${ran.toFixed(3)} s ran in the ${shownSeconds.toFixed(3)} s after it showed again`);
}

// On a tester's page (administrator mode on), in a context of its own.
async function phoneHabits(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    // Nothing here depends on the pixel ratio, and at 1 a frame of software rendering costs a ninth.
    await page.setViewport({ ...PHONE, deviceScaleFactor: 1 });
    await page.goto(`${url}?tester&skip-intro`, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(page, log, LOAD_MS);
    await touchesStayWithTheGame(page);
    await touchKeyboard(page, log);
    await soundThroughWorklet(page, log);
    await hiddenPage(context, page, log);
  } finally {
    await context.close();
  }
}

// Three phone sizes at three device pixels each, with a 47 px notch and a
// 34 px home bar: every control lies clear of both, and a screenshot of
// each (the two bars tinted, to look at) is saved in `folder`.
async function phoneSizes(browser, url, folder) {
  const notch = 47;
  const bar = 34;
  const sizes = [[360, 740], [390, 844], [430, 932]];
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await openPhonePage(context);
    await page.evaluateOnNewDocument((top, bottom) => {
      document.addEventListener('DOMContentLoaded', () => {
        const style = document.createElement('style');
        style.textContent = `#safe-area { padding: ${top}px 0 ${bottom}px 0 !important; }`
          + '.coinboard-test-bar { position: fixed; left: 0; right: 0; background: rgba(255, 0, 255, 0.35); pointer-events: none; }';
        document.head.appendChild(style);
      });
    }, notch, bar);
    await page.setViewport({ ...PHONE, width: sizes[0][0], height: sizes[0][1] });
    await page.goto(`${url}?skip-intro`, { waitUntil: 'load', timeout: LOAD_MS });
    await waitForGameScene(page, log, LOAD_MS);
    fs.mkdirSync(folder, { recursive: true });
    for (const [width, height] of sizes) {
      await page.setViewport({ ...PHONE, width, height });
      // The canvas takes the new size in a frame; two more draw at it.
      await page.waitForFunction((pixels) => document.getElementById('canvas').width === pixels, { timeout: UI_MS },
        width * PHONE.deviceScaleFactor);
      const resized = await page.evaluate(() => window.coinboard.status());
      await waitForStatus(page, log, 'two more frames', (s) => s.gameFrames >= resized.gameFrames + 2, UI_MS);
      const status = await page.evaluate(() => window.coinboard.status());
      for (const [name, rect] of Object.entries(status.controls)) {
        if (!rect) continue;
        const [x, y, w, h] = rect;
        check(y >= notch - 0.5 && y + h <= height - bar + 0.5 && x >= -0.5 && x + w <= width + 0.5,
          `at ${width} x ${height} the ${name} control [${rect.map((v) => v.toFixed(1))}] reaches under the notch or the home bar`);
      }
      await page.evaluate((top, bottom) => {
        for (const [edge, size] of [['top', top], ['bottom', bottom]]) {
          const shade = document.createElement('div');
          shade.className = 'coinboard-test-bar';
          shade.style[edge] = '0px';
          shade.style.height = `${size}px`;
          document.body.appendChild(shade);
        }
      }, notch, bar);
      const file = path.join(folder, `phone-${width}x${height}.png`);
      await page.screenshot({ path: file, optimizeForSpeed: true, captureBeyondViewport: false });
      await page.evaluate(() => document.querySelectorAll('.coinboard-test-bar').forEach((shade) => shade.remove()));
      console.log(`at ${width} x ${height} every control is clear of a ${notch} px notch and a ${bar} px home bar: ${file}`);
    }
  } finally {
    await context.close();
  }
}

module.exports = { phoneHabits, phoneSizes };
