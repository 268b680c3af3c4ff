'use strict';
// One origin on the loopback address whose page can be swapped for another
// build's folder or taken off the network, as a host that puts up a new
// build or a phone that loses its connection. It passes each request on to
// a static server of the folder it serves now; offline, it drops every
// connection unanswered. It keeps a record of every request.
const http = require('http');
const { startServer } = require('./static-server');

// Resolves to {url, requests, serve(folder), setOffline(offline), close()};
// requests lists {path, offline} in order.
async function startPageOrigin(folder) {
  let backend = await startServer(folder);
  let offline = false;
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push({ path: req.url, offline });
    if (offline) {
      req.socket.destroy();
      return;
    }
    const forward = http.request(new URL(req.url.replace(/^\//, ''), backend.url),
      // A connection of its own each time, so a server swapped out closes at once.
      { method: req.method, headers: { ...req.headers, connection: 'close' }, agent: false }, (answer) => {
        res.writeHead(answer.statusCode, answer.headers);
        answer.pipe(res);
      });
    forward.on('error', () => req.socket.destroy());
    req.pipe(forward);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    serve: async (next) => {
      const previous = backend;
      backend = await startServer(next);
      await previous.close();
    },
    setOffline: (value) => {
      offline = value;
    },
    close: async () => {
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
      await backend.close();
    },
  };
}

module.exports = { startPageOrigin };
