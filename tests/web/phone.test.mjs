// The whole game on a phone: start, win level 1 by touch, next level, reload and keep
// the progress; the settings popup; and every named button takes the tap aimed at it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

let server, browser, context, phone;
before(async () => {
  server = await serveSite();
  ({ browser, context } = await launchPhone());
  phone = await Phone.open(context, server.url);
  console.log(`first frame ${Math.round(phone.firstFrameMs)} ms after the page load`);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// What a first visit transfers, the worker's copies included (bench/web_bench.mjs reports it).
test("a first visit transfers at most 1.2 MB, compressed, and nothing twice", async () => {
  const log = [];
  const counted = await serveSite(undefined, { log: (path, file, bytes) => log.push({ path, file, bytes }) });
  const { browser: b, context: c } = await launchPhone();
  try {
    const first = await Phone.open(c, counted.url);
    await first.until("the start view", async () => (await first.dump()).stageReady);
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    const total = log.reduce((n, e) => n + e.bytes, 0);
    console.log(`a first visit transferred ${(total / 1e6).toFixed(3)} MB`);
    assert.ok(total < 1.2e6, `${total} bytes`);
    const big = log.filter((e) => /\.(wasm|data)$/.test(e.path));
    assert.ok(big.every((e) => /\.br$/.test(e.file)), `sent compressed: ${JSON.stringify(big)}`);
    assert.equal(new Set(big.map((e) => e.path)).size, big.length, `each fetched once: ${JSON.stringify(big)}`);
  } finally {
    await b.close();
    await counted.close();
  }
});

test("the canvas fills the phone's screen at its own shape", async () => {
  const canvas = await phone.page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  assert.deepEqual(canvas, { x: 0, y: 0, width: 390, height: 844 });
  const game = await phone.locate("GameScreen");
  assert.ok(game, "the game screen is shown");
  assert.ok(Math.abs(game.width - 390) < 1 && Math.abs(game.height - 844) < 1, JSON.stringify(game));
});

test("every named button on the start view takes the touch aimed at it, and the sound is playing after a touch", async () => {
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.screenshot("phone-start");
  for (const name of ["BtnSetting", "BtnSkin", "BtnStart"]) {
    assert.ok(await phone.locate(name), `${name} is shown`);
    assert.equal(await phone.pressedAt(name), name);
  }
  await phone.until("the sound to start", async () => (await phone.audioState()) === "running");
});

test("a hidden page stands still and goes on when shown", async () => {
  await phone.setHidden(true);
  await phone.frames(2);
  const hidden = (await phone.dump()).frame;
  await phone.page.waitForTimeout(300);
  assert.equal((await phone.dump()).frame, hidden, "no frames while hidden");
  await phone.setHidden(false);
  await phone.until("frames again", async () => (await phone.dump()).frame > hidden + 2);
});

test("the settings popup switches the sound and its buttons take their touches", async () => {
  const before = (await phone.dump()).settings.SoundEnable;
  await phone.tap("BtnSetting");
  await phone.until("the settings popup", async () => (await phone.dump()).ui.popups.includes("SettingScreen"));
  for (const name of ["BtnSound", "BtnVibrator", "BtnClose"]) assert.equal(await phone.pressedAt(name), name);
  await phone.tap("BtnSound");
  await phone.until("the sound switched", async () => (await phone.dump()).settings.SoundEnable !== before);
  await phone.tap("BtnClose");
  await phone.until("the popup closed", async () => !(await phone.dump()).ui.popups.includes("SettingScreen"));
});

test("level 1 is won by touch, NEXT starts level 2, and a reload keeps both the level and the coins", async () => {
  await phone.tap("BtnStart");
  await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming" && !(await phone.locate("BtnStart")));
  await phone.settle();
  await phone.screenshot("phone-level");
  for (const direction of ["up", "right", "down"]) {
    await phone.swipe(direction);
    await phone.settle();
  }
  await phone.until("the success popup", async () => (await phone.dump()).ui.popups.includes("SuccScreen"));
  await phone.until("NEXT to take touches", async () => (await phone.pressedAt("BtnNext")) === "BtnNext");
  await phone.screenshot("phone-success");
  const haptics = (await phone.dump()).feedback.haptics;
  assert.ok(haptics.length > 0, "the win asked for haptics");
  assert.ok((await phone.asked()).vibrate.length > 0, "and the phone vibrated");
  await phone.tap("BtnNext");
  const next = await phone.until("level 2", async () => {
    const d = await phone.dump();
    return d.currentLevel === 2 && d.settings.Coins > 0 ? d : null;
  });
  await phone.saved();
  await phone.load();
  const reloaded = await phone.dump();
  assert.equal(reloaded.currentLevel, 2);
  assert.equal(reloaded.settings.Coins, next.settings.Coins);
  assert.equal(reloaded.settings.SoundEnable, next.settings.SoundEnable, "the sound switch is kept too");
  assert.deepEqual(phone.errors, []);
});

// A screen of any shape is filled: the buttons take the touches aimed at them on a tablet too.
test("on a tablet the game fills the screen and the named buttons take the touches aimed at them", async () => {
  const tablet = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2,
                                            isMobile: true, hasTouch: true });
  try {
    const wide = await Phone.open(tablet, server.url);
    await wide.until("the start view", async () => (await wide.dump()).stageReady);
    const screen = await wide.locate("GameScreen");
    assert.ok(Math.abs(screen.x) < 1 && Math.abs(screen.width - 768) < 1 && Math.abs(screen.height - 1024) < 1,
              `no bars: ${JSON.stringify(screen)}`);
    for (const name of ["BtnSetting", "BtnSkin", "BtnStart"]) assert.equal(await wide.pressedAt(name), name);
  } finally {
    await tablet.close();
  }
});

// Turned on its side mid-level and back, the phone's game takes each shape at once, fills it,
// and goes on taking swipes until the level is won.
test("a level played through two turns of the phone is won", async () => {
  const turning = await browser.newContext({ viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 },
                                             deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const p = await Phone.open(turning, server.url);
    await p.tap("BtnStart");
    await p.until("the level in play", async () => (await p.dump()).gameState === "Gaming" && !(await p.locate("BtnStart")));
    await p.settle();
    const turn = async (width, height) => {
      await p.page.setViewportSize({ width, height });
      return p.until(`the game to fill ${width} x ${height}`, async () => {
        const g = await p.locate("GameScreen");
        return g && Math.abs(g.width - width) < 1 && Math.abs(g.height - height) < 1 ? g : null;
      });
    };
    const moves = [["up", 844, 390], ["right", 390, 844], ["down", null]];
    for (const [direction, width, height] of moves) {
      await p.swipe(direction, (await p.page.viewportSize()).width > 500 ? { x: 422, y: 215 } : undefined);
      await p.settle();
      if (width) await turn(width, height);
    }
    await p.until("the success popup", async () => (await p.dump()).ui.popups.includes("SuccScreen"));
    assert.deepEqual(p.errors, []);
  } finally {
    await turning.close();
  }
});
