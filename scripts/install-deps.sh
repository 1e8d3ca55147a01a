#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quillora needs.
# Idempotent: packages already present are left alone, and apt is not touched when nothing is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev python3
  libgtest-dev googletest libbenchmark-dev zlib1g-dev libpng-dev
  libexpat1-dev libpugixml-dev libyaml-cpp-dev nlohmann-json3-dev libdtl-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
  wine wine64 xvfb xdotool x11-utils imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  echo "install-deps: done"
fi

# yaml-cpp for the Windows target: Debian has no mingw-w64 package of it, so its Debian
# source package is built as a static library into /usr/local/x86_64-w64-mingw32 (the
# toolchain file looks there), beside a copy of the header-only JSON library. About 25
# seconds of compiler time, once per machine.
mingw_prefix=/usr/local/x86_64-w64-mingw32
yaml_version="$(dpkg-query -W -f='${Version}' libyaml-cpp-dev)"
if [ ! -f "$mingw_prefix/lib/libyaml-cpp.a" ] || [ "$(cat "$mingw_prefix/share/yaml-cpp.version" 2>/dev/null)" != "$yaml_version" ] \
   || [ ! -f "$mingw_prefix/include/nlohmann/json.hpp" ]; then
  echo "install-deps: building yaml-cpp $yaml_version for x86_64-w64-mingw32"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # A source list beside the machine's own: the same archives, as deb-src.
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'BEGIN { RS=""; FS="\n" }
           { t=""; u=""; s=""; c=""; k="";
             for (i = 1; i <= NF; i++) {
               split($i, kv, ": ");
               if (kv[1] == "Types") t = kv[2]; else if (kv[1] == "URIs") u = kv[2];
               else if (kv[1] == "Suites") s = kv[2]; else if (kv[1] == "Components") c = kv[2];
               else if (kv[1] == "Signed-By") k = kv[2] }
             if (t ~ /deb/ && u != "" && s != "") {
               print "Types: deb-src"; print "URIs: " u; print "Suites: " s; print "Components: " c;
               if (k != "") print "Signed-By: " k; print "" } }' "$f"
    done
  } > "$work/src.sources"
  grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' > "$work/src.list" || true
  mkdir -p "$work/parts"
  cp "$work/src.sources" "$work/parts/" 2>/dev/null || true
  apt_src=(-o Dir::Etc::sourcelist="$work/src.list" -o Dir::Etc::sourceparts="$work/parts" -o APT::Get::List-Cleanup=0)
  $SUDO apt-get "${apt_src[@]}" update -qq
  (cd "$work" && apt-get "${apt_src[@]}" source -qq --download-only yaml-cpp >/dev/null 2>&1)
  tar -xf "$work"/yaml-cpp_*.orig.tar.* -C "$work"
  src="$(find "$work" -maxdepth 1 -type d -name 'yaml-cpp-*' | head -n 1)"
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_CROSSCOMPILING_EMULATOR= \
        -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF \
        -DYAML_BUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$mingw_prefix" >/dev/null
  cmake --build "$work/build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
  $SUDO cmake --install "$work/build" >/dev/null
  $SUDO mkdir -p "$mingw_prefix/include" "$mingw_prefix/share"
  $SUDO cp -r /usr/include/nlohmann "$mingw_prefix/include/"
  echo "$yaml_version" | $SUDO tee "$mingw_prefix/share/yaml-cpp.version" >/dev/null
  echo "install-deps: yaml-cpp built"
fi
