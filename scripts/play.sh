#!/usr/bin/env bash
# Builds the game and starts it (a window when a display is present).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/railfill" "$@"
