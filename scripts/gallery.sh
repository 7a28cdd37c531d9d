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

# shot NAME "KEY=VALUE ... [--FLAG ...]" "script": one run of the game; words starting with "--"
# are flags of `railfill play` (--ads-off), the others settings.
shot() {
  local name="$1" settings="$2" script="$3" data="$work/$1"
  local flags=() sql=""
  mkdir -p "$data"
  for kv in $settings; do
    if [ "${kv:0:2}" = "--" ]; then
      flags+=("$kv")
    else
      sql+="INSERT OR REPLACE INTO settings VALUES('${kv%%=*}','int',${kv#*=});"
    fi
  done
  if [ -n "$sql" ]; then
    sqlite3 "$data/settings.sqlite3" "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL,
               type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);$sql"
  fi
  "$game" play --data "$data" --seed 7 ${flags[@]+"${flags[@]}"} --do "$script; screenshot $out/$name.png" \
    >"$work/$name.log" 2>&1 || {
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
