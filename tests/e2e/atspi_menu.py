#!/usr/bin/python3
"""The program as a screen reader meets it over AT-SPI.

Usage: atspi_menu.py PID X Y

Finds the application of process PID and its frame "Hide", opens the popup
menu by a right click at screen point X,Y, reads the menu's items with their
access letters, follows the selection as Down moves it, and chooses
"Add Circle" through the item's action. Exits non-zero, saying what was
wrong, at the first thing that is not as a user of a screen reader needs it.

Debian's python3 with its pyatspi: run as /usr/bin/python3.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# name, access letter; "Add Circle" has none.
EXPECTED_ITEMS = [("Add Rectangle", "R"), ("Add Circle", ""), ("Add Ellipse", "E"), ("Close", "C")]

# What the listener heard: (event type, source's name, detail1), and the
# menus that announced their showing or focus.
heard = []
menus = []


def fail(what):
    print(f"FAIL (AT-SPI): {what}", file=sys.stderr)
    print(f"-- last events heard: {heard[-10:]}", file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, check, seconds=10):
    """Handles the bus until check() gives something true; returns that."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        found = check()
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"timed out after {seconds}s waiting for {what}")
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def on_event(event):
    try:
        source = event.source
        heard.append((event.type, source.name, event.detail1))
        if source.getRole() == pyatspi.ROLE_POPUP_MENU and (event.type.startswith("focus") or event.detail1 == 1):
            menus.append(source)
    except Exception:  # a source gone by the time it is read: nothing to note
        pass


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def describe(accessible):
    return f"{accessible.getRoleName()} '{accessible.name}'"


def check_sheet(app):
    frames = [child for child in app if child.getRole() == pyatspi.ROLE_FRAME and child.name == "Hide"]
    if len(frames) != 1:
        fail(f"no single frame 'Hide'; the application's children: {[describe(c) for c in app]}")


def item_letter(item):
    action = item.queryAction()
    return action.getKeyBinding(0) if action.nActions > 0 else None


def read_menu(menu):
    if menu.getRole() != pyatspi.ROLE_POPUP_MENU:
        fail(f"the open menu is a {menu.getRoleName()}, not a popup menu")
    items = list(menu)
    seen = [(item.name, item_letter(item)) for item in items]
    if seen != EXPECTED_ITEMS:
        fail(f"the menu's items are {seen}, expected {EXPECTED_ITEMS}")
    for item in items:
        if item.getRole() != pyatspi.ROLE_MENU_ITEM:
            fail(f"item '{item.name}' is a {item.getRoleName()}, not a menu item")
    return items


def current(item):
    states = item.getState()
    return states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_SELECTED)


def step_down_to(items, index):
    """Down moves the selection to items[index]: its focus is announced and
    it is the one current item."""
    name = items[index].name
    del heard[:]
    xdotool("key", "Down")
    wait_for(f"a focus event from '{name}'",
             lambda: any(kind == "object:state-changed:focused" and source == name and detail == 1
                         for kind, source, detail in heard))
    now = [item.name for item in items if current(item)]
    if now != [name]:
        fail(f"after Down the focused and selected items are {now}, expected ['{name}']")


def choose(item):
    action = item.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"item '{item.name}' offers the actions {names}, not Press")
    action.doAction(names.index("Press"))


def main():
    pid, x, y = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed:focused",
                                           "object:state-changed:showing")
    app = wait_for("the program on the accessibility bus", lambda: application(pid), 20)
    check_sheet(app)

    xdotool("mousemove", x, y, "click", "3")
    menu = wait_for("the popup menu to be announced", lambda: menus[-1] if menus else None)
    items = read_menu(menu)
    if any(current(item) for item in items):
        fail("an item is current before any key was pressed")

    step_down_to(items, 0)
    step_down_to(items, 1)
    choose(items[1])
    wait_for("the menu to close", lambda: not menu.getState().contains(pyatspi.STATE_SHOWING))
    print("menu read and 'Add Circle' chosen over AT-SPI")


if __name__ == "__main__":
    main()
