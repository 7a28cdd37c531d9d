// Linked into railfill.js (--js-library): replaces emscripten's own functions of these names.
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas's drawing buffer by this ratio: the page caps it (page.js says why).
  emscripten_get_device_pixel_ratio: function() {
    if (Module["backingScale"]) return Module["backingScale"]();
    return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
  },
});
