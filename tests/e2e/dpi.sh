#!/usr/bin/env bash
# End to end at two display scales: the program runs once at 96 dpi and once at 144 dpi
# (150 %, Wine's "LogPixels", in a prefix of its own) with the same snippet, a key element
# in its text. Each time the drop-down list opens over the main window and the settings
# dialog opens; the list's window, the dialog's client area and the pictures of the
# palette, of the key element in the sheet and of the key element in the list (measured
# in screenshots by their outline's colour) must be half again as large at 144 dpi, and
# so must the About box.
# Then a change of resolution to 192 dpi posted to the main window (as Windows sends it
# when the window moves to another monitor) must lay the editor out again, its pictures
# at 200 %. The screenshots stay in build/windows/e2e-pictures/dpi-*.png.
# Usage: tests/e2e/dpi.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
E2E_BUILD="$build"
# The display scale is a setting of the whole prefix: a prefix of its own.
E2E_WINEPREFIX="$build/wineprefix-dpi"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here/lib.sh"
trap e2e_stop EXIT
e2e_start "$build" || { echo "FAIL: no session"; exit 1; }

exe="$build/shell/win32/Quillora.exe"
pictures="$build/e2e-pictures"
mkdir -p "$pictures"
# The outline of the key elements' pictures.
key_edge="120,128,140"

# The prefix's display scale, taken by the programs started after it.
set_dpi() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
}

# Prints "W H" of the first picture outlined in the key elements' colour inside L T R B
# of the screenshot SHOT.
measure() { # SHOT L T R B
  python3 "$here/measure-picture.py" "$@" "$key_edge"
}

