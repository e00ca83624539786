// The page side of the app (joined to velmora.js ahead of emscripten's own code): the first
// screens' assets from the boot pack, the other assets fetched when the app first looks for one,
// the data folder in IndexedDB (with localStorage as the fallback where IndexedDB cannot open or
// cannot write), the page's visibility, and the hidden text input that brings up a phone's
// keyboard.
/* global Module, FS, IDBFS, MEMFS, addRunDependency, removeRunDependency, UTF8ToString */

// SDL's renderer asks WebGL whether a texture it draws into is a complete target, each time it
// switches to one. The answer is known: WebGL guarantees that a framebuffer whose one attachment
// is an RGBA texture is complete, and SDL's targets are that. Asking makes the page wait until the
// GPU has done everything sent before (in a fade, on every frame), so the answer is given here.
(function () {
  if (typeof WebGLRenderingContext === 'undefined') return;
  const proto = WebGLRenderingContext.prototype;
  const bind = proto.bindFramebuffer, attach = proto.framebufferTexture2D, check = proto.checkFramebufferStatus;
  const bound = new WeakMap(), attached = new WeakSet();
  proto.bindFramebuffer = function (target, framebuffer) {
    bound.set(this, framebuffer);
    return bind.apply(this, arguments);
  };
  proto.framebufferTexture2D = function (target, attachment, textarget, texture) {
    const framebuffer = bound.get(this);
    if (framebuffer && attachment === this.COLOR_ATTACHMENT0) {
      if (texture) attached.add(framebuffer); else attached.delete(framebuffer);
    }
    return attach.apply(this, arguments);
  };
  proto.checkFramebufferStatus = function () {
    const framebuffer = bound.get(this);
    return framebuffer && attached.has(framebuffer) ? this.FRAMEBUFFER_COMPLETE : check.apply(this, arguments);
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The assets of the first screens, from the pack the page started fetching at once.
  addRunDependency('velmora-boot');
  Module.velmoraBoot.then(function (buffer) {
    for (const entry of Module.velmoraBuild.boot.files) {
      const path = entry[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer, entry[1], entry[2] - entry[1]));
    }
    removeRunDependency('velmora-boot');
  }, function (e) {
    if (Module.setStatus) Module.setStatus('');
    document.getElementById('status').textContent = 'Velmora non si è potuta caricare: ' + e.message;
  });
  watchAssets();

  // The install's files: loaded from IndexedDB before main() runs, or from the fallback.
  FS.mkdir('/data');
  addRunDependency('velmora-data');
  const started = function () {
    if (restoreBackup()) Module.velmoraSaveStorage();
    watchDataWrites();
    removeRunDependency('velmora-data');
  };
  let mounted = false;
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
    mounted = true;
  } catch (e) {
    storageFailed(e);
  }
  if (!mounted) { started(); return; }
  try {
    FS.syncfs(true, function (err) {
      if (err) storageFailed(err);
      else Module.velmoraWritten();
      started();
    });
  } catch (e) {
    storageFailed(e);
    started();
  }
});

// Storage that does not keep: said once, and from then on every change is kept in localStorage
// too, in full, so that nothing of it waits for IndexedDB.
Module.velmoraStorageBroken = false;
function storageFailed(err) {
  console.warn('velmora: IndexedDB does not keep the data', err);
  if (Module.velmoraStorageBroken) return;
  Module.velmoraStorageBroken = true;
  const say = function () {
    Module.velmoraNotice('Questo browser non lascia salvare i dati di Velmora come dovrebbe: le preferite restano ' +
                         'su questo dispositivo finché c\'è spazio.');
  };
  if (Module.velmoraNotice) say(); else document.addEventListener('DOMContentLoaded', say);
  if (Module.velmoraFlushStorage && Module.velmoraPage) Module.velmoraFlushStorage();
}

// Asks the browser to keep the data for good (not to clear it when space runs short), once the
// person has done something: some browsers ask them.
(function () {
  function ask() {
    window.removeEventListener('pointerup', ask, true);
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(p => p || navigator.storage.persist()).then(
      granted => { Module.velmoraPersisted = granted; }, () => {});
  }
  window.addEventListener('pointerup', ask, true);
})();

