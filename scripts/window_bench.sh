#!/usr/bin/env bash
# window_bench.sh [BUILD_DIR] [SECONDS]: the desktop window under a virtual display (Xvfb, installed
# here when missing), pinned to one core: time from start to the first presented frame (median of
# five), then resident memory and the share of a core used while the start view idles for SECONDS
# (default 10; the clouds drift).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-10}"
core="${RAILFILL_BENCH_CORE:-$(($(nproc) - 1))}"
if ! command -v Xvfb >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq xvfb
fi
game="$build/railfill"
work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display"

firsts=()
for i in 1 2 3 4 5; do
  rm -rf "$work/data"
  line="$(taskset -c "$core" "$game" --first-frame --data "$work/data" --seed 7 2>/dev/null | grep 'first frame')"
  firsts+=("$(echo "$line" | grep -o '[0-9]* ms' | grep -o '[0-9]*')")
done
median="$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 3p)"
echo "first frame: ${median} ms (runs: ${firsts[*]})"

rm -rf "$work/data"
taskset -c "$core" "$game" --data "$work/data" --seed 7 >/dev/null 2>&1 &
pid=$!
sleep 2  # past start-up
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0="$(ticks)"
sleep "$seconds"
t1="$(ticks)"
rss="$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")"
hz="$(getconf CLK_TCK)"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "resident memory: $((rss / 1024)) MB"
awk -v d="$((t1 - t0))" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "CPU on the start view: %.1f %% of a core\n", 100 * d / hz / s}'
