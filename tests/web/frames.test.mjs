// Frames that paint only what changed (the kept board texture, the kept drawing buffer) show
// what painting every frame whole shows: the same moves on the largest board, played once
// each way, give the same screenshots after every move.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Phone, largestBoardLevel, launchPhone, serveSite } from "./harness.mjs";

async function play(server, query) {
  const { browser, context } = await launchPhone();
  try {
    const phone = await Phone.open(context, `${server.url}?level=${largestBoardLevel().level}${query}`);
    await phone.until("the start view", async () => (await phone.dump()).stageReady);
    await phone.tap("BtnStart");
    await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming");
    await phone.settle();
    const shots = [];
    for (const direction of ["up", "right", "up"]) {
      await phone.swipe(direction);
      await phone.settle();
      await phone.page.waitForTimeout(1500);
      shots.push(await phone.page.screenshot());
    }
    assert.deepEqual(phone.errors, []);
    return shots;
  } finally {
    await browser.close();
  }
}

test("changed-only frames show what whole frames show", async () => {
  const server = await serveSite();
  try {
    const changed = await play(server, "");
    const whole = await play(server, "&wholeframes");
    changed.forEach((shot, i) => assert.ok(Buffer.compare(shot, whole[i]) === 0, `the screen after move ${i + 1} differs`));
  } finally {
    await server.close();
  }
});
