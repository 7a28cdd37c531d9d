// What the drawing buffer's cap (kMaxBackingScale in page.js) does to the picture a phone at
// device scale 3 shows: the built site is served once per cap (a copy whose page script has that
// cap), the start view and the largest board in play are screenshot at the phone's own pixels,
// and each is compared with the picture at the full scale 3, as it is and after both are
// scaled down to 2 and to 1.5 pixels per CSS pixel (what an eye at a distance still tells
// apart). Side-by-side crops (caps 3, 2, 1.75, 1.5, left to right) go to RAILFILL_SHOTS.
//   RAILFILL_SITE=build-web/site RAILFILL_SHOTS=out/web node bench/backing_scale.mjs
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Phone, launchPhone, serveSite, site, shots } from "../tests/web/harness.mjs";

const caps = ["3", "2", "1.75", "1.5"];
const crops = { panel: [360, 20, 320, 220], board: [360, 1450, 300, 300] };  // x, y, w, h at scale 3

// The site with another cap: the page script is rewritten, its compressed copies dropped (the
// server then sends the plain file).
function siteWithCap(cap) {
  const folder = mkdtempSync(join(tmpdir(), `railfill-cap-${cap}-`));
  cpSync(site, folder, { recursive: true });
  for (const name of readdirSync(folder).filter((n) => /^page\.[0-9a-f]+\.js/.test(n))) {
    if (name.endsWith(".br") || name.endsWith(".gz")) { rmSync(join(folder, name)); continue; }
    const text = readFileSync(join(folder, name), "utf8");
    const line = /kMaxBackingScale = [0-9.]+;/;
    if (!line.test(text)) throw new Error(`${name}: no kMaxBackingScale to change`);
    writeFileSync(join(folder, name), text.replace(line, `kMaxBackingScale = ${cap};`));
  }
  return folder;
}

// Screenshots of the start view and of the largest board in play, as PNG data.
async function screenshots(cap) {
  const folder = siteWithCap(cap);
  const server = await serveSite(folder);
  const { browser, context } = await launchPhone();
  try {
    const phone = await Phone.open(context, `${server.url}?level=256`);
    await phone.until("the start view", async () => (await phone.dump()).stageReady);
    await phone.page.waitForTimeout(4000);
    const buffer = await phone.page.evaluate(() => `${canvas.width} x ${canvas.height}`);
    const start = await phone.page.screenshot();
    await phone.tap("BtnStart");
    await phone.until("the level in play", async () => (await phone.dump()).gameState === "Gaming");
    await phone.page.waitForTimeout(4000);
    return { buffer, start, play: await phone.page.screenshot() };
  } finally {
    await browser.close();
    await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

const taken = {};
for (const cap of caps) taken[cap] = await screenshots(cap);

// The comparison runs in a page: its canvas decodes and scales the pictures.
const browser = await launchPhone().then((b) => b.browser);
const page = await browser.newPage();
const dataUrl = (png) => `data:image/png;base64,${png.toString("base64")}`;
for (const view of ["start", "play"]) {
  const images = Object.fromEntries(caps.map((c) => [c, dataUrl(taken[c][view])]));
  const rows = await page.evaluate(async ({ images, caps }) => {
    const load = (src) => new Promise((ok) => { const i = new Image(); i.onload = () => ok(i); i.src = src; });
    const pixels = async (src, scale) => {
      const i = await load(src), w = Math.round(i.width * scale), h = Math.round(i.height * scale);
      const g = new OffscreenCanvas(w, h).getContext("2d");
      g.imageSmoothingQuality = "high";
      g.drawImage(i, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const rows = [];
    for (const c of caps.slice(1)) {
      const row = [c];
      for (const scale of [1, 2 / 3, 1 / 2]) {
        const full = await pixels(images["3"], scale), p = await pixels(images[c], scale);
        let sum = 0, far = 0;
        for (let k = 0; k < full.length; k += 4) {
          const d = (Math.abs(full[k] - p[k]) + Math.abs(full[k + 1] - p[k + 1]) + Math.abs(full[k + 2] - p[k + 2])) / 3;
          sum += d;
          if (d > 24) far++;
        }
        row.push(`${(sum / (full.length / 4)).toFixed(2)} / ${((100 * far) / (full.length / 4)).toFixed(2)} %`);
      }
      rows.push(row);
    }
    return rows;
  }, { images, caps });
  console.log(`${view}: difference from the picture at scale 3 (mean of 255 / pixels off by more than 24)`);
  console.log("  cap    at scale 3        at 2 px per CSS px   at 1.5 px per CSS px");
  for (const [c, ...cells] of rows) console.log(`  ${c.padEnd(5)}  ${cells.map((x) => x.padEnd(19)).join("  ")}`);
}
console.log(`drawing buffers: ${caps.map((c) => `cap ${c}: ${taken[c].buffer}`).join(", ")}`);

if (shots) {
  for (const [name, [x, y, w, h]] of Object.entries(crops)) {
    const view = name === "panel" ? "start" : "play";
    const url = await page.evaluate(async ({ sources, x, y, w, h }) => {
      const load = (src) => new Promise((ok) => { const i = new Image(); i.onload = () => ok(i); i.src = src; });
      const gap = 10, c = document.createElement("canvas");
      c.width = sources.length * (w + gap) - gap;
      c.height = h;
      const g = c.getContext("2d");
      g.fillStyle = "#ff00ff";
      g.fillRect(0, 0, c.width, c.height);
      for (let k = 0; k < sources.length; k++) g.drawImage(await load(sources[k]), x, y, w, h, k * (w + gap), 0, w, h);
      return c.toDataURL("image/png");
    }, { sources: caps.map((c) => dataUrl(taken[c][view])), x, y, w, h });
    const file = join(shots, `web-backing-scale-${name}.png`);
    writeFileSync(file, Buffer.from(url.split(",")[1], "base64"));
    console.log(`wrote ${file}`);
  }
}
await browser.close();
