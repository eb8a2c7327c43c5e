#!/usr/bin/env bash
# Kugelkontor set-up on Debian or Ubuntu.
#   ./setup.sh start   installs what is missing, builds the program (Release, in build-release)
#                      and starts it in the current folder
#   ./setup.sh test    installs what is missing, builds and runs every test (in build), and
#                      once more under ASan/UBSan (in build-asan)
set -euo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode=${1:-start}

# qt6-translations-l10n: Qt's own dialog texts and buttons in German.
packages=(cmake g++ ninja-build qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core fonts-liberation)
if [[ $mode == test ]]; then
  # The process tests drive the real program on a virtual display with a window manager;
  # desktop-file-validate checks the menu entry; xwininfo and xprop (x11-utils) tell where a
  # window's frame stands.
  # clang-format: every source file is checked against .clang-format.
  # appstream: appstreamcli validates the AppStream metainfo file.
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool openbox wmctrl x11-utils desktop-file-utils clang-format appstream)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) == 0 ]]; then
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  else
    echo "Es fehlen Pakete. Bitte einmal ausführen:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
# A progress line: the minutes and seconds since the start, then what comes now.
say() { printf '[%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"; }
configure() { # build-dir, extra cmake args...
  local dir=$1
  shift
  cmake -S "$src" -B "$dir" -G Ninja "$@" >/dev/null
}

case $mode in
start)
  # A folder of its own: `build` is the test build of ./setup.sh test.
  say "Konfigurieren (Release) in build-release"
  configure "$src/build-release" -DCMAKE_BUILD_TYPE=Release -DKK_TESTS=OFF -DKK_BENCH=OFF
  say "Übersetzen"
  cmake --build "$src/build-release" --target kugelkontor kugelkontor-pruefen -j "$jobs" 2>/dev/null \
    || cmake --build "$src/build-release" --target kugelkontor -j "$jobs"
  say "Start von build-release/kugelkontor"
  exec "$src/build-release/kugelkontor"
  ;;
test)
  say "Konfigurieren: build (RelWithDebInfo) und build-asan (Debug, ASan/UBSan)"
  configure "$src/build" -DKK_TESTS=ON -DKK_BENCH=ON -DKK_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo &
  normal=$!
  configure "$src/build-asan" -DKK_TESTS=ON -DKK_BENCH=OFF -DKK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug &
  asan=$!
  wait $normal
  wait $asan
  say "Übersetzen: build ($jobs Jobs)"
  cmake --build "$src/build" -j "$jobs" >"$src/build/setup-build.log" 2>&1 || {
    grep -v '^\[[0-9]*/[0-9]*\] ' "$src/build/setup-build.log" | tail -n 60 || true
    say "Übersetzen fehlgeschlagen: build (ganz in build/setup-build.log)"
    exit 1
  }
  # The sanitizer build compiles while the tests of the first mostly wait on programs at a
  # user's pace; nice leaves those programs the processor first.
  say "Übersetzen mit ASan/UBSan: build-asan, nebenher (Protokoll in build-asan/setup-build.log)"
  # A session of its own, so that an early end stops its compilers too.
  setsid nice -n 10 cmake --build "$src/build-asan" -j "$jobs" >"$src/build-asan/setup-build.log" 2>&1 &
  asan=$!
  trap 'kill -- -$asan 2>/dev/null' EXIT
  say "Tests: build"
  rc=0
  (cd "$src/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") || rc=$?
  if ((rc)); then
    say "Tests fehlgeschlagen: build"
    exit $rc
  fi
  kill -0 $asan 2>/dev/null && say "Warten auf die Übersetzung von build-asan"
  if ! wait $asan; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$src/build-asan/setup-build.log" | tail -n 60 || true
    say "Übersetzen fehlgeschlagen: build-asan (ganz in build-asan/setup-build.log)"
    exit 1
  fi
  trap - EXIT
  say "Tests mit ASan/UBSan: build-asan"
  (cd "$src/build-asan" && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$src/tests/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs") || rc=$?
  if ((rc)); then
    say "Tests fehlgeschlagen: build-asan"
    exit $rc
  fi
  say "Alle Tests bestanden"
  ;;
*)
  echo "Aufruf: $0 start|test" >&2
  exit 2
  ;;
esac
