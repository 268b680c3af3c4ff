'use strict';
// Serves the built page on the loopback address as a web host would serve
// it: each file gzip-compressed when the browser accepts that (compressed
// once, on its first request), cacheable, and its type named. The browser
// tests' server sends files as they are, which over a throttled network
// would measure the host rather than the page.
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { TYPES, fileFor } = require('../../tests/web/lib/static-server');

// Starts serving root on 127.0.0.1 at a port the system picks. Resolves to
// {url, close()}.
function startGzipServer(root) {
  const base = path.resolve(root);
  const gzipped = new Map();
  const server = http.createServer((req, res) => {
    const file = req.method === 'GET' ? fileFor(base, req.url) : null;
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding' };
    // The page names its files without a version, so a visit checks them again.
    headers['Cache-Control'] = 'no-cache';
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(file);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

module.exports = { startGzipServer };
