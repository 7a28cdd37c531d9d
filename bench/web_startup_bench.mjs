// Page load to the first frame of the web build in headless chromium as a phone, a fresh
// browser profile each time (nothing cached). Goal: < 2 s.
//   RAILFILL_SITE=build-web/site node bench/web_startup_bench.mjs [RUNS]
// (tests/web must have its packages: scripts/web/test.sh installs them.)
import { Phone, launchPhone, serveSite } from "../tests/web/harness.mjs";

const runs = Number(process.argv[2] || 5);
const server = await serveSite();
const times = [];
for (let i = 0; i < runs; i++) {
  const { browser, context } = await launchPhone();
  const phone = await Phone.open(context, server.url);
  times.push(phone.firstFrameMs);
  await browser.close();
}
await server.close();
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first frame after page load: median ${Math.round(median)} ms over ${runs} loads ` +
            `(fastest ${Math.round(times[0])}, slowest ${Math.round(times.at(-1))})`);
