// The page around the app (led by the build's table, velmoraBuild, that scripts/web_page.mjs
// writes): what emscripten's code is given (the canvas, the program and the first screens' assets,
// each fetched once, their copies kept for offline use), where the canvas goes, the page's history
// as the back key, the wheel, the frame statistics, the page's own notices and the service worker.
/* global velmoraBuild */
/* exported Module */
'use strict';
var Module = (function () {
  const build = velmoraBuild;
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const show = text => { status.textContent = text; status.style.display = text ? 'flex' : 'none'; };

  // Hashed names are their content: one cache holds them for every version. A page that no worker
  // serves yet keeps its own copies there, so the worker never downloads them again.
  const filesCache = 'velmora-files';
  function keep(url, response) {
    if (typeof caches === 'undefined' || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
    caches.open(filesCache).then(c => c.put(url, response)).catch(() => {});
  }
  function fetchKept(url) {
    return fetch(url).then(r => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      keep(url, r.clone());
      return r;
    });
  }
  // Progress over the two large downloads, in bytes as they arrive.
  let loaded = 0;
  const counted = r => new Response(r.body.pipeThrough(new TransformStream({
    transform(chunk, out) { loaded += chunk.byteLength; out.enqueue(chunk); },
  })), {headers: {'Content-Type': r.headers.get('Content-Type') || ''}});
  const wasm = fetchKept(build.wasm).then(counted);
  const boot = fetchKept(build.boot.url).then(counted).then(r => r.arrayBuffer());
  const expected = build.boot.files.length ? build.boot.files[build.boot.files.length - 1][2] : 0;

  // Time spent in each frame of the app, and from the start of one frame to the next (what the
  // browser's own drawing adds shows there), in milliseconds: the last 600 of each.
  const frames = [], intervals = [];
  let frameStart = 0;
  const remember = (list, value) => { list.push(value); if (list.length > 600) list.shift(); };
  function summary(list) {
    const sorted = list.slice().sort((a, b) => a - b);
    const at = q => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0;
    return {count: sorted.length, median: at(0.5), p95: at(0.95), max: sorted.length ? sorted[sorted.length - 1] : 0};
  }
  window.velmoraFrameStats = function () {
    const stats = summary(frames);
    stats.interval = summary(intervals);
    return stats;
  };
  window.velmoraResetFrameStats = function () { frames.length = 0; intervals.length = 0; frameStart = 0; };

  return {
    canvas: canvas,
    velmoraBuild: build,
    velmoraBoot: boot,
    print: text => console.log(text),
    printErr: text => console.warn(text),
    locateFile: name => (name === 'velmora.wasm' ? build.wasm : name),
    instantiateWasm: function (imports, receive) {
      wasm.then(r => WebAssembly.instantiateStreaming(r, imports))
        .catch(() => fetch(build.wasm).then(r => r.arrayBuffer()).then(b => WebAssembly.instantiate(b, imports)))
        .then(out => receive(out.instance, out.module))
        .catch(e => show('Velmora non si è potuta caricare: ' + e.message));
      return {};
    },
    setStatus: text => {
      if (!text) { show(''); return; }
      const total = expected + (build.wasmSize || 0);
      show(total && loaded ? 'Caricamento… ' + Math.min(99, Math.round(100 * loaded / total)) + ' %' : 'Caricamento…');
    },
    velmoraStarted: (page, wheel) => {
      show('');
      Module.velmoraWheel = wheel;
      window.velmoraReady = true;
      document.dispatchEvent(new Event('velmoraready'));
    },
    preMainLoop: () => {
      const now = performance.now();
      if (frameStart) remember(intervals, now - frameStart);
      frameStart = now;
    },
    postMainLoop: () => {
      remember(frames, performance.now() - frameStart);
      if (Module.velmoraText) Module.velmoraText.afterFrame();
    },
    onExit: () => {
      window.velmoraExited = true;
      if (Module.velmoraFlushStorage) Module.velmoraFlushStorage();
      if (!window.velmoraLeave()) show('Velmora è chiusa. Ricarica la pagina per riaprirla.');
    },
    onAbort: what => { show('Velmora si è fermata: ' + what); },
  };
})();

