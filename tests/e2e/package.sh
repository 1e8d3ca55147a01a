#!/usr/bin/env bash
# End to end: the packages of scripts/package.sh in a Wine prefix of their own.
# - The setup, silent, installs for the current user: the program files, the Start menu
#   shortcut and the uninstall entry (name, version, publisher, icon, size); the installed
#   program starts from the shortcut and carries the package's version.
# - A second silent setup while the program runs closes it through its own Exit command
#   (it writes its session file on the way out) and starts it again.
# - The silent uninstaller, with the program running, removes the program, its Start menu
#   and autostart shortcuts and its entry, and leaves the data file, its backup, the
#   settings and the session file.
# - /AllUsers installs into Program Files with the machine's entry, and uninstalls.
# - The portable zip holds the two files and the read-me; unpacked into a folder with
#   spaces and non-ASCII letters in its name, the program types a snippet into notepad.
# Usage: tests/e2e/package.sh BUILD_DIR
set -u
build="$1"
E2E_BUILD="$build"
E2E_WINEPREFIX="$build/wineprefix-package"
# No desktop menu entries for the shortcuts the setup makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap e2e_stop EXIT
e2e_start "$build" || exit 1

users="$WINEPREFIX/drive_c/users/$(id -un)"
programs="$users/AppData/Local/Programs/Quillora"
start_menu="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
machine_programs="$WINEPREFIX/drive_c/Program Files/Quillora"
machine_start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
portable="$WINEPREFIX/drive_c/Tragbare Programme/Quillora äö"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillora'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillora'

# What an earlier run may have left.
for folder in "$programs" "$machine_programs" "$portable"; do e2e_remove_folder "$folder" || exit 1; done
startup="$start_menu/StartUp" # (Wine's spelling)
rm -f "$start_menu/Quillora.lnk" "$startup/Quillora.lnk" "$machine_start_menu/Quillora.lnk"
wine reg delete "$user_key" /f >/dev/null 2>&1
wine reg delete "$machine_key" /f >/dev/null 2>&1
e2e_fresh_user
docs="$E2E_DOCS"
settings_dir="$users/AppData/Local/Loomwise/Quillora"

dist="$E2E_OUT/dist"
if ! bash "$E2E_ROOT/scripts/package.sh" "$build" "$dist" >"$E2E_OUT/package.log" 2>&1; then
  cat "$E2E_OUT/package.log"
  echo "FAIL: scripts/package.sh failed"
  exit 1
fi
version="$(sed -n 's/^!define QUILLORA_VERSION "\(.*\)"$/\1/p' "$build/package/Product.nsh")"
setup="$dist/Quillora-$version-setup.exe"
zip="$dist/Quillora-$version-portable.zip"
[ -n "$version" ] && [ -f "$setup" ] && [ -f "$zip" ] || { echo "FAIL: no packages of version '$version' in $dist"; exit 1; }
echo "ok: package.sh made $(basename "$setup") and $(basename "$zip")"

# "ProductVersion" of a Windows program's version information.
product_version() {
  python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
key = "ProductVersion".encode("utf-16-le") + b"\0\0"
at = data.rfind(key)
if at < 0:
    sys.exit(1)
at += len(key)
at += (4 - at % 4) % 4  # the value starts on a 32-bit boundary
end = at
while data[end:end + 2] != b"\0\0":
    end += 2
print(data[at:end].decode("utf-16-le"))
EOF
}
# Runs a Windows program and waits for it; its exit code is the function's.
run_win() { wine "$@" >"$E2E_OUT/run.log" 2>&1 </dev/null; }
# Waits up to SECONDS until PATH no longer exists.
wait_gone() { # PATH SECONDS
  local deadline=$((SECONDS + $2))
  while [ -e "$1" ]; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}
entry() { wine reg query "$1" >"$E2E_OUT/entry.txt" 2>&1; } # KEY: 0 when it exists
entry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *\\(.*\\)\$/\\1/p" "$E2E_OUT/entry.txt" | tr -d '\r'; }

[ "$(product_version "$setup")" = "$version" ] || fail "the setup carries version '$(product_version "$setup")', not $version"

# The user's files from before the setup: the data file and its backup.
printf '\xEF\xBB\xBF<Quillora FormatVersion="1.2">\r\n\t<Chars Value="kept snippet"/>\r\n</Quillora>\r\n' >"$docs/Quillora.tpt"
cp "$docs/Quillora.tpt" "$docs/QuilloraBackup.tpt"
cp "$docs/Quillora.tpt" "$E2E_OUT/data-before.tpt"

# 1. Silent setup for the current user.
run_win "$setup" /S || fail "the silent setup ended with $?"
for f in Quillora.exe QuilloraHook.dll Uninstall.exe; do [ -f "$programs/$f" ] || fail "$f is not in the user's program folder"; done
[ -f "$start_menu/Quillora.lnk" ] || fail "no Start menu shortcut"
[ "$(product_version "$programs/Quillora.exe")" = "$version" ] || fail "the installed program carries version '$(product_version "$programs/Quillora.exe")'"
if entry "$user_key"; then
  [ "$(entry_value DisplayName)" = "Quillora" ] || fail "DisplayName is '$(entry_value DisplayName)'"
  [ "$(entry_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(entry_value DisplayVersion)'"
  [ "$(entry_value Publisher)" = "Loomwise" ] || fail "Publisher is '$(entry_value Publisher)'"
  case "$(entry_value DisplayIcon)" in *'\Programs\Quillora\Quillora.exe,0') ;; *) fail "DisplayIcon is '$(entry_value DisplayIcon)'" ;; esac
  case "$(entry_value UninstallString)" in *'\Programs\Quillora\Uninstall.exe"') ;; *) fail "UninstallString is '$(entry_value UninstallString)'" ;; esac
  size=$(($(entry_value EstimatedSize)))
  [ "$size" -gt 100 ] || fail "EstimatedSize is $size KB"
  echo "ok: installed for the user: files, Start menu shortcut, entry of version $version ($size KB)"
