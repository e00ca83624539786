// Lighthouse's mobile audit of the page (its default: a mid-range phone on slow 4G, CPU slowed
// 4x, simulated): the performance score and the figures it is made of, from the median of a few
// runs.
// Usage as a program: node lighthouse.mjs [DIR]
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import {serve} from './serve.mjs';

// One run of the audit in a fresh browser.
async function auditOnce(url) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader'],
  });
  try {
    const result = await lighthouse(url, {port: chrome.port, onlyCategories: ['performance'], logLevel: 'error'});
    const a = result.lhr.audits;
    return {
      score: result.lhr.categories.performance.score,
      tti: a.interactive.numericValue, tbt: a['total-blocking-time'].numericValue,
      fcp: a['first-contentful-paint'].numericValue, si: a['speed-index'].numericValue,
      lcp: a['largest-contentful-paint'].numericValue, bytes: a['total-byte-weight'].numericValue,
      failing: Object.values(a).filter(x => x.score !== null && x.score < 0.9 && x.scoreDisplayMode !== 'informative' &&
                                            x.scoreDisplayMode !== 'notApplicable' && x.scoreDisplayMode !== 'manual')
        .map(x => x.id),
    };
  } finally {
    await chrome.kill();
  }
}

// The audit's figures wander from run to run with what else the machine does: the run with the
// median score of `runs`, with every run's score.
export async function audit(url, runs = 3) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await auditOnce(url));
  all.sort((a, b) => a.score - b.score);
  return {...all[Math.floor(all.length / 2)], scores: all.map(r => r.score)};
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(process.argv[2] || 'out/web');
  const r = await audit(`http://127.0.0.1:${server.address().port}/`);
  console.log(JSON.stringify(r, null, 1));
  server.close();
}
