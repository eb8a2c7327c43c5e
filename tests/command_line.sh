#!/usr/bin/env bash
# Both programs answer --help and --version on a terminal without any display: status 0,
# the German text on stdout, nothing on stderr, no file written, before the window program
# would look for a screen (without one Qt aborts the process).
#   command_line.sh KUGELKONTOR KUGELKONTOR_PRUEFEN VERSION
set -u
gui=$(readlink -f "$1")
checker=$(readlink -f "$2")
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home" "$tmp/cwd"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs one call with no display of any kind; sets out, err and rc.
call() {
  (cd "$tmp/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home" \
    timeout 20 "$@" >"$tmp/out" 2>"$tmp/err")
  rc=$?
  out=$(<"$tmp/out")
  err=$(<"$tmp/err")
}

# name | program | arguments | the first line of stdout | a line stdout holds as well
cases=(
  "gui --help|$gui|--help|Aufruf: kugelkontor [--menu] [QT-OPTIONEN]|  --version      die Version zeigen und beenden"
  "gui -h|$gui|-h|Aufruf: kugelkontor [--menu] [QT-OPTIONEN]|  -h, --help     diese Hilfe zeigen und beenden"
  "gui --hilfe|$gui|--hilfe|Aufruf: kugelkontor [--menu] [QT-OPTIONEN]|  --menu         im Ordner ~/Kugelkontor arbeiten (wird angelegt, falls nötig),"
  "gui --menu --help, no folder made|$gui|--menu --help|Aufruf: kugelkontor [--menu] [QT-OPTIONEN]|"
  "gui --version|$gui|--version|kugelkontor (Kugelkontor) $version|"
  "gui --menu --version|$gui|--menu --version|kugelkontor (Kugelkontor) $version|"
  "checker --help|$checker|--help|Aufruf: kugelkontor-pruefen [-s TIPPDATEI] [--json] Z1 Z2 Z3 Z4 Z5 Z6 [SZ]|  --summe        zuletzt die Summen über alle Ziehungen (je Schein und insgesamt),"
  "checker -h|$checker|-h|Aufruf: kugelkontor-pruefen [-s TIPPDATEI] [--json] Z1 Z2 Z3 Z4 Z5 Z6 [SZ]|  --version      die Version zeigen und beenden"
  "checker --version|$checker|--version|kugelkontor-pruefen (Kugelkontor) $version|"
  "checker --version before numbers|$checker|--version 1 2 3|kugelkontor-pruefen (Kugelkontor) $version|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name prog args first also <<<"$c"
  read -ra argv <<<"$args"
  call "$prog" "${argv[@]}"
  [[ $rc == 0 ]] || fail "$name: status $rc; stderr: $err"
  [[ -z $err ]] || fail "$name: stderr is not empty: $err"
  [[ $(head -n1 <<<"$out") == "$first" ]] || fail "$name: first line is \"$(head -n1 <<<"$out")\", expected \"$first\""
  if [[ -n $also ]] && ! grep -qxF -- "$also" <<<"$out"; then
    fail "$name: no line \"$also\" in:"$'\n'"$out"
  fi
  if [[ $first == *"$version" ]]; then
    [[ $out == "$first" ]] || fail "$name: more than the version line: $out"
  fi
  left=$(cd "$tmp" && find cwd home -mindepth 1 | sort)
  [[ -z $left ]] && continue
  fail "$name: wrote files: $left"
  rm -rf "${tmp:?}/cwd/"* "${tmp:?}/home/"*
done

# An unknown option stays what it was for the checker: the reason and the usage, status 2.
call "$checker" --version --gibtsnicht
[[ $rc == 2 && -z $out && $(head -n1 <<<"$err") == "kugelkontor-pruefen: Unbekannte Option --gibtsnicht" ]] ||
  fail "checker --version --gibtsnicht: status $rc, stdout \"$out\", stderr \"$err\""

((failures)) && exit 1
echo "both programs answer --help and --version without a display"
