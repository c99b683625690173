#!/usr/bin/env bash
# Runs a test on a virtual display of its own. The interface tests move the system's pointer
# and send input through their windows; on a display shared by several test processes one
# process's pointer moves reach the windows of another. VOSKAR_XVFB_ARGS adds server options.
set -uo pipefail
dir=$(mktemp -d)
# shellcheck disable=SC2086 # the options are words
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 -noreset ${VOSKAR_XVFB_ARGS:-} \
    3>"$dir/display" 2>"$dir/server.log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
for _ in $(seq 1 500); do
    number=$(tr -dc '0-9' <"$dir/display")
    [[ -n "$number" && "$(wc -l <"$dir/display")" -ge 1 ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.02
done
if [[ -z "${number:-}" ]]; then
    echo "the virtual display did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
