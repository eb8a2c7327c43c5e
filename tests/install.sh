#!/usr/bin/env bash
# The README's installation on the whole: a plain configure (no GoogleTest needed), the
# build of the two programs and "cmake --install --strip" into a temporary DESTDIR give a
# Release build, stripped, with the menu entry, the icons, the manual pages and the
# AppStream file, and nothing else. The installed programs answer --help and --version
# without a display, and each manual page names every option its program's --help lists.
#   install.sh SOURCE_DIR VERSION [BUILD_DIR]
# BUILD_DIR (else a temporary folder) is configured afresh each time, cache and all, and
# keeps its objects from the last run, so that a second run compiles only what changed.
set -u
src=$(readlink -f "$1")
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build=${3:-$tmp/build}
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
run configure cmake --fresh -S "$src" -B "$build" -G Ninja \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
  fail "not a Release build: $(grep '^CMAKE_BUILD_TYPE' "$build/CMakeCache.txt")"
run build nice cmake --build "$build" --target kugelkontor kugelkontor-pruefen -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
DESTDIR=$dest run install cmake --install "$build" --strip

expected=(
  bin/kugelkontor
  bin/kugelkontor-pruefen
  share/applications/kugelkontor.desktop
  share/icons/hicolor/256x256/apps/kugelkontor.png
  share/icons/hicolor/48x48/apps/kugelkontor.png
  share/man/man1/kugelkontor.1
  share/man/man1/kugelkontor-pruefen.1
  share/metainfo/example.kugelkontor.Kugelkontor.metainfo.xml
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

# The packaging files as they are in packaging/.
for f in share/applications/kugelkontor.desktop share/man/man1/kugelkontor.1 share/man/man1/kugelkontor-pruefen.1 \
  share/metainfo/example.kugelkontor.Kugelkontor.metainfo.xml; do
  cmp -s "$prefix/$f" "$src/packaging/$(basename "$f")" || fail "$f is not packaging/$(basename "$f")"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/kugelkontor.desktop" || fail "the installed menu entry is not valid"
fi

"$src/tests/packaging_files.sh" "$version" "$prefix/share/metainfo/example.kugelkontor.Kugelkontor.metainfo.xml" \
  "$prefix/share/applications/kugelkontor.desktop" "$prefix"/share/man/man1/*.1
case $? in
0) ;;
77) echo "metainfo not validated: no appstreamcli" ;;
*) fail "the installed metainfo or manual pages (above)" ;;
esac

# The stripped programs answer without a display; their pages name every option they list
# ("-platform" and "-display" of Qt as well).
for b in kugelkontor kugelkontor-pruefen; do
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$prefix/bin/$b" --help 2>&1)
  rc=$?
  [[ $rc == 0 ]] || fail "installed $b --help: status $rc: $help"
  v=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$prefix/bin/$b" --version 2>&1)
  [[ $v == "$b (Kugelkontor) $version" ]] || fail "installed $b --version: $v"
  page=$(sed 's/\\-/-/g' "$prefix/share/man/man1/$b.1")
  for option in $(grep -oE '(^|[][ ,|])--?[a-z][a-z0-9-]*' <<<"$help" | sed 's/^[][ ,|]//' | sort -u); do
    grep -qF -- "$option" <<<"$page" || fail "share/man/man1/$b.1 does not name $option of $b --help"
  done
done
if command -v man >/dev/null; then
  for b in kugelkontor kugelkontor-pruefen; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man -M "$prefix/share/man" "$b" 2>/dev/null | grep -q "^NAME" ||
      fail "man -M $prefix/share/man $b finds no page"
  done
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
