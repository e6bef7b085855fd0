// SPDX-License-Identifier: MIT
// Keeps the page for visits without a network. Everything the tutor needs
// is kept in one cache whose name comes from the contents of the build, so
// a new build fills a cache of its own and the page, its script and its
// wasm are always served together, from one build. The old cache goes once
// the new build has taken over.
'use strict';

const kept = JSON.parse('@TWQ_KEPT_FILES@');
// Kept too, but as the page first fetches them, after the tutor has
// started: what only the Progress view needs is no part of what a first
// visit downloads before the tutor plays.
const keptLater =
    JSON.parse('@TWQ_LATER_FILES@').map((file) => new URL(file, self.registration.scope).href);
// Each copy of the page on a host (a school may put it at several places)
// keeps its own caches.
const cachePrefix = `tablewright-quickstep ${self.registration.scope} `;
const cacheName = cachePrefix + '@TWQ_BUILD_DIGEST@';

self.addEventListener('install', (event) => {
  // Checked with the server, never taken unseen from the browser's own
  // cache, which may still hold an older build.
  event.waitUntil(caches.open(cacheName).then(
      (cache) => cache.addAll(kept.map((file) => new Request(file, {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Asked by the older build's take-over.html, which then loads again from
// this build.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// The page at an address below the scope's own (a deep link, a bookmark of
// an older layout) finds its files at the scope, where they are kept.
async function atScope(page, request) {
  const scope = self.registration.scope;
  if (!page || new URL(request.url).pathname === new URL(scope).pathname) return page;
  const text = await page.text();
  return new Response(
      text.replace('<head>', `<head>\n<base href="${scope}">`),
      {headers: {'Content-Type': 'text/html; charset=utf-8'}});
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // Every address of the page within the scope opens the page, or, where
    // a newer build waits, the page that lets it take over before the
    // tutor starts.
    const page = self.registration.waiting ? 'take-over.html' : './';
    const found = request.mode === 'navigate' ? await atScope(await cache.match(page), request) :
                                                await cache.match(request, {ignoreSearch: true});
    if (found) return found;
    const answer = await fetch(request);
    const url = new URL(request.url);
    url.search = '';
    if (answer.ok && keptLater.includes(url.href)) await cache.put(url.href, answer.clone());
    return answer;
  })());
});
