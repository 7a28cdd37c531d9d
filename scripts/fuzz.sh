#!/usr/bin/env bash
# fuzz.sh NAME SECONDS   run one libFuzzer harness (fuzz/NAME_fuzz.cpp) for SECONDS
# fuzz.sh all SECONDS    run every harness at once, each for SECONDS
# The build is clang with AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/. Each
# harness starts from its seeds (shipped assets, the JSON test suite beside the tree, fuzz/seeds/)
# and the inputs kept in fuzz/regressions/NAME/. A finding is written to fuzz/regressions/NAME/,
# where ctest replays it from then on, and the run fails.
# RAILFILL_FUZZ_LARGE=1 lets inputs grow to 1 MB (libFuzzer's default stops at 4 KB, or the
# largest seed), which is where deep nesting and long texts live.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
names=(level script remote ads_config wav settings setting_codec)
name="${1:?usage: fuzz.sh NAME|all SECONDS (NAME: ${names[*]})}"
seconds="${2:-60}"
build="$root/build-fuzz"

bash "$root/scripts/setup-fuzz.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  CXX=clang++ cmake -S "$root" -B "$build" "${gen[@]}" -DRAILFILL_FUZZ=ON -DRAILFILL_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
if [ "$name" = all ]; then for n in "${names[@]}"; do targets+=("${n}_fuzz"); done; else targets=("${name}_fuzz"); fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

jsonsuite="$root/../shared/testdata/jsontestsuite"
# The starting corpus of one harness, gathered afresh in the build folder.
seed() {
  local n="$1" dir="$build/corpus/$1"
  rm -rf "$dir"
  mkdir -p "$dir" "$root/fuzz/regressions/$n"
  cp -r "$root/fuzz/regressions/$n/." "$dir/" 2>/dev/null || true
  [ -d "$root/fuzz/seeds/$n" ] && cp "$root/fuzz/seeds/$n"/* "$dir/"
  case "$n" in
    level)
      cp "$root/assets/levels/LevelDatas.json" "$dir/"
      # A small layout followed by its winning swipes (after the NUL byte: one byte per swipe).
      { printf '{"Datas":[{"cols":2,"rows":2,"grid":[{"type":1,"x":-1,"y":-1},{"type":1,"x":1,"y":-1},'
        printf '{"type":1,"x":-1,"y":1},{"type":1,"x":1,"y":1}]}]}\0'; printf '\0\1\2'; } >"$dir/two_by_two" ;;
    remote) cp "$root/assets/remote/"*.json "$dir/" ;;
    ads_config) cp "$root/assets/sandbox/ads.json" "$dir/" ;;
    wav) cp "$root/assets/AudioClip/"*.wav "$dir/" ;;
    settings)
      sqlite3 "$dir/settings.sqlite3" "PRAGMA journal_mode=DELETE; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,
        type TEXT NOT NULL CHECK (type IN ('int','float','text')), value NOT NULL);
        INSERT INTO settings VALUES ('LevelNum','int',37),('Volume','float',0.5),('UserName','text','Ann');" >/dev/null ;;
  esac
  case "$n" in
    level|remote|ads_config)
      [ -d "$jsonsuite" ] && cp "$jsonsuite"/*.json "$dir/"
      cp "$root/fuzz/seeds/deep/"* "$dir/" ;;
  esac
  return 0
}

run() {
  local n="$1" log="$build/$1.log"
  seed "$n"
  local large=()
  [ "${RAILFILL_FUZZ_LARGE:-0}" = 1 ] && large=(-max_len=1048576)
  echo "== fuzz $n for ${seconds}s${large:+ (inputs up to 1 MB)} =="
  if "$build/${n}_fuzz" "$build/corpus/$n" "${large[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$root/fuzz/regressions/$n/" -print_final_stats=1 >"$log" 2>&1; then
    echo "$n: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "$n: FINDING (kept in fuzz/regressions/$n/); the end of its log:"
    tail -40 "$log"
    return 1
  fi
}

if [ "$name" = all ]; then
  pids=()
  for n in "${names[@]}"; do run "$n" & pids+=($!); done
  status=0
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  exit $status
fi
run "$name"
