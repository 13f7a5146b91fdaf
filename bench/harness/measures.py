"""The measures, each in two halves: ours, and the yardstick's. A round runs both halves
of every measure; bench.py alternates which half goes first."""
import json
import subprocess
import time

from . import procs
from .child import Child
from .link import Link
from .mpv import COMMON as MPV_COMMON, Mpv
from .ours import OurPlayer
from .streams import first_bytes_ms, hls_floor_ms

PLAYING_BEFORE_NEXT_PICK = 2.0  # seconds a channel plays before the next one is picked
SETTLE = 5.0                    # seconds after a picture or a page shows before a window of measuring
SWITCHES = 3                    # HLS to HLS picks in each zap run
PANES_SHOWN = "list panes shown"
FIRST_CHANNEL = "Lumeq Haber"    # as the list page names it; Page Down goes on to "Lumeq Spor"


class Samples:
    """Measured values by measure name and side ("ours" or "yardstick")."""

    def __init__(self):
        self._values = {}

    def add(self, name, side, value):
        if value is not None:
            self._values.setdefault(name, {"ours": [], "yardstick": []})[side].append(value)

    def of(self, name, side):
        return self._values.get(name, {}).get(side, [])


class _OursSide:
    """A zap run's picks on our player."""
    name = "ours"

    def __init__(self, player):
        self.pick, self.stability = player.pick, player.stability


class _MpvSide:
    """The same picks on mpv, timed to its playback-restart, which stands for every time."""
    name = "yardstick"

    def __init__(self, mpv):
        self._mpv, self.stability = mpv, mpv.stability

    def pick(self, url, video):
        restart = self._mpv.pick(url)
        return {"picture": restart, "state3": restart}


def _cpu_percent(pid, seconds):
    """The tree's CPU use over the next `seconds`, in percent of one core."""
    return _cpu_percents([pid], seconds)[0]


def _cpu_percents(pids, seconds):
    """Each tree's CPU use over the same next `seconds`, in percent of one core."""
    used, start = [procs.cpu_seconds(pid) for pid in pids], time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [(procs.cpu_seconds(pid) - before) / elapsed * 100 for pid, before in zip(pids, used)]


