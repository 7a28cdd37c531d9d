// The web build's figures in headless Debian chromium (--use-angle=swiftshader) as a 390 × 844
// phone at device scale 3 with touch, served as scripts/web.sh serves it:
//   - animation frames that draw (make any WebGL call) in 3 s on a still start view, after 4 s still
//   - frames per second and the worst gap between frames while the train moves on the largest board
//   - first frame after navigation, median of 5 loads in a warm browser (the files cached)
//   - the bytes a first visit transfers
//   - memory above a blank page: resident memory of every browser process (proportional set
//     size, so shared pages count once), the game's start view against about:blank (median of
//     three fresh browsers), and the same after the train's moves on the largest board
//   - CPU time per drawn frame while the train moves, by chromium process (the GPU process is
//     where software GL fills the pixels); RAILFILL_WHOLE_FRAMES=1 paints every frame whole
//     (the page's ?wholeframes) for comparison
//   RAILFILL_SITE=build-web/site node bench/web_bench.mjs
// (tests/web must have its packages: scripts/web/test.sh installs them.)
import { readFileSync, readdirSync } from "node:fs";
import { Phone, largestBoardLevel, launchPhone, serveSite } from "../tests/web/harness.mjs";

// Counts WebGL calls per animation frame: a frame that makes none drew nothing.
function countGlCalls() {
  window.glCalls = 0;
  for (const proto of [WebGLRenderingContext.prototype, globalThis.WebGL2RenderingContext?.prototype]) {
    if (!proto) continue;
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value !== "function" || name === "getError" || name.startsWith("get") || name === "isContextLost") continue;
      const real = d.value;
      proto[name] = function (...args) { window.glCalls++; return real.apply(this, args); };
    }
  }
}


// Every process's children, by the parent's pid, as /proc shows them now.
function childrenByParent() {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch { /* gone */ }
  }
  return children;
}

// Resident memory of the browser and all its children, in MB (proportional set size): all of
// it, and what the processes allocated (anonymous and shared memory), without the pages of
// chromium's own files, whose share moves with every other chromium running on the machine.
function browserMemoryMb(browserPid) {
  const children = childrenByParent();
  const kb = { all: 0, allocated: 0 };
  const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, "m").exec(text)?.[1] ?? 0);
  const walk = (pid) => {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      kb.all += field(rollup, "Pss");
      kb.allocated += field(rollup, "Pss_Anon") + field(rollup, "Pss_Shmem");
    } catch { /* gone */ }
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(browserPid);
  return { all: kb.all / 1024, allocated: kb.allocated / 1024 };
}
const memoryAbove = (now, blank) => ({ all: now.all - blank.all, allocated: now.allocated - blank.allocated });

// CPU time (user + system) of the browser and all its children so far, in ms, by process kind
// (chromium's --type= switch: gpu-process, renderer, utility; the browser itself is "browser").
function browserCpuMs(browserPid) {
  const ticksPerMs = 100 / 1000;  // USER_HZ on Linux
  const children = childrenByParent(), kinds = {};
  const walk = (pid) => {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      const kind = /--type=([a-z-]+)/.exec(cmd)?.[1] ?? "browser";
      kinds[kind] = (kinds[kind] ?? 0) + (Number(fields[11]) + Number(fields[12])) / ticksPerMs;
    } catch { /* gone */ }
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(browserPid);
  return kinds;
}

