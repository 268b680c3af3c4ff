'use strict';
// The page's side of playing offline; the service worker is sw.js. The
// build writes this build's version below (apps/web/stamp-page.js).
//
// Once the game runs, the page has the worker keep a copy of this build and
// look for a newer one. A newer build installs in the background while the
// game plays on, and the page says so on the console; at the page's next
// start, before the game loads, the newer version takes over and the page
// loads itself again from it. Where the browser has no service workers (a
// page served without https from another host than this machine) the game
// starts all the same, from the network.
window.coinboardOffline = (() => {
  const version = '@PAGE_VERSION@';
  const workers = navigator.serviceWorker;
  // How long a page waits on the worker before it starts the game as it is.
  const ANSWER_MS = 3000;

  const within = (promise, fallback) => Promise.race([promise,
    new Promise((resolve) => setTimeout(() => resolve(fallback), ANSWER_MS))]);

  // Resolves to whether the waiting worker took over this page.
  const askToTakeOver = (waiting) => within(new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data === true);
    waiting.postMessage('take-over', [channel.port2]);
  }), false);

  const takeOver = async () => {
    const registration = await workers.getRegistration();
    const waiting = registration && registration.waiting;
    if (!waiting) return;
    const changed = new Promise((resolve) => workers.addEventListener('controllerchange', resolve, { once: true }));
    // Another page of the game is open: the newer version waits for it to close.
    if (!(await askToTakeOver(waiting))) return;
    await within(changed);
    location.reload();
    await new Promise(() => {});  // the game starts in the page that replaces this one
  };

  const reportInstall = (worker, updating) => {
    let installed = false;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') {
        installed = true;
        console.info(updating ? 'offline: a newer version of the page is ready; it starts next time'
                              : 'offline: the page is kept for playing offline');
      } else if (worker.state === 'redundant' && !installed) {
        console.warn('offline: a version of the page could not be kept (the service worker\'s console says why)');
      }
    });
  };

  return {
    version,

    // Before the game starts: resolves when it may start in this page, or
    // lets a newer version that waits take over and reloads the page.
    // Nothing the browser refuses here keeps the game from starting.
    startNewestVersion: () => {
      if (!workers || !workers.controller) return Promise.resolve();
      return takeOver().catch((error) => console.warn(`offline: ${error.message}`));
    },

    // Once the game runs: keeps this build and looks for a newer one.
    keepForOffline: () => {
      if (!workers) return;
      workers.register('sw.js').then((registration) => {
        registration.addEventListener('updatefound', () => reportInstall(registration.installing, Boolean(workers.controller)));
        return registration.active && registration.update();
      }).catch((error) => console.info(`offline: ${error.message}`));
    },
  };
})();
