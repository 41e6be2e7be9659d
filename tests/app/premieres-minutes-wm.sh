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
# Every step waits for what it awaits (a window shown and taking the keys, a menu open, the
# view's cross-hair where the mouse went last, a file written whole, a palette moved, the
# program ended), looking again every tenth of a second up to a generous bound, and never for
# a fixed time: on a busy machine the steps come later, not differently. KOR_WM_PATIENCE sets
# that bound in seconds (180).
# Skips (77) without Xvfb, openbox, xdotool, xwininfo, xprop or ImageMagick.
# Usage: premieres-minutes-wm.sh PROGRAM RESULTS_FOLDER
set -u
app=${1:?program}; results=${2:?results folder}
for t in Xvfb openbox xdotool xwininfo xprop import convert awk; do
    command -v "$t" >/dev/null || { echo "missing $t: skipped"; exit 77; }
done
patience=${KOR_WM_PATIENCE:-180}
mkdir -p "$results"
work=$(mktemp -d "${TMPDIR:-/tmp}/kor-wm.XXXX")
home=$work/home; mkdir -p "$home" "$work/run"; chmod 700 "$work/run"
apid=""; wmpid=""
fail=0

# Runs the command (its output thrown away) every tenth of a second until it succeeds, for at
# most the given number of seconds; fails when the time ran out. The command runs in this shell:
# what it finds it leaves in variables.
await() {
    local limit=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$limit" ] || return 1
        sleep 0.1
    done
}
# The time in milliseconds (the decimal sign of EPOCHREALTIME follows the locale).
now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((t / 1000))
}

exec 3>"$work/display"
# -noreset: the server would otherwise reset when its last client leaves (the window manager
# stopped between two programs), and a program connecting during the reset fails to start.
Xvfb -displayfd 3 -noreset -screen 0 1600x1000x24 >/dev/null 2>&1 & xpid=$!
if ! await "$patience" test -s "$work/display"; then
    echo "no virtual screen"; kill "$xpid" 2>/dev/null; rm -rf "$work"; exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state \
       XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# The program has ended (the shell reaps its children as they end).
gone() { ! kill -0 "$apid" 2>/dev/null; }
# Waits for the program to end on its own.
ends() { await "$patience" gone; }
# Ends the program: asked first, killed when it has not ended 15 s later (a changed document
# asks whether to save). A shortcut that ended the program can leave its keys down in the server
# (xdotool stops at the error of sending to the window that went): they are let go, or the
# server's key repeat would play the shortcut in the next program started.
stop() {
    if [ -n "$apid" ]; then
        kill "$apid" 2>/dev/null
        await 15 gone || kill -9 "$apid" 2>/dev/null
        wait "$apid" 2>/dev/null
    fi
    xdotool keyup Control_L Control_R q w 2>/dev/null
}
finish() {
    stop
    kill "$wmpid" "$xpid" 2>/dev/null
    rm -rf "$work"
    exit "$1"
}
snap() { import -window root "$results/$1.png"; }
shot() { snap "$1" && echo "screenshot: $results/$1.png"; }

# The window manager is up once the check window it names on the root window exists (the one of
# a window manager that ended is destroyed with it).
wm_up() {
    local id
    id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
    [ -n "$id" ] && xwininfo -id "$id" >/dev/null 2>&1
}
start_wm() {
    openbox >/dev/null 2>&1 & wmpid=$!
    await "$patience" wm_up || { echo "the window manager did not start"; finish 1; }
}
start_wm

