// The web build as a screen reader and a keyboard meet it, in headless Chromium: the page's mirror
// of the app's accessibility tree names the home rows and the viewer's actions, activating a
// control by its accessible name does what a tap does, a notice reaches the live region, Tab
// reaches every control with the app's ring following, a person can open a category, step
// through quotes, mark a favourite, search and set a reminder that way, axe-core finds nothing
// under its WCAG 2 A and AA rules on any screen, and the page can be zoomed.
// Run: node --test a11y_test.mjs with VELMORA_WEB_DIR (default out/web) and CHROMIUM.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const require = createRequire(import.meta.url);
const axePath = require.resolve('axe-core/axe.min.js');
const dir = process.env.VELMORA_WEB_DIR || new URL('../../out/web', import.meta.url).pathname;
// bypassCSP: axe-core goes into the page as a script of the test's own, which the page's CSP would refuse.
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, permissions: ['notifications'], bypassCSP: true};
let server, browser, base;

before(async () => {
  server = await serve(dir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--enable-unsafe-swiftshader', '--no-sandbox'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function open(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', e => page.errors.push(e.message));
  await page.goto(base);
  await page.waitForFunction(() => window.velmoraReady === true, null, {timeout: 60000});
  await waitFor(page, 'a11y', /^button "Tutte le frasi"/m, 30000);
  return page;
}
const inspect = (page, what) => page.evaluate(w => window.velmoraInspect(w), what);
async function waitFor(page, what, pattern, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = '';
  while (Date.now() < end) {
    last = await inspect(page, what);
    if (pattern.test(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: ${pattern} not seen in ${timeout} ms; last:\n${last.slice(0, 3000)}`);
}
// No scene change and no animation under way: a press then lands where it is meant to.
const settled = page => waitFor(page, 'motion', /^scenes=0 tweens=0$/m);
const mirror = page => page.locator('#velmora-a11y');
// A control of the mirror by its role and accessible name, as a screen reader finds it.
const control = (page, role, name) => mirror(page).getByRole(role, {name, exact: true});
// What an assistive technology's "activate" does: a click on the element, not a pointer on the page.
async function activate(page, role, name) {
  await settled(page);
  await control(page, role, name).dispatchEvent('click');
}
async function runAxe(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({path: axePath});
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa']}});
    return result.violations.map(v => `${v.id}: ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
  });
}
const focusedName = page => page.evaluate(() => {
  const el = document.activeElement;
  return el ? (el.getAttribute('aria-label') || el.textContent) : '';
});

describe('a screen reader in the page', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context);
  });
  after(async () => context?.close());

  test('the home rows are buttons named after their categories, the bar says its buttons', async () => {
    const snapshot = await mirror(page).ariaSnapshot();
    for (const name of ['Ricerca', 'Preferite', 'Tutte le frasi', 'Motivazionali', 'Sport', 'Notifiche', 'Tema', 'Altre opzioni'])
      assert.match(snapshot, new RegExp(`- button "${name}"`), name);
    assert.match(snapshot, /- paragraph: Velmora/);
    // Chromium's own tree, which the platform's screen reader reads.
    const cdp = await context.newCDPSession(page);
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const buttons = nodes.filter(n => n.role?.value === 'button' && !n.ignored).map(n => n.name?.value);
    assert.ok(buttons.includes('Sport') && buttons.includes('Preferite'), buttons.join(', '));
    await cdp.detach();
  });

  test('activating "Preferite" by its accessible name opens the favourites, with the actions by their labels', async () => {
    await activate(page, 'button', 'Preferite');
    await waitFor(page, 'state', /^title=Preferite$/m);
    await waitFor(page, 'a11y', /^button "Condividi"/m);
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);  // the viewer takes the back key once it is in
    const snapshot = await mirror(page).ariaSnapshot();
    for (const line of ['button "Indietro"', 'button "Aggiungi ai preferiti"', 'button "Condividi"', 'button "Sfondo"',
                        'button "Carattere"', 'switch "Autore"', 'slider "Dimensione del testo"', 'button "Salva nella galleria"'])
      assert.match(snapshot, new RegExp(line.replace(/"/g, '"')), line);
    await page.keyboard.press('Escape');
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('opens a category, steps through quotes, marks a favourite and hears the notices', async () => {
    await waitFor(page, 'a11y', /^button "Motivazionali"/m);
    await activate(page, 'button', 'Motivazionali');
    await waitFor(page, 'state', /^title=Motivazionali$/m);
    await waitFor(page, 'a11y', /^text "1 di 241"/m);
    await activate(page, 'button', 'Frase successiva');
    await waitFor(page, 'a11y', /^text "2 di 241"/m);
    assert.equal(await control(page, 'button', 'Aggiungi ai preferiti').getAttribute('aria-pressed'), 'false');
    await activate(page, 'button', 'Aggiungi ai preferiti');
    await waitFor(page, 'state', /^isFavorite=2$/m);
    await page.waitForFunction(() => document.querySelector('#velmora-a11y button[aria-pressed="true"]')?.textContent ===
                                     'Aggiungi ai preferiti');
    await activate(page, 'button', 'Copia la frase');
    await page.waitForFunction(() => Module.velmoraA11y.said.includes('Frase copiata'));
    await page.waitForFunction(() => document.getElementById('velmora-live').textContent === 'Frase copiata');
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);
    await page.keyboard.press('Escape');
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('searches through the field named for it', async () => {
    await activate(page, 'button', 'Ricerca');
    await waitFor(page, 'state', /^scene=search$/m);
    await waitFor(page, 'a11y', /^text field "Cerca tra le frasi"/m);
    await activate(page, 'textbox', 'Cerca tra le frasi');
    await page.waitForFunction(() => document.activeElement?.id === 'velmora-keyboard');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Cerca tra le frasi');
    await page.keyboard.type('vita');
    await page.keyboard.press('Enter');
    await waitFor(page, 'state', /^count=[1-9]/m);
    await page.waitForFunction(() => document.querySelector('#velmora-a11y [role=textbox]')?.textContent === 'vita');
    assert.ok(await control(page, 'button', 'Pagina 1').count() === 1);
    await page.keyboard.press('Escape');
    await waitFor(page, 'scene', /^scene1$/m);
  });

  test('sets a reminder: a time stepped on its wheel, saved, and said so', async () => {
    await activate(page, 'button', 'Notifiche');
    await waitFor(page, 'state', /^scene=overlayReminder$/m);
    const before = /^timeLine=(.*)$/m.exec(await inspect(page, 'state'))[1];
    await activate(page, 'button', "Modifica l'orario");
    await waitFor(page, 'a11y', /^adjustable "Ore"/m);
    await settled(page);
    const hours = control(page, 'slider', 'Ore');
    const shown = await hours.getAttribute('aria-valuetext');
    await hours.focus();
    await page.keyboard.press('ArrowUp');  // a screen reader's swipe up moves the range the same way
    await page.waitForFunction(h => document.querySelector('#velmora-a11y input[aria-label="Ore"]')?.getAttribute('aria-valuetext') !== h,
                               shown);
    await settled(page);
    await activate(page, 'button', 'Chiudi');
    await waitFor(page, 'state', /^popup=none$/m);
    assert.notEqual(/^timeLine=(.*)$/m.exec(await inspect(page, 'state'))[1], before);
    await activate(page, 'button', 'Salva');
    await page.waitForFunction(() => Module.velmoraA11y.said.includes('Notifiche aggiornate'));
  });

  test('ran without a page error', () => assert.deepEqual(page.errors, []));
});

describe('the keyboard alone in the page', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context);
  });
  after(async () => context?.close());

  test('Tab reaches every control of the home screen in reading order, and the app draws its ring there', async () => {
    const controls = await page.evaluate(() => Array.from(document.querySelectorAll(
      '#velmora-a11y button:not([disabled]), #velmora-a11y [tabindex="0"], #velmora-a11y input:not([disabled])'))
      .map(e => e.getAttribute('aria-label') || e.textContent));
    assert.ok(controls.length >= 51, controls.join(', '));
    const reached = [];
    for (let i = 0; i < controls.length; i++) {
      await page.keyboard.press('Tab');
      reached.push(await focusedName(page));
    }
    assert.deepEqual(reached, controls);
    // The app's focus is where the browser's is: its ring is drawn around that row.
    await waitFor(page, 'a11y', new RegExp(`^button "${reached.at(-1)}" focused`, 'm'));
    assert.match(await inspect(page, 'tree'), /Group "focus ring"/);
  });

  test('opens a category, steps, marks a favourite and comes back by keys', async () => {
    await page.keyboard.press('Shift+Tab');  // from the last row back up to "Motivazionali"
    for (let i = 0; i < 60 && (await focusedName(page)) !== 'Motivazionali'; i++) await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedName(page), 'Motivazionali');
    await page.keyboard.press('Enter');
    await waitFor(page, 'state', /^title=Motivazionali$/m);
    await settled(page);
    await page.keyboard.press('ArrowRight');
    await waitFor(page, 'state', /^position=1$/m);
    for (let i = 0; i < 30 && (await focusedName(page)) !== 'Aggiungi ai preferiti'; i++) await page.keyboard.press('Tab');
    await page.keyboard.press(' ');
    await waitFor(page, 'state', /^isFavorite=2$/m);
    await waitFor(page, 'state', /^permiteIrAtras=true$/m);
    await page.keyboard.press('Escape');
    await waitFor(page, 'scene', /^scene1$/m);
  });
});

