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
    FS.syncfs(false, function done(err) {
      if (err) console.warn('velmora: data could not be stored', err);
      if (again) { again = false; FS.syncfs(false, done); return; }
      busy = false;
      if (Module.velmoraSaved) Module.velmoraSaved();
    });
  };
})();

// The page bridge (web/page_bridge.cpp) is handed over once the app runs.
Module.velmoraAttach = function (bridge) { Module.velmoraPage = bridge; };
document.addEventListener('visibilitychange', function () {
  if (Module.velmoraPage) Module._velmora_page_visibility(Module.velmoraPage, document.hidden ? 1 : 0);
});
window.addEventListener('pagehide', function () {
  if (Module.velmoraPage) Module._velmora_page_visibility(Module.velmoraPage, 1);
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

// For the page's tests and a look from the console: velmoraInspect('texts' | 'tree' | 'scene' | 'screen').
window.velmoraInspect = function (what) {
  if (!Module.velmoraPage) return '';
  const p = Module.ccall('velmora_page_inspect', 'number', ['number', 'string'], [Module.velmoraPage, what]);
  const text = UTF8ToString(p);
  Module._free(p);
  return text;
};