// One write back to IndexedDB at a time; a request during one runs once it ends.
(function () {
  let busy = false, again = false;
  Module.velmoraSaveStorage = function () {
    if (Module.velmoraStorageBroken || !(IDBFS.dbs && IDBFS.dbs['/data'])) {
      Module.velmoraFlushStorage();
      if (Module.velmoraSaved) Module.velmoraSaved();
      return;
    }
    if (busy) { again = true; return; }
    busy = true;
    Module.velmoraLastSave = Date.now();
    const done = function (err) {
      if (err) storageFailed(err);
      if (again) { again = false; sync(); return; }
      busy = false;
      if (!err && !Module.velmoraStorageBroken) {
        Module.velmoraWritten();
        localStorage.removeItem(backupKey);  // IndexedDB has it all now
      } else {
        Module.velmoraFlushStorage();
      }
      if (Module.velmoraSaved) Module.velmoraSaved();
    };
    const sync = function () {
      try { FS.syncfs(false, done); } catch (e) { done(e); }
    };
    sync();
  };
})();

// Every change to the data folder (a preference, a favourite in the quote database, a file the app
// keeps) is written back to IndexedDB soon after it is made, not only when the page is hidden: a
// browser that is killed, or a tab that crashes, says nothing first. A SQLite transaction is
// several writes in a row: the changes of one frame go in one write, made once the frame is over,
// and writes follow one another at most every half second.
function watchDataWrites() {
  const minGapMs = 500;
  let pending = false;
  const inData = function (path) { return typeof path === 'string' && (path === '/data' || path.startsWith('/data/')); };
  const nodeInData = function (node) { try { return inData(FS.getPath(node)); } catch (e) { return false; } };
  function changed() {
    if (pending) return;
    pending = true;
    const wait = Math.max(0, (Module.velmoraLastSave || 0) + minGapMs - Date.now());
    setTimeout(function () { pending = false; Module.velmoraSaveStorage(); }, wait);
  }
  function watch(name, touches) {
    const inner = FS[name];
    FS[name] = function () {
      const result = inner.apply(this, arguments);
      if (touches.apply(null, arguments)) changed();
      return result;
    };
  }
  watch('write', function (stream) { return !!stream && nodeInData(stream.node); });
  watch('truncate', function (target) { return typeof target === 'string' ? inData(target) : nodeInData(target); });
  watch('mknod', inData);
  watch('mkdir', inData);
  watch('unlink', inData);
  watch('rmdir', inData);
  watch('rename', function (from, to) { return inData(from) || inData(to); });
  watch('utime', inData);
}

// A page being closed or reloaded has no time for syncfs, which reads IndexedDB before it
// writes, and the browser drops IndexedDB writes still in flight as the page goes. So the files
// changed since the last write are also kept in localStorage, which writes at once; the next start
// takes them back if they are newer, and the next write to IndexedDB clears them. Where IndexedDB
// does not keep at all, localStorage holds every file.
const backupKey = 'velmora-data-backup';
const backupLimit = 2 * 1024 * 1024;  // bytes of one file; localStorage holds a few MB in all

function toBase64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function readBackup() {
  try {
    const backup = JSON.parse(localStorage.getItem(backupKey) || 'null');
    return backup && typeof backup === 'object' ? backup : null;
  } catch (e) {
    return null;
  }
}

function restoreBackup() {
  const backup = readBackup();
  if (!backup) return false;
  let restored = false;
  for (const path of Object.keys(backup)) {
    const entry = backup[path];
    if (typeof path !== 'string' || !path.startsWith('/data/') || path.includes('/../') || !entry ||
        typeof entry.data !== 'string' || typeof entry.mtime !== 'number') continue;
    let current = null;
    try { current = FS.stat(path); } catch (e) { current = null; }
    if (current && current.mtime.getTime() >= entry.mtime) continue;
    try {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, fromBase64(entry.data));
      FS.utime(path, entry.mtime, entry.mtime);
      restored = true;
    } catch (e) { console.warn('velmora: cannot restore', path, e); }
  }
  return restored;
}

