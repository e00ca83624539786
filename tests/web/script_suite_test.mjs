// The headless scripts of tests/web/scripts run on the simulator built for Node must give what the
// native simulator gives: the same output and exit code, and the same pictures (no channel off
// by more than 2 % but on a handful of pixels: the two builds' compilers round a little apart).
// A script's "# args:" line gives simulator options; "# runs: 2" runs it twice on one data
// folder, as two launches on one phone. Both builds start their wall clock at one fixed moment
// (unless the script sets its own), so the status bar's time in the shots cannot differ. Run: node --test script_suite_test.mjs with
// VELMORA_NATIVE (default build/release/simulator/velmora) and VELMORA_NODE
// (default build/web/simulator/velmora.js).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {differingPixels, readPng} from './png.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const native = process.env.VELMORA_NATIVE || join(root, 'build/release/simulator/velmora');
const node = process.env.VELMORA_NODE || join(root, 'build/web/simulator/velmora.js');
const scripts = join(root, 'tests/web/scripts');
const allowedPixels = 16;
const fixedClock = ['--now', '2026-03-14 09:26:00', '--utc-offset', '0'];
const times = {native: 0, node: 0};

function run(build, script, args, cwd, data) {
  const [cmd, pre] = build === 'native' ? [native, []] : [process.execPath, ['--no-experimental-fetch', node]];
  const start = process.hrtime.bigint();
  const r = spawnSync(cmd, [...pre, '--headless', '--data-dir', data, ...args, '--script', script],
                      {cwd, encoding: 'utf8', timeout: 120000});
  times[build] += Number(process.hrtime.bigint() - start) / 1e6;
  // Paths of the run's own folders differ between the two runs.
  const clean = text => (text || '').split(cwd).join('<dir>').split(root).join('<src>');
  return {status: r.status, stdout: clean(r.stdout), stderr: clean(r.stderr), error: r.error};
}

for (const name of readdirSync(scripts).filter(f => f.endsWith('.txt')).sort()) {
  test(name, () => {
    const script = join(scripts, name);
    const text = readFileSync(script, 'utf8');
    const own = (/^# args: (.*)$/m.exec(text)?.[1] || '').split(' ').filter(Boolean);
    const args = own.includes('--now') ? own : [...fixedClock, ...own];
    const runs = Number(/^# runs: (\d+)$/m.exec(text)?.[1] || 1);
    const expectedStatus = Number(/^# exit: (\d+)$/m.exec(text)?.[1] || 0);
    const dirs = {native: mkdtempSync(join(tmpdir(), 'velmora-native-')), node: mkdtempSync(join(tmpdir(), 'velmora-node-'))};
    try {
      for (let i = 0; i < runs; i++) {
        const out = {};
        for (const build of ['native', 'node']) {
          out[build] = run(build, script, args, dirs[build], join(dirs[build], 'data'));
          assert.ifError(out[build].error);
        }
        assert.equal(out.native.status, expectedStatus, `native run ${i + 1}:\n${out.native.stderr}`);
        assert.equal(out.node.status, out.native.status, `node run ${i + 1}:\n${out.node.stderr}`);
        assert.equal(out.node.stdout, out.native.stdout, `run ${i + 1}: output`);
        assert.equal(out.node.stderr, out.native.stderr, `run ${i + 1}: messages`);
      }
      const shots = readdirSync(dirs.native).filter(f => f.endsWith('.png'));
      assert.deepEqual(readdirSync(dirs.node).filter(f => f.endsWith('.png')), shots);
      for (const shot of shots) {
        const off = differingPixels(readPng(join(dirs.native, shot)), readPng(join(dirs.node, shot)));
        assert.ok(off <= allowedPixels, `${shot}: ${off} pixels differ`);
      }
    } finally {
      rmSync(dirs.native, {recursive: true, force: true});
      rmSync(dirs.node, {recursive: true, force: true});
    }
  });
}

test.after(() => {
  if (times.native > 0) console.log(`script suite: native ${(times.native / 1000).toFixed(1)} s, node ` +
                                     `${(times.node / 1000).toFixed(1)} s (${(times.node / times.native).toFixed(2)}x)`);
});
