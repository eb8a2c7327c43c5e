#!/usr/bin/env bash
# No drawing taken into the archive is lost, however the program ends: every ending × the
# archive's state, on the real program in a temporary folder on a virtual display with a
# window manager, driven with xdotool as a user would. Each ending returns status 0; the
# files afterwards hold what the answers chose, and a signal's recovery file is offered
# at the next start.
#   unsaved.sh PROGRAM [SAMPLE_TICKET_FILE]
set -u
prog=$(readlink -f "$1")
sample=$(readlink -f "${2:-$(dirname "$0")/data/tickets/muster.src}")

# KK_CASES=unchanged,taken,verwerfen,signal,import,two runs only those groups, one after
# another on one display; a group:ending (unchanged:close, signal:hup) only that case of it.
# Without KK_CASES every case runs on a display of its own, KK_PARALLEL (default: half the
# cores) at a time: a case mostly waits at a user's pace.
if [[ -z ${KK_CASES:-} ]]; then
  all=()
  for how in close ctrlq exit exitconfig term int hup; do all+=("unchanged:$how"); done
  for how in close ctrlq exit exitconfig; do all+=("taken:$how"); done
  for how in term int hup; do all+=("signal:$how"); done
  all+=(verwerfen import two)
  # The longest first.
  order=(import two signal:term signal:int signal:hup verwerfen taken:close taken:ctrlq
    taken:exit taken:exitconfig)
  for c in "${all[@]}"; do [[ " ${order[*]} " == *" $c "* ]] || order+=("$c"); done
  ((${#order[@]} == ${#all[@]})) || {
    echo "the case list and its order differ"
    exit 1
  }
  par=${KK_PARALLEL:-$((($(nproc 2>/dev/null || echo 2) + 1) / 2))}
  ((par < 1)) && par=1
  logs=$(mktemp -d)
  trap 'rm -rf "$logs"' EXIT
  declare -A job
  running=0
  for c in "${order[@]}"; do
    if ((running >= par)); then
      wait -n
      running=$((running - 1))
    fi
    KK_CASES=$c "$0" "$@" >"$logs/$c" 2>&1 &
    job[$c]=$!
    running=$((running + 1))
  done
  failed=0
  for c in "${order[@]}"; do
    wait "${job[$c]}"
    rc=$?
    if ((rc != 0)); then
      failed=$((failed + 1))
      echo "--- $c: status $rc"
      cat "$logs/$c"
    fi
  done
  if ((failed)); then
    echo "$failed of ${#order[@]} case(s) failed"
    exit 1
  fi
  echo "no ending lost a drawing, every one returned status 0 (${#order[@]} cases)"
  exit 0
fi

failures=0
fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
  command -v import >/dev/null && import -window root "${dir:-/tmp}/fail-$failures.png" 2>/dev/null
}
# A group, or the ending $2 of a group.
want() { [[ ,$KK_CASES, == *,$1,* || ,$KK_CASES, == *,$1:${2:-},* ]]; }

source "$(dirname "$0")/xdo.sh"
needs Xvfb xdotool openbox wmctrl
virtualDisplay 1600x1000x24 || exit 1
unset QT_QPA_PLATFORM

main="Kugelkontor  V4"
# A sanitizer build evaluates and builds its windows several times slower.
pace=1
[[ -n ${ASAN_OPTIONS:-} ]] && pace=3
nap() { sleep "$(awk -v s="$1" -v p="$pace" 'BEGIN { print s * p }')"; }
row1='save-01.01.2026-20:00:00= 3 12 17 25 38 49  5     0   0   0   0   0   0   0   0   0'

# A new folder with the archive on, the sample tickets and an archive of one drawing.
folder() {
  dir=$(mktemp -d)
  cd "$dir" || exit 1
  printf '[common]\r\neditor=/bin/sh\r\narchiv=1\r\n' >tessaro.ini
  cp "$sample" tessaro.src
  printf '[archiv1]\r\n%s\r\n' "$row1" >tessaro.arch
}

run() {
  "$prog" >>"$dir/log" 2>&1 &
  pid=$!
  window "VEW-System" >/dev/null || fail "no system window shown"
  nap 1.5 # the build run ends
}

# Types a drawing into the main window of process $1 (default: $pid) and takes it over
# ("Ziehung ins Archiv übernehmen", "Ja" with the date offered).
takeOver() {
  local p=${1:-$pid} w a
  w=$(window "$main" "$p") || return 1
  xdotool windowactivate --sync "$w" 2>/dev/null
  sleep 0.3
  for k in 1 Return 2 Return 3 Return 4 Return 5 Return 6 Return 7 Return; do
    xdotool key "$k"
    sleep 0.3
  done
  nap 1.5
  a=$(window "Tippreihen-Archiv" "$p") || return 1
  xdotool windowactivate --sync "$a" 2>/dev/null
  sleep 0.3
  xdotool mousemove --window "$a" 529 24 click 1
  keys "Bestätigung" Return
  sleep 0.5
}

# Archiv → the n-th item of the menu in the main window of process $1.
archiveItem() { # pid n
  local w
  w=$(window "$main" "$1") || {
    fail "no main window of $1"
    return 1
  }
  xdotool windowactivate --sync "$w" 2>/dev/null
  sleep 0.3
  openMenuAt "$1" "$w" 25 29 || fail "the menu Archiv did not drop down"
  sleep 0.2
  for _ in $(seq 1 "$2"); do
    xdotool key Down
    sleep 0.2
  done
  xdotool key Return
}

# "Archiv → ArchivFenster aufschalten" in the program $pid.
openArchive() {
  archiveItem "$pid" 1
  window "Tippreihen-Archiv" "$pid" >/dev/null || fail "no archive window"
  sleep 0.5
}

# Opens "Anwendung" and picks an item by counting from its end (1 = "Exit", 2 = "Exit +
# Save Config").
menuFromEnd() { anwendungFromEnd "$1" 0.3; }

end() { # how
  case $1 in
  close) wmctrl -i -c "$(window "$main")" ;;
  ctrlq) keys "$main" ctrl+q ;;
  exit) menuFromEnd 1 ;;
  exitconfig) menuFromEnd 2 ;;
  term | int | hup) kill -s "${1^^}" "$pid" ;;
  esac
}

