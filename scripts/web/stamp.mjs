// stamp.mjs PARTS DIR: makes the deployable site in DIR from the assembled files in PARTS
// (scripts/web/site.sh puts them there).
//   - Every file but the page (index.html) and the worker (sw.js) gets its content's hash in its
//     name, so a browser may keep it for good and two versions never share a name; the page
//     and the manifest are rewritten to those names, and the page lists them for page.js.
//   - index.html and sw.js get the version, a hash of every file, and sw.js the list of the
//     files it keeps (all but the large icon), so a version is installed whole or not at all.
//   - page.js and sw.js lose their comment lines and indentation, the page its CSS comments and
//     indentation, the icons are deflated again at the best level.
//   - Each text or program file gets a brotli (.br) and a gzip (.gz) copy beside it, which the
//     server sends to browsers that take them (scripts/web/serve.mjs; docs/web.md for nginx).
// DIR is emptied first.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, crc32, deflateSync, gzipSync, inflateSync } from "node:zlib";

const [parts, dir] = process.argv.slice(2);
if (!parts || !dir) {
  console.error("usage: node stamp.mjs PARTS DIR");
  process.exit(2);
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 12);
// In this order: a file's name may appear in those after it (the icons in the manifest).
const hashed = ["icon-192.png", "icon-512.png", "manifest.webmanifest", "page.js", "railfill.js", "railfill.wasm",
                "railfill.data"];
const compressed = /\.(html|js|wasm|data|webmanifest|json)$/;
// The files' names in a text, replaced by their stamped names (whole names only).
const withNames = (text, names) => Object.entries(names).reduce(
  (t, [from, to]) => t.replaceAll(new RegExp(`(?<=["'/\\s])${from.replaceAll(".", "\\.")}(?=["'\\s>])`, "g"), to), text);

rmSync(dir, { recursive: true, force: true });
mkdirSync(dir, { recursive: true });

// The page's own scripts go out without their comment lines and indentation, which were a
// third of their compressed size (1.9 KB). (Neither holds a string over several lines, where
// indentation would count.)
const lean = (text) => text.split("\n").filter((line) => !/^\s*\/\//.test(line)).map((line) => line.trimStart())
  .join("\n");
const ours = new Set(["page.js", "sw.js"]);
// The page keeps its CSS comments and line layout only in the source.
const leanPage = (html) => html.replace(/\/\*[\s\S]*?\*\//g, "").split("\n").map((line) => line.trim())
  .filter((line) => line).join("\n");
// A PNG's pixels deflated again at zlib's best level (the icon painter's writer uses the default):
// the same image, about a tenth smaller.
function smallerPng(bytes) {
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    chunks.push({ type: bytes.toString("latin1", at + 4, at + 8), data: bytes.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  const pixels = inflateSync(Buffer.concat(chunks.filter((c) => c.type === "IDAT").map((c) => c.data)));
  const chunk = (type, data) => {
    const head = Buffer.alloc(8), tail = Buffer.alloc(4);
    head.writeUInt32BE(data.length);
    head.write(type, 4, "latin1");
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, tail]);
  };
  const out = [bytes.subarray(0, 8)];
  for (const c of chunks) {
    if (c.type === "IDAT") {
      if (out.idat) continue;
      out.idat = true;
      out.push(chunk("IDAT", deflateSync(pixels, { level: 9 })));
    } else {
      out.push(chunk(c.type, c.data));
    }
  }
  const smaller = Buffer.concat(out);
  return smaller.length < bytes.length ? smaller : bytes;
}

const names = {};
for (const f of hashed) {
  let bytes = readFileSync(join(parts, f));
  if (f.endsWith(".webmanifest")) bytes = Buffer.from(withNames(bytes.toString("utf8"), names));
  if (ours.has(f)) bytes = Buffer.from(lean(bytes.toString("utf8")));
  if (f.endsWith(".png")) bytes = smallerPng(bytes);
  const dot = f.lastIndexOf(".");
  names[f] = `${f.slice(0, dot)}.${hashOf(bytes)}${f.slice(dot)}`;
  writeFileSync(join(dir, names[f]), bytes);
}

const page = withNames(leanPage(readFileSync(join(parts, "index.html"), "utf8")), names)
  .replace("@FILES@", JSON.stringify(names).replaceAll('"', "&quot;"));
const version = hashOf(Buffer.concat([Buffer.from(page), ...hashed.map((f) => readFileSync(join(dir, names[f])))]));
writeFileSync(join(dir, "index.html"), page.replace("@VERSION@", version));

// The worker keeps what a game offline loads. The large icon is not among them: only a home
// screen's install shows it, and the browser fetches it itself for that.
const notKept = new Set(["icon-512.png"]);
const kept = ["./", ...hashed.filter((f) => !notKept.has(f)).map((f) => names[f])];
writeFileSync(join(dir, "sw.js"), lean(readFileSync(join(parts, "sw.js"), "utf8"))
  .replace("@VERSION@", version).replace("@FILES@", JSON.stringify(kept)));

for (const f of readdirSync(dir)) {
  if (!compressed.test(f)) continue;
  const bytes = readFileSync(join(dir, f));
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                   [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const gz = gzipSync(bytes, { level: 9 });
  if (br.length < bytes.length) writeFileSync(join(dir, `${f}.br`), br);
  if (gz.length < bytes.length) writeFileSync(join(dir, `${f}.gz`), gz);
}
console.log(`stamp.mjs: version ${version} in ${dir}`);
