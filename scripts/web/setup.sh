#!/usr/bin/env bash
# Installs the Debian packages the web build and its tests need, only those that are missing:
# emscripten, tcl (SQLite's sources generate their one-file form with tclsh), node and npm,
# chromium (the phone tests drive it), dpkg-dev (apt-get source), python3-fonttools (the fonts
# are cut down to the characters the game shows), nginx-light with its brotli module (a test
# serves the site through the nginx configuration docs/web.md gives).
set -euo pipefail
pkgs=(emscripten tcl chromium dpkg-dev ninja-build cmake python3 python3-fonttools nginx-light
      libnginx-mod-http-brotli-static)
# A node from another package source counts: the tools only need the commands.
command -v node >/dev/null || pkgs+=(nodejs)
command -v npm >/dev/null || pkgs+=(npm)
"$(dirname "$0")/../install-missing.sh" "${pkgs[@]}"
