// The web page end to end in real browsers: each case opens the page from a plain static server
// on 127.0.0.1 (or from its files), types real key events (or a phone's taps and text), and
// compares the page's exit status, screenshot (pixel for pixel, with ImageMagick) and trace with
// the native binary's for the same clock and keys, and with the native binary's replay of the
// page's trace (on the local clock too); then the page's own behaviour: its address's
// errors, the picture fitted to each viewport in whole device pixels, the keys left to the
// browser, the trace's bound, a run saved by Save trace and its links, a page opened from a file
// without the wasm's script, the buttons,
// and the Pause key's hold, which a key script cannot type.
// Every page must load without a failed request or an uncaught error.
// Usage: node web_e2e_test.mjs SITE_DIR RINGS_BINARY BROWSER...   (chromium, firefox)
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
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

// The viewports: a phone upright and on its side (with touch), a tiny window (the picture shrunk
// to well under a pixel a pixel), a small one, a large one, and windows at device-pixel ratios of
// 1.25 and 1.5.
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const VIEWPORTS = [
  {name: 'a phone upright', ...PHONE},
  {name: 'a phone on its side', ...PHONE, width: 844, height: 390},
  {name: '360 x 300', width: 360, height: 300, deviceScaleFactor: 1},
  {name: '700 x 500', width: 700, height: 500, deviceScaleFactor: 1},
  {name: '1920 x 1080', width: 1920, height: 1080, deviceScaleFactor: 1},
  {name: 'a ratio of 1.25', width: 1536, height: 864, deviceScaleFactor: 1.25},
  {name: 'a ratio of 1.5', width: 1280, height: 720, deviceScaleFactor: 1.5},
];

// A key typed in the page and the same keystroke in the native key script. `page` is
// puppeteer's name ("Control+KeyC" holds Control for the key, "Alt+Numpad6+Numpad5" holds Alt
// for the keys in turn), or one of a phone's actions: {soft: character} typed on its on-screen
// keyboard, {row: code} a button of the page's row of keys, {tap: true} a tap on the picture.
const key = (page, script) => ({page, script});
const soft = (character) => key({soft: character}, character);
const row = (code, script) => key({row: code}, script);
const ENTER = key('Enter', '{Enter}');
// A tap while the program draws, once `figures` are complete; the native run has the key after
// as many figures as the page drew.
const TAP_WHILE_DRAWING = {page: {tap: true, afterFigure: 1}, script: (figures) => `{wait ${figures}} `};

// A key script too long for the query of an address (16 KB and more): it goes after #.
const LONG_KEYS = '9{Backspace}'.repeat(1700) + '20{Enter}{wait 2}x';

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
  {name: 'Tab, Ctrl+R and Ctrl+Shift+C are the PC\'s', clock: '12:00:00.00',
   typed: [key('Digit1', '1'), key('Tab', '{Tab}'), key('Digit2', '2'), key('Home', '{Home}'),
     key('Control+KeyR', '{Ctrl+R}'), key('Digit3', '3'), key('Control+Shift+KeyC', '{Ctrl+C}')]},
  {name: 'a key script of 20 KB after #', clock: '12:00:00.00+5', keys: LONG_KEYS, fragment: true},
  {name: 'opened from a file', clock: '10:00:00.00+7', keys: '20{Enter}{wait 3}x', file: true},
  {name: 'a phone: its keyboard, the row of keys, and a tap that stops the drawing',
   clock: '10:00:00.00+3', speed: null, viewport: PHONE,
   typed: [key({tap: true}, ''), soft('9'), row('Escape', '{Esc}'), soft('2'), soft('5'),
     row('ArrowLeft', '{Left}'), row('Delete', '{Del}'), row('Insert', '{Ins}'), soft('0'),
     row('Enter', '{Enter}'), TAP_WHILE_DRAWING]},
  {name: 'a phone: Tab, the arrows and Ctrl+Break from the row', clock: '12:00:00.00',
   viewport: PHONE,
   typed: [key({tap: true}, ''), soft('1'), row('Tab', '{Tab}'), row('ArrowUp', '{Up}'),
     row('ArrowDown', '{Down}'), row('Backspace', '{Backspace}'), row('Pause', '{Ctrl+Break}')]},
  {name: 'a phone: Ctrl+C from the row', clock: '12:00:00.00', viewport: PHONE,
   typed: [key({tap: true}, ''), soft('3'), row('KeyC', '{Ctrl+C}')]},
  // The local clock: compared with the replay only.
  {name: 'the local clock', clock: null, keys: '20{Enter}{wait 3}x'},
];

