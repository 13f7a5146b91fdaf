"""Debian's mpv, the yardstick: started idle with an IPC socket and driven over it."""
import json
import os
import queue
import socket
import subprocess
import tempfile
import threading
import time

from . import procs

# mpv's own defaults but two, so that it does the same work as our engine: on a
# machine without sound it would drop the audio altogether, where ours falls back
# to a null output and decodes it; and on one without a GPU its OpenGL output
# would refuse the software renderer (and fall back to SDL) that ours draws with.
COMMON = ["--no-terminal", "--audio-fallback-to-null=yes", "--gpu-sw=yes"]
STALL_SECONDS = 0.2


class Mpv:
    def __init__(self, extra=(), env=None):
        self._folder = tempfile.mkdtemp(prefix="lumeq-bench-mpv-")
        path = os.path.join(self._folder, "ipc")
        self.started = time.monotonic()
        self.process = subprocess.Popen(["mpv", "--idle", f"--input-ipc-server={path}", *COMMON, *extra],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=env)
        self.pid = self.process.pid
        self._socket = self._connect(path)
        self._events = queue.Queue()
        self._lock = threading.Lock()
        self._watching = False
        self._reset_stability()
        threading.Thread(target=self._read, daemon=True).start()
        self._send(["observe_property", 1, "paused-for-cache"])
        self._send(["observe_property", 2, "time-pos"])

    def _connect(self, path):
        deadline = time.monotonic() + 30
        while True:
            try:
                s = socket.socket(socket.AF_UNIX)
                s.connect(path)
                return s
            except OSError:
                s.close()
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise RuntimeError("mpv's IPC socket did not open")
                time.sleep(0.01)

    def _send(self, command):
        self._socket.sendall((json.dumps({"command": command}) + "\n").encode())

    def _read(self):
        for raw in self._socket.makefile("rb"):
            seen = time.monotonic()
            message = json.loads(raw)
            event = message.get("event")
            if event == "property-change":
                self._property(seen, message.get("name"), message.get("data"))
            elif event:
                self._events.put((seen, event))

    def _reset_stability(self):
        with self._lock:
            self._stalls = self._rebuffers = 0
            self._last_position = None

    def _property(self, seen, name, value):
        with self._lock:
            if not self._watching:
                return
            if name == "paused-for-cache" and value:
                self._rebuffers += 1
            if name == "time-pos" and value is not None:
                if self._last_position is not None and seen - self._last_position > STALL_SECONDS:
                    self._stalls += 1
                self._last_position = seen

    def pick(self, url, timeout=30):
        """Milliseconds from sending loadfile to mpv's playback-restart event."""
        with self._lock:
            self._watching = False
        while not self._events.empty():
            self._events.get_nowait()
        sent = time.monotonic()
        self._send(["loadfile", url])
        deadline = sent + timeout
        while True:
            try:
                seen, event = self._events.get(timeout=max(deadline - time.monotonic(), 0))
            except queue.Empty:
                raise TimeoutError(f"mpv did not start {url} within {timeout} s")
            if event == "playback-restart":
                self._reset_stability()
                with self._lock:
                    self._watching = True
                return (seen - sent) * 1000

    def stability(self):
        """{"stalls": n, "rebuffers": n} since the last pick's playback-restart or call."""
        with self._lock:
            counts = {"stalls": self._stalls, "rebuffers": self._rebuffers}
            self._stalls = self._rebuffers = 0
            return counts

    def stop(self):
        self._socket.close()
        if self.process.poll() is None:
            procs.kill_tree(self.pid)
        self.process.wait()
        for name in os.listdir(self._folder):
            os.unlink(os.path.join(self._folder, name))
        os.rmdir(self._folder)
