#!/bin/sh
# Runs a command on the current X display with openbox managing its windows, as a user's
# desktop would: windows get title bars and frames, and focus follows the window manager.
log=$(mktemp)
start_wm() {
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
}
start_wm
# The window manager announces itself on the root window once it manages the screen. On a
# machine busy compiling that can take many seconds: up to a minute is waited for. One that
# ended before it got that far is started again, twice at most.
tries=0
restarts=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if ! kill -0 "$wm" 2>/dev/null && [ "$restarts" -lt 2 ]; then
        restarts=$((restarts + 1))
        echo "openbox ended before it managed the screen; started again" >&2
        cat "$log" >&2
        start_wm
    fi
    if [ "$tries" -gt 1200 ]; then
        echo "openbox did not start" >&2
        cat "$log" >&2
        kill "$wm" 2>/dev/null
        rm -f "$log"
        exit 1
    fi
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -f "$log"
exit $status