// Where the app goes. On a phone (a coarse pointer) it fills the visible viewport, below the
// browser's own bars (the visual viewport, which follows them as they show and hide); held
// sideways, it turns. On a wider window with a mouse, the phone stands as a column in the middle.
// The app is laid out once for the box it starts in; later the canvas keeps that shape, as large
// as fits, and a keyboard rising over it does not shrink it.
(function () {
  const canvas = document.getElementById('canvas');
  const probe = document.getElementById('safe-area');
  const root = document.documentElement.style;
  const phone = () => window.matchMedia('(pointer: coarse)').matches;
  function viewport() {
    const v = window.visualViewport;
    // A pinch-zoomed visual viewport is not the screen the app has.
    if (v && Math.abs(v.scale - 1) < 0.01) return {w: v.width, h: v.height};
    return {w: window.innerWidth, h: window.innerHeight};
  }
  function insets() {
    const s = getComputedStyle(probe);
    const px = v => parseFloat(v) || 0;
    return {top: px(s.paddingTop), right: px(s.paddingRight), bottom: px(s.paddingBottom), left: px(s.paddingLeft)};
  }
  function box() {
    const {w, h} = viewport();
    if (phone() || w <= 0.75 * h) return {left: 0, top: 0, width: w, height: h, turned: phone() && w > h};
    const width = Math.min(w, Math.round(h * 9 / 16));
    return {left: Math.round((w - width) / 2), top: 0, width: width, height: h, turned: false};
  }
  let started = null, current = null;
  function place() {
    const b = box();
    const typing = document.activeElement && document.activeElement.id === 'velmora-keyboard';
    if (current && typing && b.width === current.width && b.height < current.height) return;  // the keyboard
    current = b;
    if (!started) started = {width: Math.min(b.width, b.height) || 1, height: Math.max(b.width, b.height) || 1, wide: !phone() && b.width > b.height};
    // The app's shape, turned with the phone; as large as fits in the box, in its middle.
    const w = b.turned ? started.height : (started.wide ? started.height : started.width);
    const h = b.turned ? started.width : (started.wide ? started.width : started.height);
    const scale = Math.min(b.width / w, b.height / h);
    const cw = w * scale, ch = h * scale;
    root.setProperty('--app-left', (b.left + (b.width - cw) / 2) + 'px');
    root.setProperty('--app-top', (b.top + (b.height - ch) / 2) + 'px');
    root.setProperty('--app-width', cw + 'px');
    root.setProperty('--app-height', ch + 'px');
  }
  place();
  const startInsets = insets();
  Module.velmoraLayout = function () {
    const b = current || box();
    return {width: b.width, height: b.height, ratio: window.devicePixelRatio || 1,
            insetTop: startInsets.top, insetBottom: startInsets.bottom, insetLeft: startInsets.left, insetRight: startInsets.right};
  };
  function resized() {
    place();
    if (Module.velmoraPage) Module._velmora_page_resized(Module.velmoraPage);
  }
  window.addEventListener('resize', resized);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resized);
  canvas.addEventListener('contextmenu', e => e.preventDefault());

  // A wheel or a touchpad scrolls the list under the pointer.
  canvas.addEventListener('wheel', function (e) {
    if (!Module.velmoraWheel) return;
    const r = canvas.getBoundingClientRect();
    const k = canvas.width / r.width;
    const step = e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? r.height : 1;
    if (Module._velmora_page_wheel(Module.velmoraWheel, (e.clientX - r.left) * k, (e.clientY - r.top) * k, e.deltaY * step * k))
      e.preventDefault();
  }, {passive: false});
})();

