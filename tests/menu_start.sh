#!/usr/bin/env bash
# The menu start: "kugelkontor --menu" creates ~/Kugelkontor if needed and works there,
# wherever it was started; without the option it works in the current folder. HOME is a
# temporary folder.
#   1. offscreen: the folder and the program's current folder, from which it builds every
#      file name (the program waits in its first question and is ended);
#   2. on a virtual display with a window manager (skipped without them), as a user: OK at
#      the missing configuration, "Ja" at the sample question: the sample lands in the folder.
#   menu_start.sh PROGRAM
set -u
prog=$(readlink -f "$1")
failures=0
fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
}

# Starts the program with HOME=$home in $work; sets pid.
start() {
  case=$1
  shift
  (cd "$work" && HOME=$home exec "$prog" "$@" >"$work/log" 2>&1) &
  pid=$!
}

stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Waits until the program's current folder is $1; fails with what it is otherwise.
worksIn() {
  local cwd=
  for _ in $(seq 1 200); do
    cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null)
    # The subshell starts in $work; the program itself may move on at once.
    [[ $cwd == "$1" && $(readlink "/proc/$pid/exe" 2>/dev/null) == "$prog" ]] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "works in \"$cwd\", not in \"$1\"; output: $(tail -n 3 "$work/log")"
  return 1
}

# Waits until the program has come as far as its first question (or ended).
settled() {
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "ended with status $?; output: $(tail -n 3 "$work/log")"
  fi
}

if [[ -z ${KK_MENU_INNER:-} ]]; then
  export QT_QPA_PLATFORM=offscreen
  home=$(mktemp -d)
  work=$(mktemp -d)
  trap 'rm -rf "$home" "$work"' EXIT

  start "without the option: the current folder"
  worksIn "$work"
  settled
  stop
  [[ -e $home/Kugelkontor ]] && fail "created $home/Kugelkontor"

  start "--menu: the folder is created" --menu
  worksIn "$home/Kugelkontor"
  settled
  stop
  [[ -d $home/Kugelkontor ]] || fail "no folder $home/Kugelkontor"

  mkdir -p "$home/Kugelkontor" && touch "$home/Kugelkontor/tessaro.arch"
  start "--menu: the folder exists and keeps its files" --menu
  worksIn "$home/Kugelkontor"
  settled
  stop
  [[ -e $home/Kugelkontor/tessaro.arch ]] || fail "a file in the folder went"

  rm -rf "$home/Kugelkontor"
  touch "$home/Kugelkontor"
  start "--menu: a file in the folder's place" --menu
  worksIn "$work"
  settled
  stop
  grep -q "Ordner $home/Kugelkontor kann nicht angelegt oder geöffnet werden; Start im aktuellen Ordner" "$work/log" ||
    fail "no message on stderr; output: $(cat "$work/log")"

  for tool in Xvfb xdotool openbox wmctrl; do
    if ! command -v $tool >/dev/null; then
      echo "skipped the start on a display: needs $tool (./setup.sh test installs it)"
      ((failures)) && exit 1
      exit 0
    fi
  done
  rm -rf "$home" "$work"
  trap - EXIT
  KK_MENU_INNER=$failures exec "$0" "$@"
fi

# On the virtual display.
failures=$KK_MENU_INNER
unset QT_QPA_PLATFORM
# window, keys and the display.
source "$(dirname "$0")/xdo.sh"
virtualDisplay 1600x1000x24 || exit 1
home=$(mktemp -d)
work=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$home" "$work"' EXIT

start "--menu on a display: the sample goes to ~/Kugelkontor" --menu
keys "Bestätigung" Return # INI-File ... nicht vorhanden: OK
keys "Bestätigung" Return # Tippreihen-Quellfile ... nicht vorhanden: Ja
keys "Bestätigung" Escape # open the sample in the editor: Abbrechen
for _ in $(seq 1 50); do
  [[ -e $home/Kugelkontor/tessaro.src ]] && break
  sleep 0.1
done
[[ -s $home/Kugelkontor/tessaro.src ]] || fail "no sample $home/Kugelkontor/tessaro.src; output: $(tail -n 3 "$work/log")"
[[ -e $work/tessaro.src ]] && fail "the sample went to the start folder"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
stop

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "the menu start works in ~/Kugelkontor"