// Addresses the page refuses: with the native command line's one-line error for the same
// option, or with the page's own.
const BAD_ADDRESSES = [
  {option: 'speed', value: 'fast'},
  {option: 'adapter', value: 'cga'},
  {option: 'text-mode', value: '80'},
  {option: 'speed', value: ''},
  {option: 'clock', value: '25:00:00.00'},
  {option: 'keys', value: '{Ctrl+Foo}'},
  {option: 'aspect', value: '4:3'},
  {option: 'clock', value: 'noon', fragment: true},
  {option: 'keys', value: `{${'x'.repeat(3000)}}`},  // a long line, wrapped
  {address: '?spede=max', error: 'unknown option "spede": did you mean speed?'},
  {address: '?Speed=1', error: 'unknown option "Speed": did you mean speed?'},
  {address: '?screen=window', error: 'unknown option "screen": the page takes clock, speed, ' +
   'keys, adapter, text-mode and aspect'},
  {address: '?speed=1&speed=max', error: 'speed is given twice'},
  {address: '?speed=1#speed=max', error: 'speed is given twice'},
  {address: '?keys=a%00b', error: 'a control character in "keys=a\\x00b"'},
  {address: '?keys=%zz', error: 'bad percent escape in "keys=%zz": expected % and two hex digits'},
  // A link's run cut short, and one with a clock step of a whole day.
  {address: '#speed=max&run=k3203.k300B.k0D', error: 'run: the link\'s run is damaged at "k0D"'},
  {address: '#run=4320000.8640000', error: 'run: the link\'s run is damaged at "8640000"'},
];

// Key presses that the browser keeps (reload, the address bar, full screen, developer tools,
// zoom, the next tab) and some that are the PC's though the browser has a use for them.
const BROWSER = true;
const KEY_OWNERS = [
  {code: 'F5', key: 'F5', browser: BROWSER}, {code: 'F6', key: 'F6', browser: BROWSER},
  {code: 'F11', key: 'F11', browser: BROWSER}, {code: 'F12', key: 'F12', browser: BROWSER},
  {code: 'Minus', key: '-', ctrlKey: true, browser: BROWSER},
  {code: 'Equal', key: '=', ctrlKey: true, browser: BROWSER},
  {code: 'Equal', key: '+', ctrlKey: true, shiftKey: true, browser: BROWSER},
  {code: 'Digit0', key: '0', ctrlKey: true, browser: BROWSER},
  {code: 'NumpadAdd', key: '+', ctrlKey: true, browser: BROWSER},
  {code: 'Tab', key: 'Tab', ctrlKey: true, browser: BROWSER},
  {code: 'PageDown', key: 'PageDown', ctrlKey: true, browser: BROWSER},
  {code: 'KeyL', key: 'l', metaKey: true, browser: BROWSER},
  {code: 'Tab', key: 'Tab', browser: false}, {code: 'Tab', key: 'Tab', shiftKey: true, browser: false},
  {code: 'KeyR', key: 'r', ctrlKey: true, browser: false},
  {code: 'KeyT', key: 't', ctrlKey: true, browser: false},
  {code: 'F1', key: 'F1', browser: false}, {code: 'Escape', key: 'Escape', browser: false},
  {code: 'Minus', key: '-', browser: false}, {code: 'Digit0', key: '0', altKey: true, browser: false},
  {code: 'KeyC', key: 'C', ctrlKey: true, shiftKey: true, browser: false},  // last: it ends the entry
];

function shellQuote(word) {
  return "'" + word.replace(/'/g, "'\\''") + "'";
}

// The native binary with standard output on a terminal (inside script(1)), so that its reports
// are drawn on the screen as in the page.
function runNative(run, script, dir) {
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
    throw new Error(`the native run wrote no trace (${why}): ${command.slice(0, 500)}\n` +
                    `${result.stdout}${result.stderr}`);
  }
  return {
    status: result.status,
    trace: fs.readFileSync(path.join(dir, 'native.trace'), 'utf8').split('\n').filter(Boolean),
  };
}

