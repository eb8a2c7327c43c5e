#!/usr/bin/env bash
# Starts the program in an empty folder on the offscreen platform. It must still be running
# after a few seconds (it waits in its first question), not have crashed.
set -u
prog=$1
dir=$(mktemp -d)
cd "$dir" || exit 1
QT_QPA_PLATFORM=offscreen timeout 4 "$prog" >"$dir/log" 2>&1
rc=$?
cat "$dir/log"
rm -rf "$dir"
if [[ $rc == 124 ]]; then
  echo "program still running after 4 s: ok"
  exit 0
fi
echo "program ended with status $rc"
exit 1
