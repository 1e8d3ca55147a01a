#!/usr/bin/env bash
# End to end: targets that are slow or stop answering. A long snippet of mixed text
# (accents, key elements, signs) is typed into notepad with Method 2, in chunks, and
# must arrive exactly. With a window in front that has stopped answering messages,
# Ctrl+B still opens the list at once (at its fallback place), the program keeps
# answering, and typing into that window gives up with a message naming it.
# Usage: tests/e2e/slow-targets.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build"

exe="$build/shell/win32/Quillora.exe"
e2e_fresh_user
docs="$E2E_DOCS"
win_path() { printf 'Z:%s' "${1//\//\\}"; }
timing="$E2E_OUT/timing.txt"
export QUILLORA_TIMING="$(win_path "$timing")"

# Two snippets: a short one for the window that stops answering, and a long one of
# mixed lines, each of them text, a Tab element, more text and an Enter element.
python3 - "$docs/Quillora.tpt" "$E2E_OUT/long.txt" <<'PY'
import sys
from xml.sax.saxutils import escape
path, expected_path = sys.argv[1], sys.argv[2]
words = ['café', 'naïve', 'Zürich', 'résumé', 'Ångström', 'x²', 'Straße', '1,5 €', 'señor', 'Œuvre',
         'plain', 'ASCII', 'Text', '(with)', 'signs;', '"quotes"', "it's", '50%', 'a&b', '<tag>', 'ÉTÉ', 'ça']
def value(text):
    return escape(text, {'"': '&quot;'})
parts = ['<Chars Value="for the hung window"/><Br/>']
expected = ''
for line in range(24):
    first = 'Long %02d:' % line if line == 0 else 'line %02d:' % line
    head = ' '.join([first] + [words[(line * 5 + k) % len(words)] for k in range(4)])
    tail = ' '.join(words[(line * 7 + k) % len(words)] for k in range(3)) + ' end'
    parts.append('<Chars Value="%s"/>' % value(head))
    parts.append('<Tab/>')
    parts.append('<Chars Value="%s"/>' % value(tail))
    expected += head + '\t' + tail
    if line < 23:
        parts.append('<Return/>')
        expected += '\n'
parts.append('<Br/>')
with open(path, 'w', encoding='utf-8', newline='') as f:
    f.write('\ufeff<Quillora FormatVersion="1.2">\r\n\t' + '\r\n\t'.join(parts) + '\r\n</Quillora>\r\n')
with open(expected_path, 'w', encoding='utf-8', newline='') as f:
    f.write(expected)
PY
echo "long snippet: $(wc -m <"$E2E_OUT/long.txt") characters"

key() { xdotool key --delay 60 "$@"; }
# The milliseconds of the last trace line NAME.
last_trace() { grep "^$1 " "$timing" 2>/dev/null | tail -1 | awk '{print $2}'; }

wine "$exe" >"$E2E_OUT/app.log" 2>&1 </dev/null &
app=$!
e2e_probe wait-window TAppMainForm 30000 >/dev/null || { echo "FAIL: Quillora did not start"; exit 1; }
wine notepad >/dev/null 2>&1 </dev/null &
e2e_probe wait-window Notepad 30000 >/dev/null || { echo "FAIL: notepad did not start"; exit 1; }
sleep 1

# A long snippet with Method 2 (the default), chosen by its first letters: every
# character arrives, in order.
e2e_probe activate Notepad >/dev/null
e2e_probe clear Notepad >/dev/null
sleep 0.3
key ctrl+b
if e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then
  sleep 0.3
  xdotool type --delay 100 Lo
  sleep 0.3
  key Return
  if got=$(e2e_probe wait-text Notepad "$(win_path "$E2E_OUT/long.txt")" 180000); then
    echo "ok: long mixed snippet typed exactly"
  else
    printf '%s\n' "$got" >"$E2E_OUT/got.txt"
    fail "long snippet: notepad holds $(wc -m <"$E2E_OUT/got.txt") characters, first difference: $(cmp "$E2E_OUT/got.txt" "$E2E_OUT/long.txt" | head -1)"
  fi
else
  fail "the list did not open over notepad"
fi

# A window that stops answering: it comes to the front, takes its messages for a
# moment, then none for 20 seconds.
wine "$E2E_PROBE" hang HungTarget 1500 20000 >/dev/null 2>&1 </dev/null &
e2e_probe wait-window HungTarget 20000 >/dev/null || { echo "FAIL: the hung window did not appear"; exit 1; }
for _ in $(seq 1 50); do
  e2e_probe foreground HungTarget >/dev/null && break
  sleep 0.1
done
for _ in $(seq 1 50); do
  e2e_probe answers HungTarget 200 >/dev/null || break
  sleep 0.1
done
if e2e_probe answers HungTarget 200 >/dev/null; then
  fail "the test window did not stop answering"
else
  # Ctrl+B: the list opens without waiting for the window (it has no caret of its own,
  # so the program also asks the window's accessibility interfaces, which do not answer).
  # The keys go in as a program injects them: under Wine the X keyboard is read by the
  # process of the window in front, which does not read anything now.
  before=$(grep -c '^hotkey-to-list ' "$timing" 2>/dev/null || true)
  start=$(date +%s%N)
  e2e_probe press ctrl+b
  if e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then
    seen=$(( ($(date +%s%N) - start) / 1000000 ))
    for _ in $(seq 1 20); do
      [ "$(grep -c '^hotkey-to-list ' "$timing" 2>/dev/null || true)" -gt "${before:-0}" ] && break
      sleep 0.1
    done
    took=$(last_trace hotkey-to-list)
    echo "list over the hung window: opened $took ms after the hotkey (seen by the probe after $seen ms)"
    if [ -z "$took" ] || [ "$(printf '%.0f' "$took")" -ge 1000 ]; then
      fail "the list took ${took:-?} ms to open over a window that does not answer"
    else
      echo "ok: the list opens over a window that does not answer"
    fi
    read -r _ _ _ bottom <<<"$(e2e_probe rect TDropDownForm)"
    [ "${bottom:-0}" -ge 760 ] && echo "ok: the list stands at its fallback place (bottom $bottom)" ||
      fail "the list is not at its fallback place (bottom ${bottom:-?})"
    e2e_probe answers TAppMainForm 1000 >/dev/null && echo "ok: the program answers while the list is open" ||
      fail "the program does not answer with the list open"
    # Enter types into the window that does not answer: typing gives up with a message.
    e2e_probe press Return
    if e2e_probe wait-window '#32770' 15000 >/dev/null; then
      message=$(e2e_probe texts '#32770')
      if grep -q 'Hung target' <<<"$message" && grep -q 'not answering' <<<"$message"; then
        echo "ok: typing gave up with a message: $(grep 'not answering' <<<"$message")"
      else
        fail "the message does not say that the window does not answer: $message"
      fi
      e2e_probe close '#32770' >/dev/null
      e2e_probe wait-gone '#32770' 5000 >/dev/null
      e2e_probe answers TAppMainForm 1000 >/dev/null && echo "ok: the program answers after giving up" ||
        fail "the program does not answer after giving up"
    else
      fail "typing into a window that does not answer gave no message"
    fi
  else
    fail "no list within 5 seconds over a window that does not answer"
  fi
fi

e2e_probe close TAppMainForm >/dev/null
wait "$app" 2>/dev/null
if [ "$failures" -gt 0 ]; then
  echo "slow targets: $failures failure(s)"
  exit 1
fi
echo "slow targets: all passed"
