#!/usr/bin/env bash
# The menu entry passes desktop-file-validate without an error and starts the program
# itself, no shell, with the option that makes it work in ~/Kugelkontor.
#   desktop_entry.sh DESKTOP_FILE
set -u
entry=$1
if ! command -v desktop-file-validate >/dev/null; then
  echo "needs desktop-file-validate (Debian: desktop-file-utils; ./setup.sh test installs it)"
  exit 77
fi
failures=0
out=$(desktop-file-validate "$entry" 2>&1)
rc=$?
[[ -n $out ]] && echo "$out"
if [[ $rc != 0 ]] || grep -q 'error:' <<<"$out"; then
  echo "FAIL: desktop-file-validate reports errors (status $rc)"
  failures=$((failures + 1))
fi
exec_line=$(grep -m1 '^Exec=' "$entry")
if [[ $exec_line != "Exec=kugelkontor --menu" ]]; then
  echo "FAIL: expected \"Exec=kugelkontor --menu\", found \"$exec_line\""
  failures=$((failures + 1))
fi
((failures)) && exit 1
echo "menu entry valid: $exec_line"
