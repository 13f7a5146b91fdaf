"""The rows of the bench's table: what each measure is called, its unit, its goal and its yardstick."""
from .stats import Row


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
        row("idle CPU, whole tree: the same, with the channel service and every child", "% core", "idle cpu tree", 0.5,
            yardstick=False),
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
