#!/usr/bin/python3
"""Asks the window with the given title to close, as a window manager does (WM_DELETE_WINDOW).

close_window.py TITLE [PID]: with PID, only a window of that process (_NET_WM_PID) is meant."""
import sys
import time

from Xlib import X, display
from Xlib.protocol import event


def find(d, title, pid):
    pid_atom = d.intern_atom("_NET_WM_PID")
    stack = [d.screen().root]
    while stack:
        w = stack.pop()
        try:
            name = w.get_wm_name()
            children = w.query_tree().children
        except Exception:
            continue
        if name == title and w.get_wm_protocols() is not None:
            if pid is None:
                return w
            prop = w.get_full_property(pid_atom, X.AnyPropertyType)
            if prop is not None and len(prop.value) and prop.value[0] == pid:
                return w
        stack.extend(children)
    return None


def main():
    title = sys.argv[1]
    pid = int(sys.argv[2]) if len(sys.argv) > 2 else None
    d = display.Display()
    deadline = time.time() + 10
    window = None
    while window is None and time.time() < deadline:
        window = find(d, title, pid)
        if window is None:
            time.sleep(0.1)
    if window is None:
        owner = "" if pid is None else f" of process {pid}"
        print(f"no window titled {title!r}{owner}", file=sys.stderr)
        return 1
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    msg = event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(msg, event_mask=X.NoEventMask)
    d.sync()  # the server has handled the event before this connection closes
    return 0


if __name__ == "__main__":
    sys.exit(main())