# Checks that B is 1.5 times A, give or take SLACK pixels (default 2).
check_scaled() { # NAME A B [SLACK] [NUMERATOR DENOMINATOR]
  local slack="${4:-2}" num="${5:-3}" den="${6:-2}"
  if [ -z "$2" ] || [ -z "$3" ]; then fail "$1: not measured ('$2' and '$3')"; return; fi
  local d=$((den * $3 - num * $2))
  d=${d#-}
  if [ "$d" -le $((den * slack)) ]; then echo "ok: $1 $2 -> $3"; else fail "$1: $2 -> $3, not $num/$den"; fi
}

declare -A seen

run_at() { # DPI
  local dpi="$1"
  set_dpi "$dpi"
  e2e_fresh_user
  {
    printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n'
    printf '\t<Chars Value="alpha "/>\r\n\t<Return/>\r\n\t<Chars Value=" beta"/><Br/>\r\n'
    printf '\t<Chars Value="gamma"/>\r\n'
    printf '</Quillora>\r\n'
  } >"$E2E_DOCS/Quillora.tpt"
  e2e_start_editor "$exe"
  local ml mt mr mb pl pt pr pb
  read -r ml mt mr mb <<<"$(e2e_probe rect TAppMainForm)"
  read -r pl pt pr pb <<<"$(e2e_probe childrect TAppMainForm TPaletteForm)"
  seen[$dpi,palette]=$((pb - pt))
  # The palette's first button and the key element in the document's first line.
  local shot="$pictures/dpi-$dpi-main.png"
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
  seen[$dpi,palette-picture]="$(measure "$shot" "$pl" "$pt" "$pr" "$pb")"
  seen[$dpi,sheet-picture]="$(measure "$shot" "$ml" "$pb" "$mr" "$mb")"

  # The list, over the main window, below the caret in the document.
  key ctrl+b
  if e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then
    sleep 0.7
    local l t r b
    read -r l t r b <<<"$(e2e_probe rect TDropDownForm)"
    seen[$dpi,list]="$((r - l)) $((b - t))"
    shot="$pictures/dpi-$dpi-list.png"
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
    seen[$dpi,list-picture]="$(measure "$shot" "$l" "$t" "$r" "$b")"
    key Escape
    e2e_probe wait-hidden TDropDownForm 3000 >/dev/null || fail "at $dpi dpi the list did not close"
  else
    fail "at $dpi dpi Ctrl+B opened no list"
  fi

  # The settings dialog, from the Service menu.
  e2e_probe activate TAppMainForm >/dev/null
  sleep 0.3
  key alt+s
  sleep 0.7
  key t
  if e2e_probe wait-visible TSettingsForm 5000 >/dev/null; then
    sleep 0.5
    seen[$dpi,settings]="$(e2e_probe clientsize TSettingsForm)"
    shot="$pictures/dpi-$dpi-settings.png"
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
    key Escape
    e2e_probe wait-hidden TSettingsForm 3000 >/dev/null || fail "at $dpi dpi the settings dialog did not close"
  else
    fail "at $dpi dpi the settings dialog did not open"
  fi

  # The About box: the last item of the Help menu.
  e2e_probe activate TAppMainForm >/dev/null
  sleep 0.3
  key alt+h
  sleep 0.7
  key Up Return
  if e2e_probe wait-visible TAboutForm 5000 >/dev/null; then
    sleep 0.5
    seen[$dpi,about]="$(e2e_probe clientsize TAboutForm)"
    shot="$pictures/dpi-$dpi-about.png"
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
    key Escape
    e2e_probe wait-gone TAboutForm 3000 >/dev/null || fail "at $dpi dpi the About box did not close"
  else
    fail "at $dpi dpi the About box did not open"
  fi

  if [ "$dpi" = 144 ]; then
    # The window "moved" to a monitor at 200 %: WM_DPICHANGED with the new resolution.
    e2e_probe post TAppMainForm 0x02E0 0x00C000C0 >/dev/null
    sleep 1
    read -r pl pt pr pb <<<"$(e2e_probe childrect TAppMainForm TPaletteForm)"
    seen[192,palette]=$((pb - pt))
    shot="$pictures/dpi-192-moved.png"
    import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
    seen[192,palette-picture]="$(measure "$shot" "$pl" "$pt" "$pr" "$pb")"
    read -r ml mt mr mb <<<"$(e2e_probe rect TAppMainForm)"
    seen[192,sheet-picture]="$(measure "$shot" "$ml" "$pb" "$mr" "$mb")"
  fi
  e2e_probe close TAppMainForm >/dev/null
  wait "$app" 2>/dev/null
}

run_at 96
run_at 144

pair() { # KEY INDEX(1 or 2) DPI: the width or the height measured
  local v="${seen[$3,$1]:-}" w h
  [ -n "$v" ] || return 0
  read -r w h <<<"$v"
  if [ "$2" = 1 ]; then echo "$w"; else echo "$h"; fi
}
for what in list settings about palette-picture sheet-picture list-picture; do
  check_scaled "$what width" "$(pair "$what" 1 96)" "$(pair "$what" 1 144)"
  check_scaled "$what height" "$(pair "$what" 2 96)" "$(pair "$what" 2 144)"
done
# The palette's height follows its font too, whose heights do not grow in proportion.
[ "${seen[144,palette]:-0}" -gt $((${seen[96,palette]:-0} * 13 / 10)) ] && echo "ok: palette height ${seen[96,palette]} -> ${seen[144,palette]}" ||
  fail "palette height ${seen[96,palette]:-} -> ${seen[144,palette]:-}"
# After the change to 192 dpi: 4/3 of 144 dpi.
[ "${seen[192,palette]:-0}" -gt $((${seen[144,palette]:-0} * 12 / 10)) ] && echo "ok: palette height after the change to 192 dpi ${seen[144,palette]} -> ${seen[192,palette]}" ||
  fail "palette height after the change to 192 dpi: ${seen[144,palette]:-} -> ${seen[192,palette]:-}"
check_scaled "palette picture after the change to 192 dpi" "$(pair palette-picture 1 144)" "$(pair palette-picture 1 192)" 2 4 3
check_scaled "sheet picture after the change to 192 dpi" "$(pair sheet-picture 1 144)" "$(pair sheet-picture 1 192)" 2 4 3

if [ "$failures" -gt 0 ]; then
  echo "dpi: $failures failure(s)"
  exit 1
fi
echo "dpi: all passed"
