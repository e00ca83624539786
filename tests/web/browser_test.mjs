// The web build in headless Chromium, as a person uses it on a phone (390 x 844 at 3x, touch
// taps): the page starts to the home list, a category opens, the back key and the page's history
// go back, a theme is picked and outlives a reload, a quote stepped to and marked favourite
// reaches IndexedDB at once and outlives a crash of the tab, the phone turned turns the screen,
// the canvas keeps to the visible viewport under an address bar and gets the safe-area insets,
// and text typed, composed by an IME or pasted reaches a field, with the keyboard raised by the
// tap itself. Run: node --test browser_test.mjs with VELMORA_WEB_DIR (default out/web) and
// CHROMIUM (default /usr/bin/chromium).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {at, field, inspect, nextFrame, notice, open, openViewer, phone, settled, start, tap, waitFor, waitReady}
  from './browser_helpers.mjs';

let server, browser, base;
before(async () => ({server, browser, base} = await start()));
after(async () => {
  await browser?.close();
  server?.close();
});

async function openMenu(page) {
  await tap(page, 'find appbar right more_vert touch');
  await waitFor(page, 'state', /^menu=open$/m);
  await settled(page);
}
const canvasSize = page => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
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
// Back home from the viewer: a panel it shows (on entry, or left open) takes a back key first.
async function leaveViewer(page) {
  for (let attempt = 0; attempt < 3 && !/^scene1$/m.test(await inspect(page, 'scene')); attempt++) {
    await settled(page);
    await page.keyboard.press('Escape');
    await nextFrame(page);
    await settled(page);
  }
  await waitFor(page, 'scene', /^scene1$/m);
  await waitFor(page, 'texts', /"Tutte le frasi"/);
}
const homeRowColour = async page => /home-row:([0-9a-f]+):/.exec(await inspect(page, 'tree'))?.[1];

