#!/usr/bin/env bash
# On a small screen with a window manager every window the user opens lies wholly on the
# screen, frame included, and no window covers the main window's number grid: the sample
# tickets' system windows (none over another), the archive window (menu "Archiv") and the
# help (F1). The real program runs in a temporary folder on a virtual display with openbox,
# 1366x768 unless KK_SCREEN gives another size.
#   placement.sh PROGRAM SAMPLE_TICKET_FILE
set -u
prog=$(readlink -f "$1")
sample=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")
size=${KK_SCREEN:-1366x768}

# virtualDisplay, window and ended.
source "$here/xdo.sh"
needs Xvfb xdotool openbox wmctrl xprop xwininfo
virtualDisplay "${size}x24" || exit 1
unset QT_QPA_PLATFORM

failures=0
case=placement
fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
}

dir=$(mktemp -d)
cd "$dir" || exit 1
cp "$sample" tessaro.src
printf '[common]\r\narchiv=1\r\n[show]\r\npositions=1\r\n' >tessaro.ini
: >tessaro.arch
"$prog" >"$dir/log" 2>&1 &
pid=$!


# The frame of window $1 as "left top width height": the window where xwininfo finds it
# (xdotool adds the decoration's offset once more under a reparenting window manager) and
# the decoration the window manager announces.
frame() {
  local info x y w h ext l r t b
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The program's visible windows, one a line: id and frame.
layout() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    echo "$w $(frame "$w")"
  done
}
# Waits (20 s at the most) until at least $1 windows titled like $2 show and no window has
# moved or changed its size for half a second: the build run is over, the places settled.
settled() {
  local before now
  before=$(layout)
  for _ in $(seq 1 100); do
    sleep 0.2
    now=$(layout)
    if [[ $now == "$before" ]] && (($(xdotool search --onlyvisible --pid "$pid" --name "$2" 2>/dev/null | wc -l) >= $1)); then
      sleep 0.3
      [[ $(layout) == "$now" ]] && return 0
      now=$(layout)
    fi
    before=$now
  done
  return 1
}

main=$(window "Kugelkontor  V4") || {
  fail "no main window; output: $(tail -n 3 "$dir/log")"
  exit 1
}
settled 5 " - Schein " || fail "the system windows did not settle: $(layout | tr '\n' '|')"
# "Archiv" stands alone on the second line of the menu bar; its first item opens the window.
xdotool windowactivate --sync "$main" 2>/dev/null
openMenuAt "$pid" "$main" 30 29 || fail "the menu did not drop down"
xdotool key Down Return
window "Tippreihen-Archiv" >/dev/null || fail "the archive window did not open"
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key F1
window "Kugelkontor - Hilfe" >/dev/null || fail "the help did not open"
settled 1 "Kugelkontor - Hilfe" || fail "the windows did not settle: $(layout | tr '\n' '|')"

read -r sw sh <<<"${size/x/ }"
read -r mx my mw mh <<<"$(frame "$main")"
count=0
systems=()
for w in $(xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null); do
  name=$(xdotool getwindowname "$w")
  read -r x y fw fh <<<"$(frame "$w")"
  # Menus and tool tips have no title; the parked details pop-up lies above the screen.
  [[ -n $name ]] || continue
  ((y + fh <= 0)) && continue
  count=$((count + 1))
  if ((x < 0 || y < 0 || x + fw > sw || y + fh > sh)); then
    fail "\"$name\" leaves the screen: frame $x,$y ${fw}x$fh"
  fi
  # On this screen every window finds room beside the main window, so the number grid
  # in it is free when no frame reaches into the main window at all.
  if [[ $w != "$main" ]] && ((x < mx + mw && x + fw > mx && y < my + mh && y + fh > my)); then
    fail "\"$name\" covers the main window: frame $x,$y ${fw}x$fh, main $mx,$my ${mw}x$mh"
  fi
  # The sample's five system windows stand side by side: none hides another's rows.
  if [[ $name == *" - Schein "* ]]; then
    for other in "${systems[@]}"; do
      read -r ox oy ow oh <<<"$other"
      if ((x < ox + ow && x + fw > ox && y < oy + oh && y + fh > oy)); then
        fail "\"$name\" ($x,$y ${fw}x$fh) covers the system window at $ox,$oy ${ow}x$oh"
      fi
    done
    systems+=("$x $y $fw $fh")
  fi
done
# Main, five system windows, archive and help.
((count >= 8)) || fail "only $count windows on the screen"
((${#systems[@]} == 5)) || fail "${#systems[@]} system windows, not the sample's five"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -rf "$dir"
if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "every frame on the ${size} screen, the number grid free"
