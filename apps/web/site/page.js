// The page around the game: the loading screen, the stored data folder (one tab at a time),
// the service worker and its updates, what the game tells a screen reader, and
// window.railfill for tests and debugging.
"use strict";
(() => {
  const play = document.getElementById("play");
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const problem = document.getElementById("problem");
  const announcer = document.getElementById("announce");
  const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content || "";
  // The program files' names carry their content's hash (scripts/web/stamp.mjs).
  let files = {};
  try { files = JSON.parse(meta("railfill-files") || "{}"); } catch { files = {}; }
  const fileName = (name) => files[name] || name;

  const progress = { data: 0, wasm: 0 };
  const showProgress = () => {
    const percent = Math.round(100 * (progress.data + progress.wasm) / 2);
    bar.style.width = `${percent}%`;
    loading.setAttribute("aria-valuenow", String(percent));
  };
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
      box.style.cssText = "position:fixed;left:12px;right:12px;top:calc(var(--safe-top) + 12px);" +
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
  // The drawing buffer has at most this many pixels per CSS pixel. A phone is read from a
  // third of a metre or so, where a CSS pixel (~0.16 mm) spans about 1.7 arcminutes: at 1.75
  // a pixel spans under the 1 arcminute an eye resolves from 32 cm on, so more pixels show
  // nothing an eye can see, while the memory and the filling grow with the square (scale 3
  // would be 2.9 times the pixels). docs/benchmarks.md compares the screenshots.
  const kMaxBackingScale = 1.75;
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

  // The big downloads wait until the loading screen is on the screen: on a slow network they
  // would hold back its first paint. Then the program is fetched (and compiled as it streams
  // in) while the script that loads it is still coming.
  let wasmResponse = null;
  const afterFirstPaint = (then) => {
    let started = false;
    const go = () => {
      if (!started) { started = true; setTimeout(then, 0); }
    };
    const picture = loading.querySelector("img");
    // A tab opened in the background paints nothing until shown.
    if (document.hidden || !picture || !window.PerformanceObserver ||
        !PerformanceObserver.supportedEntryTypes?.includes("largest-contentful-paint")) {
      go();
      return;
    }
    picture.addEventListener("error", go);
    // The picture is the screen's largest paint: once it is on the screen, so is the rest.
    new PerformanceObserver((list) => {
      if (list.getEntries().some((e) => e.element === picture)) go();
    }).observe({ type: "largest-contentful-paint", buffered: true });
    setTimeout(go, 1000);  // a paint never reported does not keep the game from loading
  };

  // ?safe-area=TOP,RIGHT,BOTTOM,LEFT (CSS pixels) stands in for the device's insets: a notched
  // phone's shape tried out on a browser that has none (tests, the gallery).
  const tried = (new URLSearchParams(location.search).get("safe-area") || "").split(",").map(Number);
  if (tried.length === 4 && tried.every((v) => Number.isFinite(v) && v >= 0 && v <= 500))
    ["top", "right", "bottom", "left"].forEach((edge, i) =>
      document.documentElement.style.setProperty(`--safe-${edge}`, `${tried[i]}px`));
  const safe = document.getElementById("safe");

  window.Module = {
    canvas,
    // The area the game fills, in CSS pixels: the whole page.
    playArea() {
      const r = play.getBoundingClientRect();
      return { width: r.width, height: r.height };
    },
    // The edges of it that the notch, the corners and the home bar cover, in CSS pixels.
    safeArea() {
      const s = getComputedStyle(safe);
      const px = (v) => parseFloat(v) || 0;
      return { top: px(s.paddingTop), right: px(s.paddingRight), bottom: px(s.paddingBottom), left: px(s.paddingLeft) };
    },
    backingScale() { return Math.min(window.devicePixelRatio || 1, kMaxBackingScale); },
    reducedMotion() { return reducedMotion.matches; },
    locateFile(path) { return fileName(path); },
    // The packed assets report "Downloading data... (loaded/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) { progress.data = Number(m[1]) / Number(m[2]); showProgress(); }
    },
    // The program, compiled while it streams in, with its progress shown.
    instantiateWasm(imports, done) {
      (wasmResponse || fetch(fileName("railfill.wasm"))).then((response) => {
        if (!response.ok) throw new Error(`${response.url}: ${response.status}`);
        const total = Number(response.headers.get("Content-Length")) || 0;
        const encoded = response.headers.get("Content-Encoding");
        const reader = response.body.getReader();
        let got = 0;
        const counted = new ReadableStream({
          async pull(controller) {
            const { done: end, value } = await reader.read();
            if (end) { progress.wasm = 1; showProgress(); controller.close(); return; }
            got += value.length;
            // A compressed response's length counts the compressed bytes: no fraction then.
            if (total && !encoded) { progress.wasm = Math.min(1, got / total); showProgress(); }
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
      canvas.focus({ preventScroll: true });  // the keys go to the game
    },
    // What a screen reader should say: the level, a blocked swipe, a win, the coins.
    announce(text) {
      railfill.announced.push(text);
      // The same words twice in a row are still read out.
      announcer.textContent = announcer.textContent === text ? `${text}\u00a0` : text;
    },
    onAbort(what) { fail(`The game stopped (${what}).`); },
  };

  window.railfill = {
    firstFrameMs: null,
    saveProblem: null,  // what the failing save said, while saves fail
    elsewhere: false,   // the game is open in another tab and not here
    version: meta("railfill-version"),
    announced: [],
    // The headless runner's dump of the running game, as JSON text.
    dump() { return Module.ccall("railfill_dump", "string", [], []); },
    // The named UI object's rectangle in CSS pixels of the page, or null when it is hidden.
    locate(name) {
      const box = JSON.parse(Module.ccall("railfill_locate", "string", ["string"], [String(name)]));
      if (!box) return null;
      const c = canvas.getBoundingClientRect();
      return { x: c.left + box.x, y: c.top + box.y, width: box.width, height: box.height };
    },
    // The in-game screen's controls, every button and every text shown, in CSS pixels of the
    // page, with the texts' font sizes: { controls: [{name, x, y, width, height, button}],
    // buttons: [{name, x, y, width, height}], texts: [{..., text, size}] }.
    layout() {
      const layout = JSON.parse(Module.ccall("railfill_layout", "string", [], []));
      if (!layout) return null;
      const c = canvas.getBoundingClientRect();
      for (const box of [...layout.controls, ...layout.buttons, ...layout.texts]) { box.x += c.left; box.y += c.top; }
      return layout;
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

  const download = () => {
    if (wasmResponse) return;
    wasmResponse = fetch(fileName("railfill.wasm"));
    const data = document.createElement("link");
    Object.assign(data, { rel: "preload", as: "fetch", href: fileName("railfill.data"), crossOrigin: "anonymous" });
    document.head.appendChild(data);
  };
  // A visit that the worker serves from its kept copy has nothing on the network to hold back
  // the paint: it fetches at once.
  const served = "serviceWorker" in navigator && navigator.serviceWorker.controller;
  if (served) download();
  const start = () => (served ? (then) => then() : afterFirstPaint)(() => {
    download();
    const script = document.createElement("script");
    script.src = fileName("railfill.js");
    script.async = true;
    document.body.appendChild(script);
  });

  // A new version installs beside the one playing and waits. It is never switched in under a
  // game in progress: the next launch takes it, before the game starts.
  const update = document.getElementById("update");
  const offerNext = () => {
    update.textContent = "A new version is ready: it opens next time you start Railfill.";
    update.style.display = "block";
    setTimeout(() => { update.style.display = "none"; }, 5000);
  };
  const watch = (registration) => {
    registration.addEventListener("updatefound", () => {
      const incoming = registration.installing;
      incoming?.addEventListener("statechange", () => {
        if (incoming.state === "installed" && navigator.serviceWorker.controller) offerNext();
      });
    });
  };
  if (!("serviceWorker" in navigator) || location.protocol === "file:") {
    start();
    return;
  }
  if (!navigator.serviceWorker.controller) {
    start();
    navigator.serviceWorker.register("sw.js").then(watch).catch((e) => console.warn("railfill: no offline copy:", e));
    return;
  }
  navigator.serviceWorker.getRegistration().then((registration) => {
    if (registration?.waiting) {
      // Launching with a new version waiting: switch to it, then load the page again from it.
      navigator.serviceWorker.addEventListener("controllerchange", () => location.reload(), { once: true });
      registration.waiting.postMessage({ railfill: "take-over" });
      setTimeout(start, 3000);  // a worker that never takes over leaves the old version playing
      return;
    }
    start();
    if (registration) watch(registration);
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("railfill: no offline copy:", e));
  }, () => start());
})();
