// The web screen's page: the program loaded (its wasm carried in a script when the page is opened
// from a file), the picture fitted to any window in whole device pixels, key presses queued for
// the program and waking it, the keys a phone lacks, the bell, the buttons (the picture and the
// trace saved, the run's link), a link's run replayed, a trace file dropped on the page replayed
// and checked, and window.rings, the page's interface for tests and for pages that embed it.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const stage = $('stage');
  const display = $('screen');
  const message = $('message');
  const again = $('again');
  const save = $('save');
  const saveTrace = $('save-trace');
  const copyLink = $('copy-link');
  const typing = $('typing');
  // Opaque, and painted past the page's own frames where the browser can (Chromium then skips
  // laying out and compositing the page for each frame: half its CPU while drawing).
  const displayContext = display.getContext('2d', {alpha: false, desynchronized: true});
  // The picture as the program paints it, at its own size; the display shows it enlarged.
  const source = document.createElement('canvas');
  source.width = 640;  // the first question's size
  source.height = 400;
  const sourceContext = source.getContext('2d', {willReadFrequently: true});

  const presses = [];
  let wake = null;  // ends the program's wait, while it waits
  // The trace's last lines, in a ring from traceStart, and how many earlier ones were dropped.
  const TRACE_KEPT = 100000;
  const traceLines = [];
  let traceStart = 0;
  let traceDropped = 0;
  let readScreen = null;  // the screen as the program has it, without the blinking cursor
  let finalPicture = null;  // the screen just before the display was put back
  let status = 'running';
  // Milliseconds since the page began loading, for benchmarks: the program's start, its first
  // frame, the start of its latest wait for a key, its end.
  const timing = {started: null, firstFrame: null, keyWait: null, ended: null};
  let waits = 0;  // how many times the program has waited for a key press
  let waitingFor = 0;  // 0 nothing, 1 the next key of the answer, 2 any key

  function say(line) {
    message.textContent += (message.textContent ? '\n' : '') + line;
  }

  // --- The picture, fitted.

  let squarePixels = false;
  let scale = {x: 1, y: 1, down: 1};  // the display's pixels per picture pixel, or 1 / down
  let direct = false;  // the display holds the picture as it is and is painted straight into

  // The frame the picture fills, in picture pixels: its own size with square pixels (the
  // graphics stage's 640 x 480 is the monitor's shape already), else the monitor's 4:3 shape at
  // the picture's width, or 640 for a narrower text mode, whose characters a PC shows wider.
  function frame() {
    if (squarePixels || (source.width === 640 && source.height === 480)) {
      return {width: source.width, height: source.height};
    }
    const width = Math.max(640, source.width);
    return {width: width, height: width * 3 / 4};
  }

  // The largest size that fits the stage, in device pixels: the frame times a whole number
  // where one fits, else shrunk. Where that is a whole number of device pixels per picture pixel
  // the display canvas holds the picture as it is, is painted straight into, and the browser
  // enlarges it pixel for pixel (the least work in every frame); otherwise it holds the source
  // canvas's picture enlarged by whole factors to at least that size, or shrunk by a whole
  // factor keeping its lit pixels to no less than half of it, and the browser takes it the rest
  // of the way smoothly.
  function fit() {
    if (direct && display.width === source.width && display.height === source.height) {
      sourceContext.drawImage(display, 0, 0);
    }
    const ratio = window.devicePixelRatio || 1;
    const stageBox = stage.getBoundingClientRect();
    // The stage's whole device pixels.
    const room = {left: Math.ceil(stageBox.left * ratio), top: Math.ceil(stageBox.top * ratio)};
    const roomWidth = Math.floor(stageBox.right * ratio) - room.left;
    const roomHeight = Math.floor(stageBox.bottom * ratio) - room.top;
    const f = frame();
    const whole = Math.floor(Math.min(roomWidth / f.width, roomHeight / f.height));
    const s = whole >= 1 ? whole : Math.max(Math.min(roomWidth / f.width, roomHeight / f.height), 0.01);
    const shownWidth = Math.max(1, Math.round(f.width * s));
    const shownHeight = Math.max(1, Math.round(f.height * s));
    const x = shownWidth / source.width;
    const y = shownHeight / source.height;
    const sharp = Number.isInteger(x) && Number.isInteger(y);
    const down = Math.max(1, Math.floor(1 / Math.max(x, y)));
    const enlarged = !sharp && down === 1;
    scale = {x: enlarged ? Math.ceil(x) : 1, y: enlarged ? Math.ceil(y) : 1, down: down};
    const width = Math.ceil(source.width / down) * scale.x;
    const height = Math.ceil(source.height / down) * scale.y;
    if (display.width !== width || display.height !== height) {
      display.width = width;
      display.height = height;
    }
    display.classList.toggle('sharp', sharp);
    direct = sharp;
    const left = room.left + Math.floor((roomWidth - shownWidth) / 2);
    const top = room.top + Math.floor((roomHeight - shownHeight) / 2);
    // Sized in CSS pixels, which browsers lay out in steps fine enough for the ratios (853.33
    // pixels is 1280 device pixels at 1.5), and moved by a translation, whose arithmetic is exact
    // where a position such as 24.67 pixels (37 device pixels at 1.5) is not. Firefox composites
    // a canvas enlarged by a transform at about a fifth more CPU a frame.
    Object.assign(display.style, {width: shownWidth / ratio + 'px', height: shownHeight / ratio + 'px',
      transform: `translate(${left / ratio}px, ${top / ratio}px)`});
    repaint(0, 0, source.width, source.height);
    painted = [];
  }

  // Brings the part (x, y, width, height) of the picture to the display.
  function repaint(x, y, width, height) {
    if (scale.down === 1) {
      displayContext.imageSmoothingEnabled = false;
      displayContext.drawImage(source, x, y, width, height, x * scale.x, y * scale.y,
                               width * scale.x, height * scale.y);
      return;
    }
    // Each block of down x down pixels shows its brightest, so that thin lines stay.
    const d = scale.down;
    const left = Math.floor(x / d) * d;
    const top = Math.floor(y / d) * d;
    const right = Math.min(source.width, Math.ceil((x + width) / d) * d);
    const bottom = Math.min(source.height, Math.ceil((y + height) / d) * d);
    const from = sourceContext.getImageData(left, top, right - left, bottom - top);
    const to = displayContext.createImageData(Math.ceil((right - left) / d),
                                              Math.ceil((bottom - top) / d));
    for (let row = 0; row < from.height; ++row) {
      for (let column = 0; column < from.width; ++column) {
        const i = (row * from.width + column) * 4;
        const o = (Math.floor(row / d) * to.width + Math.floor(column / d)) * 4;
        const p = from.data;
        if (p[i] + p[i + 1] + p[i + 2] >= to.data[o] + to.data[o + 1] + to.data[o + 2]) {
          to.data.set(p.subarray(i, i + 4), o);
        }
      }
    }
    displayContext.putImageData(to, left / d, top / d);
  }

  // The parts painted since the display was last brought up to date. They are brought together
  // once the program hands the browser its turn: painting the picture again after the display
  // has drawn from it would copy all of it.
  let painted = [];
  function bringPainted() {
    for (const part of painted) repaint(...part);
    painted = [];
  }

  function show(rgba, pictureWidth, pictureHeight, x, y, width, height) {
    const resized = source.width !== pictureWidth || source.height !== pictureHeight;
    if (resized) {
      source.width = pictureWidth;
      source.height = pictureHeight;
    }
    const image = new ImageData(rgba, width, height);
    if (resized) {
      sourceContext.putImageData(image, x, y);
      fit();
    } else if (direct) {
      displayContext.putImageData(image, x, y);
    } else {
      sourceContext.putImageData(image, x, y);
      if (!painted.length) queueMicrotask(bringPainted);
      painted.push([x, y, width, height]);
    }
    if (timing.firstFrame === null) {
      timing.firstFrame = performance.now();
      $('loading').hidden = true;
      save.hidden = saveTrace.hidden = copyLink.hidden = false;
    }
  }

  // A picture of the screen from its palette indices and RGB palette.
  function picture(screen) {
    const image = new ImageData(screen.width, screen.height);
    const colours = new Uint32Array(16);
    new Uint8Array(colours.buffer).set(screen.rgb.reduce((rgba, c, i) => {
      rgba.push(c);
      if (i % 3 === 2) rgba.push(255);
      return rgba;
    }, []));
    const pixels = new Uint32Array(image.data.buffer);
    screen.indices.forEach((index, i) => { pixels[i] = colours[index]; });
    return image;
  }

  function png(image) {
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    return c.toDataURL('image/png');
  }

  new ResizeObserver(fit).observe(stage);
  window.addEventListener('resize', fit);

  // --- The bell: a square wave like the PC speaker's at 1193182 / 1331 Hz for 150 ms. Between
  // bells the sound is suspended, which stops the browser's audio thread.

  let audio = null;
  let ringing = false;
  function bell() {
    if (!audio || ringing) return;
    ringing = true;
    audio.resume().then(function () {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 1193182 / 1331;
      volume.gain.value = 0.18;
      tone.connect(volume).connect(audio.destination);
      tone.onended = function () {
        ringing = false;
        audio.suspend();
      };
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    });
  }
  // Browsers let a page make sounds once the user has done something with it.
  function allowSound() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) {
      audio = new Context();
      audio.suspend();
    }
  }

  // --- Keys.

  function press(code, key, modifiers) {
    replaying = [];  // a key of the user's ends a replay: the run goes on from there
    presses.push({code: code, key: key, modifiers: modifiers});
    if (wake) wake();
  }

  // The bits of frontends/web/page.h's page_take_key.
  function modifiers(event) {
    const state = (name) => event.getModifierState && event.getModifierState(name);
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (state('AltGraph') ? 8 : 0) | (state('CapsLock') ? 16 : 0) | (state('NumLock') ? 32 : 0);
  }

  // The browser's own keys that the program has no use for: reload, the address bar, full
  // screen, developer tools, zoom, and the next or previous tab.
  const BROWSER_KEYS = ['F5', 'F6', 'F11', 'F12'];
  const BROWSER_CTRL_KEYS = ['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0',
    'Tab', 'PageUp', 'PageDown'];
  function forProgram(event) {
    // The system's own chords stay the system's; a button or link that has the focus takes its
    // keys (Tab on the screen is the PC's: F6 reaches the browser, and from there Tab the page's
    // buttons).
    if (status !== 'running' || event.metaKey) return false;
    if (![display, typing, document.body, document.documentElement].includes(event.target)) return false;
    if (BROWSER_KEYS.includes(event.code)) return false;
    return !(event.ctrlKey && !event.altKey && BROWSER_CTRL_KEYS.includes(event.code));
  }

  document.addEventListener('keydown', function (event) {
    allowSound();
    // An on-screen keyboard's keys that it names nothing come as text input instead.
    if (event.key === 'Unidentified' || event.isComposing || !forProgram(event)) return;
    event.preventDefault();
    press(event.code, event.key, modifiers(event));
  });
  // Releasing Alt types the character code of the keypad digits pressed with it.
  document.addEventListener('keyup', function (event) {
    if (event.code !== 'AltLeft' && event.code !== 'AltRight') return;
    if (!forProgram(event)) return;
    event.preventDefault();
    press(event.code, event.key, modifiers(event) | 64);
  });

  // An on-screen keyboard types into a hidden input, which always holds two spaces, so that its
  // Backspace has something to delete.
  const HELD = '  ';
  function emptyTyping() {
    typing.value = HELD;
    typing.setSelectionRange(HELD.length, HELD.length);
  }
  typing.addEventListener('input', function (event) {
    if (status === 'running' && !event.isComposing) {
      if (event.inputType && event.inputType.startsWith('delete')) press('', 'Backspace', 0);
      for (const character of event.data || '') press('', character, 0);
    }
    emptyTyping();
  });
  typing.addEventListener('compositionend', function (event) {
    if (status === 'running') for (const character of event.data || '') press('', character, 0);
    emptyTyping();
  });
  emptyTyping();

  // A tap on the picture is a key while the program draws or waits for any key; at the
  // question it brings up the on-screen keyboard.
  display.addEventListener('pointerup', function (event) {
    allowSound();
    if (event.pointerType === 'mouse' || status !== 'running') return;
    if (waitingFor === 1) {
      typing.focus();
    } else {
      press('Space', ' ', 0);
    }
  });

  // The keys a phone's keyboard lacks, on touch devices; pressing one keeps the focus where it is,
  // so that the on-screen keyboard stays up.
  const keys = $('keys');
  keys.hidden = !(navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches);
  for (const button of keys.querySelectorAll('button')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', function () {
      allowSound();
      if (status === 'running') {
        press(button.dataset.code, button.dataset.key, button.hasAttribute('data-ctrl') ? 2 : 0);
      }
    });
  }

  // --- The buttons.

  // A button clicked gives the keys back to the screen; one reached by the keyboard keeps them.
  function clicked(handler) {
    return function (event) {
      handler();
      if (event.detail !== 0) display.focus();
    };
  }
  const area = $('area');
  const fullscreen = area.requestFullscreen || area.webkitRequestFullscreen;
  const fullscreenButton = $('fullscreen');
  fullscreenButton.hidden = !fullscreen || !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  fullscreenButton.addEventListener('click', clicked(function () {
    const refused = (error) => say('The browser refused fullscreen' +
                                   (error && error.message ? ': ' + error.message : '.'));
    try {
      const request = fullscreen.call(area);
      if (request && request.catch) request.catch(refused);
    } catch (error) {
      refused(error);
    }
  }));
  function download(address, name) {
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    link.click();
  }
  save.addEventListener('click', clicked(() => download(window.rings.screenshot(), 'rings.png')));
  // The trace so far, as --trace writes it, which `rings --replay` takes.
  saveTrace.addEventListener('click', clicked(() => {
    if (traceDropped) return say('The trace is too long to save.');
    const file = URL.createObjectURL(new Blob([traceLines.join('\n') + '\n']));
    download(file, 'rings.trace');
    setTimeout(() => URL.revokeObjectURL(file), 60000);
  }));
  // The link is shown as well, for a browser that keeps the clipboard from the page.
  copyLink.addEventListener('click', clicked(() => {
    const link = window.rings.link();
    say('Link: ' + link);
    navigator.clipboard?.writeText(link).catch(() => {});
  }));
  again.addEventListener('click', function () { location.reload(); });
  // Options after # change without a load: the run starts again with them.
  window.addEventListener('hashchange', function () { location.reload(); });

  // --- The run's link: its keys and clock readings in the order the run took them, as run=
  // after # (see the README). Every trace line of the run but the screens' own counts: a key is
  // typed when as many lines have come since the key or reading before it as came in the run.

  const SCREEN_LINE = /^(window |pause)/;
  const DAY = 8640000;
  const runItems = [];  // the run's so far
  let header = '';  // its first line
  let lines = 0;  // the run's trace lines so far
  let afterInput = 1;  // the line count after the last key or reading (the first line before)
  let lastReading = 0;
  let step = -1;  // of the last item, when it is a reading
  let repeats = 0;
  function noteLine(line) {
    if (SCREEN_LINE.test(line)) return;
    if (!lines) header = line;
    const key = /^key char=(..) scan=(..)$/.exec(line);
    const clock = /^clock time=(..):(..):(..)\.(..)$/.exec(line);
    if (key) {
      runItems.push('k' + key[1] + key[2] + (lines > afterInput ? '-' + (lines - afterInput) : ''));
      step = -1;
      typed = false;
    } else if (clock) {
      const reading = ((+clock[1] * 60 + +clock[2]) * 60 + +clock[3]) * 100 + +clock[4];
      const s = (reading - lastReading + DAY) % DAY;
      lastReading = reading;
      if (s === step) {
        runItems[runItems.length - 1] = s + '*' + ++repeats;
      } else {
        runItems.push(String(s));
        step = s;
        repeats = 1;
      }
    }
    if (key || clock) afterInput = lines + 1;
    ++lines;
  }

  // The inputs of a run being replayed still to come, in order: a reading in hundredths, or a key
  // as [its bits for page_take_key, its gap].
  let replaying = [];
  let typed = false;  // the next key is typed, and not yet taken
  function replayOf(run) {
    const inputs = [];
    let reading = 0;
    for (const item of run.split('.')) {
      const key = /^k([0-9A-F]{4})(?:-(\d+))?$/.exec(item);
      const steps = /^(\d+)(?:\*(\d+))?$/.exec(item);
      if (key) {
        inputs.push([128 | parseInt(key[1], 16) << 8, +(key[2] || 0)]);
      } else if (steps && +steps[1] < DAY && inputs.length + +(steps[2] || 1) <= 1e7) {
        for (let n = +(steps[2] || 1); n > 0; --n) inputs.push(reading = (reading + +steps[1]) % DAY);
      } else {
        throw 'rings: run: the link\'s run is damaged at "' + item.slice(0, 40) + '"';
      }
    }
    return inputs;
  }
  // The replay's next key, when it is due.
  function replayKey() {
    const next = replaying[0];
    if (!next || !next.length || typed || lines - afterInput !== next[1]) return undefined;
    typed = true;
    replaying.shift();
    return {code: '', key: '', modifiers: next[0]};
  }

  // --- A trace file dropped on the page: its link opened, the file kept for the page's session
  // under the link's #, and each line of the run checked against the file's as --replay checks
  // them, with the same one-line stops and statuses.

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) file.text().then((text) => {
      runItems.length = lines = lastReading = 0;
      afterInput = 1;
      step = -1;
      text.split('\n').slice(0, -1).forEach(noteLine);
      history.replaceState(null, '', window.rings.link());
      sessionStorage[location.hash] = JSON.stringify([file.name, text]);
      location.reload();
    }).catch(say);  // a file too large for the session's storage
  });
  const [traceName, traceText] = JSON.parse(sessionStorage[location.hash] || '[]');
  const file = traceText && traceText.split('\n');
  const cut = file && file.pop();  // a last line without its line end is left out
  let at = 0;  // the file's next line
  let stopped = false;
  const quoted = (line) => `"${line}"`;
  const next = () => {
    while (at < file.length && SCREEN_LINE.test(file[at])) ++at;
    return at < file.length;
  };
  const holds = () => `rings: ${traceName} line ${at + 1} holds ${quoted(file[at])}`;
  const ends = () => `rings: ${traceName} ends after line ${file.length}` +
                     (cut ? ' (the line after it is cut short)' : '');
  // The replay stops: the run is given no more turns.
  function stop(exitStatus, why) {
    say(why);
    stopped = true;
    over(exitStatus);
  }
  function check(line) {
    if (!file || stopped || SCREEN_LINE.test(line)) return;
    if (!next()) return stop(5, ends() + '; the run goes on with ' + quoted(line));
    if (file[at] !== line) return stop(4, holds() + '; the run gave ' + quoted(line));
    ++at;
  }
  // The run wants what the file does not give next.
  function lacks(what) {
    if (file && !stopped) stop(next() ? 4 : 5, (next() ? holds() : ends()) + '; the run ' + what);
  }

  // --- The program.

  const page = {
    frame(square) {
      squarePixels = square;
      fit();
    },
    show: show,
    screen(read) { readScreen = read; },
    keepFinal(screen) { finalPicture = picture(screen); },
    takeKey: () => replayKey() || presses.shift(),
    // The browser's turn, with no timer's delay.
    turn(wakeUp) {
      if (stopped) return;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        wakeUp();
      };
      channel.port2.postMessage(0);
    },
    clockReading() {
      if (typeof replaying[0] !== 'number') return lacks('reads the clock'), -1;
      return replaying.shift();
    },
    wait(ms, wakeUp) {
      if (stopped) return;
      let timer = null;
      wake = function () {
        wake = null;
        clearTimeout(timer);
        wakeUp();
      };
      if (ms >= 0) timer = setTimeout(wake, ms);
    },
    waiting(why) {
      if (why) lacks('waits for a key');
      if (why && !waitingFor) {
        ++waits;
        timing.keyWait = performance.now();
      }
      waitingFor = why;
    },
    trace(line) {
      check(line);
      noteLine(line);
      if (traceLines.length < TRACE_KEPT) {
        traceLines.push(line);
        return;
      }
      traceLines[traceStart] = line;
      traceStart = (traceStart + 1) % TRACE_KEPT;
      ++traceDropped;
    },
    bell: bell,
    ended(exitStatus) {
      if (file && !stopped && next()) return stop(4, holds() + '; the run has ended');
      if (!stopped) over(exitStatus);
    },
  };

  function over(exitStatus) {
    timing.ended = performance.now();
    status = exitStatus;
    waitingFor = 0;
    $('loading').hidden = true;
    say('The run is over: exit status ' + exitStatus + '.');
    if (traceDropped) {
      say('The trace keeps its last ' + TRACE_KEPT + ' lines: ' + traceDropped +
          ' earlier ones were dropped.');
    }
    again.hidden = false;
  }

  window.rings = {
    // "running", or the exit status once the run has ended.
    status() { return status; },
    // A PNG data URL, or null before the first frame: the screen now while the run goes on; once
    // it has ended, the screen just before the display was put back, the picture the command
    // line's --screenshot saves.
    screenshot() {
      const image = status !== 'running' && finalPicture ? finalPicture :
                    readScreen ? picture(readScreen()) : null;
      return image && png(image);
    },
    // The trace lines, as the command line's --trace writes them: the last 100000 of them, after
    // traceDropped() earlier ones.
    trace() { return traceLines.slice(traceStart).concat(traceLines.slice(0, traceStart)); },
    traceDropped() { return traceDropped; },
    // The address that replays the run so far and then goes on: this page's, and after # (which
    // never reaches a server) its options but the ones the run holds, its machine's, and the run.
    link() {
      const kept = (part) => part.slice(1).split('&').filter((p) => p &&
        !['keys', 'adapter', 'text-mode', 'run'].includes(p.split('=')[0]));
      const machine = / (adapter=\S+) (text-mode=\S+)/.exec(header) || [];
      return location.href.split(/[?#]/)[0] + '#' + kept(location.search).concat(kept(location.hash),
        machine.slice(1), runItems.length ? 'run=' + runItems.join('.') : []).join('&');
    },
    // While the program waits for a key press and every key pressed has been taken, the number
    // of that wait (1 for the first, then 2 ...); 0 otherwise.
    waiting() { return waitingFor && presses.length === 0 && !replaying.length ? waits : 0; },
    // The program's start, first frame, latest key wait and end, in milliseconds since the page
    // began loading.
    timing() { return Object.assign({}, timing); },
  };

  function failed(why) {
    $('loading').textContent = why;
    status = 'not started';
  }
  function missing(file) {
    failed(location.protocol === 'file:' ?
      'The page opened from a file needs ' + file + ' beside it: copy the whole site, or serve ' +
      'it (tools/serve-web.sh) and open the address it prints.' :
      'The page could not load ' + file + '.');
  }

  // The address's query and fragment are the program's arguments.
  // A link's run (run= after #) is the page's to replay; the rest of the address is the program's.
  const fragment = location.hash.slice(1).split('&');
  const run = fragment.find((p) => p.startsWith('run='));
  const settings = {
    arguments: [location.search.slice(1), fragment.filter((p) => p !== run).join('&')],
    onRuntimeInitialized() { timing.started = performance.now(); },
    print: say,
    printErr: say,
    page: page,
  };
  function start() {
    if (!window.createRings) return missing('rings.js');
    try {
      if (run) replaying = replayOf(run.slice(4));
    } catch (error) {
      say(error);
      return over(2);
    }
    window.createRings(settings).catch((error) => failed('The program could not start: ' + error));
  }
  // rings.js, which index.html loads after this script, makes the program; a page opened from a
  // file may not fetch the wasm, which then comes in a script of its own.
  document.addEventListener('DOMContentLoaded', function () {
    if (location.protocol !== 'file:') return start();
    const script = document.createElement('script');
    script.src = 'rings-wasm.js';
    script.onload = function () {
      settings.wasmBinary = Uint8Array.from(atob(window.ringsWasm), (c) => c.charCodeAt(0));
      start();
    };
    script.onerror = () => missing('rings-wasm.js');
    document.head.appendChild(script);
  });
  display.focus();
})();
