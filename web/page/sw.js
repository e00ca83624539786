// Keeps Velmora working offline after the first visit: the app itself is stored when the worker
// installs, each photo the first time the app shows it. A new build (a new VERSION) replaces the
// stored copy.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'velmora-' + VERSION;
const SHELL = ['./', 'index.html', 'velmora_page.js', 'a11y_mirror.js', 'velmora.js', 'velmora.wasm', 'velmora.data',
               'manifest.webmanifest', 'icon-128.png', 'icon-400.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(c => c.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('velmora-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(cache => cache.match(request, {ignoreSearch: true}).then(hit => {
    if (hit) return hit;
    return fetch(request).then(response => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    });
  })));
});

// A reminder shown through this worker: a tap on it brings the page forward, which opens it.
self.addEventListener('notificationclick', event => {
  event.notification.close();
  const id = event.notification.data && event.notification.data.velmora;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then(windows => {
    const page = windows[0];
    if (!page) return self.clients.openWindow('./');  // the app starts without that reminder
    return page.focus().then(() => page.postMessage({velmoraNotification: id}));
  }));
});
