// SPDX-License-Identifier: MIT
// What the page's tests share beside the browser: the site served as a
// static host would (slowly, where a test asks), the native program's
// screen after the same keys, and waiting for a condition.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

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

// The folder on a local port. `delays` holds a wait in milliseconds before
// a file's answer, by name; it may change between loads.
export async function serveSite(site) {
  const delays = {};
  const server = createServer(async (request, response) => {
    const name = request.url === '/' ? 'index.html' : request.url.slice(1).split('?')[0];
    if (delays[name]) await sleep(delays[name]);
    try {
      const body = readFileSync(join(site, name));
      response.writeHead(200, {'Content-Type': types[extname(name)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    delays,
    close: () => server.close(),
  };
}

// The native program's 25 rows after the keys, from the same time of day
// and configuration file (null: none).
export function nativeScreen(screenAfterKeys, {timeOfDay, configuration, typed}) {
  const args = [String(timeOfDay)];
  if (configuration !== null) args.push(configuration);
  return execFileSync(screenAfterKeys, args, {input: typed, encoding: 'utf8'});
}

// Polls until the condition holds, and fails saying what did not happen.
export async function until(condition, what, {tries = 200, every = 50} = {}) {
  for (let attempt = 0; attempt < tries; attempt++) {
    const value = await condition();
    if (value) return value;
    await sleep(every);
  }
  throw new Error(`never happened: ${what}`);
}
