// Keeps the page's files so that vorn starts without a network after one visit. The cache is
// named for this build's files; a new build is a new worker, which fills its own cache and then
// drops the old ones.
'use strict';
const CACHE = 'vorn-@VERSION@';
const FILES = [
  './',
@FILES@];
// Fetched only when needed, then kept like the rest.
const LATER = [@LATER@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('vorn-') && n !== CACHE)
          .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first, the network for anything else; a query string names the same file.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, {ignoreSearch: true})
      .then((kept) => kept || fetch(event.request).then((response) => {
        const name = new URL(event.request.url).pathname.split('/').pop();
        if (response.ok && LATER.includes(name)) cache.put(event.request, response.clone());
        return response;
      }))));
});