describe('axe-core on every screen', () => {
  let context, page;
  before(async () => {
    context = await browser.newContext(phone);
    page = await open(context);
  });
  after(async () => context?.close());

  const screens = [
    ['home', async () => {}],
    ['the home menu', async () => { await activate(page, 'button', 'Altre opzioni'); await waitFor(page, 'state', /^menu=open$/m); }],
    ['the theme panel', async () => {
      await activate(page, 'button', 'Chiudi il menu');
      await waitFor(page, 'state', /^menu=closed$/m);
      await activate(page, 'button', 'Tema');
      await waitFor(page, 'a11y', /^button "Tema 1"/m);
    }],
    ['the viewer', async () => {
      await page.keyboard.press('Escape');
      await waitFor(page, 'state', /^themeOpen=false$/m);
      await activate(page, 'button', 'Tutte le frasi');
      await waitFor(page, 'a11y', /^button "Condividi"/m);
    }],
    ['the share choice', async () => { await activate(page, 'button', 'Condividi'); await waitFor(page, 'state', /^shareOpen=true$/m); }],
    ['the background picker', async () => {
      await activate(page, 'button', 'Condividi');
      await waitFor(page, 'state', /^shareOpen=false$/m);
      await activate(page, 'button', 'Sfondo');
      await waitFor(page, 'a11y', /^list item "Foto 1"/m);
    }],
    ['the search screen', async () => {
      await activate(page, 'button', 'Chiudi');
      await waitFor(page, 'state', /^pickerOpen=false$/m);
      await page.keyboard.press('Escape');
      await waitFor(page, 'scene', /^scene1$/m);
      await activate(page, 'button', 'Ricerca');
      await waitFor(page, 'a11y', /^text field "Cerca tra le frasi"/m);
    }],
    ['the reminder screen', async () => {
      await page.keyboard.press('Escape');
      await waitFor(page, 'scene', /^scene1$/m);
      await activate(page, 'button', 'Notifiche');
      await waitFor(page, 'a11y', /^button "Salva"/m);
    }],
    ['the time picker', async () => { await activate(page, 'button', "Modifica l'orario"); await waitFor(page, 'a11y', /^adjustable "Ore"/m); }],
    ['the frequency list', async () => {
      await activate(page, 'button', 'Chiudi');
      await waitFor(page, 'state', /^popup=none$/m);
      await activate(page, 'button', 'Modifica la frequenza');
      await waitFor(page, 'a11y', /^list item "30 min"/m);
    }],
    ['the category chooser', async () => {
      await page.keyboard.press('Escape');
      await waitFor(page, 'state', /^popup=none$/m);
      await activate(page, 'button', 'Modifica le categorie');
      await waitFor(page, 'a11y', /^list item "Sport"/m);
    }],
  ];
  for (const [name, reach] of screens) {
    test(`finds nothing on ${name}`, async () => {
      await reach();
      await settled(page);
      await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(await runAxe(page), []);
    });
  }

  test('the page can be zoomed', async () => {
    const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/);
  });

  test('ran without a page error', () => assert.deepEqual(page.errors, []));
});
