// A new version deployed over an installed one: it installs beside the one playing, is not
// switched in under the game, and at the next launch every file served is the new version's,
// with the player's progress kept.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { Phone, launchPhone, serveSite, site, siteParts } from "./harness.mjs";

const stamp = join(dirname(fileURLToPath(import.meta.url)), "../../scripts/web/stamp.mjs");
const work = mkdtempSync(join(tmpdir(), "railfill-update-"));
let server, browser;
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

const versionOf = (dir) => /name="railfill-version" content="([0-9a-f]+)"/.exec(readFileSync(join(dir, "index.html"), "utf8"))[1];
const sha = (bytes) => createHash("sha256").update(bytes).digest("hex");

// Version 2: the same game with its page script and program script changed, stamped anew.
function makeVersion2() {
  const parts = join(work, "parts"), out = join(work, "v2");
  cpSync(siteParts, parts, { recursive: true });
  // (A statement, not a comment: the page's scripts go out without their comment lines.)
  for (const f of ["page.js", "railfill.js"]) appendFileSync(join(parts, f), "\nvoid \"version 2\";\n");
  execFileSync(process.execPath, [stamp, parts, out], { stdio: "ignore" });
  return out;
}

async function winLevelOne(phone) {
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.tap("BtnStart");
  await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming" && !(await phone.locate("BtnStart")));
  await phone.settle();
  for (const direction of ["up", "right", "down"]) {
    await phone.swipe(direction);
    await phone.settle();
  }
  await phone.until("the success popup", async () => (await phone.dump()).ui.popups.includes("SuccScreen"));
  await phone.until("NEXT to take touches", async () => (await phone.pressedAt("BtnNext")) === "BtnNext");
  await phone.tap("BtnNext");
  const d = await phone.until("level 2", async () => {
    const now = await phone.dump();
    return now.currentLevel === 2 && now.settings.Coins > 0 ? now : null;
  });
  await phone.saved();
  return d;
}

// The page after a navigation that may load it twice (the switch to a new version reloads).
async function settledPage(phone, version) {
  return phone.until(`version ${version} to play`, () => phone.page.evaluate(
    (v) => window.railfill?.version === v && window.railfill.firstFrameMs !== null, version).catch(() => false), 30000);
}

test("version 2 deployed over version 1 opens whole at the next launch and keeps the progress", async () => {
  const v1 = site, v2 = makeVersion2();
  const [one, two] = [versionOf(v1), versionOf(v2)];
  assert.notEqual(one, two);
  const served = [];
  server = await serveSite(v1, { log: (path, file) => served.push({ path, file }) });
  let context;
  ({ browser, context } = await launchPhone());
  const phone = await Phone.open(context, server.url);
  await phone.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((ok) => navigator.serviceWorker.addEventListener("controllerchange", ok, { once: true }));
  });
  const progress = await winLevelOne(phone);

  // The deploy; the next visit still plays version 1 while version 2 installs beside it.
  server.deploy(v2);
  const fromDeploy = served.length;
  await phone.page.reload();
  await settledPage(phone, one);
  await phone.until("version 2 to be installed", () => phone.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return Boolean(r && r.waiting);
  }), 30000);
  assert.equal(await phone.page.evaluate(() => window.railfill.version), one, "no switch under a game in progress");
  const v2Names = new Set(readdirSync(v2));
  for (const { path, file } of served.slice(fromDeploy))
    assert.ok(v2Names.has(file), `after the deploy only version 2's files are served (${path} gave ${file})`);

  // The next launch.
  await phone.page.reload();
  await settledPage(phone, two);
  const files = await phone.page.evaluate(async () => {
    const names = performance.getEntriesByType("resource").map((e) => new URL(e.name))
      .filter((u) => u.origin === location.origin).map((u) => u.pathname.slice(1));
    const out = {};
    for (const name of ["", ...new Set(names)]) {
      const bytes = await (await fetch(name || "./")).arrayBuffer();
      out[name || "index.html"] = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)))
        .map((b) => b.toString(16).padStart(2, "0")).join("");
    }
    return out;
  });
  assert.ok(Object.keys(files).some((f) => f.endsWith(".wasm")), JSON.stringify(files));
  for (const [name, hash] of Object.entries(files))
    assert.equal(hash, sha(readFileSync(join(v2, name))), `${name} is version 2's`);

  const now = await phone.dump();
  assert.equal(now.currentLevel, 2, "the level reached is kept");
  assert.equal(now.settings.Coins, progress.settings.Coins, "and the coins");
  assert.deepEqual(phone.errors, []);
});
