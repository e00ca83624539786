// Serves the web page on 127.0.0.1 as a web server would be set up for it (README, "In a
// browser"): a file's precompressed copy (NAME.br, NAME.gz) with its Content-Encoding when the
// browser takes it, names carrying a content hash kept for a year, the others checked on each
// load, and the page's Content-Security-Policy as a header too (frame-ancestors works only there).
// The tests read what was sent (server.sent: path, bytes on the wire, encoding) and may point the
// server at another build (server.root = DIR), as a deploy does.
// Usage: node serve.mjs DIR [PORT]   (PORT 0: any free port, printed on the first line)
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.css': 'text/css; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf', '.otf': 'font/otf', '.db': 'application/octet-stream', '.pack': 'application/octet-stream',
};
// A content hash in the name: "velmora.3f9a0c1b2d4e.wasm".
const hashed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

async function exists(file) {
  try { return (await stat(file)).isFile(); } catch { return false; }
}

export function serve(dir, port = 0) {
  let root = resolve(dir);
  let csp = '';
  const sent = [];
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), {code: 'ENOENT'});
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const accepts = String(req.headers['accept-encoding'] || '');
      let body, encoding = '';
      for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (new RegExp(`\\b${enc}\\b`).test(accepts) && await exists(file + ext)) {
          body = await readFile(file + ext);
          encoding = enc;
          break;
        }
      }
      body ??= await readFile(file);
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Vary': 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (extname(file) === '.html') {
        if (!csp) csp = (/http-equiv="Content-Security-Policy" content="([^"]+)"/.exec(await readFile(join(root, 'index.html'), 'utf8')) || [])[1] || '';
        if (csp) headers['Content-Security-Policy'] = csp + "; frame-ancestors 'none'";
      }
      res.writeHead(200, headers);
      res.end(body);
      sent.push({path, bytes: body.length, encoding});
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500);
      res.end();
    }
  });
  server.sent = sent;
  Object.defineProperty(server, 'root', {get: () => root, set: d => { root = resolve(d); csp = ''; }});
  return new Promise(ok => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(process.argv[2] || 'out/web', Number(process.argv[3] || 8080));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
