#!/usr/bin/env bash
# The sheet under a compositing window manager, one case per desktop:
#   xfwm4     xfwm4 with its own compositor on
#   picom     openbox with picom (its xrender back end)
#   kwin      kwin_x11 with its own compositor (OpenGL, drawn by Mesa's
#             software renderer on Xvfb)
# A compositor draws every window from an off-screen copy into one picture.
# The screen is read as a screen recorder reads it: the root window's pixels,
# which under a compositor are the picture it composed. A translucent window
# proves that first: only a composed picture blends it with what lies beneath.
# The desktop's colour is a wallpaper (a compositor paints a root's plain
# background colour black).
# In each: the sheet is borderless at its designed place; a hole is
# see-through and click-through; no pixel of the key colour shows on the sheet,
# also while a hole shrinks under the pointer; the menu opens at the pointer
# with its flat frame and its cut corners show the wallpaper; dragging the
# black area moves the sheet and the release pulls it back past the right edge.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

"$PROBE" wallpaper "$BACKDROP_HEX"
compositing() { "$PROBE" compositing; }
case "$CASE" in
    xfwm4)
        # Its settings come over D-Bus: a session bus of the test's own.
        XDG_CONFIG_HOME=$WORK/config dbus-run-session -- xfwm4 --compositor=on --vblank=off \
            >"$WORK/manager.log" 2>&1 &
        EXTRA_PIDS+=("$!")
        ;;
    picom)
        start_openbox
        wait_until 20 "the window manager to start" manager_running
        picom --backend xrender --no-vsync --config /dev/null >"$WORK/compositor.log" 2>&1 &
        EXTRA_PIDS+=("$!")
        ;;
    kwin)
        # Its settings and services come over D-Bus: a session bus of the
        # test's own; its configuration in the test's folder.
        XDG_CONFIG_HOME=$WORK/config KWIN_COMPOSE=O2 dbus-run-session -- kwin_x11 \
            >"$WORK/manager.log" 2>&1 &
        EXTRA_PIDS+=("$!")
        ;;
    *) fail "unknown case '$CASE'" ;;
esac
wait_until 20 "the window manager to start" manager_running
wait_until 20 "the compositor to start" compositing
# kwin paints no root background at all: the desktop is a window of its own,
# as a desktop shell's.
if [ "$CASE" = kwin ]; then
    "$PROBE" desktop "$BACKDROP_HEX" "$WORK/desktop.log" &
    EXTRA_PIDS+=("$!")
    wait_until 10 "the desktop window" grep -qsx ready "$WORK/desktop.log"
fi
# The manager's own small override-redirect windows are no menus (kwin maps
# some once windows come): those mapped before the menu first opens.
foreign_windows() { FOREIGN_WINDOWS=$("$PROBE" windows | awk '$6 == 1 { print $1 }' | tr '\n' ' '); }
wait_until 10 "the wallpaper on the screen" pixel_is 5 5 "$BACKDROP_RGB"

# A window of 50 % opacity shows half its colour and half the wallpaper.
"$PROBE" backdrop 0 0 60 60 ff00ff "$WORK/glass.log" &
GLASS_PID=$!
EXTRA_PIDS+=("$GLASS_PID")
wait_until 10 "the translucent window" grep -qsx ready "$WORK/glass.log"
xprop -id "$(window_id Backdrop)" -f _NET_WM_WINDOW_OPACITY 32c -set _NET_WM_WINDOW_OPACITY 0x7fffffff
blended() {
    LAST_SEEN=$(pixel 30 30)
    local r g b
    read -r r g b <<<"$LAST_SEEN"
    # (255 + 51) / 2, 102 / 2, (255 + 204) / 2, give or take the rounding.
    ((r >= 150 && r <= 156 && g >= 48 && g <= 54 && b >= 226 && b <= 232))
}
wait_until 10 "the screen to show the composed picture (a translucent window blended)" blended
kill "$GLASS_PID"
wait_until 10 "the translucent window to go" pixel_is 30 30 "$BACKDROP_RGB"

sheet_at() {
    LAST_SEEN=$(managed_sheet_geometry)
    [ "$LAST_SEEN" = "$1 $2 $SHEET_W $SHEET_H" ]
}
no_lime_anywhere() {
    local seen
    seen=$("$PROBE" colours 0 0 "$SCREEN_W" "$SCREEN_H")
    ! grep -q "^$LIME " <<<"$seen" || { LAST_SEEN="$(grep "^$LIME " <<<"$seen")"; return 1; }
}
# What lies beneath the sheet: the root, or the desktop's window.
BENEATH_ID=$(xwininfo -root | awk '/Window id:/ { print $4 }')
[ "$CASE" != kwin ] || BENEATH_ID=$(xdotool search --name '^Desktop$' | head -n 1)

start_veilix
foreign_windows
SHEET=$(managed_sheet_id)
wait_until 10 "the sheet at its designed place" sheet_at "$SHEET_X" "$SHEET_Y"
for point in "$((SHEET_X - 1)) $((SHEET_Y + 10))" "$((SHEET_X + 10)) $((SHEET_Y - 1))" \
    "$((SHEET_X + SHEET_W)) $((SHEET_Y + 10))" "$((SHEET_X + 10)) $((SHEET_Y + SHEET_H))"; do
    read -r x y <<<"$point"
    pixel_is "$x" "$y" "$BACKDROP_RGB" || fail "next to the sheet, $x,$y shows $(pixel "$x" "$y")"
