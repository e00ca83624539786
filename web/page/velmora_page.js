// The page around the app: what emscripten's code is given (the canvas, the console, progress),
// the frame statistics of the running app, and the service worker that keeps it offline.
/* exported Module */
'use strict';
var Module = (function () {
  const status = document.getElementById('status');
  const show = text => { status.textContent = text; status.style.display = text ? 'flex' : 'none'; };
  // Time spent in each frame of the app, in milliseconds (the last 600).
  const frames = [];
  let frameStart = 0;
  window.velmoraFrameStats = function () {
    const sorted = frames.slice().sort((a, b) => a - b);
    const at = q => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0;
    return {count: sorted.length, median: at(0.5), p95: at(0.95), max: sorted.length ? sorted[sorted.length - 1] : 0};
  };
  window.velmoraResetFrameStats = function () { frames.length = 0; };
  return {
    canvas: document.getElementById('canvas'),
    print: text => console.log(text),
    printErr: text => console.warn(text),
    setStatus: text => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      show(m ? 'Caricamento… ' + Math.round(100 * m[1] / m[2]) + ' %' : (text ? 'Caricamento…' : ''));
    },
    velmoraStarted: () => { show(''); window.velmoraReady = true; },
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      frames.push(performance.now() - frameStart);
      if (frames.length > 600) frames.shift();
    },
    onExit: () => { show('Velmora è chiusa. Ricarica la pagina per riaprirla.'); window.velmoraExited = true; },
    onAbort: what => { show('Velmora si è fermata: ' + what); },
  };
})();

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('service worker:', e));
  });
}
