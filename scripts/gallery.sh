#!/usr/bin/env bash
# gallery.sh [--references] [BUILD_DIR]: builds the game and plays every scene of
# docs/gallery/scenes.txt headless (`railfill play` scripts), writing one screenshot per scene:
# into docs/gallery/, or with --references into tests/e2e/reference/, the pictures the render
# reference test compares the renderer with. Each shot starts from a fresh data folder; where a
# shot needs a later level or some progress, the settings are written first, the way any SQLite
# client can.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/docs/gallery"
if [ "${1:-}" = "--references" ]; then
  out="$root/tests/e2e/reference"
  shift
fi
build="${1:-$root/build}"
"$root/scripts/build.sh" "$build" >/dev/null
game="$build/railfill"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# shot NAME "KEY=VALUE ..." "script": one run of the game.
shot() {
  local name="$1" settings="$2" script="$3" data="$work/$1"
  mkdir -p "$data"
  if [ -n "$settings" ]; then
    local sql="CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL
               CHECK (type IN ('int','float','text')), value NOT NULL);"
    for kv in $settings; do
      sql+="INSERT OR REPLACE INTO settings VALUES('${kv%%=*}','int',${kv#*=});"
    done
    sqlite3 "$data/settings.sqlite3" "$sql"
  fi
  "$game" play --data "$data" --seed 7 --do "$script; screenshot $out/$name.png" >"$work/$name.log" 2>&1 || {
    echo "gallery: $name failed:" >&2
    cat "$work/$name.log" >&2
    return 1
  }
  echo "gallery: $out/$name.png"
}

while IFS='|' read -r name settings script; do
  name="$(trim "$name")"
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  shot "$name" "$(trim "$settings")" "$(trim "$script")"
done <"$root/docs/gallery/scenes.txt"