class Measures:
    def __init__(self, setup, samples):
        self.s = setup      # programs, environment, streams, the window watch and the options
        self.samples = samples
        self.video_size = None

    def _player(self, list_page=None):
        player = OurPlayer(self.s.bench_player, self.s.env, list_page)
        self.video_size = player.video_size
        return player

    # 1. Channel switch. Both sides pick the same channels in the same order, over loopback
    # and over the emulated link (measure names "link ..."), where they also play HLS a while.
    def _channels(self, through=lambda url: url):
        service = self.s.service
        hls = [through(service.hls("Lumeq%20Haber")), through(service.hls("Lumeq%20Spor"))]
        return hls, through(service.ts("Lumeq%20Belgesel")), through(service.radio("Radyo%20Lumeq"))

    def zap_floor(self):
        hls, ts, radio = self._channels()
        self.samples.add("floor HLS", "ours", hls_floor_ms(hls[1]))
        self.samples.add("floor MPEG-TS", "ours", first_bytes_ms(ts))
        self.samples.add("floor radio", "ours", first_bytes_ms(radio))

    def link_floor(self):
        hls, ts, _ = self._channels(Link.address)
        self.samples.add("link floor HLS", "ours", hls_floor_ms(hls[1]))
        self.samples.add("link floor MPEG-TS", "ours", first_bytes_ms(ts))

    def zap_ours(self):
        player = self._player()
        try:
            self._zaps(_OursSide(player), "", self._channels())
        finally:
            player.stop()

    def zap_yardstick(self):
        mpv = Mpv(env=self.s.env)
        try:
            self._zaps(_MpvSide(mpv), "", self._channels())
        finally:
            mpv.stop()

    def link_ours(self):
        # The list page through the link too, so that its channels' links lead there.
        player = self._player(list_page=Link.address(self.s.service.list_page()))
        try:
            self._zaps(_OursSide(player), "link ", self._channels(Link.address), hls_stalls=True)
            # The player's own picks: Page Down from the first channel to the second, a click
            # on the first's row back, in turn.
            time.sleep(PLAYING_BEFORE_NEXT_PICK)
            player.click(FIRST_CHANNEL)
            for _ in range(SWITCHES):
                time.sleep(PLAYING_BEFORE_NEXT_PICK)
                self.samples.add("link page down", "ours", player.page_down()["picture"])
                time.sleep(PLAYING_BEFORE_NEXT_PICK)
                self.samples.add("link page down", "yardstick", player.click(FIRST_CHANNEL)["picture"])
        finally:
            player.stop()

    def link_yardstick(self):
        mpv = Mpv(env=self.s.env)
        try:
            self._zaps(_MpvSide(mpv), "link ", self._channels(Link.address), hls_stalls=True)
        finally:
            mpv.stop()

    def _zaps(self, side, prefix, channels, hls_stalls=False):
        hls, ts, radio = channels
        add = lambda name, value: self.samples.add(prefix + name, side.name, value)
        add("zap HLS first", side.pick(hls[0], video=True)["picture"])
        for i in range(SWITCHES):
            time.sleep(PLAYING_BEFORE_NEXT_PICK)
            times = side.pick(hls[(i + 1) % 2], video=True)
            add("zap HLS", times["picture"])
            add("zap HLS state 3", times["state3"])
        if hls_stalls:
            time.sleep(self.s.stability_seconds)
            self._add_stability(prefix + "stalls HLS", side.name, side.stability())
        time.sleep(PLAYING_BEFORE_NEXT_PICK)
        add("zap TS", side.pick(ts, video=True)["picture"])
        time.sleep(self.s.stability_seconds)
        self._add_stability(prefix + "stalls TS", side.name, side.stability())
        add("zap radio", side.pick(radio, video=False)["state3"])
        time.sleep(self.s.stability_seconds)
        self._add_stability(prefix + "stalls radio", side.name, side.stability())

    def _add_stability(self, name, side, counts):
        self.samples.add(name, side, counts["stalls"] + counts["rebuffers"])

    # 2. Start-up, and 4. idle CPU in the same run of ours.
    def startup_ours(self):
        env = dict(self.s.env, QT_LOGGING_RULES="lumeq.startup.debug=true")
        child = Child([self.s.player], watch="stderr", env=env)
        try:
            mapped = self.s.windows.first_map(child.pid, child.started, timeout=60, task_bar_only=True)
            shown, _ = child.wait_for(lambda l: PANES_SHOWN in l, timeout=120)
            self.samples.add("start window", "ours", mapped and (mapped - child.started) * 1000)
            self.samples.add("start list", "ours", (shown - child.started) * 1000)
            time.sleep(SETTLE)
            player, service = _cpu_percents([child.pid, self.s.service.pid], self.s.seconds)
            self.samples.add("idle cpu", "ours", player)
            self.samples.add("idle cpu tree", "ours", player + service)
        finally:
            child.stop()

    def startup_yardstick(self):
        mpv = Child(["mpv", "--force-window=immediate", "--idle", *MPV_COMMON], watch="stderr",
                    env=self.s.env)
        try:
            mapped = self.s.windows.first_map(mpv.pid, mpv.started, timeout=60)
            self.samples.add("start window", "yardstick", mapped and (mapped - mpv.started) * 1000)
        finally:
            mpv.stop()
        view = Child([self.s.web_view, self.s.service.list_page()], watch="stderr", env=self.s.env)
        try:
            shown, _ = view.wait_for(lambda l: PANES_SHOWN in l, timeout=120)
            self.samples.add("start list", "yardstick", (shown - view.started) * 1000)
        finally:
            view.stop()

    # 3. CPU while playing the 720p channel, and 5. memory with it playing.
    def playing_ours(self):
        player = self._player()
        try:
            player.pick(self.s.live.url, video=True)
            time.sleep(SETTLE)
            player.stability()  # from here on
            self.samples.add("playing cpu", "ours", _cpu_percent(player.pid, self.s.seconds))
            self.samples.add("memory", "ours", procs.pss_mib(player.pid))
            counts = player.stability()
            self._add_stability("stalls 720p", "ours", counts)
        finally:
            player.stop()

    def playing_yardstick(self):
        width, height = self.video_size or (301, 284)
        mpv = Mpv(extra=[f"--geometry={width}x{height}"], env=self.s.env)
        view = None
        try:
            mpv.pick(self.s.live.url)
            time.sleep(SETTLE)
            mpv.stability()
            self.samples.add("playing cpu", "yardstick", _cpu_percent(mpv.pid, self.s.seconds))
            counts = mpv.stability()
            self._add_stability("stalls 720p", "yardstick", counts)
            view = Child([self.s.web_view, self.s.service.list_page()], watch="stderr", env=self.s.env)
            view.wait_for(lambda l: PANES_SHOWN in l, timeout=120)
            time.sleep(SETTLE)
            self.samples.add("memory", "yardstick", procs.pss_mib(mpv.pid) + procs.pss_mib(view.pid))
        finally:
            if view:
                view.stop()
            mpv.stop()

    # 6. The per-tick work, with Google Benchmark: no yardstick, no alternation.
    def ticks(self, repetitions=5):
        out = subprocess.run([self.s.ticks, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
                              "--benchmark_min_time=0.2"], check=True, capture_output=True, text=True).stdout
        for run in json.loads(out)["benchmarks"]:
            if run.get("run_type") == "iteration":
                self.samples.add("tick " + run["run_name"], "ours", run["cpu_time"])
