#!/usr/bin/env bash
# The README's installation on the whole: a plain configure (no GoogleTest needed), the
# build of the two programs and "cmake --install --strip" into a temporary DESTDIR give a
# Release build, stripped, with the menu entry and the icons, and nothing else.
#   install.sh SOURCE_DIR
set -u
src=$(readlink -f "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build=$tmp/build
dest=$tmp/root
prefix=$dest/usr/local
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
run() { # log-name, command...
  local log=$tmp/$1.log
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "FAIL: $*"
    exit 1
  fi
}

# As on a machine without the test frameworks: finding them would be an error.
run configure cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
  fail "not a Release build: $(grep '^CMAKE_BUILD_TYPE' "$build/CMakeCache.txt")"
run build nice cmake --build "$build" --target kugelkontor kugelkontor-pruefen -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
DESTDIR=$dest run install cmake --install "$build" --strip

expected=(
  bin/kugelkontor
  bin/kugelkontor-pruefen
  share/applications/kugelkontor.desktop
  share/icons/hicolor/256x256/apps/kugelkontor.png
  share/icons/hicolor/48x48/apps/kugelkontor.png
)
installed=$(cd "$prefix" 2>/dev/null && find . -type f | sed 's|^\./||' | sort)
[[ $installed == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
  fail "installed files differ; found under $prefix:"$'\n'"$(cd "$dest" && find . -type f)"

for b in kugelkontor kugelkontor-pruefen; do
  f=$prefix/bin/$b
  [[ -x $f ]] || { fail "$b not installed as a program"; continue; }
  sections=$(readelf -S -W "$f" 2>&1)
  grep -q ' \.text ' <<<"$sections" || fail "$b: readelf cannot read it: $sections"
  grep -Eq ' \.(debug_info|symtab) ' <<<"$sections" && fail "$b is not stripped"
done

# The stripped checker still works.
out=$("$prefix/bin/kugelkontor-pruefen" -s "$src/tests/data/tickets/muster.src" 1 2 3 4 5 6 7 2>&1)
rc=$?
[[ $rc == 0 && -n $out ]] || fail "installed kugelkontor-pruefen: status $rc, output: $out"

cmp -s "$prefix/share/applications/kugelkontor.desktop" "$src/packaging/kugelkontor.desktop" ||
  fail "the menu entry is not packaging/kugelkontor.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/kugelkontor.desktop" || fail "the installed menu entry is not valid"
fi

# Each icon in the folder of its size: width and height from the PNG header.
for size in 256 48; do
  f=$prefix/share/icons/hicolor/${size}x${size}/apps/kugelkontor.png
  [[ -f $f ]] || continue
  dims=$(od -An -tu1 -j16 -N8 "$f" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [[ $dims == "${size}x${size}" ]] || fail "icon in ${size}x${size} is $dims"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "installed: $(printf '%s ' "${expected[@]}")"
