#!/usr/bin/env bash
# Assistive technology's view of the program over AT-SPI, on a session bus and
# an accessibility bus of the test's own: a screen reader's client
# (atspi_menu.py) finds the sheet as the frame "Hide", reads the popup menu's
# items and access letters, follows the selection as Down moves it, and
# chooses "Add Circle" through the item's action. The circle's hole must then
# be on the screen, see-through and click-through, as when chosen by keys.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

bus_ready() { grep -q '^unix:' "$WORK/session_bus" 2>/dev/null; }

# A session bus of our own, and the accessibility bus launcher on it, which
# starts the accessibility bus and its registry. The launcher is ended before
# the bus it sits on.
start_accessibility_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$WORK/session_bus" >"$WORK/dbus.log" 2>&1 &
    local bus_pid=$!
    EXTRA_PIDS+=("$bus_pid")
    wait_until 10 "the session bus to start" bus_ready
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/session_bus")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/at-spi.log" 2>&1 &
    EXTRA_PIDS=("$!" "${EXTRA_PIDS[@]}")
}

start_backdrop
start_accessibility_bus
# Qt offers its accessibility bridge only where a screen reader is known to
# run, unless told to always.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_veilix

# Hole pixels of the circle, as in add_hole_test.sh: see-through in the
# middle and near its top, the sheet's black in its corner.
for point in "50,50" "50,3"; do
    IFS=, read -r hx hy <<<"$point"
    pixel_is $((HOLE_X + hx)) $((HOLE_Y + hy)) "$BLACK_RGB" || fail "before any hole, hole pixel $hx,$hy is not black"
done

timeout 60 /usr/bin/python3 "$E2E_DIR/atspi_menu.py" "$VEILIX_PID" "$(device 700)" "$(device 500)" ||
    fail "the screen reader's client failed (exit code $?)"
wait_until 10 "the menu to leave the screen" menu_closed

for point in "50,50" "50,3"; do
    IFS=, read -r hx hy <<<"$point"
    sx=$((HOLE_X + hx)) sy=$((HOLE_Y + hy))
    wait_until 10 "the backdrop to show at hole pixel $hx,$hy" pixel_is "$sx" "$sy" "$BACKDROP_RGB"
    wait_until 10 "the pointer at hole pixel $hx,$hy to be over the backdrop" pointer_over "$sx" "$sy" "$BACKDROP_ID"
done
pixel_is $((HOLE_X + 2)) $((HOLE_Y + 2)) "$BLACK_RGB" || fail "the hole's corner is not black: not the circle"
expect_alive "after choosing from the menu over AT-SPI"
echo "PASS"
