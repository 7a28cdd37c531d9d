// The service worker keeps the game: with the network cut, a second visit still plays.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { Phone, launchPhone, serveSite } from "./harness.mjs";

let server, browser;
after(async () => {
  await browser?.close();
  await server?.close();
});

test("a second visit with no network loads and plays", async () => {
  server = await serveSite();
  let context;
  ({ browser, context } = await launchPhone());
  const phone = await Phone.open(context, server.url);
  await phone.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((ok) => navigator.serviceWorker.addEventListener("controllerchange", ok, { once: true }));
  });
  await context.setOffline(true);
  await server.close();
  server = null;
  await phone.load();
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  await phone.tap("BtnStart");
  await phone.until("the level in play", async () => !(await phone.locate("BtnStart")));
  await phone.settle();
  const before = (await phone.dump()).train.head;
  await phone.swipe("up");
  await phone.settle();
  assert.notDeepEqual((await phone.dump()).train.head, before, "the train moved");
  assert.deepEqual(phone.errors, []);
});