(function () {
  const written = new Map();  // path -> mtime last written
  let roomSaid = false;
  function walk(dir, out) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = dir + '/' + name;
      const st = FS.stat(path);
      out.push({path: path, st: st});
      if (FS.isDir(st.mode)) walk(path, out);
    }
    return out;
  }
  Module.velmoraFlushStorage = function () {
    const db = !Module.velmoraStorageBroken && IDBFS.dbs && IDBFS.dbs['/data'];
    // (No destructuring here: Debian's emscripten minifier mangles it.)
    const files = walk('/data', []);
    const changed = Module.velmoraStorageBroken ? files : files.filter(f => written.get(f.path) !== f.st.mtime.getTime());
    if (!changed.length) return true;
    const backup = (Module.velmoraStorageBroken ? {} : readBackup()) || {};
    for (const f of changed) {
      if (!FS.isFile(f.st.mode) || f.st.size > backupLimit) continue;
      backup[f.path] = {mtime: f.st.mtime.getTime(), data: toBase64(FS.readFile(f.path))};
    }
    try {
      localStorage.setItem(backupKey, JSON.stringify(backup));
    } catch (e) {
      console.warn('velmora: no room to keep', e);
      if (Module.velmoraStorageBroken && !roomSaid) {
        roomSaid = true;
        Module.velmoraNotice('Non c\'è più spazio per salvare i dati di Velmora in questo browser: le ultime modifiche andranno perse alla chiusura.');
      }
    }
    if (!db) return false;
    try {
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      tx.onerror = function () { storageFailed(tx.error); };
      const store = tx.objectStore('FILE_DATA');
      for (const f of changed) {
        const entry = {timestamp: f.st.mtime, mode: f.st.mode};  // as IDBFS stores it
        if (FS.isFile(f.st.mode)) entry.contents = FS.readFile(f.path);
        store.put(entry, f.path);
        written.set(f.path, f.st.mtime.getTime());
      }
      if (tx.commit) tx.commit();
    } catch (e) {
      storageFailed(e);
      return false;
    }
    return true;
  };
  Module.velmoraWritten = function () {
    for (const f of walk('/data', [])) written.set(f.path, f.st.mtime.getTime());
  };
})();

// The page bridge (web/page_bridge.cpp) is handed over once the app runs.
Module.velmoraAttach = function (bridge) { Module.velmoraPage = bridge; };
document.addEventListener('visibilitychange', function () {
  if (!Module.velmoraPage) return;
  Module._velmora_page_visibility(Module.velmoraPage, document.hidden ? 1 : 0);
  if (document.hidden) Module.velmoraFlushStorage();
});
window.addEventListener('pagehide', function () {
  if (!Module.velmoraPage) return;
  Module._velmora_page_visibility(Module.velmoraPage, 1);
  Module.velmoraFlushStorage();
});

