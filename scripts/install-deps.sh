#!/usr/bin/env bash
# Installs the Debian packages that Quillora needs:
#   install-deps.sh       everything that building, testing and running needs;
#   install-deps.sh run   only what scripts/run.sh and scripts/package.sh need: the Windows
#                         build, Wine with its display, screenshots and NSIS.
# Idempotent: packages already present are left alone, and apt is not touched when nothing is missing.
set -euo pipefail

# The Windows build (GoogleTest's sources are part of its configuration), Wine on a
# virtual display, screenshots, and the setup's compiler.
packages=(
  cmake ninja-build python3
  g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev googletest
  wine wine64 xvfb xdotool x11-utils imagemagick
  nsis
)
case "${1:-all}" in
  run) ;;
  all)
    # The native builds, the sanitizers, the fuzzers and the benchmarks.
    packages+=(
      g++ clang libclang-rt-14-dev
      libgtest-dev libbenchmark-dev zlib1g-dev libpng-dev
      libexpat1-dev libpugixml-dev
    ) ;;
  *) echo "usage: install-deps.sh [run|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
