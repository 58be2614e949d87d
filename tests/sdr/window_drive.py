#!/usr/bin/python3
"""Drives the running window through AT-SPI as a user would on an SDR stick: picks the device
named NAME in the device list, presses Play, then Search up, and prints the device list's
entries, the frequency once the search has stopped, and the signal bar's value after Play on
it.

    window_drive.py NAME SECONDS"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
import accessible_tree  # noqa: E402
from accessible_tree import Atspi  # noqa: E402


def control(window, role, name):
    for i in range(window.get_child_count()):
        child = window.get_child_at_index(i)
        if child.get_role_name() == role and child.get_name() == name:
            return child
    raise SystemExit(f"window_drive.py: no {role} {name}")


def entries(combo):
    names = []
    for i in range(combo.get_child_count()):
        child = combo.get_child_at_index(i)
        for j in range(child.get_child_count()):
            names.append(child.get_child_at_index(j).get_name())
    return names


def click(accessible):
    box = accessible.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")


def press(accessible):
    accessible.get_action_iface().do_action(0)


def main():
    name, seconds = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + seconds
    window = accessible_tree.find_window("tvfm", "Form1")
    while window is None:
        if time.monotonic() > deadline:
            raise SystemExit("window_drive.py: no window")
        time.sleep(0.2)
        window = accessible_tree.find_window("tvfm", "Form1")
    combo = control(window, "combo box", "TV Tuners")
    listed = entries(combo)
    print("\t".join(listed))
    # As a user picks it, with the mouse and the keyboard through XTest (xdotool; AT-SPI's
    # own actions on the list do not make Qt's "activated", which the window's choice is):
    # a click opens the list, Down to the entry, Return.
    box = combo.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)
    time.sleep(1)
    keys = ["Down"] * (listed.index(name) + 1) + ["Return"]
    subprocess.run(["xdotool", "key", *keys], check=True)
    time.sleep(1)
    press(control(window, "push button", "Play"))
    time.sleep(1)
    frequency = control(window, "text", "FM")
    before = frequency.get_text_iface().get_text(0, -1)
    press(control(window, "push button", "Search up"))
    bar = control(window, "progress bar", "Signal strength").get_value_iface()
    text = frequency.get_text_iface()
    while time.monotonic() < deadline and text.get_text(0, -1) == before:
        time.sleep(0.2)
    print(text.get_text(0, -1))
    # The window shows the signal as Play reads it: Play again on the station found.
    press(control(window, "push button", "Play"))
    while time.monotonic() < deadline and bar.get_current_value() == 0:
        time.sleep(0.2)
    print(int(bar.get_current_value()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
