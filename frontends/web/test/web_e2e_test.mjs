// The web page end to end in real browsers: each case opens the page from a plain static server
// on 127.0.0.1, types real key events, and compares the page's exit status, screenshot (pixel
// for pixel, with ImageMagick) and trace with the native binary's for the same clock and keys, and
// with the native binary's replay of the page's trace (on the local clock too); and the Pause
// key's hold, which a key script cannot type.
// Usage: node web_e2e_test.mjs SITE_DIR RINGS_BINARY BROWSER...   (chromium, firefox)
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {serve} from './serve.mjs';

const [siteDir, rings, ...browserNames] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'rings-web-'));

const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const BROWSERS = {
  chromium: (profile) => puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    // The sandbox cannot start as root; anyone else keeps it.
    args: [...CHROMIUM_FLAGS, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  }),
  firefox: (profile) => puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    userDataDir: profile,
  }),
};

// A key typed in the page (puppeteer's name; "Control+KeyC" holds Control for the key,
// "Alt+Numpad6+Numpad5" holds Alt for the keys in turn) and the same keystroke in the native key
// script.
const key = (page, script) => ({page, script});
const ENTER = key('Enter', '{Enter}');

// Runs that end: the address's options, and the keys typed into the page once it has loaded.
// At a final "press any key" the page is answered with Enter, as the native key script's end is.
const RUNS = [
  {name: 'the text stage with editing keys, ended by Ctrl+C', clock: '12:00:00.00',
   typed: [key('1', '1'), key('2', '2'), key('3', '3'), key('ArrowLeft', '{Left}'),
     key('Backspace', '{Backspace}'), key('Home', '{Home}'), key('Delete', '{Del}'),
     key('4', '4'), key('End', '{End}'), key('Control+KeyC', '{Ctrl+C}')]},
  {name: 'Alt with keypad digits types the code when Alt is released', clock: '12:00:00.00',
   typed: [key('Digit1', '1'), key('Alt+Numpad0+Numpad6+Numpad5', '{key 41 00}'),
     key('Alt+Numpad3+Numpad0+Numpad0', '{key 2C 00}'), key('Control+KeyC', '{Ctrl+C}')]},
  {name: 'an answer refused, then the keyboard goes on where the address\'s keys end',
   clock: '08:30:00.00+3', keys: 'x{Enter}',
   typed: [key('Digit2', '2'), key('Period', '.'), key('Digit5', '5'), ENTER]},
  {name: 'a whole run of 20, three figures', clock: '10:00:00.00+7', keys: '20{Enter}{wait 3}x'},
  {name: 'the Overflow run', clock: '12:00:00.00', keys: '2.5{Enter}'},
  {name: 'Ctrl+C while drawing, across midnight', clock: '23:59:59.00+11',
   keys: '20{Enter}{wait 2}{Ctrl+C}'},
  {name: 'the watched pace', clock: '06:00:00.00', keys: '20{Enter}{wait 2}x', speed: null},
  {name: 'a 40-column text mode', clock: '12:34:56.78', keys: '7{Enter}{wait 1}x',
   textMode: '40x25'},
  // The local clock: compared with the replay only.
  {name: 'the local clock', clock: null, keys: '20{Enter}{wait 3}x'},
];

// Addresses the page refuses, with the native command line's one-line error.
const BAD_ADDRESSES = [
  {option: 'speed', value: 'fast'},
  {option: 'adapter', value: 'cga'},
  {option: 'text-mode', value: '80'},
  {option: 'speed', value: ''},
  {option: 'clock', value: '25:00:00.00'},
  {option: 'keys', value: '{Ctrl+Foo}'},
];

