// The web screen's page: the address as the command line, the canvas at the largest whole scale
// that fits, key presses queued for the program, the bell, the buttons, and window.rings, the
// page's interface for tests and for pages that embed it.
'use strict';

(function () {
  // The address's options are the command line's, with the same meanings; `trace` keeps the
  // trace lines for rings.trace().
  const OPTIONS = ['clock', 'speed', 'keys', 'adapter', 'text-mode'];
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const name of OPTIONS) {
    if (params.has(name)) args.push(name, params.get(name));
  }
  const tracing = params.has('trace');

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const message = document.getElementById('message');
  const again = document.getElementById('again');
  const typing = document.getElementById('typing');

  const presses = [];
  const traceLines = [];
  let screen = null;  // the screen as the program has it, without the blinking cursor
  let finalPicture = null;  // the screen just before the display was put back
  let status = 'running';
  // Milliseconds since the page began loading, for benchmarks: the program's start, its first
  // frame, the start of its latest wait for a key, its end.
  const timing = {started: null, firstFrame: null, keyWait: null, ended: null};
  let waits = 0;  // how many times the program has waited for a key press
  let waiting = false;

  function picture(rgba, width, height) {
    const image = new ImageData(width, height);
    image.data.set(rgba);
    return image;
  }

  function fit() {
    const stage = document.getElementById('stage');
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / canvas.width,
                                                  stage.clientHeight / canvas.height)));
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
  }

  function paint(image) {
    if (canvas.width !== image.width || canvas.height !== image.height) {
      canvas.width = image.width;
      canvas.height = image.height;
      fit();
    }
    context.putImageData(image, 0, 0);
    if (timing.firstFrame === null) timing.firstFrame = performance.now();
  }

  function png(image) {
    if (!image) return null;
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    return c.toDataURL('image/png');
  }

  // The bell: a square wave like the PC speaker's at 1193182 / 1331 Hz for 150 ms.
  let audio = null;
  let bellUntil = 0;
  function bell() {
    if (!audio || audio.currentTime < bellUntil) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 1193182 / 1331;
    volume.gain.value = 0.18;
    tone.connect(volume).connect(audio.destination);
    bellUntil = audio.currentTime + 0.15;
    tone.start();
    tone.stop(bellUntil);
  }
  // Browsers let a page make sounds once the user has done something with it.
  function allowSound() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) audio = new Context();
  }

  // The bits of frontends/web/page.h's page_take_key.
  function modifiers(event) {
    const state = (name) => event.getModifierState && event.getModifierState(name);
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (state('AltGraph') ? 8 : 0) | (state('CapsLock') ? 16 : 0) | (state('NumLock') ? 32 : 0);
  }

  document.addEventListener('keydown', function (event) {
    allowSound();
    // The system's own chords stay the system's; an on-screen keyboard's unnamed keys come as
    // text input instead.
    if (event.metaKey || event.key === 'Unidentified' || status !== 'running') return;
    event.preventDefault();
    presses.push({code: event.code, key: event.key, modifiers: modifiers(event)});
  });
  // Releasing Alt types the character code of the keypad digits pressed with it.
  document.addEventListener('keyup', function (event) {
    if (event.code !== 'AltLeft' && event.code !== 'AltRight') return;
    if (event.metaKey || status !== 'running') return;
    event.preventDefault();
    presses.push({code: event.code, key: event.key, modifiers: modifiers(event) | 64});
  });

  // On a touch device a tap on the screen brings up the on-screen keyboard.
  canvas.addEventListener('click', function () {
    allowSound();
    typing.focus();
  });
  typing.addEventListener('input', function (event) {
    if (event.inputType === 'deleteContentBackward') {
      presses.push({code: 'Backspace', key: 'Backspace', modifiers: 0});
    }
    for (const character of event.data || '') {
      presses.push({code: '', key: character, modifiers: 0});
    }
    typing.value = '';
  });

  window.addEventListener('resize', fit);
  document.getElementById('fullscreen').addEventListener('click', function () {
    document.getElementById('stage').requestFullscreen();
  });
  document.getElementById('save').addEventListener('click', function () {
    const link = document.createElement('a');
    link.href = window.rings.screenshot();
    link.download = 'rings.png';
    link.click();
  });
  again.addEventListener('click', function () { location.reload(); });

  function say(line) {
    message.textContent += (message.textContent ? '\n' : '') + line;
  }

  window.Module = {
    arguments: args,
    onRuntimeInitialized: function () { timing.started = performance.now(); },
    print: say,
    printErr: say,
    page: {
      show: function (rgba, width, height, isScreen) {
        const image = picture(rgba, width, height);
        if (isScreen) screen = image;
        paint(image);
      },
      keepFinal: function (rgba, width, height) { finalPicture = picture(rgba, width, height); },
      takeKey: function () { return presses.shift(); },
      waiting: function (now) {
        if (now && !waiting) {
          ++waits;
          timing.keyWait = performance.now();
        }
        waiting = now;
      },
      tracing: tracing,
      trace: function (line) { traceLines.push(line); },
      bell: bell,
      ended: function (exitStatus) {
        timing.ended = performance.now();
        status = exitStatus;
        say('The run is over: exit status ' + exitStatus + '.');
        again.hidden = false;
      },
    },
  };

  window.rings = {
    // "running", or the exit status once the run has ended.
    status: function () { return status; },
    // A PNG data URL: the screen now while the run goes on; once it has ended, the screen just
    // before the display was put back, the picture the command line's --screenshot saves.
    screenshot: function () {
      return png(status === 'running' ? screen : finalPicture || screen);
    },
    // The trace lines so far (with `trace` in the address), as the command line's --trace writes.
    trace: function () { return traceLines.slice(); },
    // While the program waits for a key press and every key pressed has been taken, the number
    // of that wait (1 for the first, then 2 ...); 0 otherwise.
    waiting: function () { return waiting && presses.length === 0 ? waits : 0; },
    // The program's start, first frame, latest key wait and end, in milliseconds since the page
    // began loading.
    timing: function () { return Object.assign({}, timing); },
  };

  canvas.focus();
})();
