#!/usr/bin/env bash
# Kugelkontor set-up on Debian or Ubuntu.
#   ./setup.sh start   installs what is missing, builds and starts the program in the current folder
#   ./setup.sh test    installs what is missing, builds and runs every test (also under ASan/UBSan)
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
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool openbox wmctrl x11-utils desktop-file-utils clang-format)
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
configure() { # build-dir, extra cmake args...
  local dir=$1
  shift
  cmake -S "$src" -B "$dir" -G Ninja "$@" >/dev/null
}

case $mode in
start)
  configure "$src/build" -DKK_TESTS=OFF -DKK_BENCH=OFF
  cmake --build "$src/build" --target kugelkontor kugelkontor-pruefen -j "$jobs" 2>/dev/null \
    || cmake --build "$src/build" --target kugelkontor -j "$jobs"
  exec "$src/build/kugelkontor"
  ;;
test)
  configure "$src/build" -DKK_TESTS=ON -DKK_BENCH=ON -DKK_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$src/build" -j "$jobs"
  (cd "$src/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
  # Once more with AddressSanitizer and UndefinedBehaviorSanitizer.
  configure "$src/build-asan" -DKK_TESTS=ON -DKK_BENCH=OFF -DKK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  cmake --build "$src/build-asan" -j "$jobs"
  (cd "$src/build-asan" && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$src/tests/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$jobs")
  ;;
*)
  echo "Aufruf: $0 start|test" >&2
  exit 2
  ;;
esac
