#!/usr/bin/python3
"""Reads a running window's controls through AT-SPI, as a screen reader does.

    accessible_tree.py APPLICATION WINDOW SECONDS

waits up to SECONDS for the application's window of that name on the accessibility bus, then
prints each control of the window, one a line: its role, its name, and the names of the
controls that label it (the labelled-by relation), comma-separated. Exit status 1, with a line on
standard error, when the window does not show.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def find_window(application, title):
    """The window, or None while the application or its window is not on the bus yet."""
    try:
        return find_window_now(application, title)
    except GLib.Error:  # the registry starting, or an application leaving the bus meanwhile
        return None


def find_window_now(application, title):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != application:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_name() == title:
                return window
    return None


def labels_of(accessible):
    names = []
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        for k in range(relation.get_n_targets()):
            names.append(relation.get_target(k).get_name())
    return ",".join(names)


def main():
    application, title, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    deadline = time.monotonic() + seconds
    window = find_window(application, title)
    while window is None:
        if time.monotonic() > deadline:
            print(f"accessible_tree.py: no window {title} of {application}", file=sys.stderr)
            return 1
        time.sleep(0.2)
        window = find_window(application, title)
    for i in range(window.get_child_count()):
        control = window.get_child_at_index(i)
        print(f"{control.get_role_name()}\t{control.get_name()}\t{labels_of(control)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
