#!/usr/bin/env bash
# End to end: the palette shows the focused element's state. A comment of the data file
# is focused from the keyboard; real clicks on the palette's Disabled button disable it,
# enable it and disable it again, the button's check mark following each click, and
# Ctrl+S shows each state in the data file. A screenshot of the editor (the palette's
# pictures, the checked button, a hint, the document's margins) is left beside the
# test's output.
# Usage: tests/e2e/palette-states.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build"

exe="$build/shell/win32/Quillora.exe"
e2e_fresh_user
data="$E2E_DOCS/Quillora.tpt"
{
  printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n'
  printf '\t<Comment>\r\n\t\t<Chars Value="a note"/>\r\n\t</Comment>\r\n'
  printf '\t<Chars Value=" first snippet"/>\r\n\t<Br/>\r\n\t<Chars Value="second snippet"/>\r\n'
  printf '</Quillora>\r\n'
} >"$data"

palette_button() { e2e_probe palette-button TAppMainForm TPaletteForm "$@"; } # CAPTION [state]
# Waits (up to three seconds) until the Disabled button reads STATE; prints the last state.
wait_state() {
  local seen=""
  for _ in $(seq 1 30); do
    seen=$(palette_button Disabled state)
    [ "$seen" = "$1" ] && break
    sleep 0.1
  done
  echo "$seen"
}

e2e_start_editor "$exe"

# The comment stands first: Ctrl+Home puts the caret before it, Right enters it.
key ctrl+Home
key Right
sleep 0.5
if ! read -r bx by <<<"$(palette_button Disabled)" || [ -z "${by:-}" ]; then
  fail "the focused comment shows no Disabled button"
  e2e_finish palette-states
fi
echo "ok: the comment's Disabled button is at $bx $by"

# On, off and on again, each by a real click; the file shows each state once saved.
step=0
for want in checked unchecked checked; do
  step=$((step + 1))
  xdotool mousemove "$bx" "$by"
  xdotool click 1
  state=$(wait_state "enabled $want")
  if [ "$state" = "enabled $want" ]; then
    echo "ok: click $step: the Disabled button is $want"
  else
    fail "click $step: the Disabled button reads '$state', not 'enabled $want'"
  fi
  key ctrl+s
  if [ "$want" = checked ]; then
    if e2e_wait_file "$data" '<Comment Disabled="1">' 1 10; then
      echo "ok: click $step: the saved comment is disabled"
    else
      fail "click $step: the data file holds no disabled comment"
    fi
  else
    if e2e_wait_file "$data" 'Disabled=' 0 10 && grep -q -F '<Comment>' "$data"; then
      echo "ok: click $step: the saved comment is enabled again"
    else
      fail "click $step: the data file still holds a disabled comment"
    fi
  fi
done

# The picture: the pointer over the Logic Frame button (its hot picture and its hint),
# the Disabled button checked, the document inside the sheet's margins.
if read -r fx fy <<<"$(palette_button 'Logic Frame')" && [ -n "${fy:-}" ]; then
  xdotool mousemove "$fx" "$fy"
  e2e_probe wait-visible TPaletteHintWindow 5000 >/dev/null && echo "ok: the button's hint shows" ||
    fail "no hint over the Logic Frame button"
  hint=$(e2e_probe title TPaletteHintWindow)
  [[ "$hint" == "Logic Frame (Ctrl+L)"* ]] && echo "ok: the hint reads $(printf '%q' "$hint")" ||
    fail "the hint reads $(printf '%q' "$hint")"
fi
mkdir -p "$build/e2e-pictures"
import -window root "$build/e2e-pictures/palette-states.png" 2>/dev/null &&
  echo "screenshot: $build/e2e-pictures/palette-states.png"

e2e_finish palette-states
