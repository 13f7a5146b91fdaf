#!/usr/bin/python3
"""Runs every measure several times, alternating ours and the yardstick, and prints
the table of medians. Started by bench/run.sh, which builds and gives a display."""
import argparse
import datetime
import os
import platform
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean

from harness.link import Link
from harness.measures import Measures, Samples
from harness.record import record
from harness.stats import markdown
from harness.streams import Live720p, Service
from harness.table import rows
from harness.xwatch import MapWatch

HERE = os.path.dirname(os.path.abspath(__file__))
RESULTS = os.path.join(HERE, "RESULTS.md")
RESULTS_JSON = os.path.join(HERE, "results.json")
MEASURE_GROUPS = ("startup", "zaps", "playing", "link")


def machine():
    with open("/proc/meminfo") as f:
        total_kib = int(re.search(r"MemTotal:\s+(\d+)", f.read()).group(1))
    mpv = subprocess.run(["mpv", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    return (f"{os.cpu_count()} cores ({platform.processor() or platform.machine()}), "
            f"{total_kib / 1024 / 1024:.1f} GiB memory; {mpv.split(' Copyright')[0]}")


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Setup:
    """What the measures use."""

    def __init__(self, args):
        bench = os.path.join(args.build, "bench")
        self.player = os.path.join(args.build, "src", "app", "lumeq-live-tv")
        self.bench_player = os.path.join(bench, "lumeq-bench-player")
        self.web_view = os.path.join(bench, "lumeq-bench-web-view")
        self.ticks = os.path.join(bench, "lumeq-bench-ticks")
        self.env = dict(os.environ)
        self.seconds, self.stability_seconds = args.seconds, args.stability_seconds
        cache = os.path.join(args.build, "bench-cache")
        self.windows = MapWatch()
        self.live = self.link = None
        self.service = Service(os.path.join(args.build, "service", "lumeq-channel-service"), args.port,
                               os.path.join(cache, "service"))
        try:
            # Only the playing measures want the live 720p stream.
            if args.only in (None, "playing"):
                self.live = Live720p(os.path.join(cache, "720p25.ts"))
            # The pages and TV channels' port and the radio's, through the emulated link.
            if args.only in (None, "link"):
                self.link = Link([args.port, args.port + 2])
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.link:
            self.link.stop()
        if self.live:
            self.live.stop()
        self.service.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the Release build folder")
    parser.add_argument("--port", type=int, default=18470,
                        help="the channel service's first port, as the build's LUMEQ_SERVICE_HOST has it")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=60, help="length of each CPU window")
    parser.add_argument("--stability-seconds", type=float, default=30,
                        help="how long a picked channel plays while stalls are counted")
    parser.add_argument("--record", action="store_true",
                        help="write the table into bench/RESULTS.md and bench/results.json "
                             "(with --only, that group's rows alone: the others' stay)")
    parser.add_argument("--only", choices=sorted(MEASURE_GROUPS),
                        help="run only this group of measures (the table shows only theirs)")
    args = parser.parse_args()

    started, load_before = datetime.datetime.now(), load()
    samples = Samples()
    failures = []
    setup = Setup(args)
    try:
        measures = Measures(setup, samples)
        groups = {"startup": (measures.startup_ours, measures.startup_yardstick),
                  "zaps": (measures.zap_ours, measures.zap_yardstick),
                  "playing": (measures.playing_ours, measures.playing_yardstick),
                  "link": (measures.link_ours, measures.link_yardstick)}
        halves = [groups[args.only]] if args.only else list(groups.values())
        for n in range(args.rounds):
            print(f"round {n + 1} of {args.rounds}", file=sys.stderr, flush=True)
            if args.only in (None, "zaps"):
                measures.zap_floor()
            if args.only in (None, "link"):
                measures.link_floor()
            for ours, yardstick in halves:
                for half in ((ours, yardstick) if n % 2 == 0 else (yardstick, ours)):
                    try:
                        half()
                    except (TimeoutError, RuntimeError) as e:
                        # A hung or failed run loses its samples; the others still count.
                        failures.append(f"round {n + 1}, {half.__name__}: {e}")
                        print(f"failed: {failures[-1]}", file=sys.stderr, flush=True)
        if not args.only:
            measures.ticks()
    finally:
        setup.stop()

    table = rows(samples, args.stability_seconds)
    order = [row.name for row in table]
    if args.only:
        # A goal left unmeasured on purpose is neither met nor missed.
        table = [row for row in table if row.ours or row.yardstick]
    head = [f"Run of {started:%Y-%m-%d %H:%M}, {args.rounds} rounds, CPU windows of {args.seconds:g} s.",
            f"Machine: {machine()}. Load average before: {load_before}; after: {load()}."]
    print("\n".join(head + ["", markdown(table)] + [f"Failed: {f}" for f in failures]))
    if args.record:
        record(RESULTS, RESULTS_JSON, head, table, failures, order, args.only)


if __name__ == "__main__":
    main()