done

add_hole r
wait_until 10 "the hole to show the wallpaper" pixel_is $((HOLE_X + 50)) $((HOLE_Y + 50)) "$BACKDROP_RGB"
pointer_over $((HOLE_X + 50)) $((HOLE_Y + 50)) "$BENEATH_ID" || fail "the hole is not click-through"
# Beside it the sheet, or the frame the manager keeps it in.
frame=$("$PROBE" windows | awk -v g="$SHEET_X $SHEET_Y $SHEET_W $SHEET_H" '$2 " " $3 " " $4 " " $5 == g { print $1 }')
pointer_over $((HOLE_X + 150)) $((HOLE_Y + 50)) "$SHEET" || pointer_over $((HOLE_X + 150)) $((HOLE_Y + 50)) "$frame" ||
    fail "the black beside the hole is not the sheet's"
no_lime_anywhere || fail "the key colour shows: $LAST_SEEN"

# The hole's right edge dragged leftwards: each step is read with the button
# still held, once the compositor has drawn it.
press 1 $((HOLE_X + 99)) $((HOLE_Y + 50))
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((HOLE_X + 99 - step * 10)) $((HOLE_Y + 50))
    sleep 0.15
    no_lime_anywhere || fail "the key colour shows while the hole shrinks, step $step: $LAST_SEEN"
    [ "$step" != 3 ] || keep_screenshot mid-drag
done
release 1
sleep 0.3
no_lime_anywhere || fail "the key colour shows after the hole shrank: $LAST_SEEN"

# The menu near the sheet's bottom-right corner, its corners over the wallpaper.
open_menu $((SHEET_X + SHEET_W - 40)) $((SHEET_Y + SHEET_H - 40))
read -r _ mx my mw mh _ <<<"$(menu_line)"
[ "$mx $my" = "$((SHEET_X + SHEET_W - 40)) $((SHEET_Y + SHEET_H - 40))" ] || fail "the menu opened at $mx,$my"
frame_is_whole() {
    "$PROBE" region "$mx" "$my" "$mw" "$mh" >"$WORK/menu.txt" || return 1
    LAST_SEEN=$(awk -v backdrop="$BACKDROP_HEX" -f "$E2E_DIR/pixel_colours.awk" \
        -f "$E2E_DIR/menu_frame_pixels.awk" "$WORK/menu.txt")
    [ "${LAST_SEEN%% *}" = ok ]
}
# picom, now and then under load, misses a shape set right after a window is
# mapped (the menu's is set by its first paint): its picture keeps the whole
# rectangle while the X server already gives the corners to what lies beneath,
# and it does not catch up. Where that is seen, the server's shape is checked
# and the menu opened once more; a corner the server does not give away fails.
frame_within() {
    local deadline=$((SECONDS + $1))
    until frame_is_whole; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}
if ! frame_within 5; then
    [ "$CASE" = picom ] || fail "the menu's flat frame with its corners cut is not shown (last seen: $LAST_SEEN)"
    pointer_over $((mx + mw - 1)) "$my" "$BENEATH_ID" ||
        fail "the menu's top-right corner is not cut at the X server (the picture shows: $LAST_SEEN)"
    echo "picom's picture missed the menu's shape ($LAST_SEEN); the menu opened again"
    xdotool key Escape
    wait_until 10 "Esc to close the menu" menu_closed
    open_menu $((SHEET_X + SHEET_W - 40)) $((SHEET_Y + SHEET_H - 40))
    read -r _ mx my mw mh _ <<<"$(menu_line)"
fi
wait_until 10 "the menu's flat frame with its corners cut" frame_is_whole
keep_screenshot menu
xdotool key Escape
wait_until 10 "Esc to close the menu" menu_closed

# Dragged past the right edge by its black area: back to x 0 at the release.
# (A manager that takes the pointer late moves the window at the next motion:
# one step aside and back is that motion.)
followed() {
    sheet_at "$3" "$4" && return 0
    xdotool mousemove $(($1 + 1)) "$2" mousemove "$1" "$2"
    sheet_at "$3" "$4"
}
px=$((SHEET_X + 300)) py=$((SHEET_Y + 20))
press 1 "$px" "$py"
move_to "$px" "$py" $((px + 1245)) "$py"
wait_until 10 "the sheet to follow the pointer" followed $((px + 1245)) "$py" $((SHEET_X + 1245)) "$SHEET_Y"
release 1
wait_until 10 "the sheet pulled back to x 0" sheet_at 0 "$SHEET_Y"
pixel_is 20 $((SHEET_Y + 100)) "$BACKDROP_RGB" || fail "the hole shows $(pixel 20 $((SHEET_Y + 100))) after the move"
no_lime_anywhere || fail "the key colour shows after the move: $LAST_SEEN"
expect_alive "at the end"
echo "PASS"
