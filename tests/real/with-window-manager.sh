#!/bin/sh
# Runs a command on the current X display with openbox managing its windows, as a user's
# desktop would: windows get title bars and frames, and focus follows the window manager.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager announces itself on the root window once it manages the screen. On a
# machine busy compiling that can take many seconds: up to a minute is waited for.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then
        echo "openbox did not start" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
