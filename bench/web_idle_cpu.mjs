// The page's CPU use in headless Chromium and Firefox ESR in a 1920 x 1080 window, as
// bench/window_idle_cpu.sh measures the window's: a blank page first, and a page that repaints a
// small square 30 times a second (what any page's frames cost), then the page waiting at the
// question (5 s while the cursor blinks, then SECONDS once it rests, 10 s into the wait), then
// drawing figures of 20 rings at the default pace. Each figure is the user and system time
// of the browser and all its processes, from /proc, in per cent of one core; the three busiest
// processes' shares beside it.
// Usage: node bench/web_idle_cpu.mjs build-web/site [SECONDS] [BROWSER...]   (default 10, both)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {serve} from '../frontends/web/test/serve.mjs';

const require = createRequire(new URL('../frontends/web/test/', import.meta.url));
const puppeteer = require('puppeteer-core');
const [site, seconds = '10', ...names] = process.argv.slice(2);
const ticksPerSecond = 100;  // USER_HZ, as /proc/PID/stat counts

const LAUNCH = {
  chromium: (profile) => puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  }),
  firefox: (profile) => puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: profile,
  }),
};

// CPU ticks of `root` and every process under it, by process.
function ticks(root) {
  const byParent = new Map();
  const own = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    own.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    if (!byParent.has(parent)) byParent.set(parent, []);
    byParent.get(parent).push(Number(entry));
  }
  const out = new Map();
  const visit = (pid) => {
    out.set(pid, own.get(pid) || 0);
    for (const child of byParent.get(pid) || []) visit(child);
  };
  visit(root);
  return out;
}

// What a process is: its --type (Chromium), or its role (Firefox's content processes).
function kind(pid) {
  try {
    const line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' ').trim();
    const type = /--type=(\S+)/.exec(line);
    if (type) return type[1];
    if (line.includes('-contentproc')) return line.split(' ').pop();
    return path.basename(line.split(' ')[0]);
  } catch {
    return 'gone';
  }
}

const sleep = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));

// Over `span` seconds, after `settle` (start-up, the last page's end).
async function measure(root, what, settle, span = Number(seconds)) {
  await sleep(settle);
  const before = ticks(root);
  await sleep(span);
  const after = ticks(root);
  const used = [...after].map(([pid, t]) => ({pid, t: t - (before.get(pid) || 0)}))
    .sort((a, b) => b.t - a.t);
  const percent = (t) => (t * 100 / ticksPerSecond / span).toFixed(1);
  const all = used.reduce((sum, u) => sum + u.t, 0);
  const top = used.slice(0, 3).filter((u) => u.t > 0)
    .map((u) => `${kind(u.pid)} ${percent(u.t)}`).join(', ');
  console.log(`${what}: ${percent(all)} % of a core in all (${top})`);
}

// The browser's floor for the page's frames: a canvas as large as the picture, set up as the
// page sets up its own (opaque, desynchronized, enlarged twice by its CSS size with whole
// pixels), with a 30 x 30 square repainted 30 times a second.
const FLOOR = 'data:text/html,' + encodeURIComponent(`<body style="margin:0;background:#000">
<canvas width="640" height="480" style="position:fixed;width:1280px;height:960px;image-rendering:pixelated"></canvas><script>
const c = document.querySelector('canvas').getContext('2d', {alpha: false, desynchronized: true});
let n = 0;
setInterval(() => { c.fillStyle = '#' + (n % 4096).toString(16).padStart(3, '0');
  c.fillRect(n * 37 % 600, n * 53 % 440, 30, 30); ++n; }, 33);</script>`);

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
try {
  for (const name of names.length ? names : ['chromium', 'firefox']) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rings-cpu-'));
    const browser = await LAUNCH[name](profile);
    try {
      const root = browser.process().pid;
      let page = await browser.newPage();
      await page.setViewport({width: 1920, height: 1080});
      await page.goto('about:blank');
      await measure(root, `${name}, a blank page`, 3);
      await page.goto(FLOOR);
      await measure(root, `${name}, a square repainted 30 times a second`, 1);
      await page.close();
      page = await browser.newPage();
      await page.setViewport({width: 1920, height: 1080});
      await page.goto(base);
      await page.waitForFunction(() => window.rings && window.rings.waiting(), {polling: 50});
      await measure(root, `${name}, the page at the question, the cursor blinking`, 1, 5);
      await measure(root, `${name}, the page at the question, the cursor at rest`, 5);
      await page.keyboard.type('20');
      await page.keyboard.press(name === 'firefox' ? '\uE006' : 'Enter');
      await measure(root, `${name}, drawing figures of 20 rings at the default pace`, 1);
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
} finally {
  server.close();
}
