// The app's accessibility tree in the page (fed by web/a11y_bridge.cpp): an element with its ARIA
// role and label for each node, out of sight over the canvas where the node is drawn, in reading
// order, changed only where the app's tree changed. A screen reader reads and moves through these;
// activating one (a click, Enter or Space, a double tap) does what a tap on it does in the app.
// Tab moves the browser's focus through them and the app draws its ring around the focused one;
// what the app announces (a notice, an alert) is said through a live region.
/* global Module */
'use strict';
Module.velmoraA11y = (function () {
  let bridge = 0;
  const items = new Map();  // id -> {node, el}
  let order = [];
  const said = [];

  const root = document.createElement('div');
  root.id = 'velmora-a11y';
  // The app draws everything; these only say it. They take no pointer: touches reach the canvas.
  // They lie over the canvas wherever the page puts it (velmora_page.js's layout).
  root.style.cssText = 'position:fixed;left:var(--app-left,0);top:var(--app-top,0);width:var(--app-width,100vw);' +
                       'height:var(--app-height,100vh);overflow:clip;pointer-events:none;opacity:0;z-index:1;';
  const live = document.createElement('div');
  live.id = 'velmora-live';
  live.setAttribute('role', 'status');
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('aria-atomic', 'true');
  live.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);' +
                       'white-space:nowrap;';
  function attachRoot() {
    if (!root.parentNode) document.body.appendChild(root);
    if (!live.parentNode) document.body.appendChild(live);
    const canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-hidden', 'true');  // what it shows is said by the elements
  }
  if (document.body) attachRoot(); else document.addEventListener('DOMContentLoaded', attachRoot);

  const call = (name, args) => { if (bridge) Module.ccall(name, null, ['number'].concat(args.map(() => 'number')), [bridge].concat(args)); };
  const activate = id => call('velmora_a11y_activate', [id]);

  function make(node) {
    let el;
    switch (node.role) {
      case 'button':
      case 'switch':
        el = document.createElement('button');
        el.type = 'button';
        if (node.role === 'switch') el.setAttribute('role', 'switch');
        el.addEventListener('click', () => activate(node.id));  // Enter and Space click a button too
        break;
      case 'adjustable':
        // A range one step either side of its middle: a screen reader's swipe and the arrow keys
        // move it, and each move is one step of the app's value.
        el = document.createElement('input');
        el.type = 'range';
        el.min = '0';
        el.max = '2';
        el.step = '1';
        el.value = '1';
        el.addEventListener('input', () => {
          const step = Number(el.value) - 1;
          el.value = '1';
          if (step) call('velmora_a11y_adjust', [node.id, step]);
        });
        break;
      case 'text field':
        el = document.createElement('div');
        el.setAttribute('role', 'textbox');
        break;
      case 'list item':
        el = document.createElement('div');
        el.setAttribute('role', 'option');
        break;
      case 'image':
        el = document.createElement('div');
        el.setAttribute('role', 'img');
        break;
      default:  // text, alert: words to read (an alert is also announced as it appears)
        el = document.createElement('p');
    }
    if (node.role === 'text field' || node.role === 'list item') el.addEventListener('click', () => activate(node.id));
    el.dataset.id = String(node.id);
    el.style.cssText = 'position:absolute;margin:0;padding:0;border:0;overflow:hidden;font-size:12px;';
    el.addEventListener('focus', () => call('velmora_a11y_focus', [node.id]));
    return el;
  }

  const setAttr = (el, name, value) => {
    if (value === null) { if (el.hasAttribute(name)) el.removeAttribute(name); }
    else if (el.getAttribute(name) !== value) el.setAttribute(name, value);
  };

  function update(item, node) {
    const el = item.el;
    const control = ['button', 'switch', 'text field', 'adjustable', 'list item'].includes(node.role);
    if (node.role === 'adjustable' || node.role === 'image' || node.role === 'text field') setAttr(el, 'aria-label', node.label);
    else if (el.textContent !== node.label) el.textContent = node.label;
    if (node.role === 'text field' && el.textContent !== node.value) el.textContent = node.value;
    setAttr(el, 'aria-description', node.hint ? node.hint : null);
    if (node.role === 'adjustable') setAttr(el, 'aria-valuetext', node.value);
    if (node.role === 'button') setAttr(el, 'aria-pressed', node.toggle ? String(node.toggle === 'on') : null);
    if (node.role === 'switch') setAttr(el, 'aria-checked', String(node.toggle === 'on'));
    if (node.role === 'list item') {
      setAttr(el, 'aria-selected', String(node.selected));
      setAttr(el, 'aria-checked', node.toggle ? String(node.toggle === 'on') : null);
    }
    if (control && el.tagName !== 'BUTTON' && el.tagName !== 'INPUT') setAttr(el, 'tabindex', node.disabled ? '-1' : '0');
    if (el.tagName === 'BUTTON' || el.tagName === 'INPUT') el.disabled = node.disabled;
    else setAttr(el, 'aria-disabled', control && node.disabled ? 'true' : null);
    // Canvas pixels to the page's: the canvas is stretched to the window.
    const canvas = document.getElementById('canvas');
    const k = canvas && canvas.width ? canvas.clientWidth / canvas.width : 1;
    const box = {left: node.x * k + 'px', top: node.y * k + 'px', width: Math.max(1, node.w * k) + 'px',
                 height: Math.max(1, node.h * k) + 'px'};
    for (const key of Object.keys(box)) if (el.style[key] !== box[key]) el.style[key] = box[key];
    // A field the app types into: the page's keyboard input is named after it.
    if (node.role === 'text field' && Module.velmoraText) setAttr(Module.velmoraText.input, 'aria-label', node.label);
    item.node = node;
  }

  // The elements in reading order; list items that follow one another form one list box.
  function arrange() {
    const kept = document.activeElement;
    const wanted = [];
    let box = null, boxList = null;
    for (const id of order) {
      const item = items.get(id);
      if (!item) continue;
      if (item.node.role === 'list item') {
        if (!box || boxList !== item.node.list) {
          box = document.createElement('div');
          box.setAttribute('role', 'listbox');
          box.setAttribute('aria-label', 'Elenco');
          box.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:visible;';
          boxList = item.node.list;
          wanted.push(box);
        }
        box.appendChild(item.el);
      } else {
        box = null;
        wanted.push(item.el);
      }
    }
    for (const child of Array.from(root.children)) if (!wanted.includes(child)) child.remove();
    wanted.forEach((el, i) => { if (root.children[i] !== el) root.insertBefore(el, root.children[i] || null); });
    for (const b of wanted) if (b.getAttribute('role') === 'listbox' && !b.children.length) b.remove();
    if (kept && kept !== document.activeElement && root.contains(kept)) kept.focus({preventScroll: true});
  }

  root.addEventListener('keydown', e => {
    const el = e.target;
    const item = el && el.dataset ? items.get(Number(el.dataset.id)) : null;
    if (e.key === 'Tab') { e.stopPropagation(); return; }  // the browser moves the focus, not the app
    if (!item) return;
    const role = item.node.role;
    if (e.key === 'Enter' || e.key === ' ') {
      e.stopPropagation();
      if (el.tagName === 'BUTTON') return;  // its click follows
      e.preventDefault();
      if (role !== 'adjustable' && !item.node.disabled) el.click();
      return;
    }
    if (role === 'adjustable' && e.key.startsWith('Arrow')) { e.stopPropagation(); return; }  // the range's own
    if (role === 'list item' && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) {
      e.stopPropagation();
      e.preventDefault();
      const options = Array.from(el.parentNode.children).filter(o => o.getAttribute('aria-disabled') !== 'true');
      const next = options[options.indexOf(el) + (e.key === 'ArrowDown' ? 1 : -1)];
      if (next) next.focus({preventScroll: true});
    }
  });
  // Tab with the focus nowhere in particular (the page, the canvas) enters the controls here, by
  // the browser's focus alone: the app's focus follows it, so the two never race.
  const focusable = () => Array.from(root.querySelectorAll('button:not([disabled]), input:not([disabled]), [tabindex="0"]'));
  window.addEventListener('keydown', e => {
    if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
    const active = document.activeElement;
    if (root.contains(active) || (Module.velmoraText && active === Module.velmoraText.input)) return;
    const all = focusable();
    if (!all.length) return;
    e.preventDefault();
    e.stopPropagation();
    all[e.shiftKey ? all.length - 1 : 0].focus({preventScroll: true});
  }, true);

  // The app (SDL, listening on the window) takes no part in what the browser does with these here:
  // its default handling of a key press would also stop a button's click on Enter.
  for (const type of ['keypress', 'keyup'])
    root.addEventListener(type, e => { if (e.key === 'Tab' || e.key === 'Enter' || e.key === ' ') e.stopPropagation(); });

  function apply(change) {
    for (const id of change.gone) {
      const item = items.get(id);
      if (item) item.el.remove();
      items.delete(id);
    }
    let added = false;
    for (const node of change.nodes) {
      let item = items.get(node.id);
      if (!item || item.node.role !== node.role) {
        if (item) item.el.remove();
        item = {node, el: make(node)};
        items.set(node.id, item);
        added = true;
      }
      update(item, node);
    }
    if (change.order) order = change.order;
    if (change.order || added) arrange();
    // The app's focus moved while the browser's is nowhere in particular (a control pressed by
    // the app's own keys): the browser's follows.
    const active = document.activeElement;
    if (!active || active === document.body || active.id === 'canvas') {
      for (const node of change.nodes)
        if (node.focused) items.get(node.id).el.focus({preventScroll: true});
    }
  }

  function announce(text) {
    said.push(text);
    live.textContent = '';
    // Emptied first, so that the same words twice are said twice.
    setTimeout(() => { live.textContent = text; }, 50);
  }

  return {attach: b => { bridge = b; }, apply, announce, said, root};
})();
