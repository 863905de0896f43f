#!/usr/bin/env bash
# The desktop changes under a running sheet, one case per change:
#   manager_replaced  the window manager is replaced (openbox --replace), then
#                     ends (none), then starts again: each time the sheet keeps
#                     its place, its hole and its menu, and stays borderless
#   screen_shrinks    the screen is made smaller (xrandr) so that the sheet
#                     lies past its new right and bottom edges: nothing is
#                     lost, and the next release on the black area pulls the
#                     sheet back against the new desktop
#   server_gone.idle, server_gone.menu, server_gone.drag
#                     the X server ends while the sheet waits, while its menu
#                     is open, and mid-drag: the program ends at once with
#                     exit code 1 and one sentence on standard error
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

manager_window() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{ print $NF }'; }
sheet_at() {
    LAST_SEEN=$(managed_sheet_geometry)
    [ "$LAST_SEEN" = "$1 $2 $SHEET_W $SHEET_H" ]
}

# sheet_intact WHEN: at its designed place, borderless (the backdrop shows
# right next to each edge), its hole showing the backdrop and its black area
# black, no key colour anywhere on it, and its menu opening at a right click.
sheet_intact() {
    local when=$1 point x y
    wait_until 10 "the sheet at its designed place $when" sheet_at "$SHEET_X" "$SHEET_Y"
    for point in "$((SHEET_X - 1)) $((SHEET_Y + 10))" "$((SHEET_X + 10)) $((SHEET_Y - 1))" \
        "$((SHEET_X + SHEET_W)) $((SHEET_Y + 10))" "$((SHEET_X + 10)) $((SHEET_Y + SHEET_H))"; do
        read -r x y <<<"$point"
        pixel_is "$x" "$y" "$BACKDROP_RGB" || fail "$when, next to the sheet, $x,$y shows $(pixel "$x" "$y")"
    done
    pixel_is $((HOLE_X + 50)) $((HOLE_Y + 50)) "$BACKDROP_RGB" ||
        fail "$when, the hole shows $(pixel $((HOLE_X + 50)) $((HOLE_Y + 50)))"
    pixel_is $((HOLE_X + 150)) $((HOLE_Y + 50)) "$BLACK_RGB" || fail "$when, the black area beside the hole is not black"
    no_lime_area "$SHEET_X $SHEET_Y $SHEET_W $SHEET_H" || fail "$when: $LAST_SEEN"
    open_menu $((SHEET_X + 500)) $((SHEET_Y + 200))
    xdotool key Escape
    wait_until 10 "Esc to close the menu $when" menu_closed
    expect_alive "$when"
}
# no_lime_area "X Y W H": not one pixel of the key colour in that area.
no_lime_area() {
    local seen
    # shellcheck disable=SC2086  # four numbers
    seen=$("$PROBE" colours $1)
    ! grep -q "^$LIME " <<<"$seen" || { LAST_SEEN="lime shows at $1"; return 1; }
}

manager_is_new() { manager_running && [ "$(manager_window)" != "$1" ]; }
# A manager that ends leaves its check window's id on the root behind.
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# server_gone_ends_program: ends the X server and expects the program's end.
server_gone_ends_program() {
    kill -TERM "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    unset DISPLAY
    wait_for_exit 5
    [ "$EXIT_CODE" = 1 ] || fail "the program ended with exit code $EXIT_CODE, expected 1"
    local said
    said=$(cat "$WORK/veilix.err")
    [ "$said" = "veilix: the connection to the X server was lost." ] ||
        fail "the program said on standard error: '$said'"
}

case "$CASE" in
    manager_replaced)
        xsetroot -solid "#$BACKDROP_HEX"
        start_openbox
        wait_until 20 "the window manager to start" manager_running
        start_veilix
        add_hole r
        sheet_intact "under the first manager"

        first=$(manager_window)
        start_openbox --replace
        wait_until 20 "the new manager to take over" manager_is_new "$first"
        sheet_intact "under the manager that replaced it"

        kill -TERM "$MANAGER_PID"
        wait_until 20 "the manager to end" process_gone "$MANAGER_PID"
        sheet_intact "with no manager"

        # The ended manager's check window id stays on the root, and the new
        # one may get the same id (the server reuses the connection's id
        # range): the stale mark goes first.
        xprop -root -remove _NET_SUPPORTING_WM_CHECK
        start_openbox
        wait_until 20 "the manager to start again" manager_running
        sheet_intact "under the manager started again"
        ;;
    screen_shrinks)
        start_backdrop
        start_veilix
        add_hole r
        # 800 x 600: the sheet (its right edge at 925, its bottom at 647)
        # overhangs both new edges.
        xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 >/dev/null
        xrandr --addmode screen 800x600
        xrandr --output screen --mode 800x600
        [ "$(xdpyinfo | awk '/dimensions:/ { print $2 }')" = 800x600 ] || fail "the screen did not shrink"
        sleep 0.5
        expect_alive "after the screen shrank"
        sheet_at "$SHEET_X" "$SHEET_Y" || fail "the screen's change moved the sheet to $LAST_SEEN"
        # A click on the black area: the release pulls the sheet back to 0, 0.
        xdotool mousemove $((SHEET_X + 300)) $((SHEET_Y + 200)) click 1
        wait_until 10 "the sheet pulled back to 0,0" sheet_at 0 0
        pixel_is 50 $((50 + 50)) "$BACKDROP_RGB" || fail "the hole shows $(pixel 50 100) after the pull-back"
        pixel_is 150 100 "$BLACK_RGB" || fail "the black beside the hole is $(pixel 150 100)"
        no_lime_area "0 0 $SHEET_W $SHEET_H" || fail "$LAST_SEEN"
        # Moved into the smaller screen's bottom-right corner, edges flush
        # (no pull-back), its menu stays on the screen there.
        press 1 300 100
        move_to 300 100 $((300 + 800 - SHEET_W)) $((100 + 600 - SHEET_H))
        release 1
        wait_until 10 "the sheet in the bottom-right corner" sheet_at $((800 - SHEET_W)) $((600 - SHEET_H))
        open_menu 790 590
        read -r _ mx my mw mh _ <<<"$(menu_line)"
        ((mx + mw <= 800 && my + mh <= 600)) || fail "the menu lies at $mx,$my, $mw x $mh, off the 800 x 600 screen"
        xdotool key Escape
        wait_until 10 "Esc to close the menu" menu_closed
        ;;
    server_gone.idle)
        start_backdrop
        start_veilix
        add_hole r
        server_gone_ends_program
        ;;
    server_gone.menu)
        start_backdrop
        start_veilix
        open_menu $((SHEET_X + 400)) $((SHEET_Y + 200))
        server_gone_ends_program
        ;;
    server_gone.drag)
        start_backdrop
        start_veilix
        press 1 $((SHEET_X + 400)) $((SHEET_Y + 200))
        move_to $((SHEET_X + 400)) $((SHEET_Y + 200)) $((SHEET_X + 500)) $((SHEET_Y + 250))
        server_gone_ends_program
        ;;
    *) fail "unknown case '$CASE'" ;;
esac
echo "PASS"
