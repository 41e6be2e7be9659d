#!/usr/bin/env bash
# The program as a new user meets it, on a virtual screen with a window manager: the first
# window with its palettes apart, each at its place, a wall chosen from the menu bar drawn from
# the first click, the wall tool chosen from the tool palette with its prompt, a closed room of
# four walls clicked end to end with the palettes still in front of the document window, the
# room printed to a PDF file from the print dialog (read with poppler's pdfinfo and pdftoppm when
# they are there), the end asked by the system (SIGTERM) while a dialog is up, the palettes'
# places when the window manager starts with the program, and a damaged file named at the
# start. The screenshots are kept in the results folder (first-window.png, menu-wall.png,
# wall-tool.png, closed-room.png, print-dialog.png, printed-page.png, damaged-file-*.png).
# Skips (77) without Xvfb, openbox, xdotool, xwininfo, xprop or ImageMagick.
# Usage: premieres-minutes-wm.sh PROGRAM RESULTS_FOLDER
set -u
app=${1:?program}; results=${2:?results folder}
for t in Xvfb openbox xdotool xwininfo xprop import convert awk; do
    command -v "$t" >/dev/null || { echo "missing $t: skipped"; exit 77; }
done
mkdir -p "$results"
work=$(mktemp -d "${TMPDIR:-/tmp}/kor-wm.XXXX")
home=$work/home; mkdir -p "$home" "$work/run"; chmod 700 "$work/run"
exec 3>"$work/display"
# -noreset: the server would otherwise reset when its last client leaves (the window manager
# stopped between two programs), and a program connecting during the reset fails to start.
Xvfb -displayfd 3 -noreset -screen 0 1600x1000x24 >/dev/null 2>&1 & xpid=$!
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
# A shortcut that ended the program can leave its keys down in the server (xdotool stops at the
# error of sending to the window that went): they are let go, or the server's key repeat would
# play the shortcut in the next program started.
stop() {
    kill "$apid" 2>/dev/null
    for i in $(seq 1 50); do kill -0 "$apid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$apid" 2>/dev/null; wait "$apid" 2>/dev/null
    xdotool keyup Control_L Control_R q w 2>/dev/null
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

# The palettes a new document opens each have a place of their own: the tool palette against the
# screen's right edge, the coordinates and work plane palettes to its left, all in the right half
# of the screen below the top of the document window's content (a window manager taking the
# windows over once left the tool palette at the top-left corner, over the menu bar), and none
# covers another, title bars included (the window manager draws them above the client area
# xdotool reports).
check_places() {
    local places=() name w x y wd ht i j
    for name in "Tools" "Coordinates" "Work Plane"; do
        w=$(named "$name")
        [ -n "$w" ] || { echo "$1: no $name palette shown"; fail=1; continue; }
        read -r x y wd ht < <(xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $NF }
            /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
            END { print x, y, w, h }')
        echo "$1: $name palette at $x,$y, $wd x $ht"
        if [ "$x" -lt 800 ] || [ "$y" -lt 30 ]; then
            echo "$1: the $name palette is out of its place ($x,$y)"; fail=1
        fi
        if [ "$name" = "Tools" ] && [ $((x + wd)) -lt 1590 ]; then
            echo "$1: the tool palette is not against the right edge ($x + $wd)"; fail=1
        fi
        places+=("$name:$x:$((y - 24)):$((x + wd)):$((y + ht))")
    done
    for ((i = 0; i < ${#places[@]}; i++)); do
        for ((j = i + 1; j < ${#places[@]}; j++)); do
            IFS=: read -r na l1 t1 r1 b1 <<<"${places[i]}"
            IFS=: read -r nb l2 t2 r2 b2 <<<"${places[j]}"
            if [ "$l1" -lt "$r2" ] && [ "$l2" -lt "$r1" ] && [ "$t1" -lt "$b2" ] && [ "$t2" -lt "$b1" ]; then
                echo "$1: the $na and $nb palettes cover each other"; fail=1
            fi
        done
    done
}
check_places "start"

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

# After the clicks in the view the palettes are still in front of the document window: above it
# in the window manager's stacking order (bottom to top).
xdotool mousemove --window "$doc" $((cx + 250)) $((cy + 200)) click 1; sleep 0.5
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,//g')
rank() {
    local i=0 id want
    want=$(printf '0x%x' "$1")
    for id in $stacking; do
        [ "$((id))" = "$((want))" ] && { echo "$i"; return; }
        i=$((i + 1))
    done
    echo -1
}
echo "stacking (bottom to top): $stacking"
docrank=$(rank "$doc")
for name in "Tools" "Coordinates" "Work Plane"; do
    w=$(named "$name")
    [ -n "$w" ] || { echo "no $name palette after the clicks"; fail=1; continue; }
    r=$(rank "$w")
    if [ "$docrank" -lt 0 ] || [ "$r" -le "$docrank" ]; then
        echo "the $name palette is behind the document window after clicks in the view"; fail=1
    fi
done

# The room printed from the print dialog to its file destination (a PDF in the home folder):
# the document's name as its title, the walls in their own colours (no selection colour), the
# room whole on the page.
xdotool key --window "$doc" ctrl+p; sleep 3
shot print-dialog
xdotool key Return; sleep 5
pdf=$(find "$home" -name '*.pdf' | head -n 1)
if [ -z "$pdf" ]; then
    echo "no PDF file printed"; fail=1
elif command -v pdfinfo >/dev/null && command -v pdftoppm >/dev/null; then
    pdfinfo "$pdf" | tee "$work/pdfinfo.txt"
    grep -q '^Title: *Untitled$' "$work/pdfinfo.txt" || { echo "the PDF's title is not the document's name"; fail=1; }
    pdftoppm -r 50 -png -singlefile "$pdf" "$work/page" && cp "$work/page.png" "$results/printed-page.png"
    # Pixels of a colour (not grey) and the drawing's box against the page's edges.
    read -r couleurs gauche droite haut bas < <(convert "$work/page.png" -depth 8 txt:- | awk -F'[(),: ]+' '
        NR > 1 { x = $1; y = $2; r = $3; g = $4; b = $5
            if (r + g + b > 600) next
            mx = r; if (g > mx) mx = g; if (b > mx) mx = b
            mn = r; if (g < mn) mn = g; if (b < mn) mn = b
            if (mx - mn > 60) c++
            if (!n++ || x < l) l = x; if (x > rt) rt = x; if (!t || y < t) t = y; if (y > bt) bt = y }
        END { print c + 0, l + 0, rt + 0, t + 0, bt + 0 }')
    read -r pw ph < <(identify -format '%w %h' "$work/page.png")
    echo "printed page $pw x $ph: drawing $gauche..$droite x $haut..$bas, $couleurs coloured pixels"
    [ "$couleurs" -eq 0 ] || { echo "the printed walls are in a colour (the selection's?)"; fail=1; }
    if [ "$gauche" -le 0 ] || [ "$haut" -le 0 ] || [ "$droite" -ge $((pw - 1)) ] || [ "$bas" -ge $((ph - 1)) ]; then
        echo "the printed room touches the page's edge (cut off)"; fail=1
    fi
fi

# The end asked by the system while a dialog is up (SIGTERM): the dialog goes, the quit asks
# about the changed room; asked again, the program ends without asking more.
xdotool key --window "$doc" ctrl+o; sleep 2
kill -TERM "$apid"; sleep 3
shot sigterm-question
question=$(named "Kor")
[ -n "$question" ] || { echo "no save question after the end was asked with a dialog up"; fail=1; }
kill -TERM "$apid"
ended=0
for i in $(seq 1 100); do kill -0 "$apid" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
[ "$ended" = 1 ] || echo "still running 10 s after the second SIGTERM"
[ "$ended" = 1 ] || fail=1
stop

# Waits up to 15 s for the program to end on its own.
ends() {
    for i in $(seq 1 150); do kill -0 "$apid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}
# The print dialog up in an unchanged document: the end asked by the system ends the program,
# asking nothing.
"$app" >"$work/program4.log" 2>&1 & apid=$!
doc=""
for i in $(seq 1 300); do doc=$(largest); [ -n "$doc" ] && break; sleep 0.1; done
sleep 1
[ -n "$doc" ] && xdotool key --window "$doc" ctrl+p
sleep 3
kill -TERM "$apid"
ends || { echo "still running 15 s after SIGTERM with the print dialog up"; fail=1; }
stop

# A palette's place survives quitting and starting again: the tool palette moved, the document
# saved, the program quit and started again with it.
"$app" >"$work/program6.log" 2>&1 & apid=$!
doc=""
for i in $(seq 1 300); do doc=$(largest); [ -n "$doc" ] && break; sleep 0.1; done
sleep 1
tools=$(named "Tools")
if [ -n "$doc" ] && [ -n "$tools" ]; then
    # Moved as a person moves it: dragged by its title bar with the mouse. The window manager
    # takes the keyboard while it moves a window, which once looked to the program like going
    # to the background: its palettes hid and the drag ended where it had begun.
    read -r px py pw < <(xwininfo -id "$tools" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } END { print x, y, w }')
    xdotool mousemove $((px + pw / 2)) $((py - 8)); sleep 0.3
    xdotool mousedown 1; sleep 0.3
    xdotool mousemove_relative -- -10 10; sleep 0.2
    xdotool mousemove_relative -- -200 200; sleep 0.2
    xdotool mousemove_relative -- -190 190; sleep 0.3
    xdotool mouseup 1; sleep 1
    read -r mx my < <(xwininfo -id "$tools" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } END { print x, y }')
    if [ $((px - mx)) -lt 350 ] || [ $((my - py)) -lt 350 ]; then
        echo "the tool palette dragged by its title bar did not follow ($px,$py -> $mx,$my)"; fail=1
    fi
    [ -n "$(named "Tools")" ] || { echo "the tool palette is gone after its drag"; fail=1; }
    xdotool key --window "$doc" ctrl+s; sleep 2
    xdotool key ctrl+a; xdotool type "$work/places.kor"; xdotool key Return; sleep 2
    xdotool key --window "$doc" ctrl+q
    ends || { echo "still running after Quit"; fail=1; }
    stop
    if [ -f "$work/places.kor" ]; then
        "$app" "$work/places.kor" >"$work/program7.log" 2>&1 & apid=$!
        tools=""
        for i in $(seq 1 300); do tools=$(named "Tools"); [ -n "$tools" ] && break; sleep 0.1; done
        sleep 2
        tools=$(named "Tools")
        [ -n "$tools" ] || { echo "no tool palette after starting again with the document"; cat "$work/program7.log"; finish 1; }
        read -r ax ay < <(xwininfo -id "$tools" | awk '/Absolute upper-left X/ { x = $NF }
            /Absolute upper-left Y/ { y = $NF } END { print x, y }')
        echo "tool palette moved to $mx,$my, after starting again at $ax,$ay"
        if [ $((ax - mx)) -gt 3 ] || [ $((mx - ax)) -gt 3 ] || [ $((ay - my)) -gt 3 ] || [ $((my - ay)) -gt 3 ]; then
            echo "the tool palette's place did not survive quitting and starting again"; fail=1
        fi
        stop
    else
        echo "the document was not saved (no $work/places.kor)"; fail=1
    fi
else
    echo "no document window or tool palette to move"; fail=1; stop
fi

# The window manager starting with the program (it takes the windows over while they are
# shown): each palette at its place all the same.
for essai in 1 2; do
    kill "$wmpid" 2>/dev/null; wait "$wmpid" 2>/dev/null; sleep 0.3
    "$app" >"$work/program5.log" 2>&1 & apid=$!
    for i in $(seq 1 600); do
        [ -n "$(xdotool search --pid "$apid" 2>/dev/null)" ] && break; sleep 0.02
    done
    [ "$essai" = 2 ] && sleep 0.3
    openbox >/dev/null 2>&1 & wmpid=$!
    sleep 4
    doc=$(largest)
    check_places "window manager started with the program ($essai)"
    stop
done
# Closing the last document window ends the program.
"$app" >"$work/program2.log" 2>&1 & apid=$!
doc=""
for i in $(seq 1 300); do doc=$(largest); [ -n "$doc" ] && break; sleep 0.1; done
sleep 1
[ -n "$doc" ] && xdotool key --window "$doc" ctrl+w
ends || { echo "still running after its last window closed"; fail=1; }
xdotool keyup Control_L Control_R w 2>/dev/null

# A damaged file named on the command line: its message, then an empty new document to work in.
printf 'not a drawing' >"$work/abime.kor"
"$app" "$work/abime.kor" >"$work/program3.log" 2>&1 & apid=$!
message=""
for i in $(seq 1 300); do message=$(named "Message"); [ -n "$message" ] && break; sleep 0.1; done
sleep 1
shot damaged-file-message
[ -n "$message" ] || { echo "no message for the damaged file"; cat "$work/program3.log"; fail=1; }
[ -n "$message" ] && { timeout 5 xdotool windowactivate --sync "$message" 2>/dev/null; xdotool key --window "$message" Return; }
sleep 2
doc=""
for i in $(seq 1 100); do doc=$(largest); [ -n "$doc" ] && break; sleep 0.1; done
shot damaged-file-then
[ -n "$doc" ] || { echo "no new document after the damaged file's message"; fail=1; }
stop
finish "$fail"
