// Measures the page as a first visit on a phone's slow link: bytes before the first frame and in
// all, the first frame's time, and the frames of the first screen changes.
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';
const dir = process.argv[2] || new URL('../../out/web', import.meta.url).pathname;
const server = await serve(dir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--enable-unsafe-swiftshader', '--no-sandbox']});
const ctx = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
const page = await ctx.newPage();
const cdp = await ctx.newCDPSession(page);
await cdp.send('Network.enable');
let bytes = 0;
cdp.on('Network.loadingFinished', e => { bytes += e.encodedDataLength; });
const slow = process.argv[3] !== 'fast';
if (slow) await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 94000});
const t0 = Date.now();
await page.goto(base);
await page.waitForFunction(() => window.velmoraReady === true, null, {timeout: 300000, polling: 50});
const first = Date.now() - t0, before = bytes;
await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForTimeout(3000);
const total = server.sent.reduce((a, r) => a + r.bytes, 0);
console.log(`first frame ${first} ms; before it ${(before / 1e6).toFixed(2)} MB; first visit ${(total / 1e6).toFixed(2)} MB (${server.sent.length} requests)`);
const insp = w => page.evaluate(x => window.velmoraInspect(x), w);
async function until(w, re) { for (;;) { const t = await insp(w); if (re.test(t)) return t; await page.waitForTimeout(50); } }
await until('texts', /"Tutte le frasi"/);
async function tapAt(what) {
  const [x, y] = (await until(what, /^-?[\d.]+ /)).trim().split(' ').map(Number);
  const [s, ox, oy, d] = (await insp('screen')).trim().split(' ').map(Number);
  await page.mouse.click((x - ox) * s / d, (y - oy) * s / d);
}
await until('motion', /^scenes=0 tweens=0/m);
for (const [what, label, done] of [['text Motivazionali', 'into the viewer', /^scene=showquote$/m], ['find background', 'picker', /^pickerOpen=true$/m]]) {
  await until('motion', /^scenes=0/m);
  await page.waitForTimeout(1500);
  await page.evaluate(() => window.velmoraResetFrameStats());
  await tapAt(what);
  await until('state', done);
  await until('motion', /^scenes=0 tweens=0/m);
  const st = await page.evaluate(() => window.velmoraFrameStats());
  console.log(`${label}: worst frame ${st.max.toFixed(1)} ms, p95 ${st.p95.toFixed(1)} (${st.count} frames)`);
}
await browser.close(); server.close();
