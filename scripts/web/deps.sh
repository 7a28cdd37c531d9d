#!/usr/bin/env bash
# deps.sh: prints the folder holding SDL2, SDL2_ttf, freetype, zlib, libpng, SQLite,
# nlohmann-json and GoogleTest built for wasm, building them first if needed.
# Sources are Debian's own source packages, fetched through a private deb-src list
# made from this machine's apt sources. The result is kept under
# $RAILFILL_WEB_CACHE (default ~/.cache/railfill-web), keyed by the package
# versions and the toolchain, so later runs (and CI) reuse it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${RAILFILL_WEB_CACHE:-$HOME/.cache/railfill-web}"
src_pkgs=(libsdl2 libsdl2-ttf freetype sqlite3 zlib libpng1.6)
log() { echo "web deps: $*" >&2; }

# A private apt state with deb-src entries for the machine's own sources.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -qq)
mkdir -p "$apt_dir/cache/archives/partial"
if [ -z "$(ls "$apt_dir/lists" 2>/dev/null | grep -i sources)" ] || [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime +7)" ]; then
  log "reading the source package lists"
  apt-get "${apt_opts[@]}" update >&2
fi

# Each package at the newest version the mirror serves (a security update may be
# listed before its sources are there). Downloads are kept for later runs.
dl="$cache/sources"
mkdir -p "$dl"
versions=""
for p in "${src_pkgs[@]}"; do
  got=""
  for v in $(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vru); do
    if ls "$dl/$p/$v"/*.dsc >/dev/null 2>&1 ||
       (mkdir -p "$dl/$p/$v" && cd "$dl/$p/$v" && apt-get "${apt_opts[@]}" source --download-only "$p=$v" >/dev/null 2>&1); then
      got="$v"; break
    fi
    rm -rf "${dl:?}/$p/$v"
  done
  [ -n "$got" ] || { log "cannot download the source package '$p' from the apt sources"; exit 1; }
  versions+="$p=$got "
done
toolchain="$(emcc --version | head -1) $(sha256sum "$0" | cut -c1-16)"
key="$(printf '%s %s' "$versions" "$toolchain" | sha256sum | cut -c1-16)"
prefix="$cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building for wasm into $prefix ($versions)"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$prefix/include" "$prefix/lib"
unpack() {  # unpack NAME GLOB: the upstream tarball of a source package into $work/NAME
  local tarball
  tarball="$(ls "$dl"/*/*/$2 | head -1)"
  mkdir -p "$work/$1"
  tar -xf "$tarball" -C "$work/$1" --strip-components=1
}
unpack sdl2 'libsdl2_*.orig.tar.*'
unpack ttf 'libsdl2-ttf_*.orig.tar.*'
unpack freetype 'freetype_*dfsg.orig.tar.*'
unpack sqlite 'sqlite3_*.orig.tar.*'
unpack zlib 'zlib_*.orig.tar.*'
unpack png 'libpng1.6_*.orig.tar.*'

jobs="${RAILFILL_JOBS:-6}"
flags="-Os"
cm() {  # cm SRC BUILD [cmake args]: a static release build installed into the prefix
  local src="$1" build="$2"; shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

log "zlib"
# Its CMake project wants files the Debian tarball leaves out; the library is its top-level C files.
(cd "$work/zlib" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do emcc $flags -c "$f.c" -o "$f.o"; done && emar rcs "$prefix/lib/libz.a" ./*.o)
cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"
log "libpng"
cm "$work/png" "$work/png-build" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY=
log "freetype"
# On the zlib above: left without it, freetype compiles in a copy of its own that clashes with it.
cm "$work/freetype" "$work/freetype-build" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
log "SDL2"
cm "$work/sdl2" "$work/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF
log "SDL2_ttf"
# One C file: compiled directly against the SDL2 and freetype above.
emcc $flags -c "$work/ttf/SDL_ttf.c" -o "$work/ttf/SDL_ttf.o" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
emar rcs "$prefix/lib/libSDL2_ttf.a" "$work/ttf/SDL_ttf.o"
cp "$work/ttf/SDL_ttf.h" "$prefix/include/SDL2/"
log "SQLite"
# The amalgamation is generated by the native build (tclsh), then compiled for wasm.
(cd "$work/sqlite" && ./configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null) >&2
emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/"
log "nlohmann-json and GoogleTest"
cp -r /usr/include/nlohmann "$prefix/include/"
cm /usr/src/googletest "$work/gtest-build" -DCMAKE_CXX_FLAGS="$flags -fwasm-exceptions" -Dgtest_disable_pthreads=ON
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
