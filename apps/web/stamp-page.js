#!/usr/bin/env node
'use strict';
// Gives a built page folder its version: a hash of every file in it and of
// the two scripts that carry the version, so any change to the build makes
// a new one and an unchanged build keeps its own. Writes offline.js (the
// page's side) and sw.js (the service worker) from their templates in the
// page's source folder, the worker with the SHA-256 of each file the page
// loads, which it checks before it keeps a copy of them.
//
//   node apps/web/stamp-page.js PAGE_FOLDER TEMPLATE_FOLDER
//
// The browser test stamps changed copies of a built page with it too.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const WORKER = 'sw.js';
const PAGE_SCRIPT = 'offline.js';
const VERSION_MARK = '@PAGE_VERSION@';
const FILES_MARK = '/* @PAGE_FILES@ */ {}';

function sha256(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

// Paths below `folder` with '/' between parts, sorted; neither the two
// stamped scripts nor hidden files.
function pageFiles(folder) {
  const found = [];
  const walk = (relative) => {
    for (const entry of fs.readdirSync(path.join(folder, relative), { withFileTypes: true })) {
      if (entry.name.startsWith('.')) continue;
      const name = relative ? `${relative}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(name);
      else if (name !== WORKER && name !== PAGE_SCRIPT) found.push(name);
    }
  };
  walk('');
  return found.sort();
}

function fill(template, file, marks) {
  let text = template;
  for (const [mark, value] of Object.entries(marks)) {
    if (!text.includes(mark)) throw new Error(`${file} has no ${mark} to fill in`);
    text = text.split(mark).join(value);
  }
  return text;
}

// Writes the two scripts into `pageFolder`; returns {version, files}, files
// mapping each path the worker keeps to its SHA-256.
function stampPage(pageFolder, templateFolder) {
  const files = {};
  for (const name of pageFiles(pageFolder)) files[name] = sha256(fs.readFileSync(path.join(pageFolder, name)));
  if (!files['index.html']) throw new Error(`${pageFolder} has no index.html`);
  const workerTemplate = fs.readFileSync(path.join(templateFolder, WORKER), 'utf8');
  const pageTemplate = fs.readFileSync(path.join(templateFolder, PAGE_SCRIPT), 'utf8');
  const version = sha256(JSON.stringify(files) + workerTemplate + pageTemplate).slice(0, 16);
  const pageScript = fill(pageTemplate, PAGE_SCRIPT, { [VERSION_MARK]: version });
  files[PAGE_SCRIPT] = sha256(pageScript);
  const worker = fill(workerTemplate, WORKER, { [VERSION_MARK]: version, [FILES_MARK]: JSON.stringify(files, null, 2) });
  fs.writeFileSync(path.join(pageFolder, PAGE_SCRIPT), pageScript);
  fs.writeFileSync(path.join(pageFolder, WORKER), worker);
  return { version, files };
}

module.exports = { stampPage };

if (require.main === module) {
  const [pageFolder, templateFolder] = process.argv.slice(2);
  if (!pageFolder || !templateFolder) {
    console.error('usage: stamp-page.js PAGE_FOLDER TEMPLATE_FOLDER');
    process.exit(2);
  }
  try {
    stampPage(pageFolder, templateFolder);
  } catch (error) {
    console.error(`stamp-page: ${error.message}`);
    process.exit(1);
  }
}
