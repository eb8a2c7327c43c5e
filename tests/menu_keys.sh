#!/usr/bin/env bash
# The main menu by keyboard alone: Alt or F10 opens "Anwendung", Left and Right go through
# every menu of the bar, which wraps into two lines at the main window's width ("Archiv" on
# the second), and around; an item of every menu is chosen and does what it says. The real
# program runs in a temporary folder on a virtual display with a window manager.
#   menu_keys.sh PROGRAM SAMPLE_TICKET_FILE
set -u
prog=$(readlink -f "$1")
sample=$(readlink -f "$2")

# needs, virtualDisplay, window, keys and ended.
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
}


cd "$dir" || exit 1
printf '[common]\r\neditor=/bin/sh\r\narchiv=1\r\n' >tessaro.ini
cp "$sample" tessaro.src
: >tessaro.arch
"$prog" >"$dir/log" 2>&1 &
pid=$!
window "VEW-System" >/dev/null || fail "no system window shown"
sleep 1.5 # the build run ends, no window takes the focus any more
main="Kugelkontor  V4"

case="Alt, Right four times: Archiv on the second line, its first item"
keys "$main" alt Right Right Right Right Return
window "Tippreihen-Archiv" >/dev/null || fail "the archive window did not open"

case="F10, Left around to Archiv, Left to Hilfe, About"
keys "$main" F10 Left Left Return
window "Product Info" >/dev/null || fail "the About box did not open"

case="Optionen: Archiv verwenden (the third item) switches the archive off"
keys "$main" alt Right Right Down Down Return

case="FileData: Konfiguration in ConfigFile abspeichern (its last item shown)"
keys "$main" alt Right Up Return
for _ in $(seq 1 30); do
  grep -q '^archiv=0' tessaro.ini && break
  sleep 0.1
done
grep -q '^archiv=0' tessaro.ini || fail "no archiv=0 saved: $(tr '\r\n' ' ' <tessaro.ini | head -c 200)"
grep -q '^ncolor=' tessaro.ini || fail "the configuration was not saved whole"

case="Anwendung: Enter before an item is chosen ends nothing"
keys "$main" alt Return Return Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Enter in Anwendung ended the program"

case="Anwendung: Up chooses Exit, its last item"
keys "$main" alt Up Return
ended

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "every menu was reached and used by keyboard alone"
