// Three common upright phones: on the start view, in play (also as the hint says it cannot be
// paid for), on the success popup and in each popup of the level (settings, shop, daily, level
// map), no two of the controls and texts shown overlap, and the coin counter's box, which it fills at its widest (four characters), keeps clear
// of the hint beside it whatever the balance.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

const server = await serveSite();
let browser;
after(async () => {
  await browser?.close();
  await server.close();
});

const phones = [
  { width: 360, height: 640, scale: 2 },
  { width: 390, height: 844, scale: 3 },
  { width: 412, height: 915, scale: 2.625 },
];

// Touching edges are fine; half a CSS pixel more is an overlap.
const overlap = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 &&
                          a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;

// The popups, how each opens from the level in play, and what of each is checked (by name: the
// topmost shown object of that name, the popup's own).
const popups = [
  { open: ["BtnSetting"], close: "BtnClose",
    names: ["Title", "BtnSound", "BtnVibrator", "BtnSettingsDaily", "BtnSettingsLevels", "BtnClose"] },
  { open: ["BtnSkin"], close: "BtnClose",
    names: ["Title", "Showroom", "BtnClose", "CoinUI", "BtnNextPage", "BtnBuy100", "PagePoint1", "PagePoint2",
            "Item1", "Item3", "Item7", "Item9"] },
  { open: ["BtnSetting", "BtnSettingsDaily"], close: "BtnDailyClose",
    names: ["BtnPrevMonth", "MonthText", "BtnDailyClose", "Day1", "Day7", "Day36", "Day42", "TodayText",
            "StreakText", "StatsText", "BtnPlayDaily"] },
  { open: ["BtnSetting", "BtnSettingsLevels"], close: "BtnLevelsClose",
    names: ["BtnNextChapter", "ChapterText", "BtnLevelsClose", "Level1", "Level5", "Level16", "Level20"] },
];

// The named objects' rectangles as shown now (hidden ones left out) and the pairs that overlap.
async function overlapsOf(phone, names) {
  const boxes = [];
  for (const name of names) {
    const box = await phone.locate(name);
    if (box) boxes.push({ name, ...box });
  }
  return pairs(boxes);
}

function pairs(boxes) {
  const found = [];
  for (let i = 0; i < boxes.length; i++)
    for (let k = i + 1; k < boxes.length; k++)
      if (overlap(boxes[i], boxes[k])) found.push(`${boxes[i].name} / ${boxes[k].name}`);
  return found;
}

// The in-game screen's controls as the game lists them, with the coin counter's whole box.
async function screenOverlaps(phone) {
  const { controls } = await phone.page.evaluate(() => window.railfill.layout());
  const coins = await phone.locate("CoinUI");
  return pairs([...controls, ...(coins ? [{ name: "CoinUI", ...coins }] : [])].filter((c) => c.name !== "Bg"));
}

test("upright phones: nothing shown overlaps on the main screens and popups", async () => {
  ({ browser } = await launchPhone());
  const problems = [];
  for (const p of phones) {
    const shape = `${p.width} x ${p.height}`;
    const context = await browser.newContext({ viewport: { width: p.width, height: p.height },
                                               screen: { width: p.width, height: p.height },
                                               deviceScaleFactor: p.scale, isMobile: true, hasTouch: true });
    try {
      const phone = await Phone.open(context, server.url);
      const note = (view, found) => found.forEach((f) => problems.push(`${shape}, ${view}: ${f}`));
      await phone.until("the start view", async () => (await phone.dump()).stageReady);
      note("start view", await screenOverlaps(phone));
      note("start view", await overlapsOf(phone, ["BtnStart", "BtnDaily", "BtnLevels", "PassengerLine"]));

      await phone.tap("BtnStart");
      await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming" &&
                                                          !(await phone.locate("BtnStart")));
      await phone.settle();
      note("play", await screenOverlaps(phone));
      note("play", await overlapsOf(phone, ["GoalLine", "BtnHint", "LevelBg"]));
      // A fresh profile has no coins: the hint says so under its price and the first level's goal.
      await phone.until("the short text", async () => {
        if (await phone.locate("ShortOfCoins")) return true;
        await phone.tap("BtnHint");
        return false;
      });
      note("hint short of coins", await overlapsOf(phone, ["ShortOfCoins", "GoalLine", "Price", "BtnHint", "LevelBg",
                                                            "CoinUI", "BtnCoinVideo"]));

      for (const popup of popups) {
        for (const name of popup.open) await phone.tap(name);
        await phone.until(`${popup.close}`, () => phone.locate(popup.close));
        await phone.frames(20);  // done opening
        note(`${popup.open.at(-1)}'s popup`, await overlapsOf(phone, popup.names));
        await phone.tap(popup.close);
        await phone.until(`${popup.close} to go`, async () => !(await phone.locate(popup.close)));
      }

      for (const direction of ["up", "right", "down"]) {
        await phone.swipe(direction);
        await phone.settle();
      }
      await phone.until("NEXT to take touches", async () => (await phone.pressedAt("BtnNext")) === "BtnNext");
      note("success popup", await overlapsOf(phone, ["Emoji", "SuccText", "SwipesText", "CoinText", "Reward_",
                                                      "BtnVideo", "BtnNext"]));
      assert.deepEqual(phone.errors, []);
    } finally {
      await context.close();
    }
  }
  assert.deepEqual(problems, []);
});
