// The page around the game: the loading screen, the stored data folder, the
// service worker, and window.railfill for tests and debugging.
"use strict";
(() => {
  const play = document.getElementById("play");
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const problem = document.getElementById("problem");
  const progress = { data: 0, wasm: 0 };
  const showProgress = () => { bar.style.width = `${Math.round(100 * (progress.data + progress.wasm) / 2)}%`; };
  const fail = (text) => {
    problem.textContent = text;
    problem.style.display = "block";
  };

  window.Module = {
    canvas,
    // The area the game may fill, in CSS pixels: the page less the safe-area insets.
    playArea() {
      const r = play.getBoundingClientRect();
      return { width: r.width, height: r.height };
    },
    // The packed assets report "Downloading data... (loaded/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) { progress.data = Number(m[1]) / Number(m[2]); showProgress(); }
    },
    // The program, compiled while it streams in, with its progress shown.
    instantiateWasm(imports, done) {
      fetch("railfill.wasm").then((response) => {
        if (!response.ok) throw new Error(`railfill.wasm: ${response.status}`);
        const total = Number(response.headers.get("Content-Length")) || 0;
        const reader = response.body.getReader();
        let got = 0;
        const counted = new ReadableStream({
          async pull(controller) {
            const { done: end, value } = await reader.read();
            if (end) { progress.wasm = 1; showProgress(); controller.close(); return; }
            got += value.length;
            if (total) { progress.wasm = Math.min(1, got / total); showProgress(); }
            controller.enqueue(value);
          },
        });
        return WebAssembly.instantiateStreaming(
          new Response(counted, { headers: { "Content-Type": "application/wasm" } }), imports);
      }).then((r) => done(r.instance, r.module))
        .catch((e) => fail(`The game could not be loaded (${e.message || e}).`));
      return {};
    },
    // The data folder lives in IndexedDB: read back before the game starts.
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("data-folder");
      FS.syncfs(true, (err) => {
        if (err) console.error("railfill: reading the saved game from IndexedDB failed:", err);
        Module.removeRunDependency("data-folder");
      });
    }],
    onFirstFrame() {
      railfill.firstFrameMs = performance.now();
      loading.style.pointerEvents = "none";  // touches reach the game while it fades
      loading.style.opacity = "0";
      setTimeout(() => loading.remove(), 250);
    },
    onAbort(what) { fail(`The game stopped (${what}).`); },
  };

  window.railfill = {
    firstFrameMs: null,
    // The headless runner's dump of the running game, as JSON text.
    dump() { return Module.ccall("railfill_dump", "string", [], []); },
    // The named UI object's rectangle in CSS pixels of the page, or null when it is hidden.
    locate(name) {
      const box = JSON.parse(Module.ccall("railfill_locate", "string", ["string"], [String(name)]));
      if (!box) return null;
      const c = canvas.getBoundingClientRect();
      return { x: c.left + box.x, y: c.top + box.y, width: box.width, height: box.height };
    },
    // The name of the UI object the latest touch or click was pressed on ("" for none).
    lastPress() { return Module.ccall("railfill_last_press", "string", [], []); },
    // Resolves once every write so far is in IndexedDB.
    saved() {
      const s = Module.storage;
      if (!s || !s.busy) return Promise.resolve();
      return new Promise((resolve) => s.idle.push(resolve));
    },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("railfill: no offline copy:", e));
  }
})();
