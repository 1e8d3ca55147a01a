#!/usr/bin/env bash
# End to end: a data file that another program changes while Quillora runs (a sync
# client, the other machine). With an unsaved edit in the editor, another process puts a
# version with one more snippet in the file's place: the saved file then holds the other
# side's snippet and the local edit, and nothing else changed. Without local edits the
# editor shows the new snippet within a few seconds and Ctrl+B lists it in notepad. A
# save on a new day keeps the day before as a dated version; File > Restore Previous
# Version brings it back and one Undo returns to what was there.
# Usage: tests/e2e/data-sync.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build"

exe="$build/shell/win32/Quillora.exe"
e2e_fresh_user
docs="$E2E_DOCS"
data="$docs/Quillora.tpt"

# A data file of the snippets given, as the program writes them.
write_data() { # FILE SNIPPET...
  local file="$1" first=1 s
  shift
  {
    printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n'
    for s in "$@"; do
      [ $first = 1 ] || printf '<Br/>\r\n'
      printf '\t<Chars Value="%s"/>' "$s"
      first=0
    done
    printf '\r\n</Quillora>\r\n'
  } >"$file"
}
# The snippets of a data file, one a line.
snippets_of() { grep -o 'Chars Value="[^"]*"' "$1" | sed -e 's/^Chars Value="//' -e 's/"$//'; }
# Another process replaces the data file in one step, as sync clients do.
replace_elsewhere() { # SNIPPET...
  write_data "$E2E_OUT/incoming.tpt" "$@"
  mv -f "$E2E_OUT/incoming.tpt" "$data"
}

write_data "$data" "alpha snippet" "beta snippet"
e2e_start_editor "$exe"
[ "$(e2e_wait_snippet_count 2)" = 2 ] || fail "the editor does not show the two snippets"

# 1. An unsaved edit here, another program's snippet there.
key ctrl+End
key Return
type_chars "mine from here"
sleep 0.5
replace_elsewhere "alpha snippet" "beta snippet" "theirs from there"
merged=""
for _ in $(seq 1 60); do
  if grep -q 'mine from here' "$data" && grep -q 'theirs from there' "$data"; then merged=1; break; fi
  sleep 0.5
done
if [ -n "$merged" ]; then
  got=$(snippets_of "$data" | tr '\n' '|')
  [ "$got" = "alpha snippet|beta snippet|mine from here|theirs from there|" ] ||
    fail "the saved file holds '$got', not both sides' snippets and nothing else"
  echo "ok: merged and saved: $got"
else
  fail "the saved file does not hold both the local edit and the other side's snippet: $(snippets_of "$data" | tr '\n' '|')"
fi
[ "$(e2e_wait_snippet_count 4)" = 4 ] || fail "the editor does not show the four snippets"

# 2. No unsaved edits: the new snippet shows within a few seconds.
sleep 1
replace_elsewhere "alpha snippet" "beta snippet" "mine from here" "theirs from there" "fresh from there"
started=$SECONDS
count=$(e2e_wait_snippet_count 5)
for _ in $(seq 1 30); do [ "$count" = 5 ] && break; sleep 0.2; count=$(e2e_probe listcount TAppMainForm); done
if [ "$count" = 5 ]; then
  echo "ok: the editor shows the new snippet after $((SECONDS - started)) s"
else
  fail "the editor shows $count snippets, not the new one"
fi
grep -q 'fresh from there' "$data" || fail "the data file lost the other side's snippet"

wine notepad >/dev/null 2>&1 </dev/null &
e2e_probe wait-window Notepad 20000 >/dev/null || { echo "FAIL: notepad did not start"; exit 1; }
sleep 1
e2e_probe activate Notepad >/dev/null
e2e_probe clear Notepad >/dev/null
sleep 0.5
key ctrl+b
if e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then
  sleep 0.2
  [ "$(e2e_probe listcount TDropDownForm)" = 5 ] || fail "Ctrl+B lists $(e2e_probe listcount TDropDownForm) snippets, not 5"
  type_chars fr
  key Return
  printf '%s' "fresh from there" >"$E2E_OUT/expected.txt"
  if got=$(e2e_probe wait-text Notepad "Z:${E2E_OUT//\//\\}\\expected.txt" 8000); then
    echo "ok: Ctrl+B lists the new snippet and types it"
  else
    fail "notepad holds '$got', expected 'fresh from there'"
  fi
else
  fail "the list did not open in notepad"
fi

# 3. A save on a new day keeps yesterday's file as a dated version.
yesterday=$(date -d yesterday +%Y-%m-%d)
touch -d "yesterday 12:00" "$data"
cp "$data" "$E2E_OUT/yesterday.tpt"
sleep 1
e2e_probe activate TAppMainForm >/dev/null
sleep 0.5
read -r x y <<<"$(e2e_document_point)"
xdotool mousemove "$x" "$y"
xdotool click 1
sleep 0.3
key ctrl+End
key Return
type_chars "today only"
key ctrl+s
version="$docs/Versions/Quillora $yesterday.tpt"
for _ in $(seq 1 20); do [ -f "$version" ] && break; sleep 0.5; done
if [ -f "$version" ]; then
  cmp -s "$version" "$E2E_OUT/yesterday.tpt" || fail "the dated version does not hold yesterday's file"
  echo "ok: the save made the dated version $(basename "$version")"
else
  fail "no dated version in $docs/Versions: $(ls "$docs/Versions" 2>/dev/null | tr '\n' ' ')"
fi
[ "$(e2e_wait_snippet_count 6)" = 6 ] || fail "the editor does not show the six snippets"

# File > Restore Previous Version (command 104): the list offers the versions, newest
# first: the backup the first save made today, then yesterday's version.
e2e_probe post TAppMainForm 0x111 104 >/dev/null
if e2e_probe wait-visible TListChoiceForm 10000 >/dev/null; then
  sleep 0.5
  e2e_probe activate TListChoiceForm >/dev/null
  sleep 0.2
  key Down
  key Return
  e2e_probe wait-gone TListChoiceForm 5000 >/dev/null || fail "the list of versions did not close"
  [ "$(e2e_wait_snippet_count 5)" = 5 ] || fail "the restored version shows $(e2e_probe listcount TAppMainForm) snippets, not 5"
  e2e_probe activate TAppMainForm >/dev/null
  sleep 0.5
  key ctrl+z
  if [ "$(e2e_wait_snippet_count 6)" = 6 ]; then
    echo "ok: Restore Previous Version brought the day before back and Undo returned"
  else
    fail "Undo after the restore shows $(e2e_probe listcount TAppMainForm) snippets, not 6"
  fi
else
  fail "Restore Previous Version did not open its list"
fi

e2e_finish "data-sync"