// An address as a person writes it: + { } : as they are, what must be escaped escaped; a
// parameter whose value is null without one.
function pageAddress(base, parameters, separator = '?') {
  const literal = {'%2B': '+', '%3A': ':', '%7B': '{', '%7D': '}'};
  const encoded = (text) => encodeURIComponent(text).replace(/%2B|%3A|%7B|%7D/g, (e) => literal[e]);
  const parts = Object.entries(parameters).map(([name, value]) =>
    value === null ? encoded(name) : `${encoded(name)}=${encoded(value)}`);
  return `${base}${separator}${parts.join('&')}`;
}

// WebDriver's key for the main Enter key. Puppeteer sends WebDriver's "Enter" for "Enter", which
// is the keypad's Enter key (code NumpadEnter) in Firefox.
const RETURN = '\uE006';

const isFirefox = async (page) => (await page.browser().version()).toLowerCase().includes('firefox');

async function press(page, name) {
  const [modifier, ...keyNames] = name.includes('+') ? name.split('+') : [null, name];
  const firefox = await isFirefox(page);
  const modifiers = modifier ? [modifier, ...keyNames.slice(0, -1).filter((k) => k === 'Shift')] : [];
  const pressed = modifier ? keyNames.filter((k) => k !== 'Shift') : keyNames;
  for (const m of modifiers) await page.keyboard.down(m);
  for (const keyName of pressed) {
    await page.keyboard.press(firefox && keyName === 'Enter' ? RETURN : keyName);
  }
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

// An evaluation's error while the page loads again (its old document gone) is a "not yet".
const reloading = (error) => {
  if (/context|navigat|frame|target/i.test(String(error))) return false;
  throw error;
};

async function until(page, test, what, argument) {
  const deadline = Date.now() + 60_000;
  for (;;) {
    const value = await page.evaluate(test, argument).catch(reloading);
    if (value) return value;
    if (Date.now() > deadline) {
      const state = await page.evaluate(() => window.rings &&
          [window.rings.status(), window.rings.waiting(), window.rings.trace().slice(-3)]);
      throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// A phone's action. Chromium's driver makes real touches and on-screen keyboard text; Firefox's
// cannot, so there the page's own events are made: the row shown and clicked, an input event on
// the hidden field, a touch's pointerup on the picture.
async function phone(page, action) {
  const firefox = await isFirefox(page);
  if (action.tap) {
    if (!firefox) return page.tap('#screen');
    return page.evaluate(() => document.getElementById('screen').dispatchEvent(
        new PointerEvent('pointerup', {pointerType: 'touch', bubbles: true})));
  }
  if (action.soft) {
    if (!firefox) return page.keyboard.sendCharacter(action.soft);
    return page.evaluate((c) => document.getElementById('typing').dispatchEvent(
        new InputEvent('input', {inputType: 'insertText', data: c, bubbles: true})), action.soft);
  }
  const button = `#keys button[data-code="${action.row}"]`;
  if (!firefox) return page.tap(button);
  await page.evaluate(() => { document.getElementById('keys').hidden = false; });
  return page.click(button);
}

// A page with its failed requests and uncaught errors counted as failures.
async function openPage(browser, address, failures, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => failures.push(`uncaught error in the page: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) failures.push(`${response.url()}: status ${response.status()}`);
  });
  page.on('requestfailed', (request) => {
    failures.push(`${request.url().slice(0, 200)}: ${request.failure()?.errorText}`);
  });
  if (viewport) await page.setViewport(viewport);
  await page.goto(address);
  return page;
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

function savePicture(dataUrl, file) {
  fs.writeFileSync(file, Buffer.from(dataUrl.replace(/^data:image\/png;base64,/, ''), 'base64'));
}

async function type(page, k) {
  if (typeof k.page === 'string') return press(page, k.page);
  // A tap at the question brings up the on-screen keyboard; before it, it would be a key.
  if (k.page.tap && !k.page.afterFigure) await until(page, () => window.rings.waiting(), 'the question');
  if (k.page.afterFigure) {
    await until(page, (n) => window.rings.trace().filter((l) => l.startsWith('figure ')).length >= n,
                'a figure drawn', k.page.afterFigure);
  }
  return phone(page, k.page);
}

async function checkRun(browser, bases, run, dir, failures) {
  fs.mkdirSync(dir, {recursive: true});
  const parameters = {};
  if (run.clock !== null) parameters.clock = run.clock;
  if (run.speed !== null) parameters.speed = run.speed || 'max';
  if (run.keys) parameters.keys = run.keys;
  if (run.textMode) parameters['text-mode'] = run.textMode;
  const address = pageAddress(run.file ? bases.file : bases.http, parameters,
                              run.fragment ? '#' : '?');
  const page = await openPage(browser, address, failures, run.viewport);
  let status;
  let trace;
  try {
    await until(page, () => window.rings !== undefined, 'the page');
    for (const k of run.typed || []) await type(page, k);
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
    status = await page.evaluate(() => window.rings.status());
    trace = await page.evaluate(() => window.rings.trace());
    savePicture(await page.evaluate(() => window.rings.screenshot()), path.join(dir, 'page.png'));
    fs.writeFileSync(path.join(dir, 'page.trace'), trace.join('\n') + '\n');
  } finally {
    await page.close();
  }
  checkReplay(dir, status, failures);
  if (run.clock === null) return;
  // The address's keys come first, then the keyboard's.
  const figures = trace.filter((l) => l.startsWith('figure ')).length;
  const script = (run.keys || '') + (run.typed || []).map((k) =>
    typeof k.script === 'function' ? k.script(figures) : k.script).join('');
  const native = runNative(run, script, dir);
  if (status !== native.status) failures.push(`exit status ${status}, native ${native.status}`);
  const pixels = differingPixels(path.join(dir, 'page.png'), path.join(dir, 'native.png'));
  if (pixels !== '0') failures.push(`${pixels} pixels differ from the native screenshot`);
  if (trace.join('\n') !== native.trace.join('\n')) {
    failures.push(`the trace differs from the native one (see ${dir})`);
  }
}

// The bar's buttons are wholly in the window, whatever the message.
async function checkBar(page, failures) {
  const outside = await page.evaluate(() => [...document.querySelectorAll('#bar button')]
    .filter((b) => !b.hidden).filter((b) => {
      const r = b.getBoundingClientRect();
      return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
    }).map((b) => b.id));
  if (outside.length) failures.push(`buttons pushed out of the window: ${outside.join(', ')}`);
}

async function checkBadAddress(browser, base, bad, failures) {
  let address = base + bad.address;
  let error = 'rings: ' + bad.error;
  let status = 2;
  if (bad.option) {
    const native = spawnSync(rings, ['--' + bad.option, bad.value], {encoding: 'utf8'});
    address = pageAddress(base, {[bad.option]: bad.value}, bad.fragment ? '#' : '?');
    error = native.stderr.trim();
    status = native.status;
  }
  const page = await openPage(browser, address, failures, {width: 800, height: 600});
  try {
    await until(page, () => window.rings && window.rings.status() !== 'running', 'the end');
    const [pageStatus, message, saveShown] = await page.evaluate(() => [window.rings.status(),
      document.getElementById('message').textContent, !document.getElementById('save').hidden]);
    if (pageStatus !== status) failures.push(`exit status ${pageStatus}, expected ${status}`);
    if (!message.startsWith(error + '\n')) {
      failures.push(`the page says ${JSON.stringify(message.slice(0, 300))}, expected ` +
                    JSON.stringify(error.slice(0, 300)));
    }
    if (saveShown) failures.push('"Save picture" is shown with no picture');
    await checkBar(page, failures);
  } finally {
    await page.close();
  }
}

// Where the picture is in the viewport, in device pixels.
const placement = (page) => page.evaluate(() => {
  const r = document.getElementById('screen').getBoundingClientRect();
  const s = document.getElementById('stage').getBoundingClientRect();
  const d = devicePixelRatio;
  return {left: r.left * d, top: r.top * d, width: r.width * d, height: r.height * d,
          stage: {left: s.left * d, top: s.top * d, width: s.width * d, height: s.height * d},
          innerWidth: innerWidth * d, innerHeight: innerHeight * d};
});

// The picture (a frame of `width` x `height`) wholly in the stage, the largest whole multiple
// of device pixels that fits, on whole device pixels; where none fits, as large as fits.
function checkFit(p, width, height, what, failures) {
  const near = (a, b, within = 0.02) => Math.abs(a - b) < within;
  const whole = (v) => near(v, Math.round(v));
  const s = p.stage;
  if (p.left < s.left - 0.02 || p.top < s.top - 0.02 || p.left + p.width > s.left + s.width + 0.02 ||
      p.top + p.height > s.top + s.height + 0.02 || p.top + p.height > p.innerHeight + 0.02) {
    failures.push(`${what}: the picture ${JSON.stringify(p)} is not wholly in the stage`);
  }
  const scale = p.width / width;
  if (Math.floor(Math.min(s.width / width, s.height / height)) >= 1) {
    if (!whole(scale) || !near(p.height, height * scale) || !whole(p.left) || !whole(p.top)) {
      failures.push(`${what}: not whole device pixels: ${JSON.stringify(p)}`);
    }
    if ((scale + 1) * width <= s.width && (scale + 1) * height <= s.height) {
      failures.push(`${what}: a scale of ${scale + 1} fits: ${JSON.stringify(p)}`);
    }
  } else if (!near(p.width, s.width, 2) && !near(p.height, s.height, 2)) {
    failures.push(`${what}: shrunk less than it could be: ${JSON.stringify(p)}`);
  }
}

// The picture on the screen, taken from a screenshot of the page, against the native
// screenshot enlarged by the same whole number.
async function checkPixels(page, p, nativePng, dir, failures) {
  const scale = Math.round(p.width / 640);
  const shot = path.join(dir, 'viewport.png');
  fs.writeFileSync(shot, await page.screenshot());
  const crop = path.join(dir, 'picture.png');
  spawnSync('convert', [shot, '-crop', `${p.width}x${p.height}+${Math.round(p.left)}+${Math.round(p.top)}`,
    '+repage', crop]);
  const big = path.join(dir, 'native-scaled.png');
  spawnSync('convert', [nativePng, '-scale', `${scale * 100}%`, big]);
  const pixels = differingPixels(crop, big);
  if (pixels !== '0') failures.push(`${pixels} pixels differ from the native picture times ${scale}`);
}

// Each viewport: the question fitted from the first frame (the text stage in the monitor's 4:3
// frame), then the Overflow run's picture pixel for pixel where a whole scale fits; after a
// change of viewport (the phone turned, the window resized) fitted again.
async function checkViewport(browser, base, viewport, next, dir, failures) {
  fs.mkdirSync(dir, {recursive: true});
  const native = runNative({clock: '12:00:00.00'}, '2.5{Enter}', dir);
  if (native.status !== 0) failures.push(`the native run's status ${native.status}`);
  const page = await openPage(browser, base + '?clock=12:00:00.00&speed=max', failures,
                              viewport);
  try {
    await until(page, () => window.rings && window.rings.waiting(), 'the question');
    checkFit(await placement(page), 640, 480, 'the question', failures);
    for (const k of ['Digit2', 'Period', 'Digit5', 'Enter']) await press(page, k);
    await until(page, () => window.rings.waiting() &&
                window.rings.trace().some((l) => l.startsWith('error ')), 'the Overflow report');
    const p = await placement(page);
    checkFit(p, 640, 480, 'the Overflow picture', failures);
    // While the run goes on, the screenshot is the screen now: the native one's.
    savePicture(await page.evaluate(() => window.rings.screenshot()), path.join(dir, 'now.png'));
    const now = differingPixels(path.join(dir, 'now.png'), path.join(dir, 'native.png'));
    if (now !== '0') failures.push(`the screenshot now: ${now} pixels differ from the native one`);
    if (p.width >= 640) await checkPixels(page, p, path.join(dir, 'native.png'), dir, failures);
    const shown = await page.evaluate(() => !document.getElementById('keys').hidden);
    if (shown !== Boolean(viewport.hasTouch) && !(await isFirefox(page))) {
      failures.push(`the row of keys is ${shown ? 'shown' : 'hidden'}`);
    }
    await checkBar(page, failures);
    // The same device (a phone stays a phone), another size and ratio.
    await page.setViewport({...viewport, width: next.width, height: next.height,
                            deviceScaleFactor: next.deviceScaleFactor});
    await until(page, (w) => innerWidth === w, 'the new viewport', next.width);
    await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(resolve))));
    checkFit(await placement(page), 640, 480, `resized to ${next.width} x ${next.height}`, failures);
  } finally {
    await page.close();
  }
}

// At the question, which key presses the page leaves to the browser (their default action not
// prevented, nothing typed) and which it takes for the PC.
async function checkKeyOwners(browser, base, failures) {
  const page = await openPage(browser, base + '?clock=12:00:00.00', failures);
  try {
    await until(page, () => window.rings && window.rings.waiting(), 'the question');
    for (const k of KEY_OWNERS) {
      const taken = await page.evaluate((init) => {
        const event = new KeyboardEvent('keydown', {...init, bubbles: true, cancelable: true});
        document.getElementById('screen').dispatchEvent(event);
        return event.defaultPrevented;
      }, k);
      if (taken === k.browser) {
        failures.push(`${JSON.stringify(k)} went to the ${taken ? 'program' : 'browser'}`);
      }
    }
  } finally {
    await page.close();
  }
}

// A run flat out with more than 100,000 trace lines: the page keeps the last 100,000, the
// native trace's, and counts the rest.
async function checkTraceBound(browser, base, dir, failures) {
  fs.mkdirSync(dir, {recursive: true});
  const run = {clock: '12:00:00.00+1'};
  const keys = '1{Enter}{wait 110000}x';
  const native = runNative(run, keys, dir);
  const page = await openPage(browser, pageAddress(base, {clock: run.clock, speed: 'max', keys}),
                              failures);
  try {
    await until(page, () => window.rings && window.rings.status() !== 'running', 'the end');
    const [trace, dropped, message] = await page.evaluate(() => [window.rings.trace(),
      window.rings.traceDropped(), document.getElementById('message').textContent]);
    const kept = native.trace.slice(-100000);
    if (trace.length !== kept.length || trace.join('\n') !== kept.join('\n')) {
      failures.push(`the ${trace.length} lines kept are not the native trace's last ${kept.length}`);
    }
    if (dropped !== native.trace.length - kept.length) {
      failures.push(`${dropped} lines dropped, native ${native.trace.length} in all`);
    }
    if (!message.includes(`${dropped} earlier ones were dropped`)) {
      failures.push(`the page does not say what it dropped: ${JSON.stringify(message)}`);
    }
  } finally {
    await page.close();
  }
}

// A run in real time on the local clock (an answer typed with editing keys, a key while drawing)
// saved by the Save trace button: the native binary replays the file with the page's status,
// trace and picture. Its link, taken while it draws and at its end, opened in new pages: the
// first replays the run to where it was and goes on drawing, the second gives the same trace,
// picture and status. The saved trace dropped on a page, whole, with a figure's line changed and
// cut short in a line: the native replay's status and one line, and the same picture.
async function checkSavedRun(browser, base, dir, failures) {
  fs.mkdirSync(dir, {recursive: true});
  const page = await openPage(browser, base + '?speed=100000', failures);
  try {
    await until(page, () => window.rings && window.rings.waiting(), 'the question');
    for (const k of ['Digit1', 'Digit2', 'ArrowLeft', 'Backspace', 'End', 'Digit0', 'Enter']) {
      await press(page, k);
    }
    await until(page, () => window.rings.trace().filter((l) => l.startsWith('figure ')).length >= 2,
                'two figures');
    const [drawing, drawn] = await page.evaluate(() => [window.rings.link(), window.rings.trace()]);
    await press(page, 'KeyX');
    await until(page, () => window.rings.status() !== 'running', 'the end');
    // The button's download, caught where the page hands it to the browser.
    const saved = await page.evaluate(() => new Promise((resolve) => {
      HTMLAnchorElement.prototype.click = function () {
        fetch(this.href).then((r) => r.text()).then((text) => resolve([this.download, text]));
      };
      document.getElementById('save-trace').click();
    }));
    if (saved[0] !== 'rings.trace') failures.push(`the trace is saved as ${saved[0]}`);
    fs.writeFileSync(path.join(dir, 'page.trace'), saved[1]);
    savePicture(await page.evaluate(() => window.rings.screenshot()), path.join(dir, 'page.png'));
    const status = await page.evaluate(() => window.rings.status());
    checkReplay(dir, status, failures);
    await page.click('#copy-link');
    await until(page, (link) => document.getElementById('message').textContent.includes(link),
                'the link shown', await page.evaluate(() => window.rings.link()));
    await checkLink(browser, drawing, drawn, null, dir, failures);
    await checkLink(browser, await page.evaluate(() => window.rings.link()),
                    await page.evaluate(() => window.rings.trace()), status, dir, failures);
    const lines = saved[1].split('\n');
    const figure = lines.findIndex((l) => l.startsWith('figure n=2 '));
    const changed = lines.map((l, i) => (i === figure ? l.replace(/rings=\d+/, 'rings=1') : l));
    for (const [name, text] of [['whole.trace', saved[1]], ['changed.trace', changed.join('\n')],
      ['cut.trace', lines.slice(0, figure).join('\n') + '\n' + lines[figure].slice(0, 20)]]) {
      await checkDrop(browser, base, dir, name, text, failures);
    }
  } finally {
    await page.close();
  }
}

// A trace file `name` holding `text` dropped on a page: the status, the one line and the picture
// of the native binary's replay of it.
async function checkDrop(browser, base, dir, name, text, failures) {
  fs.writeFileSync(path.join(dir, name), text);
  const native = spawnSync(path.resolve(rings), ['--replay', name, '--screen', 'none', '--screenshot',
    name + '.native.png'], {cwd: dir, encoding: 'utf8', timeout: 60_000});
  const page = await openPage(browser, base + '?speed=max', failures);
  try {
    await until(page, () => window.rings && window.rings.waiting(), 'the question');
    await page.evaluate((n, t) => {
      const files = new DataTransfer();
      files.items.add(new File([t], n));
      window.beforeTheDrop = true;
      document.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true,
                                                    cancelable: true}));
    }, name, text);
    // The page goes to the trace's link and loads again: until then the page may be gone.
    const ended = () => !window.beforeTheDrop && window.rings && window.rings.status() !== 'running';
    await until(page, ended, `${name}: the replay's end`);
    const [status, message] = await page.evaluate(() => [window.rings.status(),
      document.getElementById('message').textContent]);
    if (status !== native.status || !message.startsWith(native.stderr)) {
      failures.push(`${name}: the page ends with status ${status} and ` +
                    `${JSON.stringify(message.slice(0, 300))}; the native replay with ` +
                    `${native.status} and ${JSON.stringify(native.stderr.slice(0, 300))}`);
    }
    if (native.status === 0) {
      savePicture(await page.evaluate(() => window.rings.screenshot()),
                  path.join(dir, name + '.png'));
      const pixels = differingPixels(path.join(dir, name + '.png'),
                                     path.join(dir, name + '.native.png'));
      if (pixels !== '0') failures.push(`${name}: ${pixels} pixels differ from the native replay's`);
    }
  } finally {
    await page.close();
  }
}

