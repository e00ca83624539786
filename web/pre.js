// The page side of the app (joined to velmora.js ahead of emscripten's own code): the data folder
// in IndexedDB, the page's visibility and size, photos fetched when the app first asks for one,
// and the hidden text input that brings up a phone's keyboard.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The install's files: loaded from IndexedDB before main() runs.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velmora-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('velmora: stored data could not be read', err);
    else Module.velmoraWritten();
    if (restoreBackup()) Module.velmoraSaveStorage();
    watchDataWrites();
    removeRunDependency('velmora-data');
  });
  watchPhotos();
});

// One write back to IndexedDB at a time; a request during one runs once it ends.
(function () {
  let busy = false, again = false;
  Module.velmoraSaveStorage = function () {
    if (busy) { again = true; return; }
    busy = true;
    Module.velmoraLastSave = Date.now();
    FS.syncfs(false, function done(err) {
      if (err) console.warn('velmora: data could not be stored', err);
      if (again) { again = false; FS.syncfs(false, done); return; }
      busy = false;
      if (!err) {
        Module.velmoraWritten();
        localStorage.removeItem(backupKey);  // IndexedDB has it all now
      }
      if (Module.velmoraSaved) Module.velmoraSaved();
    });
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
// takes them back if they are newer, and the next write to IndexedDB clears them.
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

function restoreBackup() {
  let backup;
  try { backup = JSON.parse(localStorage.getItem(backupKey) || 'null'); } catch (e) { backup = null; }
  if (!backup || typeof backup !== 'object') return false;
  let restored = false;
  for (const path of Object.keys(backup)) {
    const entry = backup[path];
    if (typeof path !== 'string' || !path.startsWith('/data/') || path.includes('/../') || !entry) continue;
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
    const db = IDBFS.dbs && IDBFS.dbs['/data'];
    if (!db) return false;
    // (No destructuring here: Debian's emscripten minifier mangles it.)
    const changed = walk('/data', []).filter(f => written.get(f.path) !== f.st.mtime.getTime());
    if (!changed.length) return true;
    let backup;
    try { backup = JSON.parse(localStorage.getItem(backupKey) || '{}') || {}; } catch (e) { backup = {}; }
    for (const f of changed) {
      if (!FS.isFile(f.st.mode) || f.st.size > backupLimit) continue;
      backup[f.path] = {mtime: f.st.mtime.getTime(), data: toBase64(FS.readFile(f.path))};
    }
    try { localStorage.setItem(backupKey, JSON.stringify(backup)); } catch (e) { console.warn('velmora: no room to keep', e); }
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    for (const f of changed) {
      const entry = {timestamp: f.st.mtime, mode: f.st.mode};  // as IDBFS stores it
      if (FS.isFile(f.st.mode)) entry.contents = FS.readFile(f.path);
      store.put(entry, f.path);
      written.set(f.path, f.st.mtime.getTime());
    }
    if (tx.commit) tx.commit();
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
window.addEventListener('resize', function () {
  if (Module.velmoraPage) Module._velmora_page_resized(Module.velmoraPage);
});

// The photos (assets/imgN.jpg) are not in the preloaded package: the first look-up of a missing
// one fetches it, and the app draws it once it is there.
function watchPhotos() {
  const photo = /^\/app\/assets\/img[0-9]+\.jpg$/;
  const asked = new Set();
  const lookupPath = FS.lookupPath;
  FS.lookupPath = function (path) {
    try {
      return lookupPath.apply(this, arguments);
    } catch (e) {
      if (typeof path === 'string' && photo.test(path) && !asked.has(path)) {
        asked.add(path);
        fetchPhoto(path);
      }
      throw e;
    }
  };
  function fetchPhoto(path) {
    fetch(path.substring('/app/'.length)).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile(path, new Uint8Array(bytes));
      if (Module.velmoraPage) Module.ccall('velmora_page_asset', null, ['number', 'string'],
                                           [Module.velmoraPage, path.substring('/app/'.length)]);
    }).catch(function (e) {
      console.warn('velmora: cannot fetch', path, e);
      asked.delete(path);  // asked again the next time the app looks for it
    });
  }
}

// The keyboard: a text input out of sight that takes the focus while one of the app's fields has
// it. It always holds one space, so that a phone keyboard's delete key has something to delete.
Module.velmoraText = (function () {
  const keep = ' ';
  let bridge = 0, wanted = false, composing = false;
  const input = document.createElement('input');
  input.type = 'text';
  input.id = 'velmora-keyboard';
  input.setAttribute('autocomplete', 'off');
  input.setAttribute('autocapitalize', 'sentences');
  input.setAttribute('aria-label', 'Testo');
  input.value = keep;
  // 16px: iOS zooms into smaller inputs.
  input.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
                        'font-size:16px;pointer-events:none;';
  function attachInput() { if (!input.parentNode) document.body.appendChild(input); }
  if (document.body) attachInput(); else document.addEventListener('DOMContentLoaded', attachInput);

  function call(name, text) {
    if (!bridge) return;
    if (text === undefined) Module.ccall(name, null, ['number'], [bridge]);
    else Module.ccall(name, null, ['number', 'string'], [bridge, text]);
  }
  function take() {
    const v = input.value;
    if (v.startsWith(keep)) {
      if (v.length > keep.length) call('velmora_text_insert', v.substring(keep.length));
    } else {
      call('velmora_text_delete_back');
      if (v) call('velmora_text_insert', v);
    }
    input.value = keep;
    input.setSelectionRange(keep.length, keep.length);
  }
  input.addEventListener('compositionstart', function () { composing = true; });
  input.addEventListener('compositionend', function () { composing = false; take(); });
  input.addEventListener('input', function (e) { if (!composing && !e.isComposing) take(); });
  // SDL listens for keys on the window: keys typed here are this input's alone, but for the
  // back key (Escape).
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    input.addEventListener(type, function (e) {
      if (e.key === 'Escape') return;
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter' && !e.isComposing) {
        e.preventDefault();
        call('velmora_text_submit');
      }
    });
  });
  // A tap on the canvas while a field wants the keyboard brings it back (browsers raise a
  // keyboard only from a tap).
  document.addEventListener('pointerup', function () {
    if (wanted && document.activeElement !== input) input.focus({preventScroll: true});
  });
  return {
    attach: function (b) { bridge = b; },
    want: function (w) {
      wanted = w;
      if (w) { input.value = keep; input.focus({preventScroll: true}); } else input.blur();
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
