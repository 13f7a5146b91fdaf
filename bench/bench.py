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
from harness.stats import Row, markdown
from harness.streams import Live720p, Service
from harness.xwatch import MapWatch

HERE = os.path.dirname(os.path.abspath(__file__))
RESULTS = os.path.join(HERE, "RESULTS.md")
RESULTS_JSON = os.path.join(HERE, "results.json")
MEASURE_GROUPS = ("startup", "zaps", "playing", "link")


def rows(samples, stability_seconds):
    def row(name, unit, key, limit=None, yardstick=True, note=""):
        return Row(name, unit, samples.of(key, "ours"), samples.of(key, "yardstick") if yardstick else None,
                   limit, note)

    mpv_zap = "mpv idle, loadfile over IPC to playback-restart"
    return [
        row("zap: HLS, first pick after start (first frame)", "ms", "zap HLS first",
            note=mpv_zap + "; mpv opens its window here"),
        row("zap: HLS → HLS while playing (first frame)", "ms", "zap HLS", 0.8, note=mpv_zap),
        row("zap: HLS → HLS while playing (state 3)", "ms", "zap HLS state 3", note=mpv_zap),
        row("zap: HLS → MPEG-TS over HTTP (first frame)", "ms", "zap TS", 0.5, note=mpv_zap),
        row("zap: MPEG-TS → radio (first audio out, state 3)", "ms", "zap radio", 0.5, note=mpv_zap),
        row("floor: HLS playlist + first segment", "ms", "floor HLS", yardstick=False, note="over loopback"),
        row("floor: MPEG-TS first bytes", "ms", "floor MPEG-TS", yardstick=False, note="over loopback"),
        row("floor: radio first bytes", "ms", "floor radio", yardstick=False, note="over loopback"),
        row(f"stalls + rebuffers, first {stability_seconds:g} s of MPEG-TS", "", "stalls TS", 1.0,
            note="mpv, same picks"),
        row(f"stalls + rebuffers, first {stability_seconds:g} s of radio", "", "stalls radio", 1.0,
            note="mpv, same picks"),
        row("start-up: exec → player window mapped", "ms", "start window", 1.2,
            note="mpv --force-window=immediate --idle"),
        row("start-up: exec → list panes shown", "ms", "start list", 1.1,
            note="one QWebEngineView with the list page"),
        row("CPU playing 720p25 H.264 live HLS", "% core", "playing cpu", 1.1,
            note="mpv, same stream, window of our video area's size"),
        row("stalls + rebuffers while measuring CPU", "", "stalls 720p", 1.0, note="mpv"),
        row("idle CPU: windows shown, list loaded, nothing playing", "% core", "idle cpu", 0.3, yardstick=False),
        row("memory (PSS of the process tree), list loaded, 720p playing", "MiB", "memory", 1.1,
            note="mpv playing + the one-view list page"),
    ] + link_rows(samples, stability_seconds) + tick_rows(samples)


def link_rows(samples, stability_seconds):
    def row(name, unit, key, limit=None, yardstick=True, note=""):
        key = "link " + key
        return Row("link: " + name, unit, samples.of(key, "ours"), samples.of(key, "yardstick") if yardstick else None,
                   limit, note)

    mpv_zap = "mpv idle, loadfile over IPC to playback-restart, on the same link"
    return [
        row("zap: HLS, first pick after start (first frame)", "ms", "zap HLS first", note=mpv_zap),
        row("zap: HLS → HLS while playing (first frame)", "ms", "zap HLS", 0.7, note=mpv_zap),
        row("zap: HLS → HLS while playing (state 3)", "ms", "zap HLS state 3", note=mpv_zap),
        row("zap: HLS → MPEG-TS over HTTP (first frame)", "ms", "zap TS", 0.7, note=mpv_zap),
        row("zap: MPEG-TS → radio (first audio out, state 3)", "ms", "zap radio", note=mpv_zap),
        row("Page Down → first frame (HLS → HLS)", "ms", "page down", 1.0,
            note="ours, a click on the channel's row of the list page"),
        row("floor: HLS playlist + first segment", "ms", "floor HLS", yardstick=False),
        row("floor: MPEG-TS first bytes", "ms", "floor MPEG-TS", yardstick=False),
        row(f"stalls + rebuffers, first {stability_seconds:g} s of HLS", "", "stalls HLS", 1.0,
            note="mpv, same picks"),
        row(f"stalls + rebuffers, first {stability_seconds:g} s of MPEG-TS", "", "stalls TS", 1.0,
            note="mpv, same picks"),
        row(f"stalls + rebuffers, first {stability_seconds:g} s of radio", "", "stalls radio", 1.0,
            note="mpv, same picks"),
    ]


def tick_rows(samples):
    def grows(name, label):
        return Row(f"per tick: {label}, after 100000 ticks", "ns", samples.of(f"tick {name}/after:100000", "ours"),
                   samples.of(f"tick {name}/after:0", "ours"), 1.2, "the same, fresh")

    def alone(name, label):
        return Row(label, "ns", samples.of(f"tick {name}", "ours"))

    return [grows("marqueeTick/name:24", "marquee (24-letter name)"),
            grows("marqueeTick/name:200", "marquee (200-letter name)"),
            grows("followStep", "follow step"),
            alone("channelPick/bytes:65536", "channel pick, new 64 KiB location"),
            alone("channelPickUnchanged/bytes:65536", "channel pick, same 64 KiB location")]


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
