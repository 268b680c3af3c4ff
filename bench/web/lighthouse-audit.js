#!/usr/bin/env node
'use strict';
// Audits the built page with Lighthouse (bench/web/node_modules, pinned by
// package-lock.json) in the same headless Chromium, with the same flags, as
// web-bench.js, and prints figure lines (0 to 100, goal at least 90 each):
//   lighthouse_performance, lighthouse_accessibility, lighthouse_best_practices
// Mobile preset: a phone of 390 x 844 CSS pixels at three device pixels each
// with touch, Lighthouse's simulated slow 4G and a CPU four times slower.
// The page is served gzip-compressed (gzip-server.js) and loads as a new
// visitor's would: Lighthouse clears the origin's cache, storage and service
// workers first. Each audit that costs a category points is printed as a
// comment line under its figure; the whole report is left in
// build/web/lighthouse-report.json.
//
//   node bench/web/lighthouse-audit.js [--page DIR]
const fs = require('fs');
const path = require('path');
const { startGzipServer } = require('./gzip-server');
const { PHONE, launchChromium } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'lib', 'browser'));

const ROOT = path.resolve(__dirname, '..', '..');
const REPORT = path.join(ROOT, 'build', 'web', 'lighthouse-report.json');
const CATEGORIES = { performance: 'lighthouse_performance', accessibility: 'lighthouse_accessibility', 'best-practices': 'lighthouse_best_practices' };

const CONFIG = {
  extends: 'lighthouse:default',
  settings: {
    onlyCategories: Object.keys(CATEGORIES),
    formFactor: 'mobile',
    screenEmulation: { mobile: true, width: PHONE.width, height: PHONE.height, deviceScaleFactor: PHONE.deviceScaleFactor, disabled: false },
  },
};

// The audits of a category that cost it points, the heaviest first.
function auditsLosingPoints(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .sort((a, b) => b.weight * (1 - lhr.audits[b.id].score) - a.weight * (1 - lhr.audits[a.id].score))
    .map((ref) => {
      const audit = lhr.audits[ref.id];
      const value = audit.displayValue ? ` (${audit.displayValue})` : '';
      return `${ref.id}: score ${audit.score.toFixed(2)}, weight ${ref.weight}${value}`;
    });
}

async function main() {
  const at = process.argv.indexOf('--page');
  const pageDir = path.resolve(at > 0 ? process.argv[at + 1] : path.join(ROOT, 'build', 'web', 'page'));
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no page at ${pageDir}; build it with scripts/build-web`);
  const { default: lighthouse } = await import('lighthouse');
  const server = await startGzipServer(pageDir);
  const chromium = await launchChromium();
  try {
    const port = Number(new URL(chromium.browser.wsEndpoint()).port);
    const result = await lighthouse(`${server.url}index.html`, { port, logLevel: 'error', output: 'json' }, CONFIG);
    if (!result) throw new Error('Lighthouse returned no result');
    const { lhr } = result;
    fs.writeFileSync(REPORT, result.report);
    console.log(`# the full report: ${REPORT}`);
    const { formFactor, screenEmulation: screen, throttlingMethod, throttling } = lhr.configSettings;
    console.log(`# Lighthouse ${lhr.lighthouseVersion}, ${formFactor} at ${screen.width} x ${screen.height} x ${screen.deviceScaleFactor}, `
      + `${throttlingMethod}d throttling: ${throttling.rttMs} ms round trip, ${throttling.throughputKbps} kbit/s, `
      + `CPU ${throttling.cpuSlowdownMultiplier}x slower`);
    if (lhr.runtimeError) console.log(`# Lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    for (const warning of lhr.runWarnings) console.log(`# Lighthouse: ${warning}`);
    for (const [category, name] of Object.entries(CATEGORIES)) {
      const { score } = lhr.categories[category];
      if (score === null) {
        console.log(`# ${name}: no score (an audit it needs failed to run)`);
      } else {
        console.log(`figure ${name} ${(score * 100).toFixed(0)} score`);
      }
      for (const line of auditsLosingPoints(lhr, category)) console.log(`#   ${line}`);
    }
  } finally {
    await chromium.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(`Lighthouse audit failed: ${error.message}`);
  process.exit(1);
});
