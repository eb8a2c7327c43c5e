#!/usr/bin/env bash
# Every way of ending the program ends the process, with status 0, after the saves its
# caption promises. The real program runs in a temporary folder on a virtual display with a
# window manager (Xvfb, openbox) and is driven with xdotool and wmctrl as a user would.
#   ending.sh PROGRAM [SAMPLE_TICKET_FILE]
set -u
prog=$(readlink -f "$1")
sample=$(readlink -f "${2:-$(dirname "$0")/data/tickets/muster.src}")

failures=0
fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
}

# window, keys and the display.
source "$(dirname "$0")/xdo.sh"
needs Xvfb xdotool openbox wmctrl
virtualDisplay 1600x1000x24 || exit 1
unset QT_QPA_PLATFORM

# Starts the program in a new folder; sets dir and pid.
start() {
  case=$1
  dir=$(mktemp -d)
  cd "$dir" || exit 1
  "$prog" >"$dir/log" 2>&1 &
  pid=$!
}

# "Exit" (1) or "Exit + Save Config" (2), once the build run of the system windows ended.
menuFromEnd() { anwendungFromEnd "$1" 1.5; }

# The sample's system windows are built and shown (the VEW window comes last), and the
# build run has ended, so that no window appears and takes the focus any more.
built() {
  window "VEW-System" >/dev/null || fail "no system window shown"
  sleep 1.5
}

ini() { printf '[common]\r\neditor=/bin/sh\r\narchiv=1\r\n' >tessaro.ini; }

# 1. No configuration: "Abbrechen" (here: Escape) ends the program, writes nothing.
start "Abbrechen at the missing configuration"
keys "Bestätigung" Escape
ended alone
[[ -e tessaro.ini ]] && fail "a configuration was written"

# 2. "Ja" in "wrong line ...: EXIT" ends the program; the second bad line brings no box.
start "Ja at wrong line EXIT"
ini
printf '[schein-1]\r\ntyp=normal\r\nspiel-1=1 2 3 4 5\r\nspiel-2=1 1 2 3 4 5\r\nlosnummer=1234567\r\n' >tessaro.src
keys "Fehler" Return  # readReihe: incorrect length
keys "Fehler" Return  # readReihe: not OK
keys "Fehler" Return  # readScheine: NOT ok in line=
keys "Bestätigung" Return # wrong line "...": EXIT, default "Ja"
ended alone

# 3. No tickets: "Abbrechen" at the sample question, then "Exit".
start "Exit without tickets"
ini
keys "Bestätigung" Escape
menuFromEnd 1
ended alone

# 4. With system windows shown: "Exit + Save Config" saves and ends.
start "Exit + Save Config with system windows"
ini
cp "$sample" tessaro.src
built
menuFromEnd 2
ended alone
grep -q '^ncolor=0' tessaro.ini || fail "the configuration was not saved whole"

# 5. With system windows shown: Alt+F4 on the main window ends without saving.
start "Alt+F4 with system windows"
ini
cp "$sample" tessaro.src
built
keys "Kugelkontor  V4" alt+F4
ended alone
grep -q 'details' tessaro.ini && fail "closing the window saved the configuration"

# 6. The same through the window manager's close request (the close button).
start "close button with system windows"
ini
cp "$sample" tessaro.src
built
w=$(window "Kugelkontor  V4")
sleep 1
wmctrl -i -c "$w" # the request the close button sends
ended alone

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "every way of ending ended the process with status 0"
