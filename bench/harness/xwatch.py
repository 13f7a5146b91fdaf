"""Watches top-level windows being mapped on the X display, from outside the programs."""
import threading
import time

from Xlib import X, display


class MapWatch:
    """Records when each top-level window is mapped, with the pid that owns it.

    Under a reparenting window manager the window mapped on the root is the
    manager's frame; the program's own window is the one reparented into it.
    """

    def __init__(self):
        self._display = display.Display()
        self._root = self._display.screen().root
        self._pid_atom = self._display.intern_atom("_NET_WM_PID")
        self._state_atom = self._display.intern_atom("_NET_WM_STATE")
        self._skip_taskbar = self._display.intern_atom("_NET_WM_STATE_SKIP_TASKBAR")
        self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._display.sync()
        self._framed = {}  # frame window id -> the program's window
        self._maps = []    # (monotonic seconds, pid, in the task bar)
        self._changed = threading.Condition()
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while True:
            event = self._display.next_event()
            seen = time.monotonic()
            if event.type == X.ReparentNotify:
                self._framed[event.parent.id] = event.window
            elif event.type == X.MapNotify:
                window = self._framed.get(event.window.id, event.window)
                pid, in_task_bar = self._owner(window)
                with self._changed:
                    self._maps.append((seen, pid, in_task_bar))
                    self._changed.notify_all()

    def _owner(self, window):
        try:
            pid = window.get_full_property(self._pid_atom, X.AnyPropertyType)
            state = window.get_full_property(self._state_atom, X.AnyPropertyType)
        except Exception:  # the window went away meanwhile
            return None, False
        skip = state is not None and self._skip_taskbar in state.value
        return (int(pid.value[0]) if pid else None), not skip

    def first_map(self, pid, after, timeout, task_bar_only=False):
        """Monotonic time of the first window of pid mapped after `after`, or None."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for seen, owner, in_task_bar in self._maps:
                    if seen >= after and owner == pid and (in_task_bar or not task_bar_only):
                        return seen
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._changed.wait(left)
