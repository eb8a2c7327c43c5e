#!/usr/bin/env bash
# The AppStream file passes "appstreamcli validate --no-net", is named after its id, starts
# the given desktop entry and has the version as its newest release; each manual page
# carries the version and renders without a warning (with man or groff, where installed).
# Skipped (77) without appstreamcli.
#   packaging_files.sh VERSION METAINFO DESKTOP_ENTRY MANPAGE...
set -u
version=$1
metainfo=$2
desktop=$3
shift 3
if ! command -v appstreamcli >/dev/null; then
  echo "needs appstreamcli (Debian: appstream; ./setup.sh test installs it)"
  exit 77
fi
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate --no-net $metainfo:"$'\n'"$out"
xml=$(<"$metainfo")
id=$(grep -o '<id>[^<]*</id>' <<<"$xml" | sed 's/<[^>]*>//g')
[[ $(basename "$metainfo") == "$id.metainfo.xml" ]] || fail "$metainfo is not named $id.metainfo.xml"
launchable=$(grep -o '<launchable type="desktop-id">[^<]*</launchable>' <<<"$xml" | sed 's/<[^>]*>//g')
[[ $launchable == "$(basename "$desktop")" ]] ||
  fail "the metainfo starts \"$launchable\", the desktop entry is $(basename "$desktop")"
newest=$(grep -o '<release [^>]*version="[^"]*"' <<<"$xml" | head -n1 | sed 's/.*version="//; s/"$//')
[[ $newest == "$version" ]] || fail "the newest release of the metainfo is \"$newest\", project(VERSION) is $version"
name=$(grep -m1 '^Name=' "$desktop" | cut -d= -f2-)
grep -qF "<name>$name</name>" <<<"$xml" || fail "the metainfo does not name the program \"$name\" as the desktop entry does"

for page in "$@"; do
  th=$(grep -m1 '^\.TH ' "$page")
  [[ $th == *"\"Kugelkontor $version\""* ]] || fail "$page: \"$th\" does not carry \"Kugelkontor $version\""
  grep -q '^\.SH NAME$' "$page" || fail "$page: no section NAME"
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  elif command -v groff >/dev/null; then
    warnings=$(preconv "$page" | groff -man -ww -z 2>&1)
  else
    echo "no man and no groff: $page not rendered"
    continue
  fi
  [[ -z $warnings ]] || fail "$page renders with warnings:"$'\n'"$warnings"
done

((failures)) && exit 1
echo "metainfo $id valid for $launchable, version $version; manual pages: $*"
