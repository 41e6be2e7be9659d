#!/usr/bin/env bash
# The program as a new user meets it, on a virtual screen with a window manager: the first
# window with its palettes apart, a wall chosen from the menu bar drawn from the first click, the
# wall tool chosen from the tool palette with its prompt, a closed room of four walls clicked end
# to end, and a damaged file named at the start. The screenshots are kept in the results folder
# (first-window.png, menu-wall.png, wall-tool.png, closed-room.png, damaged-file-*.png). Skips
# (77) without Xvfb, openbox, xdotool, xwininfo or ImageMagick.
# Usage: premieres-minutes-wm.sh PROGRAM RESULTS_FOLDER
set -u
app=${1:?program}; results=${2:?results folder}
for t in Xvfb openbox xdotool xwininfo import convert awk; do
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
# Ends the program: asked first, killed after 5 s (a changed document asks whether to save).
stop() {
    kill "$apid" 2>/dev/null
    for i in $(seq 1 50); do kill -0 "$apid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$apid" 2>/dev/null; wait "$apid" 2>/dev/null
}
finish() {
    stop
    kill "$wmpid" "$xpid" 2>/dev/null
    rm -rf "$work"
    exit "$1"
}
shot() { import -window root "$results/$1.png" && echo "screenshot: $results/$1.png"; }
# The document window: the largest window of the program named "Untitled".
largest() {
    local best="" area=0 w
    for w in $(xdotool search --onlyvisible --pid "$apid" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Untitled" ] || continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then area=$((WIDTH * HEIGHT)); best=$w; fi
    done
    echo "$best"
}
# The program's shown window titled exactly so (search --name with --pid answers every window of
# the program).
named() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$apid" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
    done
}
doc=""
for i in $(seq 1 300); do
    doc=$(largest)
    [ -n "$doc" ] && break; sleep 0.1
done
[ -n "$doc" ] || { echo "no document window"; cat "$work/program.log"; finish 1; }
sleep 2
shot first-window

# The palettes a new document opens each have a place of their own: none covers another, title
# bars included (the window manager draws them above the client area xdotool reports).
places=()
for name in "Tools" "Coordinates" "Work Plane"; do
    w=$(named "$name")
    [ -n "$w" ] || { echo "no $name palette shown"; fail=1; continue; }
    read -r x y wd ht < <(xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x, y, w, h }')
    echo "$name palette at $x,$y, $wd x $ht"
    places+=("$name:$x:$((y - 24)):$((x + wd)):$((y + ht))")
done
for ((i = 0; i < ${#places[@]}; i++)); do
    for ((j = i + 1; j < ${#places[@]}; j++)); do
        IFS=: read -r na l1 t1 r1 b1 <<<"${places[i]}"
        IFS=: read -r nb l2 t2 r2 b2 <<<"${places[j]}"
        if [ "$l1" -lt "$r2" ] && [ "$l2" -lt "$r1" ] && [ "$t1" -lt "$b2" ] && [ "$t2" -lt "$b1" ]; then
            echo "the $na and $nb palettes cover each other"; fail=1
        fi
    done
done

# The white share of the screen's band between two points (1 = nothing drawn there).
white() {
    convert "$results/$1.png" -crop 240x50+430+290 +repage -colorspace Gray -threshold 90% \
        -format "%[fx:mean]" info:
}
# A wall chosen from the menu bar (Tools > Walls and Blocks > Wall) starts at the first click in
# the view after the menu closed: two clicks draw it across the band between them.
shot menu-wall-before
xdotool mousemove 211 29 click 1; sleep 1
xdotool mousemove 260 52; sleep 0.7
xdotool mousemove 480 52; sleep 0.7
xdotool mousemove 492 50; sleep 0.5
xdotool click 1; sleep 0.3
xdotool mousemove 400 300 click 1; sleep 0.5
xdotool mousemove 700 330 click 1; sleep 0.5
xdotool mousemove 700 600; sleep 0.5
shot menu-wall
avant=$(white menu-wall-before); apres=$(white menu-wall)
if ! awk -v a="$avant" -v b="$apres" 'BEGIN { exit !(b < a - 0.005) }'; then
    echo "no wall between the first two clicks after the menu (white $avant then $apres)"
    fail=1
fi
xdotool key Escape; sleep 0.3

pal=$(named "Tools")
[ -n "$pal" ] || { echo "no tool palette shown"; fail=1; }
if [ -n "$pal" ]; then
    # The walls-and-blocks family button (the wall tool): the first of the palette's second row.
    xdotool mousemove --window "$pal" 14 38 click 1; sleep 0.5
fi
# The document window's drawing view: clicks around its middle.
eval "$(xdotool getwindowgeometry --shell "$doc")"
cx=$((WIDTH / 2)); cy=$((HEIGHT / 2))
xdotool mousemove --window "$doc" $((cx - 150)) $((cy + 100)) click 1; sleep 0.5
xdotool mousemove --window "$doc" $((cx + 150)) $((cy + 60)); sleep 0.5
shot wall-tool
# Three more single walls, each from the end of the last one: a closed room.
for p in "$((cx + 150)) $((cy + 100))" "$((cx + 150)) $((cy + 100))" \
         "$((cx + 150)) $((cy - 100))" "$((cx + 150)) $((cy - 100))" \
         "$((cx - 150)) $((cy - 100))" "$((cx - 150)) $((cy - 100))" \
         "$((cx - 150)) $((cy + 100))"; do
    xdotool mousemove --window "$doc" $p click 1; sleep 0.5
done
xdotool mousemove --window "$doc" $((cx + 250)) $((cy + 200)); sleep 0.5
shot closed-room
kill -0 "$apid" 2>/dev/null || { echo "the program ended"; cat "$work/program.log"; finish 1; }
stop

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

# A damaged file named on the command line: its message, then an empty new document to work in.
printf 'not a drawing' >"$work/abime.kor"
"$app" "$work/abime.kor" >"$work/program3.log" 2>&1 & apid=$!
sleep 5
shot damaged-file-message
message=$(named "Message")
[ -n "$message" ] || { echo "no message for the damaged file"; fail=1; }
[ -n "$message" ] && { xdotool windowactivate --sync "$message" 2>/dev/null; xdotool key --window "$message" Return; }
sleep 2
doc=""
for i in $(seq 1 100); do doc=$(largest); [ -n "$doc" ] && break; sleep 0.1; done
shot damaged-file-then
[ -n "$doc" ] || { echo "no new document after the damaged file's message"; fail=1; }
stop
finish "$fail"