function shellQuote(word) {
  return "'" + word.replace(/'/g, "'\\''") + "'";
}

// The native binary with standard output on a terminal (inside script(1)), so that its reports
// are drawn on the screen as in the page.
function runNative(run, dir) {
  // The address's keys come first, then the keyboard's.
  const script = (run.keys || '') + (run.typed || []).map((k) => k.script).join('');
  const args = ['--screen', 'none', '--clock', run.clock, '--keys', script,
    '--trace', path.join(dir, 'native.trace'), '--screenshot', path.join(dir, 'native.png')];
  if (run.speed !== null) args.push('--speed', run.speed || 'max');
  if (run.textMode) args.push('--text-mode', run.textMode);
  const command = [rings, ...args].map(shellQuote).join(' ');
  const result = spawnSync('script', ['-qec', command, path.join(dir, 'typescript')],
                           {encoding: 'utf8', timeout: 60_000});
  if (!fs.existsSync(path.join(dir, 'native.trace'))) {
    const why = result.error ? result.error.message
                             : `status ${result.status}, signal ${result.signal}`;
    throw new Error(`the native run wrote no trace (${why}): ${command}\n` +
                    `${result.stdout}${result.stderr}`);
  }
  return {
    status: result.status,
    trace: fs.readFileSync(path.join(dir, 'native.trace'), 'utf8').split('\n').filter(Boolean),
  };
}

function pageAddress(base, parameters) {
  const query = new URLSearchParams(parameters);
  return `${base}?${query}`;
}

// WebDriver's key for the main Enter key. Puppeteer sends WebDriver's "Enter" for "Enter", which
// is the keypad's Enter key (code NumpadEnter) in Firefox.
const RETURN = '\uE006';

async function press(page, name) {
  const [modifier, ...keyNames] = name.includes('+') ? name.split('+') : [null, name];
  const firefox = (await page.browser().version()).toLowerCase().includes('firefox');
  if (modifier) await page.keyboard.down(modifier);
  for (const keyName of keyNames) {
    await page.keyboard.press(firefox && keyName === 'Enter' ? RETURN : keyName);
  }
  if (modifier) await page.keyboard.up(modifier);
}

async function until(page, test, what, argument) {
  const deadline = Date.now() + 60_000;
  for (;;) {
    const value = await page.evaluate(test, argument);
    if (value) return value;
    if (Date.now() > deadline) {
      const state = await page.evaluate(() => window.rings &&
          [window.rings.status(), window.rings.waiting(), window.rings.trace().slice(-3)]);
      throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Differing pixels between two PNGs, as ImageMagick counts them.
function differingPixels(a, b) {
  const result = spawnSync('compare', ['-metric', 'AE', a, b, 'null:'], {encoding: 'utf8'});
  return result.stderr.trim();
}

// The native binary's replay of the page's trace: the same status, trace and picture.
function checkReplay(dir, status, failures) {
  const file = (name) => path.join(dir, name);
  const replay = spawnSync(rings, ['--replay', file('page.trace'), '--screen', 'none', '--trace',
    file('replay.trace'), '--screenshot', file('replay.png')], {encoding: 'utf8', timeout: 60_000});
  if (replay.status !== status) {
    failures.push(`replayed natively: exit status ${replay.status}: ${replay.stderr}`);
    return;
  }
  if (fs.readFileSync(file('replay.trace'), 'utf8') !== fs.readFileSync(file('page.trace'), 'utf8')) {
    failures.push(`the native replay's trace differs from the page's (see ${dir})`);
  }
  const pixels = differingPixels(file('page.png'), file('replay.png'));
  if (pixels !== '0') failures.push(`${pixels} pixels of the native replay differ from the page's`);
}

async function checkRun(browser, base, run, dir, failures) {
  fs.mkdirSync(dir, {recursive: true});
  const native = run.clock === null ? null : runNative(run, dir);
  const parameters = {trace: ''};
  if (run.clock !== null) parameters.clock = run.clock;
  if (run.speed !== null) parameters.speed = run.speed || 'max';
  if (run.keys) parameters.keys = run.keys;
  if (run.textMode) parameters['text-mode'] = run.textMode;
  const page = await browser.newPage();
  try {
    await page.goto(pageAddress(base, parameters));
    await until(page, () => window.rings !== undefined, 'the page');
    for (const k of run.typed || []) await press(page, k.page);
    // Answer each final prompt until the run is over; the typed keys are taken first.
    let answered = 0;
    for (;;) {
      const wait = await until(page, (after) => window.rings.status() !== 'running' ? 'ended' :
                               window.rings.waiting() > after ? window.rings.waiting() : 0,
                               'the end', answered);
      if (wait === 'ended') break;
      answered = wait;
      await press(page, 'Enter');
    }
    const status = await page.evaluate(() => window.rings.status());
    const trace = await page.evaluate(() => window.rings.trace());
    const picture = await page.evaluate(() => window.rings.screenshot());
    fs.writeFileSync(path.join(dir, 'page.png'),
                     Buffer.from(picture.replace(/^data:image\/png;base64,/, ''), 'base64'));
    fs.writeFileSync(path.join(dir, 'page.trace'), trace.join('\n') + '\n');
    checkReplay(dir, status, failures);
    if (native === null) return;
    if (status !== native.status) failures.push(`exit status ${status}, native ${native.status}`);
    const pixels = differingPixels(path.join(dir, 'page.png'), path.join(dir, 'native.png'));
    if (pixels !== '0') failures.push(`${pixels} pixels differ from the native screenshot`);
    if (trace.join('\n') !== native.trace.join('\n')) {
      failures.push(`the trace differs from the native one (see ${dir})`);
    }
  } finally {
    await page.close();
  }
}

async function checkBadAddress(browser, base, bad, failures) {
  const native = spawnSync(rings, ['--' + bad.option, bad.value], {encoding: 'utf8'});
  const page = await browser.newPage();
  try {
    await page.goto(pageAddress(base, {[bad.option]: bad.value}));
    await until(page, () => window.rings && window.rings.status() !== 'running', 'the end');
    const status = await page.evaluate(() => window.rings.status());
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    const error = native.stderr.trim();
    if (status !== native.status) failures.push(`exit status ${status}, native ${native.status}`);
    if (!message.startsWith(error + '\n')) {
      failures.push(`the page says ${JSON.stringify(message)}, native ${JSON.stringify(error)}`);
    }
  } finally {
    await page.close();
  }
}

// The Pause key holds the drawing: no figure from the Pause until the next key, which only ends
// the hold (the drawing goes on), and the key after it ends the run, as in the window.
async function checkPause(browser, base, failures) {
  const page = await browser.newPage();
  const trace = () => window.rings.trace();
  const figures = async () => (await page.evaluate(trace)).filter((l) => l.startsWith('figure'));
  try {
    await page.goto(pageAddress(base, {clock: '12:00:00.00', speed: '300000', keys: '5{Enter}',
                                       trace: ''}));
    await until(page, () => window.rings?.trace().some((l) => l.startsWith('figure')),
                'a figure');
    await press(page, 'Pause');
    await until(page, () => window.rings.trace().includes('pause'), 'the pause in the trace');
    const held = (await figures()).length;
    // The time held is what this case is about: dozens of figures without the hold.
    await new Promise((resolve) => setTimeout(resolve, 500));
    if ((await figures()).length !== held) failures.push('the Pause did not hold the drawing');
    await press(page, 'KeyX');
    await until(page, () => window.rings.trace().includes('pause ends char=78 scan=2D'),
                'the end of the hold');
    await until(page, (n) => window.rings.trace().filter((l) => l.startsWith('figure')).length > n,
                'figures after the hold', held);
    await press(page, 'KeyQ');
    await until(page, () => window.rings.status() !== 'running', 'the end');
    const keys = (await page.evaluate(trace)).filter((l) => l.startsWith('key'));
    if (keys.at(-1) !== 'key char=71 scan=10') failures.push(`the run ended by ${keys.at(-1)}`);
    if (keys.some((l) => l.startsWith('key char=78'))) failures.push('the x reached the program');
  } finally {
    await page.close();
  }
}

async function checkBrowser(name, base) {
  const results = [];
  const browser = await BROWSERS[name](fs.mkdtempSync(path.join(scratch, name + '-profile-')));
  try {
    for (const [index, run] of RUNS.entries()) {
      const failures = [];
      await checkRun(browser, base, run, path.join(scratch, `${name}-${index}`), failures);
      results.push({name: `${name}: ${run.name}`, failures});
    }
    const failures = [];
    await checkPause(browser, base, failures);
    results.push({name: `${name}: the Pause holds the drawing until the next key`, failures});
    for (const bad of BAD_ADDRESSES) {
      const failures = [];
      await checkBadAddress(browser, base, bad, failures);
      results.push({name: `${name}: ${bad.option}=${bad.value} refused`, failures});
    }
  } finally {
    await browser.close();
  }
  return results;
}

const server = await serve(siteDir);
let failed = false;
try {
  const base = `http://127.0.0.1:${server.address().port}/`;
  for (const name of browserNames) {
    let results;
    try {
      results = await checkBrowser(name, base);
    } catch (error) {
      results = [{name: `${name}: the browser run`, failures: [String(error.stack || error)]}];
    }
    for (const r of results) {
      console.log(`${r.failures.length ? 'FAIL' : 'ok  '} ${r.name}`);
      for (const f of r.failures) console.log('      ' + f);
      failed ||= r.failures.length > 0;
    }
  }
} finally {
  server.close();
}
if (!failed) fs.rmSync(scratch, {recursive: true, force: true});
process.exit(failed ? 1 : 0);
