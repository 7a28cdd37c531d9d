// The nginx configuration docs/web.md gives (scripts/web/nginx-site.conf), run with Debian's
// nginx over the built site: a phone gets the compressed copies with their encoding, hashed
// files cached for good and the page revalidated. Skipped where nginx is not installed.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { Phone, launchPhone, site } from "./harness.mjs";

const nginx = ["/usr/sbin/nginx"].find(existsSync);
const brotli = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";
const siteConf = join(dirname(fileURLToPath(import.meta.url)), "../../scripts/web/nginx-site.conf");
const work = mkdtempSync(join(tmpdir(), "railfill-nginx-"));
let server, browser;
after(async () => {
  await browser?.close();
  server?.kill();
  rmSync(work, { recursive: true, force: true });
});

const freePort = () => new Promise((ok) => {
  const s = createServer().listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => ok(port)); });
});

test("nginx with the documented configuration serves the site as a phone should get it",
     { skip: !nginx || !existsSync(brotli) ? "nginx or its brotli module is not installed" : false }, async () => {
  const port = await freePort();
  mkdirSync(join(work, "logs"));
  const block = readFileSync(siteConf, "utf8")
    .replace("listen 8080;", `listen 127.0.0.1:${port};`)
    .replace("root /srv/railfill;", `root ${resolve(site)};`);
  writeFileSync(join(work, "nginx.conf"), `load_module ${brotli};
daemon off;
pid ${work}/nginx.pid;
error_log ${work}/logs/error.log;
events {}
http {
  access_log off;
  client_body_temp_path ${work}; proxy_temp_path ${work}; fastcgi_temp_path ${work}; uwsgi_temp_path ${work}; scgi_temp_path ${work};
  ${block}
}
`);
  server = spawn(nginx, ["-p", work, "-c", join(work, "nginx.conf")], { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 50; i++) {
    try { await fetch(url); break; } catch { await new Promise((ok) => setTimeout(ok, 100)); }
  }

  const wasm = readdirSync(site).find((f) => /^railfill\.[0-9a-f]{12}\.wasm$/.test(f));
  const get = (path, encoding) => fetch(url + path, { headers: { "Accept-Encoding": encoding } });
  const r = await get(wasm, "br, gzip");
  assert.equal(r.headers.get("content-encoding"), "br");
  assert.equal(r.headers.get("content-type"), "application/wasm");
  assert.match(r.headers.get("cache-control"), /immutable/);
  assert.match(r.headers.get("vary") || "", /Accept-Encoding/);
  assert.equal((await get(wasm, "gzip")).headers.get("content-encoding"), "gzip");
  const page = await get("", "br");
  assert.equal(page.headers.get("cache-control"), "no-cache");
  assert.equal(page.headers.get("content-encoding"), "br");
  assert.equal((await get("sw.js", "gzip")).headers.get("cache-control"), "no-cache");

  let context;
  ({ browser, context } = await launchPhone());
  const phone = await Phone.open(context, url);
  await phone.until("the start view", async () => (await phone.dump()).stageReady);
  assert.deepEqual(phone.errors, []);
});