// A run's link opened in a new page: the run's trace again from its start; with the run's
// `status`, its end and picture (page.png in `dir`), or without, drawing on after it.
async function checkLink(browser, link, trace, status, dir, failures) {
  const page = await openPage(browser, link, failures);
  try {
    await until(page, (n) => window.rings && window.rings.trace().filter((l) =>
      l.startsWith('figure ')).length > n, 'the replay, and a figure more',
                trace.filter((l) => l.startsWith('figure ')).length - (status === null ? 0 : 1));
    if (status !== null) {
      await until(page, () => window.rings.status() !== 'running', 'the end');
      const again = await page.evaluate(() => window.rings.status());
      if (again !== status) failures.push(`the link's run ends with status ${again}, not ${status}`);
      savePicture(await page.evaluate(() => window.rings.screenshot()), path.join(dir, 'link.png'));
      const pixels = differingPixels(path.join(dir, 'page.png'), path.join(dir, 'link.png'));
      if (pixels !== '0') failures.push(`${pixels} pixels of the link's run differ from the page's`);
    }
    const replayed = (await page.evaluate(() => window.rings.trace())).slice(0, trace.length);
    if (replayed.join('\n') !== trace.join('\n')) {
      failures.push(`the link's run differs from the page's: ${link.slice(0, 300)}`);
    }
  } finally {
    await page.close();
  }
}

