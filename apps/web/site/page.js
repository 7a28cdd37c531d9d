// The page around the game: the loading screen, the stored data folder, the
// service worker, one tab at a time, and window.railfill for tests and debugging.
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

  // A line over the game, for what the page must tell the player (a save that failed, the game
  // open in another tab), with an optional button.
  const say = (id, text, button, onClick) => {
    let box = document.getElementById(id);
    if (!box) {
      box = document.createElement("div");
      box.id = id;
      box.setAttribute("role", "status");
      box.style.cssText = "position:fixed;left:12px;right:12px;top:calc(env(safe-area-inset-top,0px) + 12px);" +
        "z-index:10;padding:12px 16px;border-radius:12px;background:rgba(27,31,51,.92);color:#FFFDF7;" +
        "font:500 16px system-ui,sans-serif;text-align:center";
      document.body.appendChild(box);
    }
    box.textContent = text;
    box.style.pointerEvents = button ? "auto" : "none";  // a line alone lets touches through to the game
    if (button) {
      const b = document.createElement("button");
      b.id = `${id}-button`;
      b.textContent = button;
      b.style.cssText = "display:block;margin:10px auto 0;padding:8px 20px;border:0;border-radius:8px;" +
        "background:#FFC531;color:#1B1F33;font:600 16px system-ui,sans-serif";
      b.onclick = onClick;
      box.appendChild(b);
    }
  };
  const unsay = (id) => document.getElementById(id)?.remove();

  // One tab plays at a time (Web Locks): another tab's saves would overwrite this one's. A tab
  // that finds the game open elsewhere waits before reading the stored game, and may take it
  // over; the tab it was taken from stops saving and says so.
  const lockName = "railfill-game";
  const holdLock = (options, onHeld) =>
    navigator.locks.request(lockName, options, (lock) => {
      if (!lock) return null;
      onHeld();
      return new Promise(() => {});  // held until the tab closes or another takes it
    }).catch(() => {
      if (Module.storage) Module.storage.stopped = true;
      else Module.storage = { busy: false, again: false, saves: 0, failures: 0, idle: [], stopped: true };
      railfill.elsewhere = true;
      say("elsewhere", "The game is open in another tab.", "Play here", () => {
        holdLock({ steal: true }, () => location.reload());
      });
    });
  const oneTab = (start, tries = 4) => {
    if (!navigator.locks) { start(); return; }  // an older browser: no guard
    let held = false;
    holdLock({ ifAvailable: true }, () => { held = true; start(); }).then(() => {
      if (held) return;
      // Right after a reload the page before may still hold it for a moment.
      if (tries > 1) { setTimeout(() => oneTab(start, tries - 1), 250); return; }
      railfill.elsewhere = true;
      say("elsewhere", "The game is open in another tab.", "Play here", () => {
        unsay("elsewhere");
        railfill.elsewhere = false;
        // A moment for the other tab's save in flight to land before this one reads the game.
        holdLock({ steal: true }, () => setTimeout(start, 500));
      });
    });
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
    // The data folder lives in IndexedDB: read back before the game starts, once this tab is
    // the one that plays.
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("data-folder");
      oneTab(() => FS.syncfs(true, (err) => {
        if (err) console.error("railfill: reading the saved game from IndexedDB failed:", err);
        Module.removeRunDependency("data-folder");
      }));
    }],
    // A save that failed is told once and tried again until it lands.
    onSaveProblem(what) {
      railfill.saveProblem = what;
      say("save-problem", "Progress cannot be saved in this browser right now (storage is full or blocked). " +
                          "The game keeps trying.");
    },
    onSaveSolved() {
      railfill.saveProblem = null;
      unsay("save-problem");
    },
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
    saveProblem: null,  // what the failing save said, while saves fail
    elsewhere: false,   // the game is open in another tab and not here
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
      if (!s || (!s.busy && !s.retry)) return Promise.resolve();
      return new Promise((resolve) => s.idle.push(resolve));
    },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("railfill: no offline copy:", e));
  }
})();
