// serve.mjs DIR [--port N] [--host H]: serves a stamped site (scripts/web/stamp.mjs) the way a
// phone should get it:
//   - the brotli or gzip copy of a file when the browser takes it, with its Content-Encoding
//     (and Vary: Accept-Encoding, so caches keep the forms apart);
//   - files with a content hash in their name cached for good ("immutable"); the page, the
//     worker, the manifest and the icons revalidated on every load ("no-cache"), so a new
//     version is seen at once.
// The tests import serveSite from here, so what they load is what this serves.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                ".wasm": "application/wasm", ".json": "application/json",
                ".webmanifest": "application/manifest+json", ".png": "image/png",
                ".data": "application/octet-stream" };
// page.0123456789ab.js: a name stamp.mjs gave.
export const isHashedName = (name) => /\.[0-9a-f]{12}\.[a-z]+$/.test(name);

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// The file for a request path inside root, or null (a path that leaves root is never served).
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = resolve(root, `.${path}`);
  return file.startsWith(root + sep) ? file : null;
}

// A server for the site in `folder`; `deploy(other)` switches it to another folder at once, as
// a deploy does. `log` receives every request's path, the file served for it (its name in the
// folder) and the bytes of its body.
export async function serveSite(folder, { port = 0, host = "127.0.0.1", log } = {}) {
  let root = resolve(folder);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, "http://x");
    const file = fileFor(root, url.pathname);
    if (!file || (req.method !== "GET" && req.method !== "HEAD") || !(await isFile(file))) {
      res.writeHead(file ? 404 : 400).end();
      return;
    }
    const accepts = String(req.headers["accept-encoding"] || "");
    let body = file, encoding = null;
    for (const [token, ending] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (new RegExp(`(^|[ ,])${token}($|[ ,;])`).test(accepts) && await isFile(file + ending)) {
        body = file + ending;
        encoding = token;
        break;
      }
    }
    const bytes = await readFile(body);
    const headers = {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Content-Length": bytes.length,
      "Cache-Control": isHashedName(file) ? "public, max-age=31536000, immutable" : "no-cache",
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (log) log(url.pathname, body.slice(root.length + 1), req.method === "HEAD" ? 0 : bytes.length);
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : bytes);
  });
  await new Promise((ok, fail) => server.once("error", fail).listen(port, host, ok));
  const address = `http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${server.address().port}/`;
  return {
    url: address,
    deploy(other) { root = resolve(other); },
    close: () => new Promise((ok) => {
      server.close(ok);
      server.closeAllConnections();
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1] || "").href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : fallback;
  };
  const dir = args.find((a, i) => !a.startsWith("--") && !args[i - 1]?.startsWith("--"));
  if (!dir) {
    console.error("usage: node serve.mjs DIR [--port N] [--host H]");
    process.exit(2);
  }
  const site = await serveSite(dir, { port: Number(option("--port", 8080)), host: option("--host", "0.0.0.0") });
  console.log(`serve.mjs: serving ${dir} at ${site.url}`);
}
