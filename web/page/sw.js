// The offline copy of the game: every file of one build, cached under that
// build's version. A new build's worker fetches its own files while the old
// build goes on playing, takes over once they are all in, and drops the old
// cache; the page uses the new files from its next start (a running game has
// read all of its files already).
'use strict';

// Filled in by the build (web/tools/make_dist.py): the build's version and its files.
var VERSION = '@VERSION@';
var FILES = ['@FILES@'];
var CACHE = 'tricube-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The server asks for each file to be checked again (no-cache): what
    // the page loaded a moment ago comes back as "not modified", not again whole.
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tricube-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's files come from the cache (the page's address whatever its
// query, "index.html?seed=7"); anything else from the network. The game's
// connectivity check asks for the page's address too, and must reach the
// server: only an opening page gets the cached one.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var page = request.mode === 'navigate';
  if (!page && /\/(index\.html)?$/.test(url.pathname)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var key = page ? new URL('index.html', self.location).href : url.href;
    return cache.match(key, { ignoreSearch: page }).then(function (cached) {
      return cached || fetch(request);
    });
  }));
});
