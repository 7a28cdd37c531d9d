// Ads on the web: the page as players open it runs with ads off (no video offers, no test ads),
// `?ads=sandbox` runs the ad sandbox for testing; and the phone's vibration is one short tick
// per swipe, never a buzz.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

const server = await serveSite();
after(() => server.close());

// Wins level 1 by touch on a fresh phone and stops on the success popup.
async function winLevelOne(query) {
  const { browser, context } = await launchPhone();
  const phone = await Phone.open(context, server.url + query);
  try {
    await phone.tap("BtnStart");
    await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming" && !(await phone.locate("BtnStart")));
    await phone.settle();
    for (const direction of ["up", "right", "down"]) {
      await phone.swipe(direction);
      await phone.settle();
    }
    await phone.until("the success popup", async () => (await phone.dump()).ui.popups.includes("SuccScreen"));
    await phone.until("NEXT to take touches", async () => (await phone.pressedAt("BtnNext")) === "BtnNext");
    // Every move and every blocked swipe (a long drag can make two) plays its sound.
    const sounds = (await phone.dump()).feedback.sounds;
    const moves = sounds.filter((s) => s === "move_start" || s === "blocked").length;
    return { video: await phone.locate("BtnVideo"), vibrate: (await phone.asked()).vibrate, moves, errors: phone.errors };
  } finally {
    await browser.close();
  }
}

test("as shipped the page offers no video and each swipe vibrates once, briefly", async () => {
  const run = await winLevelOne("");
  assert.equal(run.video, null, "no video to triple the coins with ads off");
  assert.ok(run.vibrate.length > 0, "the swipes were felt");
  assert.ok(run.vibrate.length <= run.moves, `one tick per move at most: ${run.moves} moves, ${JSON.stringify(run.vibrate)}`);
  assert.ok(run.vibrate.every((ms) => ms > 0 && ms <= 15), JSON.stringify(run.vibrate));
  assert.deepEqual(run.errors, []);
});

test("?ads=sandbox runs the ad sandbox: the success popup offers its video", async () => {
  const run = await winLevelOne("?ads=sandbox");
  assert.ok(run.video, "the video button is shown");
  assert.deepEqual(run.errors, []);
});