// Opened from a copy of the site without the wasm's script, the page says why it cannot run
// and what to do instead.
async function checkFileWithoutWasmScript(browser, dir, failures) {
  fs.mkdirSync(dir, {recursive: true});
  for (const file of fs.readdirSync(siteDir)) {
    if (file !== 'rings-wasm.js') fs.copyFileSync(path.join(siteDir, file), path.join(dir, file));
  }
  const page = await browser.newPage();
  page.on('pageerror', (error) => failures.push(`uncaught error in the page: ${error.message}`));
  try {
    await page.goto(pathToFileURL(path.join(dir, 'index.html')).href);
    const said = await until(page, () => window.rings && window.rings.status() !== 'running' &&
                             document.getElementById('loading').textContent, 'the explanation');
    if (!said.includes('rings-wasm.js') || !said.includes('tools/serve-web.sh')) {
      failures.push(`the page says ${JSON.stringify(said)}`);
    }
    if (await page.evaluate(() => window.rings.screenshot() !== null)) {
      failures.push('a screenshot with no picture');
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
    await page.goto(pageAddress(base, {clock: '12:00:00.00', speed: '300000', keys: '5{Enter}'}));
    await until(page, () => window.rings?.trace().some((l) => l.startsWith('figure')),
                'a figure');
    await press(page, 'Pause');
    await until(page, () => window.rings.trace().includes('pause'), 'the pause in the trace');
    const held = (await figures()).length;
    // Held while the native binary, headless at the same pace, draws 250 figures of the answer.
    spawnSync(rings, ['--screen', 'none', '--clock', '12:00:00.00', '--speed', '300000', '--keys',
      '5{Enter}{wait 250}x'], {stdio: 'ignore', timeout: 60_000});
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

// The fullscreen button: the screen goes full screen, or the page says the browser refused.
async function checkFullscreen(browser, base, failures) {
  const page = await openPage(browser, base + '?clock=12:00:00.00', failures);
  try {
    await until(page, () => window.rings && window.rings.waiting(), 'the question');
    if (await page.evaluate(() => document.getElementById('fullscreen').hidden)) return;
    await page.click('#fullscreen');
    await until(page, () => document.fullscreenElement !== null ||
                document.getElementById('message').textContent.includes('refused'),
                'full screen, or its refusal');
    const focus = await page.evaluate(() => document.activeElement.id);
    if (focus !== 'screen') failures.push(`after the click the keys go to "${focus}"`);
  } finally {
    await page.close();
  }
}

async function checkBrowser(name, bases) {
  const results = [];
  const browser = await BROWSERS[name](fs.mkdtempSync(path.join(scratch, name + '-profile-')));
  const check = async (what, test) => {
    const failures = [];
    try {
      await test(failures);
    } catch (error) {
      failures.push(String(error.stack || error));
    }
    results.push({name: `${name}: ${what}`, failures});
  };
  try {
    for (const [index, run] of RUNS.entries()) {
      await check(run.name, (f) => checkRun(browser, bases, run, path.join(scratch, `${name}-${index}`), f));
    }
    await check('the Pause holds the drawing until the next key', (f) => checkPause(browser, bases.http, f));
    for (const bad of BAD_ADDRESSES) {
      const what = bad.address || `${bad.fragment ? '#' : '?'}${bad.option}=${bad.value.slice(0, 40)}`;
      await check(`${what} refused`, (f) => checkBadAddress(browser, bases.http, bad, f));
    }
    for (const [index, viewport] of VIEWPORTS.entries()) {
      const next = VIEWPORTS[(index + 1) % VIEWPORTS.length];
      await check(`fitted to ${viewport.name}, then to ${next.name}`, (f) => checkViewport(browser,
          bases.http, viewport, next, path.join(scratch, `${name}-viewport-${index}`), f));
    }
    await check('the browser\'s keys and the PC\'s', (f) => checkKeyOwners(browser, bases.http, f));
    await check('the trace keeps its last 100,000 lines',
                (f) => checkTraceBound(browser, bases.http, path.join(scratch, `${name}-trace`), f));
    await check('a real-time run saved by Save trace replays natively, its link and the trace ' +
                'dropped in the page',
                (f) => checkSavedRun(browser, bases.http, path.join(scratch, `${name}-saved`), f));
    await check('opened from a file without the wasm\'s script',
                (f) => checkFileWithoutWasmScript(browser, path.join(scratch, `${name}-file`), f));
    await check('full screen, or its refusal in words', (f) => checkFullscreen(browser, bases.http, f));
  } finally {
    await browser.close();
  }
  return results;
}

const server = await serve(siteDir);
let failed = false;
try {
  const bases = {http: `http://127.0.0.1:${server.address().port}/`,
                 file: pathToFileURL(path.resolve(siteDir, 'index.html')).href};
  for (const name of browserNames) {
    let results;
    try {
      results = await checkBrowser(name, bases);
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
