"""A started program whose output lines are read as they come, each with the time it came."""
import os
import queue
import subprocess
import threading
import time

from . import procs


class Child:
    """Runs argv; reads the lines of its standard output or standard error
    (`watch`: "stdout" or "stderr"); the other stream is dropped."""

    def __init__(self, argv, watch="stdout", env=None, stdin=False, cwd=None):
        out = subprocess.PIPE if watch == "stdout" else subprocess.DEVNULL
        err = subprocess.PIPE if watch == "stderr" else subprocess.DEVNULL
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
                                        stdout=out, stderr=err, env=env, cwd=cwd, text=True, bufsize=1)
        self.pid = self.process.pid
        self._lines = queue.Queue()
        stream = self.process.stdout if watch == "stdout" else self.process.stderr
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            self._lines.put((time.monotonic(), line.rstrip("\n")))
        self._lines.put((time.monotonic(), None))

    def next_line(self, timeout):
        """(time, line) of the next line; line None at the end of the output; raises on timeout."""
        try:
            return self._lines.get(timeout=max(timeout, 0))
        except queue.Empty:
            raise TimeoutError(f"{os.path.basename(self.process.args[0])}: no output within {timeout:.0f} s")

    def wait_for(self, predicate, timeout):
        """(time, line) of the first line from now on that predicate accepts; raises on timeout or end."""
        deadline = time.monotonic() + timeout
        while True:
            seen, line = self.next_line(deadline - time.monotonic())
            if line is None:
                raise RuntimeError(f"{os.path.basename(self.process.args[0])} ended before it said what was awaited")
            if predicate(line):
                return seen, line

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def stop(self):
        """Ends the program and everything it started."""
        if self.process.poll() is None:
            procs.kill_tree(self.pid)
        self.process.wait()
