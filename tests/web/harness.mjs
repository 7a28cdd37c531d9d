// Shared by the browser tests: serves the built site, starts Debian's chromium as a
// 390 × 844 phone at device scale 3 with touch, and drives the game through
// window.railfill and real touch events.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serveSite as serveFolder } from "../../scripts/web/serve.mjs";

export const site = process.env.RAILFILL_SITE;
export const shots = process.env.RAILFILL_SHOTS || "";
if (!site) throw new Error("RAILFILL_SITE must name the built site (scripts/web.sh --build-only DIR)");
// The plain files the site was stamped from (scripts/web/site.sh keeps them beside the site).
export const siteParts = process.env.RAILFILL_SITE_PARTS || join(site, "..", "site-parts");

// The first level of the largest board in the shipped pack, and its cells.
export function largestBoardLevel() {
  const root = join(fileURLToPath(import.meta.url), "..", "..", "..");
  const layouts = JSON.parse(readFileSync(join(root, "assets/levels/LevelDatas.json"), "utf8")).Datas;
  const table = JSON.parse(readFileSync(join(root, "assets/Table/LevelTable_LevelDatas_a.json"), "utf8")).LevelDatas;
  let best = 0, level = 1;
  table.forEach((r, i) => {
    const l = layouts[r.Index];
    if (l && l.cols * l.rows > best) { best = l.cols * l.rows; level = i + 1; }
  });
  return { level, cells: best };
}

// The site served on a free port of this machine the way scripts/web.sh serves it.
export function serveSite(folder = site, options = {}) {
  return serveFolder(folder, options);
}

export async function launchPhone() {
  const browser = await chromium.launch({
    executablePath: process.env.RAILFILL_CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  return { browser, context };
}

export class Phone {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("pageerror", (e) => this.errors.push(e.message));
  }

  static async open(context, url) {
    // What the game asks of the phone is recorded: vibrations and opened tabs.
    await context.addInitScript(() => {
      window.asked = { vibrate: [], open: [] };
      navigator.vibrate = (ms) => { window.asked.vibrate.push(ms); return true; };
      window.open = (url, target) => { window.asked.open.push([url, target]); return null; };
    });
    const phone = new Phone(await context.newPage());
    await phone.load(url);
    return phone;
  }

  async load(url) {
    this.cdp = this.cdp || await this.page.context().newCDPSession(this.page);
    const start = Date.now();
    if (url) await this.page.goto(url); else await this.page.reload();
    await this.page.waitForFunction(() => window.railfill && window.railfill.firstFrameMs, null, { timeout: 30000 });
    this.firstFrameMs = await this.page.evaluate(() => window.railfill.firstFrameMs);
    this.loadMs = Date.now() - start;
  }

  asked() { return this.page.evaluate(() => window.asked); }
  audioState() { return this.page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none"); }
  // Makes the page hidden or shown again, as switching apps on a phone does.
  setHidden(hidden) {
    return this.page.evaluate((h) => {
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  }

  async dump() { return JSON.parse(await this.page.evaluate(() => window.railfill.dump())); }
  locate(name) { return this.page.evaluate((n) => window.railfill.locate(n), name); }
  lastPress() { return this.page.evaluate(() => window.railfill.lastPress()); }
  saved() { return this.page.evaluate(() => window.railfill.saved()); }
  frames(n = 1) { return this.page.evaluate((k) => new Promise((ok) => {
    const step = () => (k-- <= 0 ? ok() : requestAnimationFrame(step));
    step();
  }), n); }

  async until(what, check, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(50);
    }
  }

  async touch(type, x, y) {
    await this.cdp.send("Input.dispatchTouchEvent",
                        { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4 }] });
  }

  // Waits for the named object to be shown and touches its centre.
  async tap(name) {
    const box = await this.until(`${name} to be shown`, () => this.locate(name));
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    await this.touch("touchStart", x, y);
    await this.frames(2);
    await this.touch("touchEnd", x, y);
    await this.frames(2);
    return box;
  }

  // Presses the named object's centre, reads what the game says was pressed, then slides off
  // it before letting go so that nothing is clicked.
  async pressedAt(name) {
    const box = await this.locate(name);
    if (!box) return null;
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    await this.touch("touchStart", x, y);
    await this.frames(2);
    const pressed = await this.lastPress();
    const away = y > 422 ? 20 : 824;
    await this.touch("touchMove", x, away);
    await this.frames(2);
    await this.touch("touchEnd", x, away);
    await this.frames(2);
    return pressed;
  }

  // A finger swipe across the middle of the board (or from `at`), travelling well past the
  // swipe threshold.
  async swipe(direction, at = { x: 195, y: 464 }) {
    const [dx, dy] = { up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0] }[direction];
    const { x, y } = at, step = 24;
    await this.touch("touchStart", x, y);
    await this.frames(1);
    for (let i = 1; i <= 5; i++) {
      await this.touch("touchMove", x + dx * step * i, y + dy * step * i);
      await this.frames(1);
    }
    await this.touch("touchEnd", x + dx * step * 5, y + dy * step * 5);
    await this.frames(1);
  }

  // Waits until the train has stood still for a few looks in a row.
  async settle() {
    let still = 0;
    await this.until("the train to stand still", async () => {
      const d = await this.dump();
      still = d.train.moving ? 0 : still + 1;
      return still >= 4;
    });
  }

  async screenshot(name) {
    if (shots) await this.page.screenshot({ path: join(shots, `${name}.png`) });
  }
}
