#!/bin/sh
# The libraries depend one way: the target graph of the configured build has no cycle, the
# windows of systems/, archive/ and tickets/ do not reach the main window's library, the
# logic libraries reach no window library, and no window reaches the checker's front in cli/.
#
# Usage: target_graph.sh CMAKE BUILD_DIR   (writes the graph with CMAKE --graphviz)
#        target_graph.sh - GRAPH.dot       (checks a graph written before)
set -eu

cmake=$1
where=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ "$cmake" = - ]; then
    dot=$where
else
    "$cmake" --graphviz="$tmp/graph.dot" "$where" >"$tmp/configure.log" 2>&1 || {
        cat "$tmp/configure.log"
        echo "target_graph: cmake --graphviz failed in $where"
        exit 1
    }
    dot=$tmp/graph.dot
fi

# An edge reads:  "node3" -> "node7"  // kk_state -> kk_tickets_model
sed -n 's|^ *"[^"]*" -> "[^"]*".*// *\([^ ]*\) -> \([^ ]*\) *$|\1 \2|p' "$dot" >"$tmp/edges"
if [ ! -s "$tmp/edges" ]; then
    echo "target_graph: no edges read from $dot"
    exit 1
fi

status=0
if ! tsort "$tmp/edges" >/dev/null 2>"$tmp/tsort.log"; then
    echo "target_graph: the target graph has a cycle:"
    sed -e "s|^tsort: ||" -e "s|$tmp/edges: ||" "$tmp/tsort.log"
    status=1
fi

# reaches FROM TO...: fails when FROM depends on one of TO, directly or not.
reaches() {
    awk -v from="$1" -v to="$2" '
        { next_[$1] = next_[$1] " " $2 }
        END {
            n = split(to, t, " ")
            for (i = 1; i <= n; ++i) bad[t[i]] = 1
            queue[1] = from; seen[from] = 1; head = 1; tail = 1
            while (head <= tail) {
                node = queue[head++]
                m = split(next_[node], out, " ")
                for (j = 1; j <= m; ++j) {
                    if (out[j] in seen) continue
                    seen[out[j]] = 1
                    queue[++tail] = out[j]
                    if (out[j] in bad) { print from " reaches " out[j]; found = 1 }
                }
            }
            exit found ? 1 : 0
        }' "$tmp/edges"
}

for lib in kk_uicore kk_geld kk_ergebnis kk_state kk_tickets_model kk_tickets kk_app_config kk_app_readerdialogs kk_systems kk_engine kk_archive kk_summen kk_checker; do
    if ! grep -q "^$lib " "$tmp/edges"; then
        echo "target_graph: no target $lib in the graph"
        status=1
    fi
    reaches "$lib" "kk_ui kk_app_host kk_app_gui kk_tickets_gui kk_systems_gui kk_archive_gui Qt6::Gui Qt6::Widgets" || status=1
done
for win in kk_tickets_gui kk_systems_gui kk_archive_gui; do
    reaches "$win" "kk_app_gui" || status=1
done
# The windows count with the logic libraries the checker uses, never with the checker.
for win in kk_ui kk_app_host kk_tickets_gui kk_systems_gui kk_archive_gui kk_app_gui kugelkontor; do
    if ! grep -q "^$win " "$tmp/edges"; then
        echo "target_graph: no target $win in the graph"
        status=1
    fi
    reaches "$win" "kk_checker kugelkontor-pruefen" || status=1
done
exit $status
