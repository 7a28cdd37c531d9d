#!/usr/bin/env bash
# site.sh WEB_BUILD RAILFILL DIR: puts the site together in DIR from the web build's program
# files, the page in apps/web/site and icons painted by the native program. The plain files
# are gathered in WEB_BUILD/site-parts first; scripts/web/stamp.mjs then gives the program
# files their content-hashed names, fills in the service worker and writes the compressed copies.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1" railfill="$2" dir="$3"
parts="$build/site-parts"
rm -rf "$parts"
mkdir -p "$parts"
cp "$root"/apps/web/site/{index.html,page.js,manifest.webmanifest,sw.js} "$parts/"
cp "$build"/apps/web/railfill.{js,wasm,data} "$parts/"
for size in 192 512; do "$railfill" icon "$size" "$parts/icon-$size.png" >/dev/null; done
node "$root/scripts/web/stamp.mjs" "$parts" "$dir"
