#!/usr/bin/env bash
# Makes the Windows packages from the Windows build:
#   OUT/Quillora-<version>-setup.exe     the setup (NSIS, 64-bit)
#   OUT/Quillora-<version>-portable.zip  Quillora.exe, QuilloraHook.dll and a read-me
# The version is the project's (CMakeLists.txt), as the build wrote it to
# BUILD/package/Product.nsh. The program's two files are brought up to date first.
# Usage: scripts/package.sh [BUILD [OUT]]   (defaults: build/windows, build/dist)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/windows}"
out="${2:-$root/build/dist}"

if ! command -v makensis >/dev/null 2>&1; then
  bash "$root/scripts/install-deps.sh" run
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  if [ "$build" != "$root/build/windows" ]; then
    echo "package: $build is not a build folder" >&2
    exit 2
  fi
  bash "$root/scripts/build.sh" windows Quillora QuilloraHook
fi
cmake --build "$build" --target Quillora QuilloraHook >/dev/null

product_nsh="$build/package/Product.nsh"
define() { sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "$product_nsh"; }
version="$(define QUILLORA_VERSION)"
product="$(define QUILLORA_PRODUCT)"
if [ -z "$version" ] || [ -z "$product" ]; then
  echo "package: no version in $product_nsh" >&2
  exit 2
fi

mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$(mktemp -d "$out/.stage.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
cp "$build/shell/win32/$product.exe" "$build/shell/win32/${product}Hook.dll" "$stage/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage/$product.exe" "$stage/${product}Hook.dll"
# The read-me, with Windows line ends.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$root/tools/package/ReadMe.txt" >"$stage/ReadMe.txt"

setup="$out/$product-$version-setup.exe"
zip="$out/$product-$version-portable.zip"
rm -f "$setup" "$zip"

makensis -V2 -NOCD \
  "-DPRODUCT_NSH=$product_nsh" "-DSTAGE=$stage" "-DICON=$root/resources/icons/$product.ico" \
  "-DOUT_FILE=$setup" "$root/tools/package/Quillora.nsi" >"$stage/makensis.log" 2>&1 || {
  cat "$stage/makensis.log" >&2
  echo "package: makensis failed" >&2
  exit 1
}

python3 - "$zip" "$stage" "$product.exe" "${product}Hook.dll" ReadMe.txt <<'EOF'
import os, sys, zipfile
target, stage, names = sys.argv[1], sys.argv[2], sys.argv[3:]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in names:
        z.write(os.path.join(stage, name), name)
EOF

echo "package: $setup ($(du -k "$setup" | cut -f1) KB)"
echo "package: $zip ($(du -k "$zip" | cut -f1) KB)"