describe('the app in a phone browser', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context, base);
  });
  after(async () => context?.close());

  test('starts to the home list with every quote counted, sharp at the device pixel ratio', async () => {
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    assert.match(await inspect(page, 'texts'), /"1707"/);
    assert.deepEqual(await canvasSize(page), [390 * 3, 844 * 3]);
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
    // Within a frame of a 60 Hz screen in the app, and the page keeping the pace of its frames.
    assert.ok(stats.p95 <= 16.7, `frames in the app: p95 ${stats.p95.toFixed(2)} ms`);
    assert.ok(stats.interval.median <= 34, `frame to frame: median ${stats.interval.median.toFixed(2)} ms`);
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
    await waitReady(page);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await waitFor(page, 'tree', /home-row:26c68dff041a2fff:/);  // never, when the theme was lost
  });

  test('a photo and a font are not loaded with the page but fetched the first time a look-up asks for one', async () => {
    for (const name of ['assets/img7.jpg', 'assets/fonts/Chewy.ttf']) {
      const look = () => page.evaluate(p => { try { return FS.stat(p).size; } catch (e) { return -1; } }, '/app/' + name);
      assert.equal(await look(), -1, name);
      await page.evaluate(p => { try { FS.stat(p); } catch (e) { /* the look-up asks for it */ } }, '/app/' + name);
      await page.waitForFunction(p => { try { return FS.stat(p).size > 0; } catch (e) { return false; } }, '/app/' + name,
                                 {timeout: 10000});
      const served = await page.evaluate(async n => (await (await fetch(velmoraBuild.assets[n])).arrayBuffer()).byteLength, name);
      assert.equal(await look(), served, name);
    }
  });

  test('a quote stepped to and marked favourite in a category is stored at once and outlives a crash', async () => {
    await openViewer(page);
    const first = await waitFor(page, 'state', /^position=0$/m);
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
    page = await open(context, base);
    page.errors.push(...gone.errors);
    await gone.close();
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await tap(page, 'text Preferite');
    await waitFor(page, 'state', /^scene=showquote$/m);
    const kept = await waitFor(page, 'state', /^total=1$/m);  // 0 when the favourite was lost
    assert.equal(field(kept, 'currentId'), id);
    assert.equal(field(kept, 'isFavorite'), '2');
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);
    await leaveViewer(page);
  });

  test('sharing goes to the Web Share API; without one the text is copied and the person told', async () => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: base});
    await page.evaluate(() => {
      window.velmoraShared = [];
      Object.defineProperty(navigator, 'share', {configurable: true, writable: true,
                                                 value: data => { window.velmoraShared.push(data.text); return Promise.resolve(); }});
    });
    await openMenu(page);
    await tap(page, 'text Condividere');
    await page.waitForFunction(() => window.velmoraShared.length === 1);
    assert.match(await page.evaluate(() => window.velmoraShared[0]), /Consiglia Velmora/);
    await waitFor(page, 'scene', /^scene1$/m);
    await page.evaluate(() => { delete navigator.share; Object.defineProperty(navigator, 'share', {configurable: true, value: undefined}); });
    await openMenu(page);
    await tap(page, 'text Condividere');
    // Said in the app's own notice, as a phone's system says it.
    await waitFor(page, 'texts', /"Frase copiata"/);
    assert.equal(await notice(page), '', 'not in the page\'s own notice');
    assert.match(await page.evaluate(() => navigator.clipboard.readText()), /Consiglia Velmora/);
    assert.doesNotMatch(await inspect(page, 'texts'), /"Impossibile inviare il tuo messaggio."/);
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('a picture the browser cannot share goes as the quote\'s text, and the person is told', async () => {
    await page.evaluate(() => {
      window.velmoraShared = [];
      Object.defineProperty(navigator, 'share', {configurable: true, writable: true,
                                                 value: data => { window.velmoraShared.push(data); return Promise.resolve(); }});
      Object.defineProperty(navigator, 'canShare', {configurable: true, writable: true, value: () => false});
    });
    await openViewer(page);
    const quote = field(await inspect(page, 'state'), 'quoteText');
    await tap(page, 'find share');
    await waitFor(page, 'state', /^shareOpen=true$/m);
    await tap(page, 'find shareImage');
    await page.waitForFunction(() => window.velmoraShared.length === 1);
    const shared = await page.evaluate(() => ({text: window.velmoraShared[0].text, files: window.velmoraShared[0].files}));
    assert.equal(shared.files, undefined);
    assert.ok(shared.text.startsWith(quote), shared.text);
    await waitFor(page, 'texts', /"Questo browser non condivide immagini/);
    await page.evaluate(() => { delete navigator.canShare; delete navigator.share; });
    await leaveViewer(page);
  });

  test('saving the card downloads its picture, and the viewer says so', async () => {
    await openViewer(page);
    const downloaded = page.waitForEvent('download');
    await tap(page, 'find save');
    const file = await downloaded;
    assert.match(file.suggestedFilename(), /^velmora-\d+\.jpg$/);
    const bytes = readFileSync(await file.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xff, 0xd8, 0xff], 'a JPEG');
    await waitFor(page, 'texts', /"Immagine scaricata"/);
    assert.doesNotMatch(await inspect(page, 'texts'), /galleria/);
    await leaveViewer(page);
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
    // The person comes back from the tab: the browser keeps a tab behind another to a frame a second.
    await page.evaluate(() => window.velmoraOpened.forEach(o => o.tab.close()));
    await page.bringToFront();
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

  test('ran without a page error or a complaint of the page\'s Content-Security-Policy', () => assert.deepEqual(page.errors, []));
});

