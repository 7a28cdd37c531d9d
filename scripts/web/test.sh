#!/usr/bin/env bash
# test.sh: the web build's tests. The unit test programs built for wasm run under node;
# then Debian's chromium, driven by playwright-core as a phone, plays the built site
# (tests/web). Screenshots go to out/web/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
web_build="${RAILFILL_WEB_BUILD:-$root/build-web}"
site="$web_build/site"
bash "$root/scripts/web.sh" --build-only "$site"
export NODE_PATH=/usr/share/nodejs

echo "== wasm unit tests under node =="
cmake --build "$web_build" -j "${RAILFILL_JOBS:-6}"
(cd "$web_build" && ctest --output-on-failure --timeout 900)

echo "== phone tests in chromium =="
# The browser is Debian's; playwright-core downloads none.
(cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
mkdir -p "$root/out/web"
(cd "$root/tests/web" && RAILFILL_SITE="$site" RAILFILL_SHOTS="$root/out/web" \
   node --test --test-concurrency=1 phone.test.mjs offline.test.mjs storage.test.mjs ads.test.mjs daily.test.mjs \
     update.test.mjs nginx.test.mjs shapes.test.mjs portrait.test.mjs frames.test.mjs)
