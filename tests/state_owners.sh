#!/bin/bash
# Each field of lotto::state() is written from the one folder that the table "Who writes the
# shared state" (docs/ARCHITECTURE.md) names for it; other folders read it, or hand what they
# found to the owner. Every field of `struct State` must be in the table.
#
# What a grep can see, and so what this checks: a write through the names the code gives
# the state, `s.`, `st.`, `state().` and `lotto::state().`, followed by indices and members
# and then =, a compound assignment, ++, --, .fill(, .clear( or .swap(; ++ or -- before it;
# and a non-const reference bound to a field (`T &x = s.field`). A file that names the
# state anything but s or st fails, so that its writes are not missed.
# What it cannot see: a field passed to a function taking a non-const reference, a lambda
# or function returning a reference to a field, a pointer to a field, the assignment of the
# whole state (resetState), and a write inside a macro. The counts of the evaluation
# (the table's "not checked" row) are not checked: they are written through references by
# the evaluation.
# The compiler sees all of it: in a scratch copy, declare each field const except in the
# translation units of its owner's folder and build; every error is a write.
#
# Usage: state_owners.sh SOURCE_ROOT TABLE_FILE
set -eu

root=$1
table=$2
folders="app tickets systems archive cli ui geld"

# The fields of struct State, in app/state.h.
fields=$(sed -n '/^struct State {/,/^};/p' "$root/app/state.h" \
    | grep -E '^    [A-Za-z_][A-Za-z0-9_:<>, ]*[ &*]+[A-Za-z_][A-Za-z0-9_]*( = [^;]*|\{[^;]*\})?;' \
    | grep -v static | sed -E 's/ = [^;]*;.*|\{[^;]*\};.*|;.*//; s/.*[ &*]//')
[ -n "$fields" ] || { echo "state_owners: no fields of struct State in $root/app/state.h"; exit 1; }

# The table: "| owner/ | `field`, `field` ... |" rows of its section. "./" is the root folder.
declare -A owner unchecked
rows=$(sed -n '/^## Who writes the shared state/,/^## /p' "$table" | grep -E '^\| *(`?[a-z.]+/`?|not checked)')
[ -n "$rows" ] || { echo "state_owners: no table \"Who writes the shared state\" in $table"; exit 1; }
while IFS= read -r row; do
    cell=$(echo "$row" | cut -d'|' -f2)
    list=$(echo "$row" | cut -d'|' -f3)
    who=$(echo "$cell" | grep -oE '[a-z.]+/' | head -1 || true)
    for f in $(echo "$list" | grep -oE '`[A-Za-z_][A-Za-z0-9_]*`' | tr -d '`'); do
        case $cell in
        *"not checked"*) unchecked[$f]=1 ;;
        *) owner[$f]=${who%/} ;;
        esac
    done
done <<<"$rows"

status=0
for f in $fields; do
    if [ -z "${owner[$f]:-}" ] && [ -z "${unchecked[$f]:-}" ]; then
        echo "state_owners: field $f of struct State has no owner in $table"
        status=1
    fi
done
for f in "${!owner[@]}"; do
    case " $(echo $fields) " in *" $f "*) ;; *)
        echo "state_owners: $table names $f, which struct State does not have"
        status=1
        ;;
    esac
done

files=$(cd "$root" && { find $folders -name '*.cpp' -o -name '*.h' 2>/dev/null; ls ./*.cpp ./*.h 2>/dev/null || true; } | sed 's|^\./||' | sort)
[ -n "$files" ] || { echo "state_owners: no source files under $root"; exit 1; }

# The names a file gives the state: only s and st are seen below.
alias='&[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(lotto::)?state\(\)[[:space:]]*;'
for file in $files; do
    if grep -E "$alias" "$root/$file" | grep -qvE '&[[:space:]]*(s|st)[[:space:]]*='; then
        echo "$file names the state other than s or st: its writes would not be seen"
        status=1
    fi
done

# Copies without comments (a write in a comment would only make the check stricter), each
# line prefixed with its file's folder, so that one grep a field covers every file.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for file in $files; do
    case $file in */*) folder=${file%%/*} ;; *) folder=. ;; esac
    sed -E 's|//.*||' "$root/$file" | awk -v f="$file" -v d="$folder" '{ print d "\t" f ":" NR ":" $0 }'
done >"$tmp/sources"

ref='(s|st|state\(\)|lotto::state\(\))'
chain='((\[[^]]*\])|\.[A-Za-z_][A-Za-z0-9_]*)*'
op='[[:space:]]*(=([^=]|$)|[-+*/%|&^]=|<<=|>>=|\+\+|--|\.fill\(|\.clear\(|\.swap\()'
for f in $fields; do
    [ -n "${owner[$f]:-}" ] || continue
    hits=$(grep -E \
        -e "(^|[^A-Za-z0-9_.>])$ref\.$f$chain$op" \
        -e "(\+\+|--)[[:space:]]*$ref\.$f([^A-Za-z0-9_]|$)" \
        -e "[A-Za-z0-9_>][[:space:]]*&[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*$ref\.$f([^A-Za-z0-9_]|$)" \
        "$tmp/sources" \
        | grep -vE "const[^=]*&[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*$ref\.$f" \
        | grep -vE "^${owner[$f]//./\\.}"$'\t' || true)
    while IFS=$'\t' read -r folder where; do
        [ -n "$folder" ] || continue
        loc=$(echo "$where" | cut -d: -f1-2)
        code=$(echo "$where" | cut -d: -f3- | sed -E 's/^[[:space:]]+|[[:space:]]+$//g')
        echo "$loc writes $f, which ${owner[$f]}/ owns: $code"
        status=1
    done <<<"$hits"
done
exit $status
