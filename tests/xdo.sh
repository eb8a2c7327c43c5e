# Window helpers for the process tests that drive the real program on a virtual display.
# Sourced; the caller defines fail() and sets pid to the program's process.

# Waits until a visible window whose title matches $1 exists; prints its id. Fails when the
# program has ended or after 20 s.
window() {
  local w
  for _ in $(seq 1 200); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [[ -n $w ]]; then
      echo "$w"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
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
