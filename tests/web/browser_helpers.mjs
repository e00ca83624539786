// What the browser tests share: the page served as a server would, headless Chromium, the phone
// they stand for (390 x 844 at 3x, a touch screen), and the app's own hooks to wait on and to tap
// with (velmoraReady, velmoraInspect).
import assert from 'node:assert/strict';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

export const dir = process.env.VELMORA_WEB_DIR || new URL('../../out/web', import.meta.url).pathname;
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

export async function start() {
  const server = await serve(dir);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // SwiftShader stands in for a GPU; the sandbox cannot start as root.
    args: ['--enable-unsafe-swiftshader', '--no-sandbox'],
  });
  return {server, browser, base: `http://127.0.0.1:${server.address().port}/`};
}

// A page of the app, with its errors and the CSP's complaints collected.
export async function open(context, url, {ready = true} = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', e => page.errors.push(e.message));
  page.on('console', m => { if (/Content.Security.Policy|Refused to/.test(m.text())) page.errors.push(m.text()); });
  await page.goto(url);
  if (ready) await waitReady(page);
  return page;
}
export const waitReady = page => page.waitForFunction(() => window.velmoraReady === true, null, {timeout: 60000});
export const inspect = (page, what) => page.evaluate(w => window.velmoraInspect(w), what);
export async function waitFor(page, what, pattern, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = '';
  while (Date.now() < end) {
    last = await inspect(page, what);
    if (pattern.test(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: ${pattern} not seen in ${timeout} ms; last:\n${last.slice(0, 2000)}`);
}
export const field = (state, key) => new RegExp(`^${key}=(.*)$`, 'm').exec(state)?.[1];
// Until no scene change and no animation runs: a tap in the middle of one may go to what leaves.
export const settled = page => waitFor(page, 'motion', /^scenes=0 tweens=0$/m);
// Until the app has run a frame: what the page was just given is then taken in.
export const nextFrame = page => page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
// Where an object found by `what` ("find NAME" or "text TEXT") is on the page, in CSS pixels,
// once it has come to rest.
export async function at(page, what) {
  const found = /^-?[\d.]+ -?[\d.]+/;
  await nextFrame(page);
  await waitFor(page, what, found);
  await settled(page);
  const [x, y] = (await waitFor(page, what, found)).trim().split(' ').map(Number);
  const [scale, ox, oy] = (await inspect(page, 'screen')).trim().split(' ').map(Number);
  const r = await page.evaluate(() => {
    const c = document.getElementById('canvas'), b = c.getBoundingClientRect();
    return {left: b.left, top: b.top, k: b.width / c.width};
  });
  return {x: r.left + (x - ox) * scale * r.k, y: r.top + (y - oy) * scale * r.k};
}
// A tap of a finger (a touch screen's events, as a phone sends them).
export async function tap(page, what) {
  const p = await at(page, what);
  await page.touchscreen.tap(p.x, p.y);
}
export async function click(page, what) {
  const p = await at(page, what);
  await page.mouse.click(p.x, p.y);
}
// Into a category's viewer, past the rating question the app asks once.
export async function openViewer(page, category = 'Motivazionali') {
  await tap(page, `text ${category}`);
  await waitFor(page, 'state', /^scene=showquote$/m);
  await waitFor(page, 'state', /^permiteIrAtras=true$/m);
  await settled(page);
  if (/"Ti piace questa app\?"/.test(await inspect(page, 'texts'))) {
    await tap(page, 'text No grazie');
    await waitFor(page, 'texts', /^(?![\s\S]*"Ti piace questa app\?")/);
  }
}
// The page's own notice, as shown (empty when hidden).
export const notice = page => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n.hidden ? '' : document.getElementById('notice-text').textContent;
});
