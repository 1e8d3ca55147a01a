#!/usr/bin/env bash
# End to end: snippets of other tools. quillora-tool import converts a sample of each
# format (Espanso, AutoHotkey, Beeftext, CSV) and quillora-tool keys shows the typing
# steps of the result; the program's File > Import appends an Espanso file's snippets
# after a summary, and one Undo removes them all.
# Usage: tests/e2e/import-tools.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build"

exe="$build/shell/win32/Quillora.exe"
tool="$build/tools/quillora-tool/quillora-tool.exe"
samples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/import" && pwd)"
e2e_fresh_user
docs="$E2E_DOCS"
cp "$samples"/* "$docs/"

# Runs the tool; its output (without Wine's noise) goes to FILE; returns its exit code.
run_tool() { # FILE ARGS...
  local out="$1"
  shift
  wine "$tool" "$@" >"$out.raw" 2>&1 </dev/null
  local rc=$?
  sed -e 's/\r$//' "$out.raw" | grep -v -E '^(wine: |[0-9a-f]{4}:(err|fixme|warn):)' >"$out" || true
  return $rc
}
win() { echo "Z:${1//\//\\}"; }

# FORMAT-FILE INDEX EXPECTED-STEPS (lines joined by |)
check_keys() {
  run_tool "$E2E_OUT/keys.txt" keys "$(win "$E2E_OUT/$1.tpt")" "$2" --now 2024-02-03T09:05:00.000
  local got
  got=$(tr '\n' '|' <"$E2E_OUT/keys.txt")
  if [ "$got" = "$3" ]; then echo "ok: $1 snippet $2"; else fail "$1 snippet $2: $got, expected $3"; fi
}

for f in espanso.yml hotstrings.ahk beeftext.json textexpander.csv; do
  run_tool "$E2E_OUT/$f.reports" import "$(win "$docs/$f")" "$(win "$E2E_OUT/$f.tpt")"
  rc=$?
  # Every sample holds parts that cannot be converted: exit 1 with one report a line.
  if [ "$rc" = 1 ] && [ -s "$E2E_OUT/$f.reports" ] && [ -s "$E2E_OUT/$f.tpt" ]; then
    echo "ok: $f converted with $(wc -l <"$E2E_OUT/$f.reports") report(s)"
  else
    fail "$f: exit $rc, reports: $(tr '\n' '|' <"$E2E_OUT/$f.reports")"
  fi
done
TAB=$'\t'
check_keys espanso.yml 0 "mkText${TAB}Best regards,|mkReturn|mkText${TAB}Jane Doe|mkReturn|"
check_keys espanso.yml 2 "mkText${TAB}<div>|mkCaret|mkText${TAB}</div>|"
check_keys espanso.yml 3 "mkText${TAB}It is |mkText${TAB}09:05|mkText${TAB} on |mkText${TAB}03.02.2024|mkText${TAB}.|"
check_keys hotstrings.ahk 5 "mkText${TAB}Hello|mkLeft|mkLeft|mkBack|mkDel|mkHome|mkEnd|mkWordLeft|mkWordRight|mkUp|mkDown|mkTab|mkRight|"
check_keys beeftext.json 1 "mkText${TAB}Stamp: |mkText${TAB}2024-02-03 09:05|mkTab|mkCaret|mkText${TAB}!|"
check_keys beeftext.json 3 "mkText${TAB}日本語 😀 \"quoted\"|"
check_keys textexpander.csv 2 "mkText${TAB}Dear |mkCaret|mkText${TAB},|mkTab|mkText${TAB}thanks|"
# A file of no known format: exit 2, nothing written.
printf 'just some notes\r\n' >"$docs/notes.txt"
run_tool "$E2E_OUT/notes.out" import "$(win "$docs/notes.txt")" "$(win "$E2E_OUT/notes.tpt")"
rc=$?
[ "$rc" = 2 ] && [ ! -e "$E2E_OUT/notes.tpt" ] && echo "ok: a file of no format is refused" || fail "notes.txt: exit $rc"

# The program: two snippets of its own, then File > Import of the Espanso file.
printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n\t<Chars Value="mine one"/><Br/>\r\n\t<Chars Value="mine two"/>\r\n</Quillora>\r\n' >"$docs/Quillora.tpt"
wine "$exe" >"$E2E_OUT/app.log" 2>&1 </dev/null &
app=$!
e2e_probe wait-visible TAppMainForm 20000 >/dev/null || { echo "FAIL: Quillora did not start"; exit 1; }
[ "$(e2e_wait_snippet_count 2)" = 2 ] || fail "the list does not show the two snippets of the data file"
e2e_probe activate TAppMainForm >/dev/null
sleep 0.5
e2e_probe post TAppMainForm 0x111 101 >/dev/null
e2e_probe wait-window '#32770' 10000 >/dev/null || fail "the import dialog did not open"
sleep 1
xdotool type --delay 20 'C:\users\'"$(id -un)"'\Documents\Quillora\espanso.yml'
xdotool key Return
# The summary box follows the dialog.
sleep 2
mkdir -p "$build/e2e-pictures"
import -window root "$build/e2e-pictures/import-summary.png" 2>/dev/null && echo "screenshot: $build/e2e-pictures/import-summary.png"
e2e_probe wait-window '#32770' 10000 >/dev/null || fail "no summary after the import"
xdotool key Return
e2e_probe wait-gone '#32770' 10000 >/dev/null || fail "the summary did not close"
n=$(e2e_wait_snippet_count 11)
[ "$n" = 11 ] && echo "ok: nine snippets appended" || fail "the import did not append the nine snippets (the list holds $n)"
e2e_probe activate TAppMainForm >/dev/null
sleep 0.5
xdotool key ctrl+z
n=$(e2e_wait_snippet_count 2)
[ "$n" = 2 ] && echo "ok: one Undo removes them" || fail "Ctrl+Z did not remove the imported snippets (the list holds $n)"
e2e_probe close TAppMainForm >/dev/null
wait "$app" 2>/dev/null
if [ "$failures" != 0 ]; then echo "FAIL: $failures check(s) failed"; exit 1; fi
echo "PASS: other tools' snippets convert by the tool and by the program's import"
