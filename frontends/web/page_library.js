// The page's side of frontends/web/page.h: each call hands over to Module.page, the object the
// page (site/page.js) or a benchmark run sets up before the program starts.
mergeInto(LibraryManager.library, {
  page_show: function (rgba, width, height, isScreen) {
    Module.page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, isScreen !== 0);
  },
  page_keep_final: function (rgba, width, height) {
    Module.page.keepFinal(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  page_take_key: function (code, codeSize, key, keySize) {
    const press = Module.page.takeKey();
    if (!press) return -1;
    stringToUTF8(press.code, code, codeSize);
    stringToUTF8(press.key, key, keySize);
    return press.modifiers;
  },
  page_waiting: function (waiting) {
    Module.page.waiting(waiting !== 0);
  },
  page_tracing: function () {
    return Module.page.tracing ? 1 : 0;
  },
  page_trace_line: function (line, length) {
    Module.page.trace(UTF8ToString(line, length));
  },
  page_bell: function () {
    Module.page.bell();
  },
  page_now_ms: function () {
    return performance.now();
  },
  page_ended: function (status) {
    Module.page.ended(status);
  },
  page_yield: function () {
    Asyncify.handleSleep(function (wakeUp) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function () {
        channel.port1.close();
        wakeUp();
      };
      channel.port2.postMessage(0);
    });
  },
  page_sleep__deps: ['$safeSetTimeout'],
  page_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      safeSetTimeout(wakeUp, ms);
    });
  },
});
