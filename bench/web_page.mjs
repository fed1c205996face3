// The web page in headless Chromium, served from 127.0.0.1: the first frame after the page
// begins loading, and the program answering 2.5 at noon flat out (start-up, mode 12, the figure
// up to "Overflow" and its report, until the key prompt), as figures_bench's program/overflow/cut
// runs it natively, and a long flat-out run (answer 5, 200,000 figures) once the browser's
// optimising compiler has taken over. Each figure is the median of fresh page loads.
// Usage: node bench/web_page.mjs build-web/site [LOADS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {serve} from '../frontends/web/test/serve.mjs';

const require = createRequire(new URL('../frontends/web/test/', import.meta.url));
const puppeteer = require('puppeteer-core');
const [site, loads = '21'] = process.argv.slice(2);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function timings(browser, address, done) {
  const page = await browser.newPage();
  try {
    await page.goto(address);
    await page.waitForFunction(done, {polling: 5, timeout: 30_000});
    return await page.evaluate(() => window.rings.timing());
  } finally {
    await page.close();
  }
}

const server = await serve(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rings-bench-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', ...(process.env.RINGS_JS_FLAGS ? ['--js-flags=' + process.env.RINGS_JS_FLAGS] : []),
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
try {
  const base = `http://127.0.0.1:${server.address().port}/`;
  const first = [];
  const overflow = [];
  const long = [];
  for (let i = 0; i < Number(loads); ++i) {
    const t = await timings(browser, base, () => window.rings && window.rings.timing().firstFrame);
    first.push(t.firstFrame);
    const o = await timings(browser, `${base}?clock=12:00:00.00&speed=max&keys=2.5%7BEnter%7D`,
                            () => window.rings && window.rings.waiting());
    overflow.push(o.keyWait - o.started);
    if (i < 3) {
      const l = await timings(browser, `${base}?clock=12:00:00.00&speed=max&keys=5%7BEnter%7D%7Bwait%20200000%7Dx`,
                              () => window.rings && window.rings.status() !== 'running');
      long.push(l.ended - l.started);
    }
  }
  const wasm = fs.readFileSync(path.join(site, 'rings.wasm'));
  const gzip = (await import('node:zlib')).gzipSync(wasm, {level: 9}).length;
  console.log(`rings.wasm ${wasm.length} bytes, ${gzip} gzip -9`);
  console.log(`first frame: median ${median(first).toFixed(1)} ms after the page began loading`);
  console.log(`answer 5, 200000 figures flat out, then x: median ${median(long).toFixed(0)} ms of 3 loads`);
  console.log(`answer 2.5 to Overflow's key prompt: median ${(median(overflow) * 1000).toFixed(0)} µs, ` +
              `min ${(Math.min(...overflow) * 1000).toFixed(0)} µs over ${loads} loads`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
