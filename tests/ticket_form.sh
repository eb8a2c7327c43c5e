#!/usr/bin/env bash
# A ticket entered by keyboard alone in "FileData → Scheine bearbeiten …" on a virtual display
# with a window manager: saved into the ticket file, read by the program at once, and counted
# in a drawing typed into the main window, whose counts the archive takes over.
#   ticket_form.sh PROGRAM
set -u
prog=$(readlink -f "$1")

# needs, virtualDisplay, window, keys, openMenuAt and ended.
source "$(dirname "$0")/xdo.sh"
needs Xvfb xdotool openbox wmctrl
virtualDisplay 1366x768x24 || exit 1
dir=$(mktemp -d)
trap 'kill ${wm:-} $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
unset QT_QPA_PLATFORM

failures=0
case=start
fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
  command -v import >/dev/null && import -window root "/tmp/ticket_form-fail-$failures.png" 2>/dev/null
}
pace=1
[[ -n ${ASAN_OPTIONS:-} ]] && pace=3
nap() { sleep "$(awk -v s="$1" -v p="$pace" 'BEGIN { print s * p }')"; }
# Presses keys in the window that has the focus now.
press() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
}
typeText() {
  xdotool type --delay 120 "$1"
  sleep 0.3
}

cd "$dir" || exit 1
printf '[common]\r\neditor=/bin/sh\r\narchiv=1\r\n' >tessaro.ini
# One ticket that the drawing below does not reach: its counts stay 0.
printf '# meine Scheine\r\n[schein-1]\r\ntyp=normal\r\nname=alt\r\nspiel-1= 1 2 4 5 6 7\r\nlosnummer= 1234567\r\n' \
  >tessaro.src
printf '[archiv1]\r\n' >tessaro.arch
"$prog" >"$dir/log" 2>&1 &
pid=$!
main="Kugelkontor  V4"
window "Normalsystem" >/dev/null || fail "no system window shown"
nap 1.5 # the build run ends, no window takes the focus any more

case="FileData's first item opens the list of tickets"
keys "$main" alt Right Return
window "Scheine bearbeiten" >/dev/null || fail "the list of tickets did not open"

case="Neu: the form, filled by keyboard, saved with Alt+S"
keys "Scheine bearbeiten" alt+n
form=$(window "Neuer Schein") || fail "the form did not open"
xdotool windowactivate --sync "$form" 2>/dev/null
sleep 0.3
typeText "Neu"
press Tab
typeText "7654321"
press alt+z
typeText "3 11 17 25 38 49"
press Tab
typeText "3 11 17 25 38 48"
press alt+s
for _ in $(seq 1 50); do
  grep -q '^name=Neu' tessaro.src && break
  sleep 0.1
done
grep -q '^name=Neu' tessaro.src || fail "no new ticket in the file: $(tr '\r\n' ' ' <tessaro.src)"
grep -q '^# meine Scheine' tessaro.src || fail "the comment line was lost"
nap 1.5 # the tickets are read and the windows built again

case="the main window took the new ticket"
title=$(xdotool getwindowname "$(window "$main")")
[[ $title == *" 2  Scheine"* ]] || fail "the main window shows \"$title\""

case="a drawing counts the new ticket's games"
# 6 + Superzahl in game 1 (its Losnummer ends in 1), 5 + Superzahl in game 2.
keys "$main" 3 Return 1 1 Return 1 7 Return 2 5 Return 3 8 Return 4 9 Return 1 Return
nap 2
w=$(window "$main")
xdotool windowactivate --sync "$w" 2>/dev/null
sleep 0.3
openMenuAt "$pid" "$w" 25 29 || fail "the menu Archiv did not drop down"
press Down Return
a=$(window "Tippreihen-Archiv") || fail "no archive window"
xdotool windowactivate --sync "$a" 2>/dev/null
sleep 0.3
xdotool mousemove --window "$a" 529 24 click 1
keys "Bestätigung" Return
sleep 0.5
w=$(window "$main")
xdotool windowactivate --sync "$w" 2>/dev/null
sleep 0.3
openMenuAt "$pid" "$w" 25 29 || fail "the menu Archiv did not drop down"
press Down Down Return
for _ in $(seq 1 50); do
  grep -q '^save-' tessaro.arch && break
  sleep 0.1
done
line=$(grep '^save-' tessaro.arch | tr -d '\r')
# The counts of classes 9..1 after the 22 characters of the numbers.
counts=$(echo "${line#*=}" | cut -c23- | xargs)
[[ $counts == "0 0 0 0 0 0 1 0 1" ]] || fail "the drawing's counts are \"$counts\" ($line)"

case="Ctrl+Q ends"
keys "$main" ctrl+q
ended

if ((failures)); then
  echo "$failures failure(s); output: $(tail -n 5 "$dir/log")"
  exit 1
fi
echo "a ticket entered in the form by keyboard was saved, read and counted"
