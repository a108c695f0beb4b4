// SPDX-License-Identifier: MIT
// The offline copy of the site. Each build writes its version and file list into the line below;
// a new version fills a cache of its own and, once it takes over, deletes the older ones.
const SITE = { version: 'unstamped', files: ['./'] }; // written by the build

const CACHE_PREFIX = 'tiltball-';
const CACHE = `${CACHE_PREFIX}${SITE.version}`;

self.addEventListener('install', (event) => {
  // `no-cache` asks the server whether the browser's copy is current (a cheap 304 on a first visit,
  // whose files have just arrived) so that the copy holds exactly this version's files.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE.files.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim(); // the first visit plays offline from now on, without a reload
  })());
});

// The page asks a waiting version to take over when it starts, before it loads any game file.
self.addEventListener('message', (event) => {
  if (event.data?.type === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address may carry options (?scene=...): any address of the page is the page.
    const cached = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return cached ?? fetch(request);
  })());
});
