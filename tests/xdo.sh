# Window helpers for the process tests that drive the real program on a virtual display.
# Sourced; the caller defines fail() and sets pid to the program's process and dir to its folder.

# Ends the test as skipped (status 77) unless every program named is installed.
needs() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "needs $tool (./setup.sh test installs it)"
      exit 77
    fi
  done
}

# Starts a virtual display of size $1 (default 1600x1000x24) with openbox on it, exports
# DISPLAY and returns once the window manager runs; both end with the caller's shell. The
# server picks a free display number itself, so tests may run side by side. Fails (status 1)
# when either does not come up within 10 s.
virtualDisplay() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1000x24}" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill ${wm:-} $xvfb 2>/dev/null' EXIT
  for _ in $(seq 1 200); do
    [[ -s $number ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  [[ -s $number ]] || {
    echo "Xvfb did not start"
    return 1
  }
  export DISPLAY=:$(head -n 1 "$number")
  rm -f "$number"
  # Now and then openbox ends at once, without a word, when many displays start together:
  # then it is started again.
  local try
  for try in 1 2 3; do
    openbox >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 1 200); do
      wmctrl -m >/dev/null 2>&1 && return 0
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.05
    done
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    echo "openbox ended with status $? (try $try of 3)"
  done
  echo "openbox did not start"
  return 1
}

# The processes of $prog on this display (other tests may run the same program meanwhile).
onThisDisplay() {
  local p
  for p in $(pgrep -f "^$prog"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$p"
  done
}

# The count of visible windows of process $1 (a menu that drops down is one more).
shownOf() { xdotool search --all --onlyvisible --pid "$1" 2>/dev/null | wc -l; }

# Clicks at ($3, $4) in window $2 of process $1 and waits (5 s at the most) until a menu
# drops down, on a loaded machine too; clicks once more when none did.
openMenuAt() { # pid window x y
  local before
  for _ in 1 2; do
    before=$(shownOf "$1")
    xdotool mousemove --window "$2" "$3" "$4" click 1
    for _ in $(seq 1 50); do
      (($(shownOf "$1") > before)) && return 0
      sleep 0.1
    done
  done
  return 1
}

# Waits until a visible window whose title matches $1 exists, of process $2 when given (two
# programs show the same titles); prints its id. Fails when the program has ended or after
# 20 s.
window() {
  local w p=${2:-$pid}
  for _ in $(seq 1 200); do
    if [[ -n ${2:-} ]]; then
      w=$(xdotool search --all --onlyvisible --pid "$2" --name "$1" 2>/dev/null | head -n 1)
    else
      w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    fi
    if [[ -n $w ]]; then
      echo "$w"
      return 0
    fi
    kill -0 "$p" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The process $pid has ended within a second (five under a sanitizer, which checks the whole
# heap for leaks after main returns), with status 0; output in $dir/log. With "alone", no
# other process of $prog may be left either.
ended() {
  local limit=10 rc
  [[ -n ${ASAN_OPTIONS:-} ]] && limit=50
  for _ in $(seq 1 "$limit"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "still running $((limit / 10)) s after the end was chosen; windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    return 1
  fi
  wait "$pid"
  rc=$?
  [[ $rc == 0 ]] || fail "ended with status $rc; output: $(tail -n 3 "$dir/log")"
  if [[ ${1:-} == alone ]]; then
    local left
    left=$(onThisDisplay)
    if [[ -n $left ]]; then
      fail "a process was left behind"
      kill -9 $left 2>/dev/null
    fi
  fi
}

# Activates the window whose title matches $1 and presses the keys that follow.
keys() {
  local w
  w=$(window "$1") || {
    fail "no window \"$1\""
    return 1
  }
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null
  sleep 0.3
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.3
  done
}

# Opens the main window's first menu ("Anwendung") of program $pid with the mouse, after
# $2 seconds for the window to settle, and picks the item $1 counted from its end (1 =
# "Exit", 2 = "Exit + Save Config"). The caller defines fail.
anwendungFromEnd() {
  local w
  w=$(window "Kugelkontor  V4") || {
    fail "no main window"
    return 1
  }
  xdotool windowactivate --sync "$w" 2>/dev/null
  sleep "$2"
  openMenuAt "$pid" "$w" 40 10 || fail "the menu Anwendung did not drop down"
  sleep 0.2
  for _ in $(seq 1 "$1"); do
    xdotool key Up
    sleep 0.2
  done
  xdotool key Return
}