describe('the first changes of screen', () => {
  test('into the viewer and into its picker, each frame within two of a 60 Hz screen', async () => {
    const context = await browser.newContext(phone);
    const page = await open(context, base);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await settled(page);
    const ms = s => `max ${s.max.toFixed(1)} ms, p95 ${s.p95.toFixed(1)} ms over ${s.count} frames`;
    await page.evaluate(() => window.velmoraResetFrameStats());
    await openViewer(page);
    const viewer = await page.evaluate(() => window.velmoraFrameStats());
    // The picker opens once the person has read a while: the page has had idle time to get ready
    // what the picker opens on.
    await page.waitForFunction(() => velmoraBuild.warm.showquote.every(name => Module.velmoraWarmed.has(name)), null,
                               {timeout: 20000});
    await settled(page);
    await page.evaluate(() => window.velmoraResetFrameStats());
    await tap(page, 'find background');
    await waitFor(page, 'state', /^pickerOpen=true$/m);
    await settled(page);
    const picker = await page.evaluate(() => window.velmoraFrameStats());
    console.log(`first change into the viewer: ${ms(viewer)}; into the picker: ${ms(picker)}`);
    assert.ok(viewer.max <= 33.4, `into the viewer: ${ms(viewer)}`);
    assert.ok(picker.max <= 33.4, `into the picker: ${ms(picker)}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('opened with the phone on its side', () => {
  test('starts turned, asks to be held upright, and goes on to the home list once it is', async () => {
    const context = await browser.newContext({...phone, viewport: {width: 844, height: 390}});
    const page = await open(context, base);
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
  test('has a manifest with its id and icons, and opens offline after the first visit', async () => {
    const context = await browser.newContext(phone);
    const page = await open(context, base);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Velmora');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.id, './');
    const icons = manifest.icons.map(i => `${i.sizes} ${i.purpose}`).sort();
    assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
      const size = await page.evaluate(src => new Promise(ok => {
        const im = new Image();
        im.onload = () => ok(`${im.naturalWidth}x${im.naturalHeight}`);
        im.onerror = () => ok('unreadable');
        im.src = src;
      }), icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    await context.setOffline(true);
    await page.reload();
    await waitReady(page);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('hiding the page', () => {
  test('suspends the app and writes its data to IndexedDB; showing it resumes', async () => {
    const context = await browser.newContext(phone);
    const page = await open(context, base);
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
  let context, page, cdp;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context, base);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await tap(page, 'text Ricerca');
    await waitFor(page, 'state', /^scene=search$/m);
    await settled(page);
    cdp = await context.newCDPSession(page);
  });
  after(async () => context?.close());
  const text = async () => field(await inspect(page, 'state'), 'text');

  test('the tap on the field itself raises the keyboard (a focus given inside the touch)', async () => {
    // What iOS asks: the input is focused while the touch is handled, not on a later frame.
    await page.evaluate(() => {
      window.velmoraFocusAtTouchEnd = [];
      window.addEventListener('touchend', () => window.velmoraFocusAtTouchEnd.push(document.activeElement?.id || ''));
    });
    await tap(page, 'find field');
    await page.waitForFunction(() => window.velmoraFocusAtTouchEnd.length > 0);
    assert.equal(await page.evaluate(() => window.velmoraFocusAtTouchEnd[0]), 'velmora-keyboard');
  });

  test('a word being composed shows as it grows, is replaced when committed, and Enter submits it', async () => {
    for (const step of ['a', 'am', 'amo', 'amor']) {
      await cdp.send('Input.imeSetComposition', {text: step, selectionStart: step.length, selectionEnd: step.length});
      await nextFrame(page);
      await waitFor(page, 'state', new RegExp(`^text=${step}$`, 'm'));
    }
    await cdp.send('Input.insertText', {text: 'amore'});  // the keyboard commits its suggestion
    await waitFor(page, 'state', /^text=amore$/m);
    await page.keyboard.press('Enter');
    const state = await waitFor(page, 'state', /^count=[1-9]/m);
    assert.match(state, /^query=amore$/m);
  });

  test('typed and pasted text with accents and emoji reaches the field; delete takes whole characters', async () => {
    await tap(page, 'find field');
    await page.waitForFunction(() => document.activeElement?.id === 'velmora-keyboard');
    for (let n = (await text()).length; n > 0; n--) await page.keyboard.press('Backspace');
    await waitFor(page, 'state', /^text=$/m);
    await page.keyboard.type('Perché ');
    await page.keyboard.insertText('ciao 👍🏽');  // as an IME or a paste delivers it
    await waitFor(page, 'state', /^text=Perché ciao 👍🏽$/m);
    await page.keyboard.press('Backspace');  // the emoji with its skin tone, as one
    await waitFor(page, 'state', /^text=Perché ciao $/m);
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await waitFor(page, 'state', /^text=Perché cia$/m);
  });

  test('what is typed right after the tap reaches the field however late the app\'s next frame comes', async () => {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.id !== 'velmora-keyboard');
    const before = await text();
    const p = await at(page, 'find field');
    // A busy phone: the app's frames held for a second and a half from now.
    await page.evaluate(() => {
      const until = performance.now() + 1500, pre = Module.preMainLoop;
      Module.preMainLoop = () => (performance.now() < until ? false : pre());
    });
    await page.touchscreen.tap(p.x, p.y);
    await page.keyboard.type('sì');
    await waitFor(page, 'state', new RegExp(`^text=${before}sì$`, 'm'));
  });
});

describe('the page\'s history as the back key', () => {
  test('back closes the picker, leaves the viewer, asks on the home screen, and leaving goes to the page before', async () => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', e => page.errors.push(e.message));
    await page.goto(base + 'licenses/Roboto.txt');  // the page the person came from
    await page.goto(base);
    await waitReady(page);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    await openViewer(page);
    assert.ok(await page.evaluate(() => Module.velmoraHistoryArmed()), 'a touch took the app\'s entry');
    await tap(page, 'find background');
    await waitFor(page, 'state', /^pickerOpen=true$/m);
    await settled(page);
    await page.goBack();
    await waitFor(page, 'state', /^pickerOpen=false$/m);
    assert.match(await inspect(page, 'scene'), /^showquote$/m, 'the picker closed, the viewer stays');
    await settled(page);
    await page.goBack();
    await waitFor(page, 'scene', /^scene1$/m);
    await settled(page);
    await page.goBack();
    await waitFor(page, 'texts', /"Sei sicuro di voler uscire\?"/);
    assert.equal(new URL(page.url()).pathname, '/', 'still on the app');
    await tap(page, 'text Sì');
    await page.waitForURL(/licenses\/Roboto\.txt$/, {timeout: 10000});
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

describe('the visible viewport', () => {
  test('under an address bar the canvas keeps to what shows and follows it, unstretched, with the insets', async () => {
    const context = await browser.newContext(phone);
    // A phone's browser with its 56-pixel bar shown: the visual viewport (and innerHeight) is the
    // part below it, while 100vh is the height with the bar hidden; a notch and a home bar.
    await context.addInitScript(() => {
      window.velmoraBar = 56;
      const v = window.visualViewport;
      Object.defineProperty(v, 'height', {configurable: true, get: () => 844 - window.velmoraBar});
      Object.defineProperty(window, 'innerHeight', {configurable: true, get: () => 844 - window.velmoraBar});
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 47, bottom: 34}}).catch(() => {});
    page.errors = [];
    page.on('pageerror', e => page.errors.push(e.message));
    await page.goto(base);
    await waitReady(page);
    await waitFor(page, 'texts', /"Tutte le frasi"/, 30000);
    const box = () => page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return {top: b.top, bottom: b.bottom, width: b.width, height: b.height};
    });
    let b = await box();
    assert.ok(b.bottom <= 788.5, `the canvas ends at ${b.bottom}, under the bar`);
    const [w, h] = await canvasSize(page);
    assert.ok(Math.abs(b.width / b.height - w / h) < 0.01, 'the canvas is not stretched');
    assert.equal(h, 788 * 3, 'the app is laid out for what shows');
    // The app's bottom row of icons is on screen.
    await openViewer(page);
    const save = await at(page, 'find save');
    assert.ok(save.y < 788, `the save icon at ${save.y}`);
    const insets = await page.evaluate(() => Module.velmoraLayout());
    if (insets.insetTop) {  // where this Chromium can set the insets
      assert.deepEqual([insets.insetTop, insets.insetBottom], [47, 34]);
    }
    // The bar goes: the canvas follows the visible viewport, keeping the shape the app has, in its
    // middle; the bar back, it is where it was.
    await page.evaluate(() => { window.velmoraBar = 0; window.visualViewport.dispatchEvent(new Event('resize')); });
    await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().top > 0);
    b = await box();
    assert.ok(b.bottom <= 844.5 && Math.abs(b.width / b.height - w / h) < 0.01, JSON.stringify(b));
    await page.evaluate(() => { window.velmoraBar = 56; window.visualViewport.dispatchEvent(new Event('resize')); });
    await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().top === 0);
    assert.ok((await box()).bottom <= 788.5);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