// The assets not in the boot pack (fonts, the picker's atlases, photos) are files of their own:
// the first look-up of a missing one fetches it, and the app draws with it once it is there. One
// that cannot come (offline) is asked for again when the network is back. Once the first screen
// is up, the viewer's first font comes too, so that its first quote is set in it.
function watchAssets() {
  const table = Module.velmoraBuild.assets;
  const asked = new Set(), failed = new Set();
  const lookupPath = FS.lookupPath;
  FS.lookupPath = function (path) {
    try {
      return lookupPath.apply(this, arguments);
    } catch (e) {
      if (typeof path === 'string' && path.startsWith('/app/')) fetchAsset(path.substring('/app/'.length));
      throw e;
    }
  };
  // Settles true once the asset is there, false when it could not come (or is no asset).
  const asking = new Map();
  function fetchAsset(name) {
    const url = table[name];
    if (!url) return Promise.resolve(false);
    if (asked.has(name)) return asking.get(name) || Promise.resolve(true);
    asked.add(name);
    const fetched = fetch(url).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then(function (bytes) {
      const path = '/app/' + name;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(bytes));
      failed.delete(name);
      if (Module.velmoraPage) Module.ccall('velmora_page_asset', null, ['number', 'string'], [Module.velmoraPage, name]);
      return true;
    }).catch(function (e) {
      console.warn('velmora: cannot fetch', name, e.message || e);
      asked.delete(name);
      failed.add(name);
      return false;
    }).finally(function () { asking.delete(name); });
    asking.set(name, fetched);
    return fetched;
  }
  window.addEventListener('online', function () { failed.forEach(fetchAsset); });
  Module.velmoraFetchAsset = fetchAsset;
  // What a screen's next step needs (the viewer's: the picker's first atlas) is fetched and
  // decoded while the page is idle once the screen is up, one file at a time: opening the picker
  // then makes no decode of megabytes in its first frames.
  const warmed = new Set();
  Module.velmoraWarmed = new Set();  // those decoded (for the page's tests)
  const idle = work => (window.requestIdleCallback ? requestIdleCallback(work, {timeout: 5000}) : setTimeout(work, 500));
  Module.velmoraSceneShown = function (scene) {
    const wanted = ((Module.velmoraBuild.warm || {})[scene] || []).filter(name => !warmed.has(name));
    wanted.forEach(name => warmed.add(name));
    (function next() {
      const name = wanted.shift();
      if (!name) return;
      idle(function () {
        fetchAsset(name).then(function (there) {
          if (!there) { warmed.delete(name); next(); return; }
          idle(function () {
            if (Module.velmoraPage) Module.ccall('velmora_page_warm', null, ['number', 'string'], [Module.velmoraPage, name]);
            Module.velmoraWarmed.add(name);
            next();
          });
        });
      });
    })();
  };
  document.addEventListener('velmoraready', function () {
    const soon = function () { Module.velmoraBuild.soon.forEach(fetchAsset); };
    if (window.requestIdleCallback) requestIdleCallback(soon, {timeout: 3000}); else setTimeout(soon, 1000);
  });
}

