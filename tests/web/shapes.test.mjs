// Every screen shape: a phone upright and on its side, a tablet, a desktop browser, and a notched
// phone on its side. The game fills each with no bars; on the start view and in play its
// controls are at least 44 CSS px, its texts at least 12, no two controls overlap and all lie
// inside the safe area; its buttons take the touches aimed at them; on a phone on its side
// every popup (and the success popup after winning level 1) is seen whole at the same sizes
// with its close button pressable. Screenshots of each go to RAILFILL_SHOTS (the gallery's
// web-*.png) with the sizes logged.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

const server = await serveSite();
let browser;
after(async () => {
  await browser?.close();
  await server.close();
});

const phoneOnItsSide = { width: 844, height: 390 };
const shapes = [
  { name: "web-390x844", viewport: { width: 390, height: 844 }, scale: 3, touch: true },
  { name: "web-844x390", viewport: phoneOnItsSide, scale: 3, touch: true, popups: true },
  { name: "web-820x1180", viewport: { width: 820, height: 1180 }, scale: 2, touch: true },
  { name: "web-1366x768", viewport: { width: 1366, height: 768 }, scale: 1, touch: false },
  // The notch and the home bar of a phone on its side (top, right, bottom, left).
  { name: "notched-844x390", viewport: phoneOnItsSide, scale: 3, touch: true, safe: [0, 47, 21, 47] },
];
const kMinControl = 44, kMinText = 12;  // CSS px

const overlap = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 &&
                          a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;
const round = (box) => `${Math.round(box.width)} x ${Math.round(box.height)}`;

// The layout rules on what the page shows now; returns the smallest control and text seen.
async function checkLayout(phone, s, view) {
  const { controls, texts } = await phone.page.evaluate(() => window.railfill.layout());
  const [top, right, bottom, left] = s.safe || [0, 0, 0, 0];
  const safe = { x: left, y: top, width: s.viewport.width - left - right, height: s.viewport.height - top - bottom };
  const where = (name) => `${s.name}, ${view}: ${name}`;
  assert.ok(controls.length >= 5, where(`the controls are found: ${JSON.stringify(controls)}`));
  for (const c of controls) {
    assert.ok(c.x >= safe.x - 0.5 && c.y >= safe.y - 0.5 && c.x + c.width <= safe.x + safe.width + 0.5 &&
              c.y + c.height <= safe.y + safe.height + 0.5, where(`${c.name} inside the safe area: ${JSON.stringify(c)}`));
    if (c.button) assert.ok(Math.min(c.width, c.height) >= kMinControl - 0.5, where(`${c.name} is ${round(c)} CSS px`));
  }
  for (let i = 0; i < controls.length; i++)
    for (let k = i + 1; k < controls.length; k++)
      assert.ok(!overlap(controls[i], controls[k]),
                where(`${controls[i].name} and ${controls[k].name} overlap: ${JSON.stringify([controls[i], controls[k]])}`));
  for (const t of texts) assert.ok(t.size >= kMinText - 0.05, where(`"${t.text}" (${t.name}) is ${t.size.toFixed(1)} CSS px`));
  const buttons = controls.filter((c) => c.button);
  const smallest = buttons.reduce((m, c) => (Math.min(c.width, c.height) < Math.min(m.width, m.height) ? c : m));
  const smallestText = texts.reduce((m, t) => (t.size < m.size ? t : m));
  return `${view}: ${buttons.length} buttons, smallest ${smallest.name} ${round(smallest)}, smallest text ` +
         `${smallestText.size.toFixed(1)} ("${smallestText.text}")`;
}

// The popup on show: its window inside the screen, every button and text at a finger's size.
async function checkPopup(phone, s, what) {
  const shown = await phone.locate("Window");
  assert.ok(shown && shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= s.viewport.width + 0.5 &&
            shown.y + shown.height <= s.viewport.height + 0.5, `${s.name}: ${what} is seen whole: ${JSON.stringify(shown)}`);
  const inside = (b) => b.x >= shown.x - 0.5 && b.y >= shown.y - 0.5 && b.x + b.width <= shown.x + shown.width + 0.5 &&
                        b.y + b.height <= shown.y + shown.height + 0.5;
  const { buttons, texts } = await phone.page.evaluate(() => window.railfill.layout());
  const own = buttons.filter(inside), words = texts.filter(inside);
  for (const b of own) assert.ok(Math.min(b.width, b.height) >= kMinControl - 0.5, `${s.name}, ${what}: ${b.name} is ${round(b)}`);
  for (const t of words) assert.ok(t.size >= kMinText - 0.05, `${s.name}, ${what}: "${t.text}" is ${t.size.toFixed(1)} CSS px`);
  const smallest = own.reduce((m, c) => (Math.min(c.width, c.height) < Math.min(m.width, m.height) ? c : m));
  const smallestText = words.reduce((m, t) => (t.size < m.size ? t : m));
  return `${what} ${round(shown)}: smallest button ${smallest.name} ${round(smallest)}, smallest text ` +
         `${smallestText.size.toFixed(1)} ("${smallestText.text}")`;
}

