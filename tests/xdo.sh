# Window helpers for the process tests that drive the real program on a virtual display.
# Sourced; the caller defines fail() and sets pid to the program's process and dir to its folder.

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
  if [[ ${1:-} == alone ]] && pgrep -f "^$prog" >/dev/null; then
    fail "a process was left behind"
    pkill -9 -f "^$prog"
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
