#!/usr/bin/env bash
# Builds the C libraries the game links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, FreeType, libpng, zlib, SQLite; GoogleTest for the tests run in
# the browser) for the browser from Debian's source packages, once, into a
# cache folder outside the tree. Each library leaves a stamp; a library
# whose stamp is there is not built again.
#
#   web/build-libs.sh CACHE_DIR
#
# CACHE_DIR/emcache   a writable copy of Debian's emscripten cache (EM_CACHE)
# CACHE_DIR/src       the unpacked source packages
# CACHE_DIR/build     the build trees
# CACHE_DIR/prefix    headers and static libraries the game's build uses
set -euo pipefail
cache="$1"
jobs="${TRICUBE_WEB_JOBS:-8}"
mkdir -p "$cache/src" "$cache/build" "$cache/prefix"
prefix="$cache/prefix"

# Debian's cache is read-only and holds no ports: the build writes to a copy.
if [ ! -f "$cache/emcache/.copied" ]; then
  rm -rf "$cache/emcache"
  cp -a /usr/share/emscripten/cache "$cache/emcache"
  rm -f "$cache/emcache/cache.lock"
  touch "$cache/emcache/.copied"
fi
export EM_CACHE="$cache/emcache"

# Unpacks a Debian source package (its patches applied) and prints its folder.
unpack() {
  local package="$1"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "$package" >/dev/null 2>&1)
    dir="$(find "$cache/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  fi
  if [ -z "$dir" ]; then
    echo "web: could not unpack the source package $package" >&2
    exit 1
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix.
cmake_library() {
  local name="$1" source="$2"
  shift 2
  [ -f "$prefix/.$name.stamp" ] && return 0
  echo "web: building $name"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$source" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1
  cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1
  touch "$prefix/.$name.stamp"
}

# zlib builds with its own configure script (Debian's source leaves out the
# files its CMake list names for Windows), in a copy of its tree.
if [ ! -f "$prefix/.zlib.stamp" ]; then
  echo "web: building zlib"
  rm -rf "$cache/build/zlib" && cp -a "$(unpack zlib)" "$cache/build/zlib"
  (cd "$cache/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" install) >"$cache/build/zlib.log" 2>&1
  touch "$prefix/.zlib.stamp"
fi

cmake_library libpng "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix"

cmake_library freetype "$(unpack freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"

cmake_library sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

cmake_library sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

# The game's sounds are made in code: the mixer needs no decoder.
cmake_library sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Pictures are PNG only, decoded by libpng.
cmake_library sdl2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

# GoogleTest, for the preference store's contract tests run in the browser.
cmake_library googletest "$(unpack googletest)" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON

# SQLite's source tree makes its single-file form with tclsh; that file is then
# compiled for the browser.
if [ ! -f "$prefix/.sqlite.stamp" ]; then
  echo "web: building sqlite"
  source="$(unpack sqlite3)"
  build="$cache/build/sqlite"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$source/configure" --disable-tcl >"$build.log" 2>&1 &&
    make sqlite3.c >>"$build.log" 2>&1)
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$prefix/include/"
  touch "$prefix/.sqlite.stamp"
fi

# The header-only libraries come from Debian's -dev packages, through links,
# so that the rest of /usr/include stays out of the browser build.
mkdir -p "$prefix/include/headers"
ln -sfn /usr/include/nlohmann "$prefix/include/headers/nlohmann"
ln -sfn /usr/include/glm "$prefix/include/headers/glm"
