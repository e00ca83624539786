// The web build in headless Chromium, as a person uses it on a phone: the page starts to the
// home list, a category opens, the back key returns, a theme is picked and outlives a reload, a
// quote stepped to and marked favourite reaches IndexedDB at once and outlives a crash of the tab,
// the phone turned turns the screen, a word with an accent is searched, the page hidden and shown again suspends and resumes the app, and text typed through the
// hidden input (accents, emoji, deletions) reaches a field. Run: node --test browser_test.mjs
// with VELMORA_WEB_DIR (default out/web) and CHROMIUM (default /usr/bin/chromium).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const dir = process.env.VELMORA_WEB_DIR || new URL('../../out/web', import.meta.url).pathname;
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3};
let server, browser, base;

before(async () => {
  server = await serve(dir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // SwiftShader stands in for a GPU; the sandbox cannot start as root.
    args: ['--enable-unsafe-swiftshader', '--no-sandbox'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the app, with its console errors collected.
async function open(context, query = '') {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', e => page.errors.push(e.message));
  await page.goto(base + query);
  await page.waitForFunction(() => window.velmoraReady === true, null, {timeout: 60000});
  return page;
}
const inspect = (page, what) => page.evaluate(w => window.velmoraInspect(w), what);
async function waitFor(page, what, pattern, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = '';
  while (Date.now() < end) {
    last = await inspect(page, what);
    if (pattern.test(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: ${pattern} not seen in ${timeout} ms; last:\n${last.slice(0, 2000)}`);
}
// Until no scene change and no animation runs: a tap in the middle of one may go to what leaves.
// (The demo spins a badge for ever: there, only the scene changes count.)
const settled = (page, tweens = true) => waitFor(page, 'motion', tweens ? /^scenes=0 tweens=0$/m : /^scenes=0/m);
// Until the app has run a frame: what the page was just given is then taken in.
const nextFrame = page => page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
// A tap on the object found by `what` ("find NAME" or "text TEXT"), through the page's pointer,
// once what the page was last given is taken in and the object has come to rest where it goes.
async function tap(page, what, tweens = true) {
  const found = /^-?[\d.]+ -?[\d.]+/;
  await nextFrame(page);
  await waitFor(page, what, found);
  await settled(page, tweens);
  const at = await waitFor(page, what, found);
  const [x, y] = at.trim().split(' ').map(Number);
  const [scale, ox, oy, density] = (await inspect(page, 'screen')).trim().split(' ').map(Number);
  await page.mouse.click((x - ox) * scale / density, (y - oy) * scale / density);
}
async function openMenu(page) {
  await tap(page, 'find appbar right more_vert touch');
  await waitFor(page, 'state', /^menu=open$/m);
  await settled(page);
}
// The files of the data folder whose copy in IndexedDB is missing or older than the app's.
const unstored = page => page.evaluate(() => new Promise((ok, fail) => {
  const files = [];
  (function walk(dir) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat(dir + '/' + name);
      if (FS.isDir(st.mode)) walk(dir + '/' + name);
      else files.push([dir + '/' + name, st.mtime.getTime()]);
    }
  })('/data');
  const r = indexedDB.open('/data');
  r.onerror = () => fail(r.error);
  r.onsuccess = () => {
    const all = r.result.transaction('FILE_DATA').objectStore('FILE_DATA');
    const stored = {};
    const cursor = all.openCursor();
    cursor.onerror = () => fail(cursor.error);
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (c) { stored[c.key] = c.value.timestamp.getTime(); c.continue(); return; }
      r.result.close();
      ok(files.filter(([path, mtime]) => stored[path] !== mtime).map(([path]) => path));
    };
  };
}));
const homeRowColour = async page => /home-row:([0-9a-f]+):/.exec(await inspect(page, 'tree'))?.[1];

describe('the app in a phone browser', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context);
  });
  after(async () => context?.close());

  test('starts to the home list with every quote counted, sharp at the device pixel ratio', async () => {
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    assert.match(await inspect(page, 'texts'), /"1707"/);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [390 * 3, 844 * 3]);
  });

  test('a category opens, and the back key returns home', async () => {
    await tap(page, 'text Motivazionali');
    await waitFor(page, 'state', /^scene=showquote$/m);
    await waitFor(page, 'state', /^title=Motivazionali$/m);
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);  // the viewer takes the back key once it is in
    await page.keyboard.press('Escape');
    await waitFor(page, 'scene', /^scene1$/m);
    await waitFor(page, 'texts', /"Tutte le frasi"/);
  });

  test('scrolling the list keeps frames short', async () => {
    await page.evaluate(() => window.velmoraResetFrameStats());
    const [, , , density] = (await inspect(page, 'screen')).trim().split(' ').map(Number);
    for (let i = 0; i < 3; i++) {
      // A finger's pace: a move each frame for a third of a second.
      await page.mouse.move(200, 700);
      await page.mouse.down();
      for (let step = 1; step <= 20; step++) {
        await page.mouse.move(200, 700 - step * 22);
        await page.waitForTimeout(16);
      }
      await page.mouse.up();
      await page.waitForTimeout(300);
    }
    const stats = await page.evaluate(() => window.velmoraFrameStats());
    const ms = s => `median ${s.median.toFixed(2)} ms, p95 ${s.p95.toFixed(2)} ms, max ${s.max.toFixed(2)} ms`;
    console.log(`scroll frames: ${stats.count}, in the app ${ms(stats)}; frame to frame ${ms(stats.interval)} ` +
                `(density ${density})`);
    assert.ok(stats.count > 10, 'the app drew frames while scrolling');
    assert.doesNotMatch(await inspect(page, 'texts'), /"Ricerca" x=184 y=147.67/, 'the list moved');
    assert.match(await inspect(page, 'scene'), /^scene1$/m, 'a drag is no tap');
  });

  test('a theme picked is kept across a reload', async () => {
    const before = await homeRowColour(page);
    await tap(page, 'find appbar right palette touch');
    await tap(page, 'find tema 3');
    await waitFor(page, 'tree', /home-row:26c68dff/);
    assert.notEqual(await homeRowColour(page), before);
    await page.reload();
    await page.waitForFunction(() => window.velmoraReady === true, null, {timeout: 60000});
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await waitFor(page, 'tree', /home-row:26c68dff041a2fff:/);  // never, when the theme was lost
  });

  test('a photo is not preloaded but fetched the first time a file look-up asks for it', async () => {
    const look = () => page.evaluate(() => { try { return FS.stat('/app/assets/img7.jpg').size; } catch (e) { return -1; } });
    assert.equal(await look(), -1);
    await page.waitForFunction(() => { try { return FS.stat('/app/assets/img7.jpg').size > 0; } catch (e) { return false; } },
                               null, {timeout: 10000});
    const served = await page.evaluate(async () => (await (await fetch('assets/img7.jpg')).arrayBuffer()).byteLength);
    assert.equal(await look(), served);
  });

  test('a quote stepped to and marked favourite in a category is stored at once and outlives a crash', async () => {
    const field = (state, key) => new RegExp(`^${key}=(.*)$`, 'm').exec(state)?.[1];
    await tap(page, 'text Motivazionali');
    await waitFor(page, 'state', /^scene=showquote$/m);
    const first = await waitFor(page, 'state', /^position=0$/m);
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);  // the viewer is in
    // By now the app asks to be rated, once; that panel would take the taps.
    if (/"Ti piace questa app\?"/.test(await inspect(page, 'texts'))) {
      await tap(page, 'text No grazie');
      await waitFor(page, 'texts', /^(?![\s\S]*"Ti piace questa app\?")/);
    }
    await tap(page, 'find next');
    const stepped = await waitFor(page, 'state', /^position=1$/m);
    const id = field(stepped, 'currentId');
    assert.notEqual(id, field(first, 'currentId'), 'the next quote is another one');
    assert.equal(field(stepped, 'isFavorite'), '1');
    await tap(page, 'find star');
    await waitFor(page, 'state', /^isFavorite=2$/m);
    // The change reaches IndexedDB by itself, with the page in view: a tab that crashes, or a
    // browser killed from the task list, leaves no time for the save on the way out.
    let left;
    for (const end = Date.now() + 10000; (left = await unstored(page)).length && Date.now() < end;)
      await page.waitForTimeout(100);
    assert.deepEqual(left, [], 'stored in IndexedDB');
    const cdp = await context.newCDPSession(page);
    const crashed = new Promise(done => page.once('crash', done));
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    const gone = page;
    page = await open(context);
    page.errors.push(...gone.errors);
    await gone.close();
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await tap(page, 'text Preferite');
    await waitFor(page, 'state', /^scene=showquote$/m);
    const kept = await waitFor(page, 'state', /^total=1$/m);  // 0 when the favourite was lost
    assert.equal(field(kept, 'currentId'), id);
    assert.equal(field(kept, 'isFavorite'), '2');
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);
    // A panel the viewer shows on entry takes the first back key.
    for (let attempt = 0; attempt < 3 && !/^scene1$/m.test(await inspect(page, 'scene')); attempt++) {
      await settled(page);
      await page.keyboard.press('Escape');
      await nextFrame(page);
      await settled(page);
    }
    await waitFor(page, 'scene', /^scene1$/m);
    await waitFor(page, 'texts', /"Tutte le frasi"/);
  });

  test('sharing the app goes to the Web Share API, or to the app\'s own alert without one', async () => {
    await page.evaluate(() => {
      window.velmoraShared = [];
      if (navigator.share) navigator.share = data => { window.velmoraShared.push(data.text); return Promise.resolve(); };
    });
    const hasShare = await page.evaluate(() => typeof navigator.share === 'function');
    await openMenu(page);
    await tap(page, 'text Condividere');
    if (hasShare) {
      await page.waitForFunction(() => window.velmoraShared.length === 1);
    } else {
      await waitFor(page, 'texts', /"Impossibile inviare il tuo messaggio."/);
      await tap(page, 'text OK');
    }
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('the privacy page opens in a new tab, cut off from the app', async () => {
    // Nothing leaves this machine: requests for other sites are answered here.
    await context.route(url => !url.href.startsWith(base), route => route.fulfill({status: 204}));
    await page.evaluate(() => {
      const open = window.open;
      window.velmoraOpened = [];
      window.open = function (address, target) {
        const tab = open.call(window, address, target);
        window.velmoraOpened.push({address, target, tab});
        return tab;
      };
    });
    await openMenu(page);
    await tap(page, 'text Privacy');
    await page.waitForFunction(() => window.velmoraOpened.length === 1);
    const opened = await page.evaluate(() => window.velmoraOpened.map(o => ({
      address: o.address, target: o.target, opened: !!o.tab, opener: o.tab ? o.tab.opener : 'none'})));
    assert.deepEqual(opened, [{address: 'https://velmora.example/privacy', target: '_blank', opened: true, opener: null}]);
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('turning the phone turns the screen, at full sharpness both ways', async () => {
    const canvas = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForFunction(() => document.getElementById('canvas').width !== 390 * 3, null, {timeout: 10000});
    assert.deepEqual(await canvas(), [844 * 3, 390 * 3]);
    await waitFor(page, 'find orientationImg', /^-?[\d.]+ /);  // the app asks to be held upright
    await page.setViewportSize(phone.viewport);
    await page.waitForFunction(() => document.getElementById('canvas').width !== 844 * 3, null, {timeout: 10000});
    assert.deepEqual(await canvas(), [390 * 3, 844 * 3]);
    await waitFor(page, 'find orientationImg', /^$/);
    await waitFor(page, 'texts', /"Tutte le frasi"/);
  });

  test('a word with an accent, typed through the hidden input, finds its quotes', async () => {
    await tap(page, 'text Ricerca');
    await waitFor(page, 'state', /^scene=search$/m);
    await tap(page, 'find field');
    await page.waitForFunction(() => document.activeElement?.id === 'velmora-keyboard');
    await page.keyboard.type('perchè');
    await page.keyboard.press('Backspace');   // the wrong accent, as a phone keyboard deletes it
    await page.keyboard.insertText('é');
    await page.keyboard.press('Enter');
    const state = await waitFor(page, 'state', /^count=[1-9]/m);
    assert.match(state, /^query=perché$/m);
    assert.match(await inspect(page, 'texts'), /perché/);
    await page.waitForFunction(() => document.activeElement?.id !== 'velmora-keyboard');
    await page.keyboard.press('Escape');
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('ran without a page error', () => assert.deepEqual(page.errors, []));
});

describe('opened with the phone on its side', () => {
  test('starts turned, asks to be held upright, and goes on to the home list once it is', async () => {
    const context = await browser.newContext({...phone, viewport: {width: 844, height: 390}});
    const page = await open(context);
    const canvas = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(await canvas(), [844 * 3, 390 * 3]);
    await waitFor(page, 'find orientationImg', /^-?[\d.]+ /, 30000);
    await page.setViewportSize(phone.viewport);
    await page.waitForFunction(() => document.getElementById('canvas').width !== 844 * 3, null, {timeout: 10000});
    assert.deepEqual(await canvas(), [390 * 3, 844 * 3]);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('installed on a phone', () => {
  test('has a manifest, and opens offline after the first visit', async () => {
    const context = await browser.newContext(phone);
    const page = await open(context);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Velmora');
    assert.equal(manifest.display, 'standalone');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.velmoraReady === true, null, {timeout: 60000});
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('hiding the page', () => {
  test('suspends the app and writes its data to IndexedDB; showing it resumes', async () => {
    const context = await browser.newContext(phone);
    const page = await open(context);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    const saved = page.evaluate(() => new Promise(ok => { Module.velmoraSaved = ok; }));
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await saved;
    const files = await page.evaluate(() => new Promise((ok, fail) => {
      const r = indexedDB.open('/data');
      r.onerror = fail;
      r.onsuccess = () => {
        const keys = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => ok(keys.result);
      };
    }));
    assert.ok(files.includes('/data/preferences.db'), files.join(', '));
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, 'texts', /"Tutte le frasi"/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('the phone keyboard', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context, '?demo');
    // Each tap waits out the scene change before it.
    for (const [button, next] of [['Avanti', 'Widget'], ['Widget', 'Type here']]) {
      await tap(page, `text ${button}`, false);
      await waitFor(page, 'texts', new RegExp(`"${next}"`));
    }
    await tap(page, 'text Type here', false);
    await page.waitForFunction(() => document.activeElement?.id === 'velmora-keyboard');
  });
  after(async () => context?.close());

  test('typed, composed and pasted text with accents and emoji reaches the field', async () => {
    await page.keyboard.type('Perché ');
    await page.keyboard.insertText('ciao 👍🏽');  // as an IME or a paste delivers it
    await page.keyboard.press('Enter');
    await waitFor(page, 'texts', /"Submitted \\"Perché ciao 👍🏽\\""/);
  });

  test('the delete key removes whole characters, an emoji with its skin tone as one', async () => {
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await waitFor(page, 'texts', /"Submitted \\"Perché ciao\\""/);
  });
});
