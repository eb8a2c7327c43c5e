#!/bin/bash
# What the libraries' files include, directly or through other headers of the project:
# the logic libraries no header of a window library, and the windows of tickets/, systems/
# and archive/ no header of the main window's library and not its widget tables (they reach
# it through app/host.h).
# A header is included without a link, so the target graph alone would not show either.
#
# Usage: library_includes.sh SOURCE_ROOT LIBRARY_SOURCES
#   LIBRARY_SOURCES: one line per library: name, source folder, its source files.
set -eu

root=$1
list=$2
logic="kk_uicore kk_geld kk_ergebnis kk_state kk_tickets_model kk_tickets kk_app_config kk_app_readerdialogs kk_systems kk_engine kk_archive kk_summen kk_checker"
windows="kk_ui kk_app_host kk_app_gui kk_tickets_gui kk_systems_gui kk_archive_gui"
owned="kk_tickets_gui kk_systems_gui kk_archive_gui"

declare -A listed   # library -> 1 when the list names it
declare -A files    # library -> its files, relative to the root
declare -A window   # header -> library of the windows that it belongs to
declare -A mainwin  # header -> of the main window's library
while read -r lib dir rest; do
    [ -n "$lib" ] || continue
    listed[$lib]=1
    rel=${dir#"$root"/}
    for f in $rest; do
        case $f in /*) continue ;; *.cpp | *.h) ;; *) continue ;; esac
        files[$lib]+=" $rel/$f"
    done
done <"$list"

# A library's headers: those it lists and those beside its source files.
headers_of() {
    local f
    for f in ${files[$1]:-}; do
        case $f in
        *.h) echo "$f" ;;
        *.cpp) [ -f "$root/${f%.cpp}.h" ] && echo "${f%.cpp}.h" ;;
        esac
    done
    return 0
}
# The main window's headers without a source file of their own (placement.h) count too,
# unless a library lists them.
for h in "$root"/app/*.h; do
    [ -f "${h%.h}.cpp" ] || window[app/${h##*/}]=kk_app_gui
done
for lib in $windows; do
    for h in $(headers_of "$lib"); do window[$h]=$lib; done
done
for h in $(headers_of kk_app_gui); do mainwin[$h]=1; done
for h in "${!window[@]}"; do [ "${window[$h]}" = kk_app_gui ] && mainwin[$h]=1; done

# The project headers a file includes, directly or not, each with the file that includes it.
declare -A seen via
closure() {
    seen=() via=()
    local queue=("$1") f inc
    while [ ${#queue[@]} -gt 0 ]; do
        f=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r inc; do
            [ -f "$root/$inc" ] || inc=$(dirname "$f")/$inc
            [ -f "$root/$inc" ] || continue
            [ -n "${seen[$inc]:-}" ] && continue
            seen[$inc]=1
            via[$inc]=$f
            queue+=("$inc")
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$root/$f")
    done
}

status=0
checked=0
for lib in $logic $owned; do
    if [ -z "${listed[$lib]:-}" ]; then
        echo "library_includes: $lib is not in $list"
        status=1
    fi
    for f in ${files[$lib]:-}; do
        checked=$((checked + 1))
        closure "$f"
        for h in "${!seen[@]}"; do
            bad=
            case " $logic " in *" $lib "*) [ -n "${window[$h]:-}" ] && bad=${window[$h]} ;; esac
            case " $owned " in *" $lib "*) [ -n "${mainwin[$h]:-}" ] && bad=kk_app_gui ;; esac
            # The main window's widget tables are its own; the windows it owns ask through host.h.
            case " $owned " in *" $lib "*) [ "$h" = app/widgets.h ] && bad="the main window's widget tables" ;; esac
            if [ -n "$bad" ]; then
                echo "$f ($lib) includes $h of $bad (from ${via[$h]})"
                status=1
            fi
        done
    done
done
if [ $checked -eq 0 ]; then
    echo "library_includes: no source files in $list"
    status=1
fi
exit $status
