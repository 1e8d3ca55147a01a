#!/usr/bin/env bash
# End to end: with "FilterMode" = "Words", Ctrl+B in notepad, a word from the middle of a
# snippet and Enter type exactly that snippet (the typed word erased); a keyword held in
# a comment finds its snippet.
# Usage: tests/e2e/filter-words.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build"

exe="$build/shell/win32/Quillora.exe"
e2e_fresh_user
docs="$E2E_DOCS"
settings_dir="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Loomwise/Quillora"
mkdir -p "$settings_dir"
printf '<Quillora>\r\n\t<General>\r\n\t\t<FilterMode Value="Words"/>\r\n\t</General>\r\n</Quillora>\r\n' \
  >"$settings_dir/Quillora.settings"
printf '\xEF\xBB\xBF' >"$docs/Quillora.tpt"
cat >>"$docs/Quillora.tpt" <<'DATA'
<Quillora FormatVersion="1.2">
	<Chars Value="Hello there"/><Br/>
	<Chars Value="Best regards, Jane"/><Br/>
	<Chars Value="Invoice attached"/><Br/>
	<Chars Value="Kind words"/>
	<Comment>
		<Chars Value="sig keyword"/>
	</Comment><Br/>
	<Chars Value="Regards to all"/>
</Quillora>
DATA

expect_text() { # NAME EXPECTED
  printf '%s' "$2" >"$E2E_OUT/expected.txt"
  local got
  if ! got=$(e2e_probe wait-text Notepad "Z:${E2E_OUT//\//\\}\\expected.txt" 8000); then
    fail "$1: notepad holds '$got', expected '$2'"
    return 1
  fi
  echo "ok: $1"
}
open_list() {
  key ctrl+b
  if ! e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then fail "$1: the list did not open"; return 1; fi
  sleep 0.2
}
reset_notepad() {
  e2e_probe activate Notepad >/dev/null
  e2e_probe clear Notepad >/dev/null
  e2e_probe wait-hidden TDropDownForm 3000 >/dev/null
  sleep 0.2
}

wine "$exe" >"$E2E_OUT/app.log" 2>&1 </dev/null &
app=$!
e2e_probe wait-window TAppMainForm 20000 >/dev/null || { echo "FAIL: Quillora did not start"; exit 1; }
wine notepad >/dev/null 2>&1 </dev/null &
e2e_probe wait-window Notepad 20000 >/dev/null || { echo "FAIL: notepad did not start"; exit 1; }
sleep 1
reset_notepad

# "jane" begins the third word of a snippet: it is the only one listed.
if open_list "a word from the middle"; then
  type_chars jane
  sleep 0.3
  mkdir -p "$build/e2e-pictures"
  import -window root "$build/e2e-pictures/filter-words.png" 2>/dev/null && echo "screenshot: $build/e2e-pictures/filter-words.png"
  key Return
  expect_text "a word from the middle" "Best regards, Jane"
fi
reset_notepad

# "reg": the snippet that begins with it comes first, the other follows.
if open_list "order"; then
  type_chars reg
  key Down
  key Return
  expect_text "the caption that begins with the filter first" "Best regards, Jane"
fi
reset_notepad

# A keyword held in a comment: the comment is not typed.
if open_list "comment keyword"; then
  type_chars keyw
  key Return
  expect_text "a keyword in a comment" "Kind words"
fi
reset_notepad

e2e_probe close TAppMainForm >/dev/null
wait "$app" 2>/dev/null
if [ "$failures" != 0 ]; then echo "FAIL: $failures check(s) failed"; exit 1; fi
echo "PASS: the words filter finds snippets by any word and by their comments"
