'use strict';
// The service worker that keeps one build of the page for playing offline.
// The build writes the build's version and the SHA-256 of every file the
// page loads into this file (apps/web/stamp-page.js), so each new build's
// worker differs from the last and the browser installs it as an update.
//
// Installing fetches every file anew and keeps them only when each one is
// the file this build made: a server caught halfway through putting up a
// build, or a stale cache on the way, fails the install, and the version
// before goes on serving. Each version keeps its files in a cache of its own
// and answers from that cache only, so a page never gets files of two
// builds. A new version waits until the page takes it over at its next start
// (offline.js) or until no page of it is open; once active it deletes the
// caches of older versions.
const VERSION = '@PAGE_VERSION@';
const FILES = /* @PAGE_FILES@ */ {};
const CACHE_PREFIX = 'coinboard-page-';
const CACHE = CACHE_PREFIX + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Resolves to [name, response] for every file, each checked against its
// hash; rejects naming the first file that is not this build's.
function fetchThisBuild() {
  return Promise.all(Object.entries(FILES).map(async ([name, hash]) => {
    // Revalidated with the server: a cached copy of another build must not slip in.
    const response = await fetch(new Request(name, { cache: 'no-cache' }));
    if (!response.ok) throw new Error(`offline: ${name} answered ${response.status}`);
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== hash) {
      throw new Error(`offline: ${name} is not the file of version ${VERSION}`);
    }
    return [name, new Response(bytes, { status: 200, headers: response.headers })];
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await fetchThisBuild();
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  })().catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page file a request asks for (its path below the worker's folder, the
// query left out), or null for any other request, which goes to the network.
function pageFileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = pageFileOf(event.request);
  if (name === null) return;
  // Missing only if the browser dropped the cache: then the network serves the whole page.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((kept) => kept || fetch(event.request)));
});

// A page about to start the game asks a waiting version to take over. It
// does when that page is the only one open: a page that already plays must
// go on getting its own build's files. It answers on the message's port.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over' || event.ports.length !== 1) return;
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    const alone = pages.length === 1 && event.source && pages[0].id === event.source.id;
    if (alone) await self.skipWaiting();
    event.ports[0].postMessage(alone);
  })());
});
