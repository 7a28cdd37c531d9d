// Keeps the game's files so a later visit plays with no network. The build (scripts/web/stamp.mjs)
// fills in the version, a hash of every file, and the file list; the program files' names
// carry their own content's hash.
//
// A version is installed whole or not at all: the page is fetched past the browser's HTTP
// cache (which could still hold an older copy) and must name this very version, every other
// file by its hashed name, and only then are the files stored, in a cache of the version's own. Otherwise the install
// fails and the version playing stays. A new version waits until the page, at its next
// launch, asks it to take over (page.js): never under a game in progress.
"use strict";
const VERSION = "@VERSION@";
const CACHE = `railfill-${VERSION}`;
const FILES = @FILES@;

// A file whose name holds its content's hash is that content wherever it comes from, the HTTP
// cache too (a first visit's page has just fetched them); the page's name stays the same from
// version to version, so it always comes from the server.
const isHashedName = (file) => /\.[0-9a-f]{12}\.[a-z]+$/.test(file);

async function fetchWhole(file) {
  const response = await fetch(new Request(file, { cache: isHashedName(file) ? "default" : "reload" }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return response;
}

async function install() {
  const responses = await Promise.all(FILES.map(fetchWhole));
  // The page is read before it is kept: one of another version means a deploy in progress.
  const page = await responses[0].clone().text();
  if (!page.includes(`<meta name="railfill-version" content="${VERSION}">`))
    throw new Error(`the page on the server is not version ${VERSION}`);
  await caches.delete(CACHE);  // what a failed try left
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener("install", (event) => {
  // The first version takes the page at once; a later one waits for the next launch (or for
  // every tab of the game to close, when the browser switches by itself).
  event.waitUntil(install().then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

self.addEventListener("message", (event) => {
  if (event.data && event.data.railfill === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("railfill-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept copy first; the network for anything else.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(request, { ignoreSearch: true }) ||
                (request.mode === "navigate" ? await cache.match("./") : undefined);
    return hit || fetch(request);
  }));
});