// The page's history is the back key. The app keeps one entry of its own above the one it was
// opened on, taken at the person's first touch or key (an entry made without one is skipped by
// the browser's back button). Going back to the entry below is the app's back key: it closes the
// topmost panel, leaves a screen, asks on the home screen whether to leave; the entry is taken
// again at once. Leaving the app for real goes back past both, to the page before, if any.
(function () {
  let armed = false;
  function arm() {
    if (armed || !Module.velmoraPage || window.velmoraExited) return;
    history.pushState({velmora: 'app'}, '');
    armed = true;
  }
  ['pointerdown', 'keydown'].forEach(type => window.addEventListener(type, arm, true));
  window.addEventListener('popstate', function (e) {
    if (!armed || (e.state && e.state.velmora === 'app') || window.velmoraExited) return;
    armed = false;
    if (Module.velmoraPage) Module._velmora_page_back(Module.velmoraPage);
    arm();
  });
  Module.velmoraHistoryArmed = () => armed;
  // The way out: back past the app's entry and the one it was opened on. False where there is
  // no page before (a tab opened on the app, an installed app's window).
  window.velmoraLeave = function () {
    if (history.length <= (armed ? 2 : 1)) {
      window.close();
      return false;
    }
    history.go(armed ? -2 : -1);
    return true;
  };
})();

// What the page itself has to tell the person, one notice at a time: with an action it stays
// until answered, without one it goes after a few seconds.
let noticeTimer = 0;
Module.velmoraNotice = function (text, action, onAction) {
  clearTimeout(noticeTimer);
  const notice = document.getElementById('notice');
  const button = document.getElementById('notice-action');
  document.getElementById('notice-text').textContent = text;
  button.hidden = !action;
  button.textContent = action || '';
  button.onclick = onAction ? () => { notice.hidden = true; onAction(); } : null;
  document.getElementById('notice-close').onclick = () => { notice.hidden = true; };
  notice.hidden = false;
  if (!action) noticeTimer = setTimeout(() => { notice.hidden = true; }, 3500);
};

// The app's coming reminders (platform/web/web_notifications.cpp) go to the service worker,
// which shows them with the page closed on a periodic background sync, where the browser grants
// one (an installed page on Chromium).
Module.velmoraHandReminders = function (list) {
  Module.velmoraReminders = list;
  if (!navigator.serviceWorker) return;
  navigator.serviceWorker.ready.then(function (registration) {
    if (registration.active) registration.active.postMessage({velmoraReminders: list});
    const sync = registration.periodicSync;
    if (!sync) return;
    if (!list.length) { sync.unregister('velmora-reminders').catch(() => {}); return; }
    navigator.permissions.query({name: 'periodic-background-sync'}).then(function (p) {
      if (p.state === 'granted') return sync.register('velmora-reminders', {minInterval: 60 * 60 * 1000});
    }).catch(() => {});
  });
};

// The service worker keeps Velmora working offline. It starts once the app is up, so that what
// it keeps (the start photos) does not share a slow link with the first frame's downloads. It is
// asked for a newer build on every return to the page (shown again, focused); a new build runs
// from the next launch, and a notice offers it at once.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  document.addEventListener('velmoraready', function () {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      Module.velmoraWorker = registration;
      const check = () => { registration.update().catch(() => {}); };
      document.addEventListener('visibilitychange', () => { if (!document.hidden) check(); });
      window.addEventListener('focus', check);
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        // The first worker taking over a first visit is no new version.
        if (!hadController && !Module.velmoraWorkerReplaced) { Module.velmoraWorkerReplaced = true; return; }
        Module.velmoraUpdateReady = true;
        Module.velmoraNotice('È pronta una nuova versione di Velmora.', 'Aggiorna', function () {
          if (Module.velmoraFlushStorage) Module.velmoraFlushStorage();
          location.reload();
        });
      });
    }).catch(e => console.warn('service worker:', e));
  });
}
