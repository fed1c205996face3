// The page's side of frontends/web/page.h: each call hands over to Module.page, the object the
// page (site/page.js) gives createRings.
mergeInto(LibraryManager.library, {
  page_frame: function (squarePixels) {
    Module.page.frame(squarePixels !== 0);
  },
  page_show: function (rgba, pictureWidth, pictureHeight, x, y, width, height) {
    Module.page.show(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                     pictureWidth, pictureHeight, x, y, width, height);
  },
  // The page reads the screen's indices and palette from the program's memory when it needs
  // them: `read` gives a copy of them as they are then.
  page_screen: function (indices, width, height, rgb) {
    Module.page.screen(function () {
      return {indices: HEAPU8.slice(indices, indices + width * height),
              rgb: HEAPU8.slice(rgb, rgb + 16 * 3), width: width, height: height};
    });
  },
  page_keep_final: function (indices, width, height, rgb) {
    Module.page.keepFinal({indices: HEAPU8.slice(indices, indices + width * height),
                           rgb: HEAPU8.slice(rgb, rgb + 16 * 3), width: width, height: height});
  },
  page_take_key: function (code, codeSize, key, keySize) {
    const press = Module.page.takeKey();
    if (!press) return -1;
    stringToUTF8(press.code, code, codeSize);
    stringToUTF8(press.key, key, keySize);
    return press.modifiers;
  },
  page_waiting: function (why) {
    Module.page.waiting(why);
  },
  page_trace_line: function (line, length) {
    Module.page.trace(UTF8ToString(line, length));
  },
  page_bell: function () {
    Module.page.bell();
  },
  page_clock_reading: function () {
    return Module.page.clockReading();
  },
  page_now_ms: function () {
    return performance.now();
  },
  page_ended: function (status) {
    Module.page.ended(status);
  },
  page_yield: function () {
    Asyncify.handleSleep(function (wakeUp) {
      Module.page.turn(wakeUp);
    });
  },
  page_wait: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(ms, wakeUp);
    });
  },
});
