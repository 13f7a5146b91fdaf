#!/usr/bin/env python3
"""The channel service's answers while it works through a big source: starts the service (ports of
its own, a home of its own, the given arguments after its own), asks for its help page again and
again from the moment its port takes connections until its log has held the text to wait for
(as many times as asked), and on for some seconds more when asked, and prints the longest time one
request waited for its answer and the service's peak resident size by then.
  answer_wait.py [--until TEXT] [--times N] [--then SECONDS] [--in-playlist-folder FILE]...
                 [--max-wait MS] [--max-peak MB] SERVICE_PROGRAM [SERVICE ARGUMENT]...
--until: a text of the log, such as "guide guide.xml: " for a guide read; --times: its count,
for a source logged once before it is fetched and again after; --then: seconds of asking more,
for what the service does once the text is logged (the list made anew); --in-playlist-folder:
a file copied into the playlist folder of the service's home before it starts; --max-wait and
--max-peak: targets, said met or missed (exit code 1 when one is missed)."""
import argparse
import os
import shutil
import signal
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


def peak_megabytes(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:")) / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--until", default=None)
    parser.add_argument("--times", type=int, default=1)
    parser.add_argument("--then", type=float, default=0.0)
    parser.add_argument("--in-playlist-folder", action="append", default=[])
    parser.add_argument("--max-wait", type=float, default=None)
    parser.add_argument("--max-peak", type=float, default=None)
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    asked = parser.parse_args()
    ports = [free_port() for _ in range(3)]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = os.path.join(home, name.lower())
        folder = os.path.join(env["XDG_CONFIG_HOME"], "lumeq-live-tv", "playlists")
        os.makedirs(folder)
        for file in asked.in_playlist_folder:
            shutil.copyfile(file, os.path.join(folder, os.path.basename(file)))
        service = subprocess.Popen([asked.program, "--port", str(ports[0]), "--maker-port", str(ports[1]),
                                    "--icecast-port", str(ports[2])] + asked.arguments,
                                   stderr=subprocess.PIPE, text=True, env=env)
        seen = threading.Event()
        if asked.until is None:
            seen.set()

        def watch_log():
            count = 0
            for line in service.stderr:
                if asked.until is not None and asked.until in line:
                    count += 1
                    if count == asked.times:
                        seen.set()
        threading.Thread(target=watch_log, daemon=True).start()
        waits = []
        peak = None
        try:
            deadline = time.monotonic() + 300
            seen_at = None
            while time.monotonic() < deadline:
                if seen.is_set():
                    seen_at = seen_at or time.monotonic()
                    if time.monotonic() - seen_at >= asked.then:
                        break
                sent = time.monotonic()
                try:
                    urllib.request.urlopen(f"http://127.0.0.1:{ports[0]}/help/help.php", timeout=120).read()
                except (urllib.error.URLError, ConnectionError):
                    time.sleep(0.005)  # not listening yet
                    continue
                waits.append(time.monotonic() - sent)
            peak = peak_megabytes(service.pid)
        finally:
            service.terminate()
            try:
                service.wait(timeout=30)
            except subprocess.TimeoutExpired:
                service.send_signal(signal.SIGKILL)  # our own child, still its pid: it never answered
                service.wait()
        if not seen.is_set() or not waits:
            print(f"the log never said {asked.until!r}, or nothing was answered", file=sys.stderr)
            return 1
        longest = max(waits) * 1000
        print(f"{len(waits)} answers, longest wait {longest:.0f} ms, "
              f"median {sorted(waits)[len(waits) // 2] * 1000:.1f} ms; service's peak RSS {peak:.1f} MB")
        met = True
        for name, value, target, unit in (("longest wait", longest, asked.max_wait, "ms"),
                                          ("peak RSS", peak, asked.max_peak, "MB")):
            if target is not None:
                print(f"target {name} <= {target:g} {unit}: {'met' if value <= target else 'MISSED'}")
                met = met and value <= target
        return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
