// Linked into railfill.js (--js-library): replaces emscripten's own functions of these names.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's drawing buffer by this ratio: the page caps it (page.js says why).
  emscripten_get_device_pixel_ratio: function() {
    if (Module["backingScale"]) return Module["backingScale"]();
    return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
  },
  // Calls cb in the page's next task, at once (a timer waits 4 ms once nested): start-up work
  // done in short pieces this way lets input in between them.
  rf_next_task__deps: ["$getWasmTableEntry"],
  rf_next_task: function(cb) {
    var c = new MessageChannel();
    c.port1.onmessage = function() { getWasmTableEntry(cb)(); };
    c.port2.postMessage(0);
  },
});
