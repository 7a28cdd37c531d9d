// Browser storage that fails the game: IndexedDB full (the save never answers), IndexedDB
// cleared while the game plays, and a second tab on the same game. Every save that could not
// land is told in the page once and lands once storage works again; one tab plays at a time.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

let server, browser;
// The phone the harness makes: 390 x 844 CSS pixels at device scale 3, with touch.
const phoneOptions = { viewport: { width: 390, height: 844 }, screen: { width: 390, height: 844 },
                       deviceScaleFactor: 3, isMobile: true, hasTouch: true };
before(async () => {
  server = await serveSite();
  ({ browser } = await launchPhone());
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh phone whose IndexedDB can be made to stop answering writes (window.storageFull).
async function freshPhone() {
  const ctx = await browser.newContext(phoneOptions);
  await ctx.addInitScript(() => {
    window.storageFull = false;
    window.saveProblems = 0;
    const put = IDBObjectStore.prototype.put;
    // A full disk as browsers give it: the transaction is aborted (QuotaExceededError), and a
    // request of an aborted transaction is never answered.
    IDBObjectStore.prototype.put = function (...args) {
      if (!window.storageFull) return put.apply(this, args);
      try { this.transaction.abort(); } catch { /* aborted already */ }
      return {};
    };
  });
  return { ctx, phone: await Phone.open(ctx, server.url) };
}

async function toggleSound(phone) {
  const before = (await phone.dump()).settings.SoundEnable;
  await phone.tap("BtnSetting");
  await phone.until("the settings popup", async () => (await phone.dump()).ui.popups.includes("SettingScreen"));
  await phone.tap("BtnSound");
  await phone.until("the sound switched", async () => (await phone.dump()).settings.SoundEnable !== before);
  await phone.tap("BtnClose");
  await phone.until("the popup closed", async () => !(await phone.dump()).ui.popups.includes("SettingScreen"));
  return (await phone.dump()).settings.SoundEnable;
}

const problemShown = (phone) => phone.page.evaluate(() => ({
  problem: window.railfill.saveProblem,
  boxes: document.querySelectorAll("#save-problem").length,
}));

test("a full IndexedDB is told once, later saves do not wait behind the stuck one, and all land when space returns", async () => {
  const { ctx, phone } = await freshPhone();
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.page.evaluate(() => { window.storageFull = true; });
  await toggleSound(phone);
  await phone.until("the problem told", async () => (await problemShown(phone)).problem, 20000);
  const last = await toggleSound(phone);
  assert.equal((await problemShown(phone)).boxes, 1, "told once, in one place");
  await phone.page.evaluate(() => { window.storageFull = false; });
  await phone.until("the saves landed", async () => !(await problemShown(phone)).problem, 20000);
  assert.equal((await problemShown(phone)).boxes, 0, "the line goes once saves land");
  await phone.saved();
  await phone.load();
  assert.equal((await phone.dump()).settings.SoundEnable, last, "the last change made while storage was full is kept");
  await ctx.close();
});

test("IndexedDB cleared while the game plays: the next save opens it afresh and lands", async () => {
  const { ctx, phone } = await freshPhone();
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.saved();
  // What clearing the site's data does: the open database is closed and deleted.
  await phone.page.evaluate(() => new Promise((ok, fail) => {
    for (const db of Object.values(IDBFS.dbs)) db.close();
    const req = indexedDB.deleteDatabase("/data");
    req.onsuccess = ok;
    req.onerror = () => fail(req.error);
  }));
  const sound = await toggleSound(phone);
  await phone.until("the save landed", async () => {
    const s = await phone.page.evaluate(() => ({ saves: Module.storage.saves, failures: Module.storage.failures }));
    return s.failures === 0 && s.saves > 0 ? s : null;
  }, 20000);
  await phone.saved();
  await phone.load();
  assert.equal((await phone.dump()).settings.SoundEnable, sound);
  await ctx.close();
});

test("a second tab says the game is open elsewhere, takes it over on request, and the first stops saving", async () => {
  const ctx = await browser.newContext(phoneOptions);
  const first = await Phone.open(ctx, server.url);
  await first.until("the start view", async () => (await first.dump()).stageReady);
  const sound = await toggleSound(first);
  await first.saved();

  const page = await ctx.newPage();
  await page.goto(server.url);
  await page.waitForSelector("#elsewhere-button", { timeout: 30000 });
  assert.match(await page.textContent("#elsewhere"), /open in another tab/);
  assert.equal(await page.evaluate(() => window.railfill.firstFrameMs), null, "the game does not start here");

  await page.click("#elsewhere-button");
  await page.waitForFunction(() => window.railfill.firstFrameMs, null, { timeout: 30000 });
  const second = new Phone(page);
  assert.equal((await second.dump()).settings.SoundEnable, sound, "the second tab plays on from the first's saves");
  await first.until("the first tab told", () => first.page.evaluate(() => window.railfill.elsewhere));
  assert.equal(await first.page.evaluate(() => Module.storage.stopped), true, "the first tab saves nothing more");
  assert.ok(await first.page.$("#elsewhere-button"), "and offers to play there again");
  await ctx.close();
});