else
  fail "no uninstall entry under HKCU: $(cat "$E2E_OUT/entry.txt")"
fi

# 2. The installed program starts from its Start menu shortcut.
wine start /unix "$start_menu/Quillora.lnk" >/dev/null 2>&1 </dev/null
if e2e_probe wait-visible TAppMainForm 20000 >/dev/null; then
  echo "ok: the Start menu shortcut starts the installed program"
else
  fail "the program did not start from its Start menu shortcut"
fi
[ -f "$settings_dir/Quillora.session" ] && fail "a session file exists before the program ended"
# An autostart shortcut as the program makes it when "Launch automatically" is turned on.
cp "$start_menu/Quillora.lnk" "$startup/Quillora.lnk"

# 3. The setup again, while the program runs: closed through Exit, installed, started again.
run_win "$setup" /S || fail "the second silent setup ended with $?"
[ -f "$settings_dir/Quillora.session" ] || fail "the program did not end through its Exit command (no session file)"
# Started again (in the notification area: from its second start on, the window waits there).
if e2e_probe wait-window TAppMainForm 20000 >/dev/null; then
  echo "ok: a setup while the program runs closes it through Exit and starts it again"
else
  fail "the program did not start again after the setup"
fi

# 4. Silent uninstall while the program runs; the user's files stay.
run_win "$programs/Uninstall.exe" /S
wait_gone "$programs" 30 || fail "the program folder is still there: $(ls "$programs" 2>&1 | tr '\n' ' ')"
e2e_probe wait-gone TAppMainForm 10000 >/dev/null || fail "the program still runs after the uninstall"
[ -e "$start_menu/Quillora.lnk" ] && fail "the Start menu shortcut is still there"
[ -e "$startup/Quillora.lnk" ] && fail "the autostart shortcut is still there"
entry "$user_key" && fail "the uninstall entry is still there"
cmp -s "$docs/Quillora.tpt" "$E2E_OUT/data-before.tpt" || fail "the data file changed or went"
cmp -s "$docs/QuilloraBackup.tpt" "$E2E_OUT/data-before.tpt" || fail "the backup file changed or went"
for f in Quillora.settings Quillora.session; do [ -f "$settings_dir/$f" ] || fail "$f went with the uninstall"; done
echo "ok: the uninstaller removed the program, its shortcuts and entry, and kept the data, backup, settings and session"

# 5. For everyone: Program Files, the common Start menu and the machine's entry.
if run_win "$setup" /S /AllUsers; then
  [ -f "$machine_programs/Quillora.exe" ] || fail "/AllUsers: Quillora.exe is not in Program Files"
  [ -f "$machine_start_menu/Quillora.lnk" ] || fail "/AllUsers: no shortcut in the common Start menu"
  entry "$machine_key" || fail "/AllUsers: no uninstall entry under HKLM"
  entry "$user_key" && fail "/AllUsers: an entry under HKCU"
  run_win "$machine_programs/Uninstall.exe" /S
  wait_gone "$machine_programs" 30 || fail "/AllUsers: Program Files\\Quillora is still there"
  [ -e "$machine_start_menu/Quillora.lnk" ] && fail "/AllUsers: the common Start menu shortcut is still there"
  entry "$machine_key" && fail "/AllUsers: the uninstall entry is still there"
  echo "ok: /AllUsers installs into Program Files and uninstalls"
else
  fail "the silent setup /AllUsers ended with $? (Wine's user is an administrator)"
fi

# 6. The portable zip, unpacked into a folder of its own, types a snippet into notepad.
names="$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")"
[ "$names" = "Quillora.exe QuilloraHook.dll ReadMe.txt" ] || fail "the zip holds: $names"
mkdir -p "$portable"
python3 -m zipfile -e "$zip" "$portable/"
grep -q "Quillora $version" "$portable/ReadMe.txt" || fail "the read-me does not name version $version"
grep -q $'\r$' "$portable/ReadMe.txt" || fail "the read-me has no Windows line ends"
wine "$portable/Quillora.exe" >"$E2E_OUT/app.log" 2>&1 </dev/null &
app=$!
e2e_probe wait-window TAppMainForm 20000 >/dev/null || fail "the portable program did not start"
wine notepad >/dev/null 2>&1 </dev/null &
e2e_probe wait-window Notepad 20000 >/dev/null || fail "notepad did not start"
e2e_probe activate Notepad >/dev/null
sleep 0.5
key ctrl+b
if e2e_probe wait-visible TDropDownForm 5000 >/dev/null; then
  sleep 0.3
  key Return
  printf 'kept snippet' >"$E2E_OUT/expected.txt"
  if got=$(e2e_probe wait-text Notepad "Z:${E2E_OUT//\//\\}\\expected.txt" 8000); then
    echo "ok: the portable program types from a folder named '$(basename "$portable")'"
  else
    fail "notepad holds '$got' after the portable program typed"
  fi
else
  fail "the portable program's list did not open"
fi
e2e_probe close TAppMainForm >/dev/null
wait "$app" 2>/dev/null

if [ "$failures" -gt 0 ]; then
  echo "package: $failures failure(s)"
  exit 1
fi
echo "package: all passed"
