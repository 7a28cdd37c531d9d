// Lighthouse's mobile report of the web build, the site served as scripts/web.sh serves it
// (scripts/web/serve.mjs), in headless Debian chromium with software GL. Prints the four
// category scores and the metrics behind performance, one line per run, then the medians.
//   (cd bench/lighthouse && npm ci)     # lighthouse 12.2.3, pinned
//   RAILFILL_SITE=build-web/site node bench/lighthouse.mjs [RUNS]   (default 3 runs)
// CHROME_PATH defaults to /usr/bin/chromium; RAILFILL_LH_KEEP=1 keeps the JSON reports. Each run is a first visit (a fresh browser profile).
import { spawn } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serveSite } from "../scripts/web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.RAILFILL_SITE || join(here, "../build-web/site");
const runs = Number(process.argv[2] || 3);
const cli = join(here, "lighthouse/node_modules/lighthouse/cli/index.js");

const metrics = [
  ["first-contentful-paint", "FCP"], ["largest-contentful-paint", "LCP"],
  ["total-blocking-time", "TBT"], ["speed-index", "SI"], ["cumulative-layout-shift", "CLS"],
];
const categories = ["performance", "accessibility", "best-practices", "seo"];

function lighthouse(url, out) {
  const args = [cli, url, "--form-factor=mobile", "--output=json", `--output-path=${out}`, "--quiet",
                "--chrome-flags=--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader"];
  return new Promise((ok, fail) => {
    const child = spawn(process.execPath, args, {
      stdio: ["ignore", "ignore", "inherit"],
      env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || "/usr/bin/chromium" },
    });
    child.on("exit", (code) => {
      code === 0 ? ok() : fail(new Error(`lighthouse exited with ${code}`));
    });
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await serveSite(site);
const rows = [];
try {
  for (let i = 0; i < runs; i++) {
    const out = join(tmpdir(), `railfill-lh-${process.pid}-${i}.json`);
    await lighthouse(server.url, out);
    const report = JSON.parse(readFileSync(out, "utf8"));
    if (process.env.RAILFILL_LH_KEEP) console.log(`report: ${out}`);
    else rmSync(out, { force: true });
    const row = {};
    for (const c of categories) row[c] = report.categories[c].score;
    for (const [id, short] of metrics) row[short] = report.audits[id].numericValue;
    rows.push(row);
    console.log(`run ${i + 1}: ` + categories.map((c) => `${c} ${row[c]}`).join(", ") + " | " +
                metrics.map(([, s]) => `${s} ${s === "CLS" ? row[s].toFixed(3) : Math.round(row[s]) + " ms"}`).join(", "));
  }
} finally {
  await server.close();
}
console.log("median: " + categories.map((c) => `${c} ${median(rows.map((r) => r[c]))}`).join(", ") + " | " +
            metrics.map(([, s]) => {
              const m = median(rows.map((r) => r[s]));
              return `${s} ${s === "CLS" ? m.toFixed(3) : Math.round(m) + " ms"}`;
            }).join(", "));