// Launches the phone's browser and finds its process: the child of this program that was not
// there before (a browser closed a moment ago may still be exiting, and is not counted).
async function launchMeasured() {
  const self = process.pid;
  const before = new Set(childrenByParent().get(self) || []);
  const launched = await launchPhone();
  const pid = (childrenByParent().get(self) || []).find((c) => !before.has(c)) ?? self;
  return { ...launched, pid };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// What the server sends is what a first visit transfers (the page's loads and the worker's).
let sent = 0;
const server = await serveSite(undefined, { log: (path, file, bytes) => { sent += bytes; } });
const figures = {};

// Download of a first visit, and the still start view.
{
  const { browser, context } = await launchPhone();
  await context.addInitScript(countGlCalls);
  const phone = await Phone.open(context, server.url);
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.waitForTimeout(4000);
  figures.firstVisitBytes = sent;
  figures.stillFrames = await phone.page.evaluate(() => new Promise((ok) => {
    let frames = 0, drawing = 0, last = window.glCalls;
    const step = () => {
      if (window.glCalls !== last) drawing++;
      last = window.glCalls;
      if (++frames >= 180) ok(drawing); else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }));
  await browser.close();
}

// Memory above a blank page, in three fresh browsers (the figure moves by ±10 MB or more from
// one to the next).
figures.memoryAboveBlankMb = [];
for (let run = 0; run < 3; run++) {
  const { browser, context, pid } = await launchMeasured();
  const blankPage = await context.newPage();
  await blankPage.goto("about:blank");
  await blankPage.waitForTimeout(3000);
  const blank = browserMemoryMb(pid);
  const phone = await Phone.open(context, server.url);
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.page.waitForTimeout(3000);
  figures.memoryAboveBlankMb.push(memoryAbove(browserMemoryMb(pid), blank));
  await browser.close();
}

// Warm loads: the same browser, the files in its caches.
{
  const { browser, context } = await launchPhone();
  const phone = await Phone.open(context, server.url);
  await phone.page.waitForTimeout(1000);
  const times = [];
  for (let i = 0; i < 5; i++) {
    await phone.load();
    times.push(phone.firstFrameMs);
  }
  figures.warmFirstFrameMs = times;
  await browser.close();
}

// The train moving on the largest board.
{
  const { level, cells } = largestBoardLevel();
  const { browser, context, pid: browserPid } = await launchMeasured();
  // The memory after play against a blank page of this browser, as for the start view.
  const blankPage = await context.newPage();
  await blankPage.goto("about:blank");
  await blankPage.waitForTimeout(3000);
  const blank = browserMemoryMb(browserPid);
  await context.addInitScript(countGlCalls);
  const phone = await Phone.open(context, `${server.url}?level=${level}${process.env.RAILFILL_WHOLE_FRAMES ? "&wholeframes" : ""}`);
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.tap("BtnStart");
  await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming");
  await phone.settle();
  const gaps = [];
  let movingMs = 0, movingFrames = 0;
  const cpuBefore = browserPid ? browserCpuMs(browserPid) : null;
  // Frames that drew (made a WebGL call) over the whole phase, settling included.
  await phone.page.evaluate(() => {
    window.drawnFrames = 0;
    let last = window.glCalls;
    const count = () => {
      if (window.glCalls !== last) window.drawnFrames++;
      last = window.glCalls;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  for (const direction of ["up", "right", "down", "left", "up", "left", "down", "right"]) {
    await phone.page.evaluate(() => {
      window.frameTimes = [];
      const step = (t) => { window.frameTimes.push(t); window.frameLoop = requestAnimationFrame(step); };
      window.frameLoop = requestAnimationFrame(step);
    });
    await phone.swipe(direction);
    const moved = (await phone.dump()).train.moving;
    await phone.settle();
    const times = await phone.page.evaluate(() => { cancelAnimationFrame(window.frameLoop); return window.frameTimes; });
    if (!moved || times.length < 3) continue;
    for (let i = 1; i < times.length; i++) gaps.push(times[i] - times[i - 1]);
    movingMs += times.at(-1) - times[0];
    movingFrames += times.length - 1;
  }
  if (cpuBefore) {
    const after = browserCpuMs(browserPid);
    const drawn = await phone.page.evaluate(() => window.drawnFrames);
    figures.drawnFrames = drawn;
    figures.cpuMsPerFrame = Object.fromEntries(Object.keys(after).filter((k) => after[k] - (cpuBefore[k] ?? 0) > 0)
      .map((k) => [k, (after[k] - (cpuBefore[k] ?? 0)) / Math.max(1, drawn)]));
  }
  await phone.page.waitForTimeout(3000);
  figures.memoryAfterMovesMb = memoryAbove(browserMemoryMb(browserPid), blank);
  figures.largestBoard = { level, cells };
  figures.movingFps = movingMs > 0 ? (1000 * movingFrames) / movingMs : null;
  figures.worstGapMs = gaps.length ? Math.max(...gaps) : null;
  await browser.close();
}
await server.close();

const ms = figures.warmFirstFrameMs.map(Math.round);
const mb = (runs, kind) => `${Math.round(median(runs.map((r) => r[kind])))} MB (${runs.map((r) => Math.round(r[kind])).join(", ")})`;
console.log(`web figures (headless chromium, swiftshader, 390 x 844 at scale 3, touch):
  animation frames that draw on a still start view: ${figures.stillFrames} of 180 in 3 s
  frames per second while the train moves (level ${figures.largestBoard.level}, ${figures.largestBoard.cells} cells): ${figures.movingFps?.toFixed(1)}, worst gap ${figures.worstGapMs?.toFixed(1)} ms
  first frame after navigation, warm: median ${median(ms)} ms (${ms.join(", ")})
  download of a first visit: ${(figures.firstVisitBytes / 1e6).toFixed(3)} MB
  memory above a blank page: median ${mb(figures.memoryAboveBlankMb, "all")} on the start view, ${Math.round(figures.memoryAfterMovesMb.all)} MB after the moves on the largest board
    of which allocated (not chromium's files): median ${mb(figures.memoryAboveBlankMb, "allocated")}, ${Math.round(figures.memoryAfterMovesMb.allocated)} MB after the moves`);
if (figures.cpuMsPerFrame)
  console.log(`  CPU per drawn frame while moving (ms, ${figures.drawnFrames} frames, by process): ${Object.entries(figures.cpuMsPerFrame)
    .map(([k, v]) => `${k} ${v.toFixed(1)}`).join(", ")}; load average ${readFileSync("/proc/loadavg", "utf8").split(" ")[0]}`);
