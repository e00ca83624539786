// Lays out the web page from a WebAssembly build into OUT_DIR, as a server hands it out:
// - every file but the page's address (index.html), its service worker (sw.js) and its manifest
//   carries a hash of its content in its name, so a deploy sends only what changed and the rest
//   stays in the browser's caches for good;
// - what the first screens need is one pack (boot.HASH.pack), loaded before the app starts; the
//   other assets (fonts, the picker's atlases, the photos) are files of their own, fetched the
//   first time the app looks for them; sources and licences are not part of what the page loads
//   (the licences are served beside it, under licenses/);
// - each file that compresses has a brotli (.br) and a gzip (.gz) copy for the server to send;
// - the build's table (velmoraBuild: file names, the pack's index, the photos kept for offline use)
//   leads the page script, and the service worker's own copy of it names the cache, so a change
//   to any file is a new version.
// Usage: node scripts/web_page.mjs BUILD_DIR OUT_DIR [LABEL]   (LABEL: a name for the build, in
// velmoraBuild.label; the tests lay out a second build with it)
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {basename, dirname, extname, join, relative, resolve} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const root = resolve(new URL('..', import.meta.url).pathname);
const [buildArg, outArg, label = ''] = process.argv.slice(2);
if (!buildArg || !outArg) {
  console.error('usage: node scripts/web_page.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
const build = resolve(buildArg), out = resolve(outArg);
const page = join(root, 'web/page');

// What the first screens (startup, home list, its menus) read; the fonts are those the startup's
// title, the home list and the app bars are set in.
const bootFiles = [
  /^database\/phrases\.db$/, /^fonts\/fonts\.tsv$/, /^thumbSheets\.tsv$/, /^icon-font\/[^/]+\.png$/,
  /^fonts\/(Roboto-Regular|Roboto-Medium|Roboto-Italic|Lato-Regular|AlexBrush-Regular)\.ttf$/,
  /^(logo|logob|loading|orientationImg|thumb2|check|close|prevImg|nextImg)\.png$/,
];
// Not for the page: the database's source tables and the credits and licence texts.
const notLoaded = [/^database\/source\//, /^fonts\/LICENSES\//, /^CREDITS[^/]*\.md$/];
// The viewer's first fonts (its quote's and its author's), fetched once the first screen is up,
// so that the first quote is set in them from the start.
const soonFonts = ['fonts/Sansita-Italic.ttf', 'fonts/LeagueSpartan-Bold.ttf'];
// What a screen's next step needs, fetched and decoded in idle time once that screen is up: the
// viewer's picker opens on the first atlas.
const warmAhead = {showquote: ['assets/thumbSheet.png']};

const hash = bytes => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const hashedName = (name, bytes) => {
  const ext = extname(name);
  return `${name.slice(0, name.length - ext.length)}.${hash(bytes)}${ext}`;
};
function walk(dir, base = dir) {
  return readdirSync(dir).flatMap(name => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? walk(path, base) : [relative(base, path)];
  }).sort();
}

// The photos the viewer opens with after the first run (the viewer's own table).
function startPhotos() {
  const source = readFileSync(join(root, 'screens/showquote/showquote.cpp'), 'utf8');
  const m = /startPhotos\s*=\s*\{([\d,\s]+)\}/.exec(source);
  if (!m) throw new Error('the viewer\'s start photos (startPhotos) are not in screens/showquote/showquote.cpp');
  return m[1].split(',').map(n => Number(n.trim())).filter(Boolean);
}

rmSync(out, {recursive: true, force: true});
mkdirSync(out, {recursive: true});
const written = [];  // [name in out, bytes]
function emit(name, bytes) {
  mkdirSync(dirname(join(out, name)), {recursive: true});
  writeFileSync(join(out, name), bytes);
  written.push([name, bytes]);
  return name;
}

// The assets: one pack for the first screens, a hashed file each for the rest.
const assets = join(root, 'assets');
const packed = [], bootParts = [];
const onDemand = {};
let offset = 0;
for (const name of walk(assets)) {
  if (notLoaded.some(re => re.test(name))) continue;
  const bytes = readFileSync(join(assets, name));
  if (bootFiles.some(re => re.test(name))) {
    packed.push([`/app/assets/${name}`, offset, offset + bytes.length]);
    bootParts.push(bytes);
    offset += bytes.length;
  } else {
    onDemand[`assets/${name}`] = emit(hashedName(`assets/${name}`, bytes), bytes);
  }
}
// The photos' colours, for the gradient that stands in for one still on its way; drawn from the
// photos by web/page/draw_page_art.py, each line with the photo's hash, so a stale table is caught.
{
  const tints = readFileSync(join(page, 'art/photo_tints.tsv'));
  const listed = new Map(tints.toString('utf8').trim().split('\n').map(l => l.split('\t')).map(f => [`assets/img${f[0]}.jpg`, f[1]]));
  for (const [name, file] of Object.entries(onDemand).filter(([n]) => /^assets\/img\d+\.jpg$/.test(n))) {
    if (listed.get(name) !== hash(readFileSync(join(assets, name.slice('assets/'.length)))))
      throw new Error(`web/page/art/photo_tints.tsv does not have ${name} as it is: run web/page/draw_page_art.py`);
  }
  packed.push(['/app/web/photo_tints.tsv', offset, offset + tints.length]);
  bootParts.push(tints);
  offset += tints.length;
}
const boot = emit(hashedName('boot.pack', Buffer.concat(bootParts)), Buffer.concat(bootParts));
for (const name of walk(assets).filter(n => /^(fonts\/LICENSES\/|CREDITS)/.test(n)))
  emit(`licenses/${basename(name)}`, readFileSync(join(assets, name)));

for (const name of [...Object.values(warmAhead).flat(), ...soonFonts.map(f => `assets/${f}`)])
  if (!onDemand[name]) throw new Error(`${name}: no such asset to fetch ahead`);
const photos = startPhotos().map(n => `assets/img${n}.jpg`);
for (const p of photos) if (!onDemand[p]) throw new Error(`${p}: no such photo`);

const program = (name, from) => emit(hashedName(name, readFileSync(from)), readFileSync(from));
const appJs = program('velmora.js', join(build, 'web/velmora.js'));
const a11yJs = program('a11y_mirror.js', join(page, 'a11y_mirror.js'));
const wasm = program('velmora.wasm', join(build, 'web/velmora.wasm'));
// The page's style sheet goes inside the page (nothing to wait for before the loading line
// shows), allowed by its hash in the page's CSP.
const style = readFileSync(join(page, 'page.css'), 'utf8').trim();
const styleHash = 'sha256-' + createHash('sha256').update(style).digest('base64');
const icons = {};
for (const name of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'])
  icons[name] = program(name, join(page, 'art', name));

const manifest = JSON.parse(readFileSync(join(page, 'manifest.webmanifest'), 'utf8'));
manifest.icons = [
  {src: icons['icon-192.png'], sizes: '192x192', type: 'image/png', purpose: 'any'},
  {src: icons['icon-512.png'], sizes: '512x512', type: 'image/png', purpose: 'any'},
  {src: icons['icon-maskable-512.png'], sizes: '512x512', type: 'image/png', purpose: 'maskable'},
];
emit('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

const table = {
  label, app: appJs, wasm, wasmSize: statSync(join(out, wasm)).size, boot: {url: boot, files: packed},
  assets: onDemand, soon: soonFonts.map(f => `assets/${f}`), photos: photos.map(p => onDemand[p]), warm: warmAhead,
};
const pageJs = emit(hashedName('page.js', Buffer.from(JSON.stringify(table) + readFileSync(join(page, 'velmora_page.js')))),
                    Buffer.concat([Buffer.from(`var velmoraBuild = ${JSON.stringify(table)};\n`),
                                   readFileSync(join(page, 'velmora_page.js'))]));
const html = readFileSync(join(page, 'index.html'), 'utf8')
  .replaceAll('@PAGE_JS@', pageJs).replaceAll('@PAGE_STYLE@', style).replaceAll('@STYLE_HASH@', styleHash).replaceAll('@APP_JS@', appJs).replaceAll('@A11Y_JS@', a11yJs)
  .replaceAll('@ICON@', icons['icon-192.png']);
emit('index.html', Buffer.from(html));

// The version: every file of the page, names and contents. The worker keeps the shell (what a
// launch needs), and the start photos, so that the viewer opens on one of them offline.
const version = createHash('sha256');
for (const [name, bytes] of written.slice().sort((a, b) => (a[0] < b[0] ? -1 : 1))) version.update(name).update(bytes);
const worker = {
  version: version.digest('hex').slice(0, 12),
  shell: ['./', 'manifest.webmanifest', pageJs, a11yJs, appJs, wasm, boot, ...Object.values(icons)],
  photos: table.photos,
  files: [...Object.values(onDemand), pageJs, a11yJs, appJs, wasm, boot, ...Object.values(icons)],
};
emit('sw.js', Buffer.concat([Buffer.from(`const BUILD = ${JSON.stringify(worker)};\n`), readFileSync(join(page, 'sw.js'))]));

// The compressed copies, where they save something.
const compressible = /\.(js|css|html|wasm|pack|webmanifest|json|ttf|otf|tsv|txt|md|db)$/;
let sizes = {raw: 0, br: 0};
for (const [name, bytes] of written) {
  if (!compressible.test(name)) continue;
  const br = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                 [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
  if (br.length > 0.9 * bytes.length) continue;
  writeFileSync(join(out, name + '.br'), br);
  writeFileSync(join(out, name + '.gz'), gzipSync(bytes, {level: 9}));
  if ([appJs, a11yJs, wasm, boot, pageJs, 'index.html'].includes(name)) {
    sizes.raw += bytes.length;
    sizes.br += br.length;
  }
}
const mb = n => (n / 1e6).toFixed(2);
console.log(`web: ${relative(process.cwd(), out) || '.'} (version ${worker.version}; before the first frame ` +
            `${mb(sizes.br)} MB brotli, ${mb(sizes.raw)} MB as files; wasm ${mb(statSync(join(out, wasm)).size)} MB)`);
