// The daily puzzle on a phone: the home view's daily button opens the calendar, today's puzzle
// is made in the page and won by touch with its stored solution (the native tool makes the same
// puzzle from the date), the card shares its line, and after a reload the streak is still there.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { join } from "node:path";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

const root = join(fileURLToPath(import.meta.url), "..", "..", "..");
const native = process.env.RAILFILL_NATIVE || join(root, "build", "railfill");

// The stored shortest win of a date's daily, from the native program.
function dailyMoves(date) {
  const out = execFileSync(native, ["levels", "daily", date], { encoding: "utf8" });
  const line = out.split("\n").find((l) => l.startsWith("moves ("));
  return line.slice(line.indexOf(":") + 1).trim().split(/\s+/);
}

let server, browser, context, phone;
before(async () => {
  server = await serveSite();
  ({ browser, context } = await launchPhone());
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
  phone = await Phone.open(context, server.url);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test("the daily opens from the home view and its buttons take their touches", async () => {
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  // The home buttons stand beside the start button once the start view is up.
  await phone.until("the home buttons", () => phone.locate("BtnLevels"));
  for (const name of ["BtnDaily", "BtnLevels"]) assert.equal(await phone.pressedAt(name), name);
  assert.equal((await phone.dump()).ui.daily.state, "new");
  await phone.tap("BtnDaily");
  await phone.until("the daily popup", async () => (await phone.dump()).ui.popups.includes("DailyScreen"));
  for (const name of ["BtnPlayDaily", "BtnPrevMonth", "BtnDailyClose"]) assert.equal(await phone.pressedAt(name), name);
  await phone.screenshot("phone-daily");
});

test("today's puzzle is made, won with its stored solution and shared; the streak survives a reload", async () => {
  const today = (await phone.dump()).ui.daily.today;
  const moves = dailyMoves(today);
  await phone.tap("BtnPlayDaily");
  await phone.until("today's puzzle in play", async () => (await phone.dump()).ui.daily.playing === today, 30000);
  await phone.until("the board", async () => (await phone.dump()).stageReady);
  for (const move of moves) {
    await phone.swipe(move);
    await phone.settle();
  }
  await phone.until("the daily's card", async () => (await phone.dump()).ui.popups.includes("DailyWinScreen"), 60000);
  let d = await phone.dump();
  assert.equal(d.ui.daily.state, "solved");
  assert.equal(d.ui.daily.streak, 1);
  await phone.screenshot("phone-daily-card");
  for (const name of ["BtnShare", "BtnDailyDone"]) assert.equal(await phone.pressedAt(name), name);
  await phone.tap("BtnShare");
  d = await phone.until("the line shared", async () => {
    const now = await phone.dump();
    return now.ui.daily.shared ? now : null;
  });
  assert.match(d.ui.daily.shared, new RegExp(`^Railfill daily ${today} · ${moves.length} swipes \\(best ${moves.length}\\) · no hint · streak 1$`));
  await phone.tap("BtnDailyDone");
  await phone.until("back to the level", async () => (await phone.dump()).ui.records.playing === "next");

  await phone.saved();
  await phone.load();
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  d = await phone.dump();
  assert.equal(d.ui.daily.state, "solved");
  assert.equal(d.ui.daily.streak, 1);
  assert.equal(d.settings.DailyStreak, 1);
  assert.deepEqual(phone.errors, []);
});
