#!/usr/bin/env bash
# site.sh WEB_BUILD RAILFILL DIR: puts the site together in DIR from the web build's
# program files, the page in apps/web/site and icons painted by the native program.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1" railfill="$2" dir="$3"
mkdir -p "$dir"
cp "$root"/apps/web/site/{index.html,page.js,manifest.webmanifest} "$dir/"
cp "$build"/apps/web/railfill.{js,wasm,data} "$dir/"
for size in 192 512; do "$railfill" icon "$size" "$dir/icon-$size.png" >/dev/null; done
files=(index.html page.js manifest.webmanifest railfill.js railfill.wasm railfill.data icon-192.png icon-512.png)
version="$(cd "$dir" && cat "${files[@]}" | sha256sum | cut -c1-12)"
list="[\"./\""
for f in "${files[@]}"; do list+=", \"$f\""; done
list+="]"
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$root/apps/web/site/sw.js" >"$dir/sw.js"