# The program's shown windows, one a line: "id x y width height title", the client area's place
# on the screen (within the window manager's frame) and size. Two commands whatever the number of
# windows: the shown windows of the program, then the tree of every window with its title and
# place.
windows() {
    local ids tree w line
    ids=$(xdotool search --onlyvisible --pid "$apid" 2>/dev/null) || return 0
    tree=$(xwininfo -root -tree 2>/dev/null)
    for w in $ids; do
        line=$(grep -m 1 "^ *$(printf '0x%x' "$w") \"" <<<"$tree")
        [[ $line =~ \"(.*)\":\ .*\ ([0-9]+)x([0-9]+)[^\ ]*\ +\+(-?[0-9]+)\+(-?[0-9]+)$ ]] || continue
        echo "$w ${BASH_REMATCH[4]} ${BASH_REMATCH[5]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[1]}"
    done
}
# In a list of windows (the first argument), the one titled exactly so (the second): its id,
# then (with a third argument) its place and size.
among() {
    local w x y wd ht title
    while read -r w x y wd ht title; do
        [ "$title" = "$2" ] || continue
        if [ -n "${3:-}" ]; then echo "$x $y $wd $ht"; else echo "$w"; fi
        return 0
    done <<<"$1"
    return 1
}
# The program's shown window titled exactly so.
named() { among "$(windows)" "$1"; }
# The place and size of the program's window of that title: "x y width height".
place() { among "$(windows)" "$1" place; }
# The document window: the largest window of the program named "Untitled".
largest() {
    local best="" area=0 w x y wd ht title
    while read -r w x y wd ht title; do
        [ "$title" = "Untitled" ] || continue
        if [ $((wd * ht)) -gt "$area" ]; then area=$((wd * ht)); best=$w; fi
    done < <(windows)
    echo "$best"
}
# A document window shown: its id in doc.
has_doc() { doc=$(largest); [ -n "$doc" ]; }
shown() { [ -n "$(named "$1")" ]; }
# The window of that title shown and active, taking the keys: its id in win.
front() {
    win=$(named "$1")
    [ -n "$win" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]
}
# How many menus of the program are open (the menu bar's menu and its submenus).
menus() {
    local w n=0
    for w in $(xdotool search --onlyvisible --pid "$apid" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_MENU' && n=$((n + 1))
    done
    echo "$n"
}
menus_open() { [ "$(menus)" = "$1" ]; }
# The view's cross-hair drawn through the mouse's place: the program has handled every click
# and move sent before the mouse went there. Its lines are looked for 60 pixels below and to the
# right of the mouse, within 10 pixels of where they pass (a snap may move them).
crosshair_at_mouse() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    import -window root "$work/now.png" || return 1
    [ "$(convert "$work/now.png" -crop 21x1+$((X - 10))+$((Y + 60)) +repage -colorspace Gray \
        -format '%[fx:minima]' info:)" = 0 ] &&
        [ "$(convert "$work/now.png" -crop 1x21+$((X + 60))+$((Y - 10)) +repage -colorspace Gray \
            -format '%[fx:minima]' info:)" = 0 ]
}
# Waits for the program to have handled the mouse up to its last move over the view.
caught_up() {
    await "$patience" crosshair_at_mouse && return
    echo "$1: no cross-hair where the mouse went last"; fail=1
}

# The palettes have settled: each shown, and none moved for a second. A window manager taking
# the windows over moves them through passing places first, and the program holds a palette
# within its bounds only once its place has settled. (Call with steady="" before the first.)
steady=""; steady_since=0
settled() {
    local list now name p t
    list=$(windows)
    now=""
    for name in "Tools" "Coordinates" "Work Plane"; do
        p=$(among "$list" "$name" place) || { steady=""; return 1; }
        now+="$p;"
    done
    t=$(now_ms)
    if [ "$now" != "$steady" ]; then
        steady=$now; steady_since=$t
        return 1
    fi
    [ $((t - steady_since)) -ge 1000 ]
}
# The palettes settled and each at its place (checked quietly).
settled_at_places() { settled && check_places "" quiet; }

# The palettes a new document opens each have a place of their own: the tool palette against the
# screen's right edge, the coordinates and work plane palettes to its left, all in the right half
# of the screen below the top of the document window's content (a window manager taking the
# windows over once left the tool palette at the top-left corner, over the menu bar), and none
# covers another, title bars included (the window manager draws them above the client area
# xdotool reports). Quiet (a second argument), it only answers whether they are.
check_places() {
    local label=$1 quiet=${2:-} bad=0 list places=() name x y wd ht i j
    say() { [ -n "$quiet" ] || echo "$label: $*"; }
    list=$(windows)
    for name in "Tools" "Coordinates" "Work Plane"; do
        if ! read -r x y wd ht < <(among "$list" "$name" place); then
            say "no $name palette shown"; bad=1; continue
        fi
        say "$name palette at $x,$y, $wd x $ht"
        if [ "$x" -lt 800 ] || [ "$y" -lt 30 ]; then
            say "the $name palette is out of its place ($x,$y)"; bad=1
        fi
        if [ "$name" = "Tools" ] && [ $((x + wd)) -lt 1590 ]; then
            say "the tool palette is not against the right edge ($x + $wd)"; bad=1
        fi
        places+=("$name:$x:$((y - 24)):$((x + wd)):$((y + ht))")
    done
    for ((i = 0; i < ${#places[@]}; i++)); do
        for ((j = i + 1; j < ${#places[@]}; j++)); do
            IFS=: read -r na l1 t1 r1 b1 <<<"${places[i]}"
            IFS=: read -r nb l2 t2 r2 b2 <<<"${places[j]}"
            if [ "$l1" -lt "$r2" ] && [ "$l2" -lt "$r1" ] && [ "$t1" -lt "$b2" ] && [ "$t2" -lt "$b1" ]; then
                say "the $na and $nb palettes cover each other"; bad=1
            fi
        done
    done
    [ -n "$quiet" ] || [ "$bad" = 0 ] || fail=1
    return "$bad"
}
# Waits for the palettes to settle at their places, then checks them aloud.
places_after() {
    steady=""
    await "$patience" settled_at_places ||
        echo "$1: the palettes did not settle at their places within $patience s"
    check_places "$1"
}

"$app" >"$work/program.log" 2>&1 & apid=$!
await "$patience" has_doc || { echo "no document window"; cat "$work/program.log"; finish 1; }
places_after "start"
shot first-window

# The white share of the screen's band between two points (1 = nothing drawn there).
white() {
    convert "$results/$1.png" -crop 240x50+430+290 +repage -colorspace Gray -threshold 90% \
        -format "%[fx:mean]" info:
}
# A wall chosen from the menu bar (Tools > Walls and Blocks > Wall) starts at the first click in
# the view after the menu closed: two clicks draw it across the band between them. The pauses
# between the mouse's moves and clicks are a person's pace (the toolkit opens a submenu under a
# mouse that rests on its item), not waits for the program.
shot menu-wall-before
avant=$(white menu-wall-before)
xdotool mousemove 211 29 click 1
await "$patience" menus_open 1 || { echo "the Tools menu did not open"; fail=1; }
xdotool mousemove 260 52
await "$patience" menus_open 2 || { echo "the Walls and Blocks submenu did not open"; fail=1; }
xdotool mousemove 480 52; sleep 0.2
xdotool mousemove 492 50; sleep 0.2
xdotool click 1
await "$patience" menus_open 0 || { echo "the menu stayed open after its Wall item"; fail=1; }
xdotool mousemove 500 300 click 1
caught_up "menu wall"
xdotool mousemove 700 330 click 1
caught_up "menu wall"
xdotool mousemove 700 600
caught_up "menu wall"
# The wall between the two clicks.
wall_drawn() {
    snap menu-wall || return 1
    apres=$(white menu-wall)
    awk -v a="$avant" -v b="$apres" 'BEGIN { exit !(b < a - 0.005) }'
}
if ! await "$patience" wall_drawn; then
    echo "no wall between the first two clicks after the menu (white $avant then $apres)"
    fail=1
fi
echo "screenshot: $results/menu-wall.png"
xdotool key Escape

pal=$(named "Tools")
[ -n "$pal" ] || { echo "no tool palette shown"; fail=1; }
if [ -n "$pal" ]; then
    # The walls-and-blocks family button (the wall tool): the first of the palette's second row.
    xdotool mousemove --window "$pal" 14 38 click 1
fi
# The document window's drawing view: clicks around its middle, for a room small enough that
# it prints whole on one page at the print scale, the menu's wall too (pens are as wide on
# paper as the print settings say, so a room cut at the page's edge shows).
eval "$(xdotool getwindowgeometry --shell "$doc")"
cx=$((WIDTH / 2)); cy=$((HEIGHT / 2))
rw=60; rh=40
# A click in the view at a person's pace: the mouse moves on to the middle of the view once it
# has clicked, and the next click comes half a second after the cross-hair followed it there.
# The program counts a double click by when it reads the clicks: two clicks at one place sent
# half a second apart but read together by a busy program would make one.
click_view() {
    xdotool mousemove --window "$doc" "$1" "$2" click 1
    xdotool mousemove --window "$doc" "$cx" "$cy"
    caught_up "$3"
    sleep 0.5
}
click_view $((cx - rw)) $((cy + rh)) "wall tool"
xdotool mousemove --window "$doc" $((cx + rw)) $((cy + rh / 2))
caught_up "wall tool"
shot wall-tool
# Three more single walls, each from the end of the last one: a closed room.
for p in "$((cx + rw)) $((cy + rh))" "$((cx + rw)) $((cy + rh))" \
         "$((cx + rw)) $((cy - rh))" "$((cx + rw)) $((cy - rh))" \
         "$((cx - rw)) $((cy - rh))" "$((cx - rw)) $((cy - rh))" \
         "$((cx - rw)) $((cy + rh))"; do
    click_view $p "closed room"
done
xdotool mousemove --window "$doc" $((cx + 250)) $((cy + 200))
caught_up "closed room"
shot closed-room
gone && { echo "the program ended"; cat "$work/program.log"; finish 1; }

# After the clicks in the view the palettes are still in front of the document window: above it
# in the window manager's stacking order (bottom to top). Quiet (an argument), it only answers
# whether they are.
stacking() {
    local quiet=${1:-} list shown docrank name w r bad=0
    rank() {
        local i=0 id want
        want=$(printf '0x%x' "$1")
        for id in $list; do
            [ "$((id))" = "$((want))" ] && { echo "$i"; return; }
            i=$((i + 1))
        done
        echo -1
    }
    shown=$(windows)
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,//g')
    [ -n "$quiet" ] || echo "stacking (bottom to top): $list"
    docrank=$(rank "$doc")
    for name in "Tools" "Coordinates" "Work Plane"; do
        w=$(among "$shown" "$name")
        if [ -z "$w" ]; then
            [ -n "$quiet" ] || echo "no $name palette after the clicks"
            bad=1; continue
        fi
        r=$(rank "$w")
        if [ "$docrank" -lt 0 ] || [ "$r" -le "$docrank" ]; then
            [ -n "$quiet" ] || echo "the $name palette is behind the document window after clicks in the view"
            bad=1
        fi
    done
    [ -n "$quiet" ] || [ "$bad" = 0 ] || fail=1
    return "$bad"
}
# The click handled (the mouse moved on after it, its cross-hair followed), the palettes are
# looked at once they are in front again, or after the time allowed.
xdotool mousemove --window "$doc" $((cx + 250)) $((cy + 200)) click 1
caught_up "click in the view"
xdotool mousemove --window "$doc" $((cx + 300)) $((cy + 200))
caught_up "click in the view"
await "$patience" stacking quiet
stacking

# The room printed from the print dialog to its file destination (a PDF in the home folder):
# the document's name as its title, the walls in their own colours (no selection colour), the
# room whole on the page. The PDF is read once the dialog has gone and the file ends with the
# PDF's end mark.
printed() {
    pdf=$(find "$home" -name '*.pdf' | head -n 1)
    [ -n "$pdf" ] && ! shown "Print" && tail -c 32 "$pdf" | grep -q '%%EOF'
}
xdotool key --window "$doc" ctrl+p
if await "$patience" front "Print"; then
    shot print-dialog
    xdotool key Return
else
    echo "no print dialog taking the keys"; fail=1
fi
pdf=""
await "$patience" printed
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
asked() { shown "Kor" && ! shown "Open"; }
xdotool key --window "$doc" ctrl+o
await "$patience" shown "Open" || { echo "no Open chooser"; fail=1; }
kill -TERM "$apid"
await "$patience" asked || { echo "no save question after the end was asked with a dialog up"; fail=1; }
shot sigterm-question
kill -TERM "$apid"
ends || { echo "still running $patience s after the second SIGTERM"; fail=1; }
stop

# The print dialog up in an unchanged document: the end asked by the system ends the program,
# asking nothing.
"$app" >"$work/program4.log" 2>&1 & apid=$!
doc=""
await "$patience" has_doc || { echo "no document window (second start)"; fail=1; }
[ -n "$doc" ] && xdotool key --window "$doc" ctrl+p
await "$patience" shown "Print" || { echo "no print dialog (second start)"; fail=1; }
kill -TERM "$apid"
ends || { echo "still running $patience s after SIGTERM with the print dialog up"; fail=1; }
stop

# A palette's place survives quitting and starting again: the tool palette moved, the document
# saved, the program quit and started again with it.
"$app" >"$work/program6.log" 2>&1 & apid=$!
doc=""
await "$patience" has_doc
steady=""
await "$patience" settled_at_places
tools=$(named "Tools")
# The tool palette moved from where it was (px, py) by at least 350 pixels left and down: its
# place in mx, my.
moved() {
    read -r mx my _ < <(place "Tools") || return 1
    [ $((px - mx)) -ge 350 ] && [ $((my - py)) -ge 350 ]
}
# The file saved whole: the program writes it beside under another name and renames it at the
# end, the chooser gone.
saved() { [ -s "$work/places.kor" ] && ! shown "Save As"; }
if [ -n "$doc" ] && [ -n "$tools" ]; then
    # Moved as a person moves it: dragged by its title bar with the mouse, at a person's pace.
    # The window manager takes the keyboard while it moves a window, which once looked to the
    # program like going to the background: its palettes hid and the drag ended where it had
    # begun. Later, on a busy machine, they hid once the drag had ended but before the program
    # had read that the keyboard was back, and the palette went back where it was.
    read -r px py pw _ < <(place "Tools")
    mx=$px; my=$py
    xdotool mousemove $((px + pw / 2)) $((py - 8)); sleep 0.3
    xdotool mousedown 1; sleep 0.3
    xdotool mousemove_relative -- -10 10; sleep 0.2
    xdotool mousemove_relative -- -200 200; sleep 0.2
    xdotool mousemove_relative -- -190 190; sleep 0.3
    xdotool mouseup 1
    if ! await "$patience" moved; then
        echo "the tool palette dragged by its title bar did not follow ($px,$py -> $mx,$my)"; fail=1
    fi
    # Settled where the drag left it.
    steady=""
    await "$patience" settled
    read -r mx my _ < <(place "Tools")
    [ -n "$(named "Tools")" ] || { echo "the tool palette is gone after its drag"; fail=1; }
    xdotool key --window "$doc" ctrl+s
    if await "$patience" front "Save As"; then
        xdotool key ctrl+a; xdotool type "$work/places.kor"; xdotool key Return
        if ! await "$patience" saved; then
            shot save-chooser
            echo "the chooser did not save the document; the program's windows:"; windows
        fi
    else
        echo "no Save As chooser taking the keys"; fail=1
    fi
    xdotool key --window "$doc" ctrl+q
    ends || { shot quit; echo "still running $patience s after Quit"; fail=1; }
    stop
    if [ -f "$work/places.kor" ]; then
        "$app" "$work/places.kor" >"$work/program7.log" 2>&1 & apid=$!
        # The tool palette at the place it was moved to, or elsewhere once the palettes have
        # settled and the time allowed has passed.
        back() {
            settled || return 1
            read -r ax ay _ < <(place "Tools")
            [ $((ax - mx)) -le 3 ] && [ $((mx - ax)) -le 3 ] && [ $((ay - my)) -le 3 ] && [ $((my - ay)) -le 3 ]
        }
        steady=""
        await "$patience" back
        if ! read -r ax ay _ < <(place "Tools"); then
            echo "no tool palette after starting again with the document"; cat "$work/program7.log"; finish 1
        fi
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
# shown): each palette at its place all the same. The second time it starts a moment later.
program_window() { [ -n "$(xdotool search --pid "$apid" 2>/dev/null)" ]; }
for essai in 1 2; do
    kill "$wmpid" 2>/dev/null; wait "$wmpid" 2>/dev/null
    "$app" >"$work/program5.log" 2>&1 & apid=$!
    limit=$((SECONDS + patience))
    until program_window || [ "$SECONDS" -ge "$limit" ]; do sleep 0.02; done
    [ "$essai" = 2 ] && sleep 0.3
    start_wm
    places_after "window manager started with the program ($essai)"
    stop
done
# Closing the last document window ends the program.
"$app" >"$work/program2.log" 2>&1 & apid=$!
doc=""
await "$patience" has_doc || { echo "no document window (closing it)"; fail=1; }
[ -n "$doc" ] && xdotool key --window "$doc" ctrl+w
ends || { echo "still running $patience s after its last window closed"; fail=1; }
xdotool keyup Control_L Control_R w 2>/dev/null

# A damaged file named on the command line: its message, then an empty new document to work in.
printf 'not a drawing' >"$work/abime.kor"
"$app" "$work/abime.kor" >"$work/program3.log" 2>&1 & apid=$!
message=""
if await "$patience" shown "Message"; then
    message=$(named "Message")
    # Shown, it takes the keys (the window manager may give them to it late).
    front "Message" || xdotool windowactivate "$message" 2>/dev/null
    await "$patience" front "Message" || echo "the damaged file's message is not the active window"
    shot damaged-file-message
    if front "Message"; then xdotool key Return; else xdotool key --window "$message" Return; fi
else
    shot damaged-file-message
    echo "no message for the damaged file"; cat "$work/program3.log"; fail=1
fi
after_message() { ! shown "Message" && has_doc; }
doc=""
await "$patience" after_message
shot damaged-file-then
[ -n "$doc" ] || { echo "no new document after the damaged file's message"; fail=1; }
stop
finish "$fail"