// The keyboard: a text input out of sight that takes the focus while one of the app's fields has
// it. It holds one space ahead of what is typed, so that a phone keyboard's delete key has
// something to delete. A word an IME is composing shows in the field as it grows, and is replaced
// by the word committed. Enter, or the keyboard's own submit key, submits.
Module.velmoraText = (function () {
  const keep = ' ';
  let bridge = 0, wanted = false, composing = false, composed = '';
  // Text typed between a tap that focused the input and the app's field taking the focus (on
  // its next frame) waits here, not to be lost. Frames, not time, end the wait: a page the
  // browser slows (a phone busy elsewhere, a tab half hidden) takes the tap in late, but takes it.
  const framesToAnswer = 3;
  let early = null, earlyFrames = 0;
  const form = document.createElement('form');
  form.setAttribute('action', '');
  form.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;overflow:hidden;margin:0;';
  const input = document.createElement('input');
  input.type = 'text';
  input.id = 'velmora-keyboard';
  input.setAttribute('autocomplete', 'off');
  input.setAttribute('autocapitalize', 'sentences');
  input.setAttribute('enterkeyhint', 'search');
  input.setAttribute('aria-label', 'Testo');
  input.value = keep;
  // 16px: iOS zooms into smaller inputs.
  input.style.cssText = 'width:1px;height:1px;opacity:0;border:0;padding:0;font-size:16px;pointer-events:none;';
  form.appendChild(input);
  function attachInput() { if (!form.parentNode) document.body.appendChild(form); }
  if (document.body) attachInput(); else document.addEventListener('DOMContentLoaded', attachInput);

  function call(name, text) {
    if (!bridge) return;
    if (!wanted && early) { early.push([name, text]); return; }
    if (text === undefined) Module.ccall(name, null, ['number'], [bridge]);
    else Module.ccall(name, null, ['number', 'string'], [bridge, text]);
  }
  const characters = text => (typeof Intl !== 'undefined' && Intl.Segmenter)
    ? Array.from(new Intl.Segmenter().segment(text)).length : Array.from(text).length;
  // The field shows `text` in place of the composition shown so far.
  function showComposition(text) {
    if (text === composed) return;
    for (let n = characters(composed); n > 0; n--) call('velmora_text_delete_back');
    if (text) call('velmora_text_insert', text);
    composed = text;
  }
  function typed() { return input.value.startsWith(keep) ? input.value.substring(keep.length) : input.value; }
  function reset() {
    input.value = keep;
    input.setSelectionRange(keep.length, keep.length);
  }
  function take() {
    const v = input.value;
    if (v.startsWith(keep)) {
      if (v.length > keep.length) call('velmora_text_insert', v.substring(keep.length));
    } else {
      call('velmora_text_delete_back');
      if (v) call('velmora_text_insert', v);
    }
    reset();
  }
  input.addEventListener('compositionstart', function () {
    if (input.value !== keep) take();
    composing = true;
    composed = '';
  });
  input.addEventListener('compositionend', function () {
    composing = false;
    showComposition(typed());
    composed = '';
    reset();
  });
  input.addEventListener('input', function (e) {
    if (e.isComposing) showComposition(typed());
    else if (composing) {  // committed without a compositionend of its own
      composing = false;
      showComposition(typed());
      composed = '';
      reset();
    } else take();
  });
  function submit() {
    if (composing) return;
    call('velmora_text_submit');
  }
  form.addEventListener('submit', function (e) { e.preventDefault(); submit(); });
  // SDL listens for keys on the window: keys typed here are this input's alone, but for the
  // back key (Escape).
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    input.addEventListener(type, function (e) {
      if (e.key === 'Escape') return;
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter' && !e.isComposing && !composing) {
        e.preventDefault();
        submit();
      }
    });
  });
  function focus() {
    if (document.activeElement === input) return;
    reset();
    input.focus({preventScroll: true});
  }
  // Browsers raise a phone's keyboard only for a focus given while a tap is being handled (iOS
  // most strictly), and the app takes the tap in later, on its next frame. So a tap that ends on
  // one of the app's text fields focuses the input right here; the app then finds it focused.
  document.addEventListener('touchend', function (e) {
    const t = e.changedTouches && e.changedTouches[0];
    if (!t || !bridge) return;
    const canvas = Module.canvas, r = canvas.getBoundingClientRect();
    const k = canvas.width / r.width;
    const onField = Module.ccall('velmora_text_field_at', 'number', ['number', 'number', 'number'],
                                 [bridge, (t.clientX - r.left) * k, (t.clientY - r.top) * k]);
    if (onField && !wanted) {
      early = [];
      earlyFrames = 0;
    }
    if (onField || wanted) focus();
  }, true);
  document.addEventListener('pointerup', function () { if (wanted) focus(); });
  return {
    attach: function (b) { bridge = b; },
    // After each of the app's frames: a tap the app did not answer by focusing a field (it landed
    // on something over it) lets the keyboard go again.
    afterFrame: function () {
      if (!early || wanted || ++earlyFrames < framesToAnswer) return;
      early = null;
      input.blur();
    },
    want: function (w) {
      wanted = w;
      if (w) {
        focus();
        const waiting = early || [];
        early = null;
        waiting.forEach(function (c) { call(c[0], c[1]); });
      } else {
        early = null;
        input.blur();
        composing = false;
        composed = '';
      }
    },
    input: input,
  };
})();

// For the page's tests and a look from the console: velmoraInspect('texts' | 'tree' | 'scene' | 'state' | 'screen').
window.velmoraInspect = function (what) {
  if (!Module.velmoraPage) return '';
  const p = Module.ccall('velmora_page_inspect', 'number', ['number', 'string'], [Module.velmoraPage, what]);
  const text = UTF8ToString(p);
  Module._free(p);
  return text;
};

// A reminder tapped in the system's list, passed on by the service worker (web/page/sw.js).
if (typeof navigator !== 'undefined' && navigator.serviceWorker) {
  navigator.serviceWorker.addEventListener('message', function (event) {
    const id = event.data && event.data.velmoraNotification;
    const opened = Module.velmoraNotificationOpened || {};
    if (id !== undefined && opened[id]) {
      const open = opened[id];
      delete opened[id];
      open();
    }
  });
}
