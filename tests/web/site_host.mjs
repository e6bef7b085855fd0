// SPDX-License-Identifier: MIT
// The built site as a static host serves it, at the root or at a sub-path
// ("/school/maths/tutor/"). A test can make a file wait before its answer
// or arrive slowly, take it away, replace it, or stop the host answering
// at all; every request is logged with its status and size.
import {createHash} from 'node:crypto';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';
import {gzipSync} from 'node:zlib';

const types = {
  '.html': 'text/html',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

export class SiteHost {
  static async start(root, base = '/') {
    const host = new SiteHost(root, base);
    await new Promise((done) => host.server.listen(0, '127.0.0.1', done));
    host.origin = `http://127.0.0.1:${host.server.address().port}`;
    host.url = host.origin + base;
    return host;
  }

  constructor(root, base) {
    this.root = root;
    this.base = base;
    this.reset();
    this.server = createServer((request, response) => this.answer(request, response));
  }

  reset() {
    this.delays = {};           // name: milliseconds before the answer
    this.slow = new Map();      // name: milliseconds between eight parts
    this.dropped = new Set();   // names answered with 404
    this.replaced = new Map();  // name: the body sent instead
    this.down = false;
    this.log = [];
  }

  body(name) {
    if (this.replaced.has(name)) return this.replaced.get(name);
    return readFileSync(join(this.root, name));
  }

  async answer(request, response) {
    if (this.down) {
      request.socket.destroy();
      return;
    }
    const path = request.url.split('?')[0];
    const name = path === this.base ? 'index.html' : path.slice(this.base.length);
    const entry = {path, status: 404, bytes: 0, gzipped: 0};
    this.log.push(entry);
    if (this.delays[name]) await sleep(this.delays[name]);
    let body = null;
    if (path.startsWith(this.base) && !name.includes('/') && !this.dropped.has(name)) {
      try {
        body = this.body(name);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      response.writeHead(404);
      response.end();
      return;
    }
    // As a static host does: an unchanged file is not sent again.
    const tag = '"' + createHash('sha1').update(body).digest('hex') + '"';
    if (request.headers['if-none-match'] === tag) {
      entry.status = 304;
      response.writeHead(304, {ETag: tag});
      response.end();
      return;
    }
    entry.status = 200;
    entry.bytes = body.length;
    entry.gzipped = gzipSync(body, {level: 9}).length;
    response.writeHead(200, {
      'Content-Type': types[extname(name)] || 'application/octet-stream',
      'Content-Length': body.length,
      'ETag': tag,
      'Cache-Control': 'no-cache',
    });
    const pause = this.slow.get(name);
    if (!pause) {
      response.end(body);
      return;
    }
    const part = Math.ceil(body.length / 8);
    for (let at = 0; at < body.length; at += part) {
      // A host that stops answering cuts off what it was sending.
      if (this.down) {
        response.destroy();
        return;
      }
      response.write(body.subarray(at, at + part));
      await sleep(pause);
    }
    response.end();
  }

  close() {
    this.server.closeAllConnections();
    this.server.close();
  }
}