rows() { grep -c '^save-' "$1" 2>/dev/null || echo 0; }
expectRows() { # file count
  local n
  n=$(rows "$1")
  [[ $n == "$2" ]] || fail "$1 holds $n drawings, not $2"
}

# Unchanged archive: no question, the file as it was, no recovery file.
for how in close ctrlq exit exitconfig term int hup; do
  want unchanged "$how" || continue
  case="unchanged, $how"
  folder
  run
  openArchive
  end $how
  ended
  expectRows tessaro.arch 1
  [[ -e tessaro.arch.offen ]] && fail "a recovery file without unsaved drawings"
done

# A drawing taken over: the question, answered with Return ("Speichern", the default).
for how in close ctrlq exit exitconfig; do
  want taken "$how" || continue
  case="taken over, $how, Speichern"
  folder
  run
  openArchive
  takeOver
  end $how
  keys "Bestätigung" Return
  ended
  expectRows tessaro.arch 2
done

# "Verwerfen" drops it; "Abbrechen" (Escape) keeps the program, a second close asks again.
if want verwerfen; then
case="taken over, close, Abbrechen then Verwerfen"
folder
run
openArchive
takeOver
end close
keys "Bestätigung" Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Abbrechen ended the program"
end ctrlq
keys "Bestätigung" alt+v
ended
expectRows tessaro.arch 1
[[ -e tessaro.arch.offen ]] && fail "a recovery file of discarded drawings"
fi

# A signal ends at once and keeps the drawing for the next start, which offers it.
for how in term int hup; do
  want signal "$how" || continue
  case="taken over, SIG${how^^}"
  folder
  run
  openArchive
  takeOver
  end $how
  ended
  expectRows tessaro.arch 1
  expectRows tessaro.arch.offen 1
  case="taken over, SIG${how^^}, next start"
  "$prog" >>"$dir/log" 2>&1 &
  pid=$!
  keys "Bestätigung" Return # "Ja": into the archive
  sleep 1
  expectRows tessaro.arch 2
  [[ -e tessaro.arch.offen ]] && fail "the recovery file stays after Ja"
  window "VEW-System" >/dev/null
  nap 1.5
  end ctrlq
  ended
done

# Import into a folder without an archive file, take a drawing over, save: all 105 stay.
if want import; then
case="import, take over, save"
folder
rm tessaro.arch
cp "$(dirname "$sample")/../csv/ziehungen-2024.csv" .
run
archiveItem "$pid" 6 # "Ziehungen importieren …"
d=$(window "Ziehungen importieren") && xdotool windowactivate --sync "$d" 2>/dev/null
sleep 0.5
xdotool type --delay 50 ziehungen-2024.csv
sleep 0.5
xdotool key Return
sleep 1
# A completion list shown for the name takes the first Return.
xdotool search --onlyvisible --name "Ziehungen importieren" >/dev/null 2>&1 && xdotool key Return
keys "Information" Return # the import's summary
expectRows tessaro.arch 104
takeOver
archiveItem "$pid" 2 # "Archiv in Archiv-File speichern"
nap 1
expectRows tessaro.arch 105
end ctrlq
ended
fi

# Two Kugelkontor in one folder: the second saves once the first has ended.
if want two; then
case="two instances"
folder
run
first=$pid
openArchive
"$prog" >>"$dir/log2" 2>&1 &
second=$!
pid=$second
window "VEW-System" "$second" >/dev/null
nap 1.5
archiveItem "$second" 1 # "ArchivFenster aufschalten": the lock is held by the first
keys "Warnung" Return
takeOver "$second"
archiveItem "$second" 2 # refused while the first runs
keys "Warnung" Return
expectRows tessaro.arch 1
pid=$first
end ctrlq
ended
pid=$second
archiveItem "$second" 2 # now it is saved
nap 1
expectRows tessaro.arch 2
end ctrlq
ended
fi

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "no ending lost a drawing, every one returned status 0"
