// Keeps Velmora working offline and its reminders coming with the page closed. BUILD (written
// ahead of this file by scripts/web_page.mjs) names this build's files: a new build is a new
// worker. Files with a hash in their name are their content and live in one cache for all
// builds; the page's address, its manifest and this worker's own table live in one per build.
'use strict';
/* global BUILD */
const FILES = 'velmora-files';
const SHELL = 'velmora-shell-' + BUILD.version;
const REMINDERS = 'velmora-reminders';
const REMINDERS_KEY = 'reminders.json';
const hashed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
const known = new Set(BUILD.files.map(f => new URL(f, self.registration.scope).href));

// What is not kept yet, taken from the browser's own cache where it has it (a page that no worker
// served kept its downloads in FILES already; the small scripts are in the HTTP cache).
async function have(cache, url, mode) {
  if (await cache.match(url)) return;
  const response = await fetch(url, {cache: mode});
  if (!response.ok) throw new Error(url + ': ' + response.status);
  await cache.put(url, response);
}

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const files = await caches.open(FILES), shell = await caches.open(SHELL);
    await Promise.all(BUILD.shell.map(f => hashed.test(f) ? have(files, f, 'force-cache') : have(shell, f, 'no-cache')));
    // The viewer's start photos, so that it opens on one offline; a photo missing here is fetched
    // when shown.
    await Promise.all(BUILD.photos.map(f => have(files, f, 'force-cache').catch(() => {})));
    await self.skipWaiting();
  })());
});

// Files of older builds go once no page of theirs is open.
async function tidy() {
  const open = await self.clients.matchAll({type: 'window'});
  const keys = await caches.keys();
  await Promise.all(keys.filter(k => k.startsWith('velmora-shell-') && k !== SHELL).map(k => caches.delete(k)));
  if (open.length) return;
  const files = await caches.open(FILES);
  for (const request of await files.keys()) if (!known.has(request.url)) await files.delete(request);
}

self.addEventListener('activate', event => {
  event.waitUntil(tidy().then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    if (hashed.test(url.pathname)) {
      const files = await caches.open(FILES);
      const hit = await files.match(request);
      if (hit) return hit;
      const response = await fetch(request);
      if (response.ok) await files.put(request, response.clone());
      return response;
    }
    // The page's address and manifest: this build's copy, so that it starts offline and what it
    // names is what this worker keeps; anything else from the network.
    const shell = await caches.open(SHELL);
    const own = request.mode === 'navigate' ? './' : url.pathname.endsWith('/manifest.webmanifest') ? 'manifest.webmanifest' : null;
    const hit = own && await shell.match(own);
    return hit || fetch(request);
  })());
});

// Reminders. The page hands over the schedule it keeps (the same slots its scheduler fills) as
// {due: [{id, at, alert}]} (at: seconds since the epoch); a periodic background sync, where the
// browser offers one (an installed page on Chromium), shows those whose time has come, each once.
async function readReminders() {
  const cache = await caches.open(REMINDERS);
  const hit = await cache.match(REMINDERS_KEY);
  const value = hit ? await hit.json().catch(() => null) : null;
  return value && Array.isArray(value.due) ? value : {due: [], shown: []};
}
async function writeReminders(value) {
  const cache = await caches.open(REMINDERS);
  await cache.put(REMINDERS_KEY, new Response(JSON.stringify(value), {headers: {'Content-Type': 'application/json'}}));
}

// The app's own page: the worker's scope itself, or its index.html, whatever follows the path.
function isApp(address) {
  const url = new URL(address), scope = new URL(self.registration.scope);
  return url.origin === scope.origin && (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
}

async function showDue() {
  const value = await readReminders();
  const now = Date.now() / 1000;
  const shown = new Set(value.shown || []);
  // The app in view shows its reminders itself (another page of the site, such as a licence, does not).
  const windows = await self.clients.matchAll({type: 'window'});
  if (windows.some(w => w.visibilityState === 'visible' && isApp(w.url))) return;
  // Only the latest of those missed is worth a notification; the rest are marked as seen.
  const due = value.due.filter(r => r.at <= now && !shown.has(r.id)).sort((a, b) => a.at - b.at);
  if (!due.length) return;
  const last = due[due.length - 1];
  due.forEach(r => shown.add(r.id));
  value.shown = [...shown].slice(-500);
  await writeReminders(value);
  await self.registration.showNotification('Velmora', {body: last.alert, tag: 'velmora-' + last.id, data: {velmora: last.id}});
}

self.addEventListener('periodicsync', event => {
  if (event.tag === 'velmora-reminders') event.waitUntil(showDue());
});

self.addEventListener('message', event => {
  const data = event.data || {};
  if (data.velmoraReminders) {
    event.waitUntil(readReminders().then(old => {
      const due = data.velmoraReminders.filter(r => r && typeof r.id === 'number' && typeof r.at === 'number' &&
                                                    typeof r.alert === 'string');
      const ids = new Set(due.map(r => r.id));
      return writeReminders({due: due, shown: (old.shown || []).filter(id => ids.has(id))});
    }));
  }
});

// A reminder tapped in the system's list: an open page is brought forward and opens it; with none
// open, the app starts on it.
self.addEventListener('notificationclick', event => {
  event.notification.close();
  const id = event.notification.data && event.notification.data.velmora;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then(windows => {
    const page = windows[0];
    if (!page) return self.clients.openWindow('./#reminder=' + encodeURIComponent(id));
    return page.focus().then(() => page.postMessage({velmoraNotification: id}));
  }));
});
