#!/usr/bin/env bash
# The program as a new user meets it, on a virtual screen with a window manager: the first
# window, the wall tool chosen from the tool palette with its prompt, and a closed room of four
# walls clicked end to end. The screenshots are kept in the results folder (first-window.png,
# wall-tool.png, closed-room.png). Skips (77) without Xvfb, openbox, xdotool or ImageMagick.
# Usage: premieres-minutes-wm.sh PROGRAM RESULTS_FOLDER
set -u
app=${1:?program}; results=${2:?results folder}
for t in Xvfb openbox xdotool import; do
    command -v "$t" >/dev/null || { echo "missing $t: skipped"; exit 77; }
done
mkdir -p "$results"
work=$(mktemp -d "${TMPDIR:-/tmp}/kor-wm.XXXX")
home=$work/home; mkdir -p "$home" "$work/run"; chmod 700 "$work/run"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 >/dev/null 2>&1 & xpid=$!
for i in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state \
       XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
openbox >/dev/null 2>&1 & wmpid=$!
sleep 0.5
"$app" >"$work/program.log" 2>&1 & apid=$!
fail=0
finish() {
    kill "$apid" 2>/dev/null; wait "$apid" 2>/dev/null
    kill "$wmpid" "$xpid" 2>/dev/null
    rm -rf "$work"
    exit "$1"
}
shot() { import -window root "$results/$1.png" && echo "screenshot: $results/$1.png"; }
# The document window: the largest window of the program named "Untitled".
largest() {
    local best="" area=0 w
    for w in $(xdotool search --onlyvisible --pid "$apid" --name "Untitled" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then area=$((WIDTH * HEIGHT)); best=$w; fi
    done
    echo "$best"
}
doc=""
for i in $(seq 1 300); do
    doc=$(largest)
    [ -n "$doc" ] && break; sleep 0.1
done
[ -n "$doc" ] || { echo "no document window"; cat "$work/program.log"; finish 1; }
sleep 2
shot first-window
pal=$(xdotool search --onlyvisible --pid "$apid" --name "^Tools$" 2>/dev/null | head -n 1)
[ -n "$pal" ] || { echo "no tool palette shown"; fail=1; }
if [ -n "$pal" ]; then
    # The chain-of-walls button: the fourth of the palette's first row.
    xdotool mousemove --window "$pal" 84 12 click 1; sleep 0.5
fi
# The document window's drawing view: clicks around its middle.
eval "$(xdotool getwindowgeometry --shell "$doc")"
cx=$((WIDTH / 2)); cy=$((HEIGHT / 2))
xdotool mousemove --window "$doc" $((cx - 150)) $((cy + 100)) click 1; sleep 0.5
xdotool mousemove --window "$doc" $((cx + 150)) $((cy + 60)); sleep 0.5
shot wall-tool
for p in "$((cx + 150)) $((cy + 100))" "$((cx + 150)) $((cy - 100))" \
         "$((cx - 150)) $((cy - 100))" "$((cx - 150)) $((cy + 100))"; do
    xdotool mousemove --window "$doc" $p click 1; sleep 0.5
done
xdotool mousemove --window "$doc" $((cx + 250)) $((cy + 200)); sleep 0.5
shot closed-room
kill -0 "$apid" 2>/dev/null || { echo "the program ended"; cat "$work/program.log"; finish 1; }
kill "$apid" 2>/dev/null; wait "$apid" 2>/dev/null

# Waits up to 15 s for the program to end on its own.
ends() {
    for i in $(seq 1 150); do kill -0 "$apid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}
# Closing the last document window ends the program.
"$app" >"$work/program2.log" 2>&1 & apid=$!
doc=""
for i in $(seq 1 300); do doc=$(largest); [ -n "$doc" ] && break; sleep 0.1; done
sleep 1
[ -n "$doc" ] && xdotool key --window "$doc" ctrl+w
ends || { echo "still running after its last window closed"; fail=1; }
finish "$fail"
