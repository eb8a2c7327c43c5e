#!/bin/bash
# Every C++ file of the project is laid out as its .clang-format says; names the files that
# differ and fails. Skipped (77) without clang-format or outside a git checkout.
#   format.sh SOURCE_ROOT
set -u
root=$1
command -v clang-format >/dev/null || {
  echo "needs clang-format (./setup.sh test installs it)"
  exit 77
}
cd "$root" || exit 1
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null) || {
  echo "not a git checkout"
  exit 77
}
differ=()
for f in $files; do
  [[ -f $f ]] || continue
  clang-format --style=file "$f" | cmp -s - "$f" || differ+=("$f")
done
if ((${#differ[@]})); then
  echo "${#differ[@]} file(s) differ from .clang-format ($(clang-format --version)):"
  printf '  %s\n' "${differ[@]}"
  echo "run: clang-format -i ${differ[*]}"
  exit 1
fi
echo "$(wc -w <<<"$files") files as .clang-format lays them out"
