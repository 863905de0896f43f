#!/usr/bin/env bash
# The sheet on several monitors of one X server: a screen big enough for all,
# divided with `xrandr --setmonitor` (Qt makes one screen of each). The primary
# monitor is not the leftmost, and the monitors differ in height. One case per
# layout:
#   two    LEFT 1280 x 1024 at 0,0; MAIN (primary) 1920 x 1200 right of it
#   three  LEFT 1024 x 768 at its bottom; MAIN (primary) 1920 x 1200; RIGHT
#          1280 x 1024 at the top
# In each: the sheet opens at its designed place, is dragged onto every
# monitor and across monitor edges with its hole exact and no key colour
# anywhere, is pulled back only past the bounding box of all monitors (not
# past one monitor's bottom), and its menu opens on the monitor under the
# pointer and stays on it near that monitor's edges.
# shellcheck disable=SC2034  # read by lib.sh
case "${3:-}" in
    two) E2E_SCREEN_W=3200 E2E_SCREEN_H=1200 ;;
    three) E2E_SCREEN_W=4224 E2E_SCREEN_H=1200 ;;
esac
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

# name x y w h; MAIN holds the screen's output and is the primary.
case "$CASE" in
    two) monitors=("LEFT 0 0 1280 1024" "MAIN 1280 0 1920 1200") ;;
    three) monitors=("LEFT 0 432 1024 768" "MAIN 1024 0 1920 1200" "RIGHT 2944 0 1280 1024") ;;
    *) fail "unknown case '$CASE'" ;;
esac
for monitor in "${monitors[@]}"; do
    read -r name x y w h <<<"$monitor"
    # A leading "*" makes a monitor the primary one.
    output=none prefix=""
    [ "$name" = MAIN ] && output=screen prefix="*"
    xrandr --setmonitor "$prefix$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$output" >/dev/null
done
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: ${#monitors[@]}" ] ||
    fail "not ${#monitors[@]} monitors: $(xrandr --listmonitors)"
xrandr --listmonitors | grep -q ' \*MAIN ' || fail "MAIN is not the primary monitor: $(xrandr --listmonitors)"

sheet_at() {
    LAST_SEEN=$(window_geometry Hide)
    [ "$LAST_SEEN" = "$1 $2 $SHEET_W $SHEET_H" ]
}
# The sheet shows black and the backdrop only, the backdrop exactly in the
# hole's 96 x 96 opening (a 100 x 100 hole inside its 2-pixel frame), as far
# as the sheet is on the screen.
hole_exact() {
    local area colours
    area=$(sheet_on_screen)
    # shellcheck disable=SC2086  # four numbers
    colours=$("$PROBE" colours $area)
    LAST_SEEN="at $area: $(tr '\n' ' ' <<<"$colours")"
    [ "$(awk -v c="$BACKDROP_HEX" '$1 == c { n = $2 } END { print n + 0 }' <<<"$colours")" = $((96 * 96)) ] &&
        [ -z "$(awk -v c="$BACKDROP_HEX" '$1 != "000000" && $1 != c' <<<"$colours")" ]
}

# drag_sheet_to X Y [WANT_X WANT_Y]: drags the black area so that the sheet's
# corner follows to X,Y, checking the hole half-way (wherever the sheet then
# straddles), and expects the sheet at WANT (X,Y unless given) once the
# release has been handled.
drag_sheet_to() {
    local x0 y0 px py want_x=${3:-$1} want_y=${4:-$2}
    read -r x0 y0 _ <<<"$(window_geometry Hide)"
    px=$((x0 + 300)) py=$((y0 + 20))
    local hx=$((px + ($1 - x0) / 2)) hy=$((py + ($2 - y0) / 2))
    press 1 "$px" "$py"
    move_to "$px" "$py" "$hx" "$hy"
    wait_until 10 "the sheet half-way to $1,$2" sheet_at $((x0 + ($1 - x0) / 2)) $((y0 + ($2 - y0) / 2))
    wait_until 5 "the hole to be exact half-way to $1,$2" hole_exact
    move_to "$hx" "$hy" $((px + $1 - x0)) $((py + $2 - y0))
    wait_until 10 "the sheet to follow to $1,$2" sheet_at "$1" "$2"
    release 1
    wait_until 10 "the sheet to end at $want_x,$want_y" sheet_at "$want_x" "$want_y"
    # A sheet that stays must still be there once the release has surely been
    # handled (the pointer still rests on its black area).
    if [ "$want_x $want_y" = "$1 $2" ]; then
        sync_with_program
        sheet_at "$want_x" "$want_y" || fail "the sheet ended at $LAST_SEEN, expected $want_x,$want_y"
    fi
    wait_until 5 "the hole to be exact at $want_x,$want_y" hole_exact
}

# menu_within X Y MX0 MY0 MX1 MY1: a right click at X,Y opens the menu inside
# the rectangle from MX0,MY0 to MX1,MY1 (the monitor under the pointer).
menu_within() {
    open_menu "$1" "$2"
    local mx my mw mh
    read -r _ mx my mw mh _ <<<"$(menu_line)"
    ((mx >= $3 && my >= $4 && mx + mw <= $5 && my + mh <= $6)) ||
        fail "a right click at $1,$2 opened the menu at $mx,$my, $mw x $mh, not inside $3,$4 - $5,$6"
    xdotool key Escape
    wait_until 10 "Esc to close the menu" menu_closed
}

start_backdrop
start_veilix
sheet_at "$SHEET_X" "$SHEET_Y" || fail "the sheet opened at $LAST_SEEN"
add_hole r
hole_exact || fail "the new hole: $LAST_SEEN"

case "$CASE" in
    two)
        # Onto MAIN, across LEFT's right edge, then back across it to straddle
        # both, past LEFT's bottom (1024) yet inside the desktop (1200): stays.
        drag_sheet_to 2000 300
        drag_sheet_to 900 800
        # LEFT's right edge and bottom, MAIN's left edge: each menu stays on
        # the monitor it was opened on.
        menu_within 1270 820 0 0 1280 1024
        menu_within 1000 1015 0 0 1280 1024
        menu_within 1290 1130 1280 0 3200 1200
        # Past the desktop's right edge (3200): back to x 0; past its bottom
        # (1200): back to y 0.
        drag_sheet_to 2600 300 0 300
        drag_sheet_to 100 900 100 0
        ;;
    three)
        # Across each edge onto each monitor; then straddling MAIN and RIGHT,
        # past RIGHT's bottom (1024) yet inside the desktop (1200): stays.
        drag_sheet_to 1500 600
        drag_sheet_to 3300 200
        drag_sheet_to 2600 800
        menu_within 2935 900 1024 0 2944 1200
        menu_within 2950 1015 2944 0 4224 1024
        # Back onto LEFT; then past the desktop's right edge (4224): x 0.
        drag_sheet_to 100 800
        drag_sheet_to 3600 800 0 800
        ;;
esac
expect_alive "at the end"
echo "PASS"