test("each screen shape is filled, laid out at a finger's size inside the safe area, and takes its presses", async () => {
  ({ browser } = await launchPhone());
  for (const s of shapes) {
    const context = await browser.newContext({ viewport: s.viewport, screen: s.viewport, deviceScaleFactor: s.scale,
                                               isMobile: s.touch, hasTouch: s.touch });
    try {
      const phone = await Phone.open(context, s.safe ? `${server.url}?safe-area=${s.safe.join(",")}` : server.url);
      await phone.until("the start view", async () => (await phone.dump()).stageReady);
      await phone.until("the start view's buttons", () => phone.locate("BtnLevels"));
      const screen = await phone.locate("GameScreen");
      // The screen's rectangle is the safe area: the canvas under it fills the whole page.
      const [top, right, bottom, left] = s.safe || [0, 0, 0, 0];
      assert.ok(Math.abs(screen.x - left) < 1 && Math.abs(screen.y - top) < 1 &&
                Math.abs(screen.width - (s.viewport.width - left - right)) < 1 &&
                Math.abs(screen.height - (s.viewport.height - top - bottom)) < 1,
                `${s.name}: the screen is the safe area and the picture has no bars: ${JSON.stringify(screen)}`);
      const canvas = await phone.page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      });
      assert.deepEqual(canvas, { x: 0, y: 0, ...s.viewport }, `${s.name}: the picture fills the page`);
      const report = [await checkLayout(phone, s, "start")];
      if (s.touch)
        for (const name of ["BtnSetting", "BtnSkin", "BtnStart"])
          assert.equal(await phone.pressedAt(name), name, `${s.name}: ${name} takes its press`);
      if (!s.safe) await phone.screenshot(s.name);
      if (s.safe) {
        // A popup's dimmer reaches the screen's edges, beside the notch too.
        await phone.tap("BtnSetting");
        const shade = await phone.until("the settings popup's dimmer", () => phone.locate("Shade"));
        assert.ok(Math.abs(shade.x) < 1 && Math.abs(shade.y) < 1 && Math.abs(shade.width - s.viewport.width) < 1 &&
                  Math.abs(shade.height - s.viewport.height) < 1, `${s.name}: the dimmer covers the page: ${JSON.stringify(shade)}`);
        await phone.tap("BtnClose");
        await phone.until("the settings popup to close", async () => !(await phone.locate("BtnClose")));
      }

      // Each popup on a phone on its side: seen whole, its buttons and texts at a finger's size,
      // its close button pressable.
      if (s.popups) {
        for (const [open, close] of [["BtnSetting", "BtnClose"], ["BtnSkin", "BtnClose"], ["BtnDaily", "BtnDailyClose"],
                                     ["BtnLevels", "BtnLevelsClose"]]) {
          await phone.tap(open);
          await phone.until(`${close} of ${open}'s popup`, () => phone.locate(close));
          report.push(await checkPopup(phone, s, `${open}'s popup`));
          assert.equal(await phone.pressedAt(close), close, `${s.name}: ${open}'s ${close} takes its press`);
          await phone.tap(close);
          await phone.until(`${open}'s popup to close`, async () => !(await phone.locate(close)));
        }
      }

      await phone.tap("BtnStart");
      await phone.until("the level in play", () => phone.locate("BtnResset"));
      await phone.settle();
      report.push(await checkLayout(phone, s, "play"));
      if (s.popups) {
        // Level 1 won on its side: the success popup.
        for (const direction of ["up", "right", "down"]) {
          await phone.swipe(direction, { x: s.viewport.width / 2, y: s.viewport.height / 2 });
          await phone.settle();
        }
        await phone.until("NEXT to take touches", async () => (await phone.pressedAt("BtnNext")) === "BtnNext");
        report.push(await checkPopup(phone, s, "the success popup"));
      }
      console.log(`${s.name}: ${report.join("; ")} (CSS px)`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await context.close();
    }
  }
});
