#!/usr/bin/env bash
# End to end: the editor's keys, clicks and links with real key presses and clicks, in a
# document of 300 snippets. Page Down three times from a clicked row and typing put the
# text several screens further down (the data file shows where, after Ctrl+S), and Page Up
# three times comes back to that row; a drag from the document to below the window
# selects further than the window shows; a right click on another row and Paste from the
# context menu paste there; a link in a comment opened with Ctrl+click reaches the program
# registered for web links (a recorder of its command line). Leaves a screenshot.
# Usage: tests/e2e/editor-keys.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

exe="$build/shell/win32/Quillora.exe"
recorder="$build/tools/winprobe/linkrecorder.exe"
winpath() { printf 'Z:%s' "${1//\//\\}"; }
link="http://example.org/quillora/a-link-in-a-comment-opened-with-ctrl-click"

# The web link handler of the prefix is this run's recorder until the run ends.
saved_handler=""
restore_handler() {
  if [ -n "$saved_handler" ]; then
    wine reg add 'HKCR\http\shell\open\command' /ve /d "$saved_handler" /f >/dev/null 2>&1
  else
    wine reg delete 'HKCR\http\shell\open\command' /ve /f >/dev/null 2>&1
  fi
}
finish_run() {
  restore_handler
  e2e_stop
}
trap finish_run EXIT
e2e_start "$build"
wine reg query 'HKCR\http\shell\open\command' /ve >"$E2E_OUT/handler.txt" 2>/dev/null
saved_handler="$(sed -n 's/\r$//; s/^ *(Default) *REG_SZ *//p' "$E2E_OUT/handler.txt" | head -n 1)"
wine reg add 'HKCR\http\shell\open\command' /ve /d "\"$(winpath "$recorder")\" \"%1\"" /f >/dev/null 2>&1
links="$E2E_OUT/links.txt"
export LINKRECORDER_FILE="$(winpath "$links")"

e2e_fresh_user
data="$E2E_DOCS/Quillora.tpt"
{
  printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n'
  printf '\t<Comment><Chars Value="%s"/></Comment><Br/>\r\n' "$link"
  for i in $(seq 1 300); do printf '\t<Chars Value="line %s"/><Br/>\r\n' "$i"; done
  printf '\t<Chars Value="omega end"/>\r\n'
  printf '</Quillora>\r\n'
} >"$data"
lines_left() { grep -c -E '<Chars Value="line [0-9]+"/>' "$data"; }
# The number of the line that holds TEXT at its start ("TEXTline N"); empty when none.
line_with() { sed -n "s/.*<Chars Value=\"$1line \\([0-9]*\\)\"\\/>.*/\\1/p" "$data" | head -n 1; }
save_and_wait() { # TEXT: Ctrl+S, then up to ten seconds for TEXT in the data file
  key ctrl+s
  e2e_wait_file "$data" "$1" 1 10
}

e2e_start_editor "$exe"
# Room below the window for the drag.
e2e_probe move TAppMainForm 120 60 700 480 >/dev/null
sleep 0.5
read -r left top right bottom <<<"$(e2e_probe rect TAppMainForm)"
read -r x y <<<"$(e2e_document_point)"

# ---- Page Down three times from a clicked row, then back with Page Up ----
# (The program starts with the caret at the end of the text: back to the top first.)
key ctrl+Home
sleep 0.3
row_y=$((y + 80))
xdotool mousemove "$((left + 60))" "$row_y" click 1
sleep 0.3
# The clicked row is marked, then the rows three pages down and three pages up again.
key Home
type_chars "CLK "
key Home Next Next Next
type_chars "PGD "
key Home Prior Prior Prior
type_chars "PGU "
if save_and_wait 'PGU '; then
  clicked=$(line_with "PGU CLK ")
  down=$(line_with "PGD ")
  echo "page keys: clicked row line ${clicked:-?}, three pages down line ${down:-?}"
  if [ -n "$clicked" ] && [ -n "$down" ] && [ $((down - clicked)) -ge 20 ]; then
    echo "ok: Page Down three times went several screens down"
  else
    fail "Page Down went from the clicked row to: $(grep -o -E 'Value="[^"]*PGD[^"]*"' "$data" | head -n 1)"
  fi
  if [ -n "$clicked" ]; then
    echo "ok: Page Up three times came back to the clicked row"
  else
    fail "Page Up did not come back to the clicked row: $(grep -o -E 'Value="[^"]*PGU[^"]*"' "$data" | head -n 1)"
  fi
else
  fail "the text typed after the page keys is not in the data file"
fi

# ---- a right click on another row, then Paste from the context menu ----
# (Rows below the one marked above: plain "line N" rows.)
key ctrl+Home
xdotool mousemove "$((left + 60))" "$((row_y + 40))" click 1
sleep 0.3
key Home shift+End ctrl+c
xdotool mousemove "$((left + 120))" "$((row_y + 110))" click 3
sleep 0.8
key p
sleep 0.3
if save_and_wait 'line'; then
  if grep -q -E '<Chars Value="line [0-9]+line [0-9]+"/>' "$data"; then
    echo "ok: Paste from the context menu pasted at the right click: $(grep -o -E 'line [0-9]+line [0-9]+' "$data" | head -n 1)"
  else
    fail "the paste did not land on the row of the right click"
  fi
fi

# ---- Ctrl+click on the link in the comment at the top ----
key ctrl+Home
sleep 0.5
for dy in -4 0 4 8 12 16; do
  xdotool mousemove "$((x + 40))" "$((y + dy))"
  xdotool keydown ctrl click 1 keyup ctrl
  for _ in $(seq 1 20); do [ -s "$links" ] && break; sleep 0.2; done
  [ -s "$links" ] && break
done
if [ -s "$links" ] && grep -q -F "$link" "$links"; then
  echo "ok: Ctrl+click opened the link with the registered program: $(tr -d '\r' <"$links" | head -n 1)"
else
  fail "the program registered for web links did not get the link"
fi

# ---- a drag to below the window selects more than the window shows ----
key ctrl+Home
sleep 0.3
before=$(lines_left)
xdotool mousemove "$((left + 60))" "$row_y" mousedown 1
sleep 0.2
xdotool mousemove "$((left + 60))" "$((bottom - 40))"
sleep 0.2
xdotool mousemove "$((left + 60))" "$((bottom + 60))"
sleep 2
xdotool mouseup 1
sleep 0.3
type_chars "DRG"
if save_and_wait 'DRG'; then
  gone=$((before - $(lines_left)))
  echo "drag: $gone lines selected and replaced"
  if [ "$gone" -ge 40 ]; then echo "ok: the drag below the window selected further than the window shows"; else fail "the drag selected only $gone lines"; fi
else
  fail "the text typed over the dragged selection is not in the data file"
fi

mkdir -p "$build/e2e-pictures"
import -window root "$build/e2e-pictures/editor-keys.png" 2>/dev/null && echo "screenshot: $build/e2e-pictures/editor-keys.png"
e2e_finish editor-keys
