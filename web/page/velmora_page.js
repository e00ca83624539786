// The page around the app: what emscripten's code is given (the canvas, the console, progress),
// the frame statistics of the running app, and the service worker that keeps it offline.
/* exported Module */
'use strict';
var Module = (function () {
  const status = document.getElementById('status');
  const show = text => { status.textContent = text; status.style.display = text ? 'flex' : 'none'; };
  // Time spent in each frame of the app, and from the start of one frame to the next (what the
  // browser's own drawing adds shows there), in milliseconds: the last 600 of each.
  const frames = [], intervals = [];
  let frameStart = 0;
  const keep = (list, value) => { list.push(value); if (list.length > 600) list.shift(); };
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
    canvas: document.getElementById('canvas'),
    print: text => console.log(text),
    printErr: text => console.warn(text),
    setStatus: text => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      show(m ? 'Caricamento… ' + Math.round(100 * m[1] / m[2]) + ' %' : (text ? 'Caricamento…' : ''));
    },
    velmoraStarted: () => { show(''); window.velmoraReady = true; },
    preMainLoop: () => {
      const now = performance.now();
      if (frameStart) keep(intervals, now - frameStart);
      frameStart = now;
    },
    postMainLoop: () => keep(frames, performance.now() - frameStart),
    onExit: () => { show('Velmora è chiusa. Ricarica la pagina per riaprirla.'); window.velmoraExited = true; },
    onAbort: what => { show('Velmora si è fermata: ' + what); },
  };
})();

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('service worker:', e));
  });
}
