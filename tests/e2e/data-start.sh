#!/usr/bin/env bash
# End to end: files that cannot be read at start, and a settings file written while its
# writer is killed. A corrupt data file is named in the message at start and is byte for
# byte the same after the program ends; a cut-off settings file is moved aside (kept as
# "<name>.unreadable") and reported; a settings file whose writer is killed at random
# moments is always either the old or the new one, whole.
# Usage: tests/e2e/data-start.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build"

exe="$build/shell/win32/Quillora.exe"
tool="$build/tools/quillora-tool/quillora-tool.exe"
e2e_fresh_user
docs="$E2E_DOCS"
data="$docs/Quillora.tpt"
settings_dir="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Loomwise/Quillora"
settings="$settings_dir/Quillora.settings"

# Waits for a message box and prints its texts.
box_text() { # TIMEOUT_MS
  e2e_probe wait-window '#32770' "$1" >/dev/null || return 1
  sleep 0.3
  e2e_probe texts '#32770'
}
close_box() {
  e2e_probe activate '#32770' >/dev/null
  sleep 0.2
  key Return
  e2e_probe wait-gone '#32770' 5000 >/dev/null || fail "the message box did not close"
}
stop_app() {
  e2e_probe close TAppMainForm >/dev/null
  local rc=0
  wait "$app" || rc=$?
  [ "$rc" = 0 ] || fail "Quillora ended with exit code $rc"
}

# 1. A corrupt data file: the message names it; the file stays byte for byte.
printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n\t<Chars Value="one"/><Br/>\r\n\t<Chars Val' >"$data"
cp "$data" "$E2E_OUT/corrupt.tpt"
wine "$exe" >"$E2E_OUT/app.log" 2>&1 </dev/null &
app=$!
if text=$(box_text 20000); then
  echo "$text" | grep -q 'Quillora\\Quillora.tpt' || fail "the message does not name the data file: $text"
  echo "ok: the message at start: $(echo "$text" | grep -m1 'Quillora.tpt')"
  close_box
else
  fail "no message about the corrupt data file"
fi
e2e_probe wait-visible TAppMainForm 10000 >/dev/null || fail "the main window did not show"
sleep 1
stop_app
cmp -s "$data" "$E2E_OUT/corrupt.tpt" && echo "ok: the corrupt data file is byte for byte as it was" ||
  fail "the corrupt data file changed"
ls "$docs" | grep -q -i -e backup -e unreadable && fail "the program made a copy of the corrupt file: $(ls "$docs")"

# 2. A cut-off settings file: moved aside and reported, then written anew.
printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2"><Chars Value="fine again"/></Quillora>' >"$data"
[ -f "$settings" ] || fail "the first run wrote no settings file"
printf '\xEF\xBB\xBF<Quillora>\r\n\t<General>\r\n\t\t<DataFileName Value="C:\\elsewh' >"$settings"
cp "$settings" "$E2E_OUT/cut-settings"
wine "$exe" >"$E2E_OUT/app.log" 2>&1 </dev/null &
app=$!
if text=$(box_text 20000); then
  echo "$text" | grep -q 'Quillora.settings.unreadable' || fail "the report does not name the moved file: $text"
  echo "ok: reported: $(echo "$text" | grep -m1 'settings')"
  close_box
else
  fail "the cut-off settings file was not reported"
fi
cmp -s "$settings.unreadable" "$E2E_OUT/cut-settings" || fail "the cut-off settings file was not kept as it was"
# (With the default settings after a first run, the window starts in the notification area.)
e2e_probe wait-window TAppMainForm 10000 >/dev/null || fail "the main window was not made"
[ "$(e2e_wait_snippet_count 1)" = 1 ] || fail "the data file was not loaded with the default settings"
stop_app
grep -q '<General' "$settings" 2>/dev/null || grep -q 'Quillora' "$settings" 2>/dev/null ||
  fail "no fresh settings file was written"

# 3. The settings file's writer is killed at random moments: the file is always whole,
# one of the writes, none before the last one it reported.
target="$E2E_OUT/killed.settings"
wtarget="Z:${target//\//\\}"
seen=""
for round in $(seq 1 8); do
  wine "$tool" settings "$wtarget" 1000000 >"$E2E_OUT/writes.txt" 2>&1 </dev/null &
  writer=$!
  for _ in $(seq 1 300); do [ -s "$E2E_OUT/writes.txt" ] && break; sleep 0.1; done
  sleep "$(python3 -c "import random; print(round(random.uniform(0.2, 1.5), 2))")"
  wine taskkill /f /im quillora-tool.exe >/dev/null 2>&1 </dev/null
  wait "$writer" 2>/dev/null
  last=$(grep -c . "$E2E_OUT/writes.txt")
  verdict=$(python3 - "$target" "$last" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8-sig").read()
values = re.findall(r'Value="?(\d+)"?', text)
last = int(sys.argv[2])
whole = len(values) == 2001 and len(set(values)) == 1 and text.rstrip().endswith("</killed>")
n = int(values[0]) if values else -1
# Whole, and a write at least as late as the last one the writer reported.
print("whole %d" % n if whole and n >= max(last, 1) else "broken %d values, last write %d, file %s" % (len(values), last, n))
PY
)
  case "$verdict" in
    whole*) seen="$seen ${verdict#whole }" ;;
    *) fail "round $round: the settings file is not whole: $verdict" ;;
  esac
done
echo "ok: after each kill the settings file was whole: writes$seen"

if [ "$failures" -gt 0 ]; then
  echo "data-start: $failures failure(s)"
  exit 1
fi
echo "data-start: all passed"
