#!/usr/bin/env python3
"""What a long list of favourites costs the channel service: two services on the 10,000-entry
playlist that bench/make_guide.py writes (the one that names nothing off this machine), each with
a home of its own, one with no favourites and one with 50,000 (ids of channels that are not on the
list, as a page that marks star after star leaves them, written as the service writes them). Each
round starts both, the order flipped every round, and measures each one's start to its list
served; then asks both, in turns, for the list page's first request
(/livetv/list1.json?first=40, made anew on every request) over a kept-alive connection each.
Compares pairs taken side by side, so that a machine busy with other work weighs on both. Prints
the medians against the targets; exits 1 when one is missed.
  favourites_bench.py SERVICE_PROGRAM [ROUNDS]"""
import contextlib
import http.client
import json
import os
import random
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from make_guide import write_playlist

FAVOURITES = 50_000
ENTRIES = 10_000
REQUESTS_PER_ROUND = 40
MAX_REQUEST_MS_MORE = 5
MAX_START_MS_MORE = 500


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def first_screenful(connection):
    """The list page's first request; its time in ms."""
    asked = time.perf_counter()
    connection.request("GET", "/livetv/list1.json?first=40")
    # The service writes an answer's head and body apart, and Nagle's algorithm holds the body
    # until the head is acknowledged: without an acknowledgement at once, the kernel's delayed
    # one (40 ms) would be timed, some answers and not others, instead of the service's work.
    connection.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_QUICKACK, 1)
    answer = connection.getresponse()
    answer_body = answer.read()
    if answer.status != 200:
        raise RuntimeError(f"the list answered {answer.status}")
    return (time.perf_counter() - asked) * 1000, answer_body


@contextlib.contextmanager
def running_service(program, playlist, home):
    """The service started with that home; yields its start to the list served (ms) and its
    port."""
    ports = [free_port() for _ in range(3)]
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        env[name] = os.path.join(home, name.lower())
    started = time.perf_counter()
    service = subprocess.Popen([program, "--port", str(ports[0]), "--maker-port", str(ports[1]),
                                "--icecast-port", str(ports[2]), "--playlist", playlist],
                               stderr=subprocess.DEVNULL, env=env)
    try:
        deadline = started + 60
        while time.perf_counter() < deadline:
            connection = http.client.HTTPConnection("127.0.0.1", ports[0], timeout=30)
            try:
                if json.loads(first_screenful(connection)[1])["groups"]:
                    break
            except (ConnectionError, OSError):
                time.sleep(0.002)  # not listening yet
            finally:
                connection.close()
        else:
            raise RuntimeError("the service served no list within 60 s")
        yield (time.perf_counter() - started) * 1000, ports[0]
    finally:
        service.terminate()
        service.wait()


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    rng = random.Random(1)
    starts = {"none": [], "marked": []}
    requests = {"none": [], "marked": []}
    with tempfile.TemporaryDirectory() as work:
        playlist = os.path.join(work, "playlist.m3u")
        write_playlist(playlist, ENTRIES, 1000, rng, loopback_only=True)
        homes = {kind: os.path.join(work, kind) for kind in starts}
        data = os.path.join(homes["marked"], "xdg_data_home", "lumeq-live-tv")
        os.makedirs(data)
        ids = [f"{rng.getrandbits(64):016x}" for _ in range(FAVOURITES)]
        with open(os.path.join(data, "favourites.json"), "w") as out:
            json.dump({"favourites": ids}, out, indent=4)
        for round_ in range(rounds):
            order = ("none", "marked") if round_ % 2 == 0 else ("marked", "none")
            with contextlib.ExitStack() as services:
                connections = {}
                for kind in order:
                    start_ms, port = services.enter_context(running_service(program, playlist, homes[kind]))
                    starts[kind].append(start_ms)
                    # Connected on the first request: one made now could stay idle long enough,
                    # while a slow start of the other goes by, for the service to drop it.
                    connections[kind] = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
                for turn in range(REQUESTS_PER_ROUND):
                    for kind in (order if turn % 2 == 0 else order[::-1]):
                        requests[kind].append(first_screenful(connections[kind])[0])
    median = statistics.median
    request_more = median(m - n for m, n in zip(requests["marked"], requests["none"]))
    start_more = median(m - n for m, n in zip(starts["marked"], starts["none"]))
    request_met = request_more <= MAX_REQUEST_MS_MORE
    start_met = start_more <= MAX_START_MS_MORE
    print(f"list request (?first=40), {ENTRIES:,} channels: no favourites {median(requests['none']):.2f} ms, "
          f"{FAVOURITES:,} favourites {median(requests['marked']):.2f} ms; the pairs' median difference "
          f"{request_more:+.2f} ms of {len(requests['none'])} (target <= {MAX_REQUEST_MS_MORE} ms more: "
          f"{'met' if request_met else 'missed'})")
    print(f"service start -> list served, {ENTRIES:,} channels: no favourites {median(starts['none']):.0f} ms, "
          f"{FAVOURITES:,} favourites {median(starts['marked']):.0f} ms; the pairs' median difference "
          f"{start_more:+.0f} ms of {rounds} (target <= {MAX_START_MS_MORE} ms more: {'met' if start_met else 'missed'})")
    return 0 if request_met and start_met else 1


if __name__ == "__main__":
    sys.exit(main())
