#!/usr/bin/env python3
"""The channel service's answers while it reads a big program guide: starts the service with the
guide and a playlist (ports of its own, a home of its own), asks for its help page again and again
from the moment its port takes connections until it logs the guide as read, and prints the longest
time one request waited for its answer and the service's peak resident size by then.
  guide_answer_wait.py SERVICE_PROGRAM GUIDE PLAYLIST"""
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    program, guide, playlist = sys.argv[1:4]
    ports = [free_port() for _ in range(3)]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = os.path.join(home, name.lower())
        service = subprocess.Popen([program, "--port", str(ports[0]), "--maker-port", str(ports[1]),
                                    "--icecast-port", str(ports[2]), "--playlist", playlist, "--epg", guide],
                                   stderr=subprocess.PIPE, text=True, env=env)
        read = threading.Event()
        done = f"guide {os.path.basename(guide)}: "

        def watch_log():
            for line in service.stderr:
                if done in line:
                    read.set()
        threading.Thread(target=watch_log, daemon=True).start()
        waits = []
        peak_kb = None
        try:
            deadline = time.monotonic() + 300
            while not read.is_set() and time.monotonic() < deadline:
                asked = time.monotonic()
                try:
                    urllib.request.urlopen(f"http://127.0.0.1:{ports[0]}/help/help.php", timeout=120).read()
                except (urllib.error.URLError, ConnectionError):
                    time.sleep(0.005)  # not listening yet
                    continue
                waits.append(time.monotonic() - asked)
            with open(f"/proc/{service.pid}/status") as status:
                peak_kb = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        finally:
            service.terminate()
            service.wait()
        if not read.is_set() or not waits:
            print("the guide was not read, or nothing was answered", file=sys.stderr)
            return 1
        print(f"while the guide was read: {len(waits)} answers, longest wait {max(waits) * 1000:.0f} ms, "
              f"median {sorted(waits)[len(waits) // 2] * 1000:.1f} ms; service's peak RSS {peak_kb / 1024:.1f} MB")
        return 0


if __name__ == "__main__":
    sys.exit(main())
