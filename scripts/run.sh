#!/usr/bin/env bash
# Builds what running Quillora needs (Quillora.exe, QuilloraHook.dll, quillora-tool and
# the test probe, all of the Windows build) and runs it under Wine.
# With $DISPLAY set, the program opens on that display. Without one, a headless demo
# runs it on a private Xvfb display: it writes a snippet in the main window's editor,
# saves it, has another one typed into Wine's notepad, leaves two screenshots in
# build/demo/ and checks the data file and notepad's text; it exits non-zero when either
# is wrong.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh run
echo "== building Quillora.exe, QuilloraHook.dll, quillora-tool and winprobe (build/windows) =="
mkdir -p build
if ! bash scripts/build.sh windows Quillora QuilloraHook quillora-tool winprobe >build/run-build.log 2>&1; then
  tail -n 40 build/run-build.log
  echo "run: the build failed (whole log: build/run-build.log)" >&2
  exit 1
fi
exe="$root/build/windows/shell/win32/Quillora.exe"
tool="$root/build/windows/tools/quillora-tool/quillora-tool.exe"

# Runs quillora-tool under Wine (the current prefix), output through a file.
quillora_tool() {
  local out
  out="$(mktemp "$WINEPREFIX/tool.XXXXXX")"
  local rc=0
  wine "$tool" "$@" >"$out" 2>&1 </dev/null || rc=$?
  sed -e 's/\r$//' "$out" | grep -v -E '^(wine: |[0-9a-f]{4}:(err|fixme|warn):)' || true
  rm -f "$out"
  return $rc
}
# A host path as the Windows programs under Wine see it.
winpath() { local p; p="$(realpath -m "$1")"; printf 'Z:%s' "${p//\//\\}"; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  . scripts/wine-env.sh
  wine_prepare
  echo "== quillora-tool knot on a sample file =="
  quillora_tool knot "$(winpath resources/samples/Sample.settings)" || true
  echo "== running Quillora.exe on $DISPLAY (close its window to end) =="
  exec wine "$exe"
fi

echo "== headless demo: Quillora.exe on Xvfb, its editor, and a snippet typed into Wine's notepad =="
E2E_BUILD="$root/build/windows"
. tests/e2e/lib.sh
# From here each step's outcome is checked where it matters and counted by fail.
set +e
trap e2e_stop EXIT
e2e_start "$root/build/windows" || { echo "run: Xvfb or the Wine prefix did not come up" >&2; exit 1; }
e2e_fresh_user
echo "== quillora-tool knot on a sample file =="
quillora_tool knot "$(winpath resources/samples/Sample.settings)" || true

# The demo's snippets (the user's own data file is not touched: this prefix is the demo's).
data="$E2E_DOCS/Quillora.tpt"
printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n\t<Chars Value="Hello from Quillora!"/><Br/>\r\n\t<Chars Value="Kind regards,"/>\r\n\t<Return/>\r\n\t<Chars Value="Jane"/><Br/>\r\n\t<Chars Value="Today: "/>\r\n\t<DateTime Value="yyyy-mm-dd"/>\r\n</Quillora>\r\n' \
  >"$data"
mkdir -p build/demo
rm -f build/demo/editor.png build/demo/screenshot.png

# Starts the program, waits for its window and clicks into the document below the palette.
e2e_start_editor "$exe"
written="Written in the editor"
echo "writing a new snippet at the end of the document in the main window's editor, then Ctrl+S"
key ctrl+End Return
type_chars "$written" 60
key ctrl+s
if e2e_wait_file "$data" "<Chars Value=\"$written\"/>" 1 10; then
  echo "ok: the data file holds the new snippet"
else
  fail "the data file does not hold \"$written\" after Ctrl+S"
fi
# The snippets as the drop-down list shows them, read back from the saved file.
quillora_tool list "$(winpath "$data")" >"$E2E_OUT/list.txt" || true
if grep -q -x -F "$written" "$E2E_OUT/list.txt"; then
  echo "ok: quillora-tool lists it among the snippets of the data file"
else
  fail "quillora-tool does not list \"$written\"; it lists: $(tr '\n' '|' <"$E2E_OUT/list.txt")"
fi
key shift+Home
sleep 0.5
import -window root build/demo/editor.png && echo "screenshot of the editor: build/demo/editor.png"

wine notepad >/dev/null 2>&1 </dev/null &
e2e_probe wait-window Notepad 20000 >/dev/null || { echo "FAIL: notepad did not start"; exit 1; }
sleep 1
e2e_probe activate Notepad >/dev/null
sleep 0.3
echo "pressing Ctrl+B in notepad, then typing \"k\" to filter"
key ctrl+b
if e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then
  sleep 0.3
  type_chars k 80
  sleep 0.5
  import -window root build/demo/screenshot.png && echo "screenshot with the list open: build/demo/screenshot.png"
  key Return
  printf 'Kind regards,\nJane' >"$E2E_OUT/expected.txt"
  if e2e_probe wait-text Notepad "$(winpath "$E2E_OUT/expected.txt")" 8000 >"$E2E_OUT/seen.txt"; then
    echo "ok: notepad holds the chosen snippet"
  else
    fail "notepad holds \"$(cat "$E2E_OUT/seen.txt")\", expected \"Kind regards,\" and \"Jane\" on two lines"
  fi
else
  fail "the list did not open in notepad"
fi
echo "notepad now holds:"
e2e_probe text Notepad
echo
e2e_probe close TAppMainForm >/dev/null
wait "$app" && echo "Quillora.exe ended cleanly"
if [ "$failures" -gt 0 ]; then
  echo "demo: $failures check(s) failed" >&2
  exit 1
fi
echo "demo: all checks passed"
