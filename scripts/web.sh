#!/usr/bin/env bash
# web.sh [--port N]          builds the game for the web and serves it on this machine's network
# web.sh --build-only DIR    writes the site (page, program, assets, manifest, service worker) to DIR
# Installs what is missing first; the libraries built for wasm are kept in a cache (scripts/web/deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="" port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) out="${2:?--build-only needs a folder}"; shift 2 ;;
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# //'; exit 0 ;;
    *) echo "web.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

bash "$root/scripts/setup.sh"
bash "$root/scripts/web/setup.sh"
export NODE_PATH=/usr/share/nodejs  # emcc's optimising steps load node modules from there

deps="$(bash "$root/scripts/web/deps.sh")"
# The native program paints the icons.
bash "$root/scripts/build.sh" "$root/build" >/dev/null
web_build="${RAILFILL_WEB_BUILD:-$root/build-web}"
if [ ! -f "$web_build/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DRAILFILL_WEB_DEPS="$deps" -DRAILFILL_BENCH=OFF >/dev/null
fi
cmake -DRAILFILL_WEB_DEPS="$deps" "$web_build" >/dev/null
cmake --build "$web_build" -j "${RAILFILL_JOBS:-6}" --target railfill_web

site="${out:-$web_build/site}"
bash "$root/scripts/web/site.sh" "$web_build" "$root/build/railfill" "$site"
if [ -n "$out" ]; then
  echo "web.sh: wrote the site to $site"
  exit 0
fi

address="$(hostname -I 2>/dev/null | awk '{print $1}')"
echo "web.sh: open http://${address:-localhost}:$port/ on a phone on the same network"
echo "        (http://localhost:$port/ here; installing and offline play need localhost or https)"
# Compressed copies with their Content-Encoding, hashed files cached for good (scripts/web/serve.mjs).
exec node "$root/scripts/web/serve.mjs" "$site" --port "$port" --host 0.0.0.0
