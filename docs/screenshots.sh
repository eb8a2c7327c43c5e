#!/usr/bin/env bash
# Renews the README's screenshots: the user's walk through the program (a window test) on a
# virtual display with a window manager, so that the pictures show the windows as on a
# desktop. Needs xvfb, openbox and a build with tests:
#   docs/screenshots.sh [BUILD_DIR]
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(readlink -f "${1:-$src/build}")
if [[ -z ${KK_SHOTS_INNER:-} ]]; then
  KK_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
sleep 1
QT_QPA_PLATFORM=xcb KK_SCREENSHOT_DIR="$src/docs" \
  "$build/tests/kk_gui_tests" --gtest_filter='ScenarioTest.*'
