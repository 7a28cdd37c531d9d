#!/usr/bin/env bash
# gallery.sh [BUILD_DIR]: builds the game and regenerates the screenshots in docs/gallery/ by
# playing the real game headless (`railfill play` scripts). Each shot starts from a fresh data
# folder; where a shot needs a later level or some progress, the settings are written first,
# the way any SQLite client can.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="$root/docs/gallery"
"$root/scripts/build.sh" "$build" >/dev/null
game="$build/railfill"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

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

# The first level of a run waits behind its start button.
start="wait 1; tap BtnStart; wait 0.6"

shot start "" "wait 1.5"
shot play "LevelNum=8" "$start; swipe up; wait 0.6; swipe right; wait 0.6; swipe down; wait 0.6; swipe left; wait 0.8"
shot bridge "LevelNum=45" "$start; swipe up; wait 0.6; swipe left; wait 0.6; swipe down; wait 0.15"
# Backing up over a one-way arrow that points the other way: the camera shakes.
shot arrow-hit "LevelNum=25" "$start; swipe up; wait 0.8; swipe down; frames 3"
shot success "LevelNum=3" "$start; swipe up; wait 0.5; swipe right; wait 0.5; swipe down; wait 0.5; swipe left;
  wait 0.5; swipe up; wait 0.5; swipe right; wait 0.5; swipe down; wait 6; tap BtnNext; wait 0.45"
shot settings "" "$start; tap BtnSetting; wait 0.6"
shot skin-reward "LevelNum=3 Points=90" "$start; swipe up; wait 0.5; swipe right; wait 0.5; swipe down; wait 0.5;
  swipe left; wait 0.5; swipe up; wait 0.5; swipe right; wait 0.5; swipe down; wait 7"
shot test-ad "LevelNum=3" "$start; swipe up; wait 0.5; swipe right; wait 0.5; swipe down; wait 0.5; swipe left;
  wait 0.5; swipe up; wait 0.5; swipe right; wait 0.5; swipe down; wait 6; tap BtnVideo; wait 1"
# Nothing in level play opens these two; the runner opens them by name.
if "$game" play --data "$work/probe" --do "open ShopScreen" >/dev/null 2>&1; then
  shot shop "Coins=1500" "$start; open ShopScreen; wait 0.6"
  shot fail "" "$start; open FailScreen; wait 0.6"
else
  echo "gallery: this runner has no 'open' command; the shop and fail shots are left as they are" >&2
fi
