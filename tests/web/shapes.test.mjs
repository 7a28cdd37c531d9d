// Every screen shape: a phone upright and on its side, a tablet, a desktop browser. The game
// fills each with no bars and its buttons take the touches aimed at them; screenshots of each
// go to RAILFILL_SHOTS (the gallery's web-*.png) with the buttons' sizes in CSS pixels logged.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

const server = await serveSite();
let browser;
after(async () => {
  await browser?.close();
  await server.close();
});

const shapes = [
  { name: "web-390x844", viewport: { width: 390, height: 844 }, scale: 3, touch: true },
  { name: "web-844x390", viewport: { width: 844, height: 390 }, scale: 3, touch: true },
  { name: "web-820x1180", viewport: { width: 820, height: 1180 }, scale: 2, touch: true },
  { name: "web-1366x768", viewport: { width: 1366, height: 768 }, scale: 1, touch: false },
];

test("each screen shape is filled and its buttons take their presses", async () => {
  ({ browser } = await launchPhone());
  for (const s of shapes) {
    const context = await browser.newContext({ viewport: s.viewport, screen: s.viewport, deviceScaleFactor: s.scale,
                                               isMobile: s.touch, hasTouch: s.touch });
    try {
      const phone = await Phone.open(context, server.url);
      await phone.until("the start view", async () => (await phone.dump()).stageReady);
      const screen = await phone.locate("GameScreen");
      assert.ok(Math.abs(screen.x) < 1 && Math.abs(screen.y) < 1 && Math.abs(screen.width - s.viewport.width) < 1 &&
                Math.abs(screen.height - s.viewport.height) < 1, `${s.name}: no bars: ${JSON.stringify(screen)}`);
      const sizes = [];
      for (const name of ["BtnSetting", "BtnSkin", "BtnStart"]) {
        const box = await phone.locate(name);
        assert.ok(box, `${s.name}: ${name} is shown`);
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= s.viewport.width && box.y + box.height <= s.viewport.height,
                  `${s.name}: ${name} on the screen: ${JSON.stringify(box)}`);
        sizes.push(`${name} ${Math.round(box.width)} x ${Math.round(box.height)}`);
        if (s.touch) assert.equal(await phone.pressedAt(name), name, `${s.name}: ${name} takes its press`);
      }
      console.log(`${s.name}: ${sizes.join(", ")} CSS px`);
      await phone.screenshot(s.name);
      assert.deepEqual(phone.errors, []);
    } finally {
      await context.close();
    }
  }
});
