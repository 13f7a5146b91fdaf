#!/usr/bin/env python3
"""A pick in the browser's guide against a click in the list pane: the time from each to the
player's first frame of the channel. The real service on the port the player is built to ask
(and the two after it), given a playlist of two channels whose streams are one clip made with
ffmpeg and served on loopback; lumeq-bench-player (the player as the program runs it, its list
pane in the process). Each measure starts from a stopped player, on the other channel than the
last (a click on the channel just opened goes through an empty fragment first). A pick is posted
as the guide page posts it, the clock started just before; a click is a real mouse click on the
row in the list pane, the clock started with it. Prints the medians and the ratio against the
target (<= 1.2x); exits 1 when it is missed.
Run it on a display: scripts/with-display.sh bench/guide_pick_bench.py --build build-release --port 18470"""
import argparse
import functools
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

from harness.child import Child

CHANNELS = ("Kanal Bir", "Kanal İki")


def make_clip(folder):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                    "testsrc2=size=320x180:rate=25", "-t", "120", "-c:v", "libx264", "-preset", "ultrafast", "-g", "25",
                    "-pix_fmt", "yuv420p", os.path.join(folder, "kanal.ts")], check=True)


def serve(folder):
    """The folder on a loopback port of its own, on a thread; the server and its port."""
    handler = functools.partial(type("Quiet", (http.server.SimpleHTTPRequestHandler,),
                                     {"log_message": lambda *a: None}), directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, server.server_address[1]


def get(url):
    with urllib.request.urlopen(url, timeout=10) as answer:
        return answer.read()


def pick_as_the_guide(root, link):
    request = urllib.request.Request(root + "/livetv/pick", data=json.dumps({"link": link}).encode(), method="POST",
                                     headers={"Content-Type": "application/json", "Origin": root})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.loads(answer.read())["told"]


def first_picture(player, timeout=30):
    _, line = player.wait_for(lambda l: l.startswith(("picture ", "no row ")), timeout)
    if line.startswith("no row "):
        raise RuntimeError(line)
    return float(line.split()[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--port", type=int, default=18470, help="the service host's port the player is built with")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    root = f"http://127.0.0.1:{args.port}"
    with tempfile.TemporaryDirectory(prefix="lumeq-bench-guide-pick-") as work:
        make_clip(work)
        server, media_port = serve(work)
        with open(os.path.join(work, "kanallar.m3u"), "w", encoding="utf-8") as out:
            out.write("#EXTM3U\n")
            for name in CHANNELS:
                out.write(f"#EXTINF:-1,{name}\nhttp://127.0.0.1:{media_port}/kanal.ts\n")
        env = dict(os.environ)
        # Qt WebEngine cannot keep its sandbox when run as root.
        if os.geteuid() == 0:
            env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            env[name] = os.path.join(work, name.lower())
            os.makedirs(env[name], mode=0o700)
        service = Child([os.path.join(args.build, "service/lumeq-channel-service"), "--port", str(args.port),
                         "--maker-port", str(args.port + 1), "--icecast-port", str(args.port + 2),
                         "--playlist", os.path.join(work, "kanallar.m3u")], watch="stderr", env=env)
        player = None
        try:
            service.wait_for(lambda l: "playlist kanallar.m3u" in l, timeout=30)
            links = {c["name"]: c["link"] for g in json.loads(get(root + "/livetv/list1.json"))["groups"] for c in g["channels"]}
            player = Child([os.path.join(args.build, "bench/lumeq-bench-player")], watch="stdout", env=env, stdin=True)
            player.wait_for(lambda l: l.startswith("ready "), timeout=120)
            # Until the list page listens for picks.
            deadline = time.monotonic() + 60
            while True:
                player.send("expect")
                player.wait_for(lambda l: l == "expecting", timeout=30)
                if pick_as_the_guide(root, links[CHANNELS[1]]):
                    break
                if time.monotonic() > deadline:
                    raise RuntimeError("no list page listened for picks within 60 s")
                time.sleep(0.2)
            first_picture(player)
            picks, clicks = [], []
            measure = 0
            for round_ in range(args.rounds):
                # The order flips every round, so that a busy machine weighs on both.
                for way in (("pick", "click") if round_ % 2 == 0 else ("click", "pick")):
                    name = CHANNELS[measure % 2]
                    measure += 1
                    player.send("stop")
                    time.sleep(1)
                    if way == "pick":
                        player.send("expect")
                        player.wait_for(lambda l: l == "expecting", timeout=30)
                        pick_as_the_guide(root, links[name])
                        picks.append(first_picture(player))
                    else:
                        player.send(f"click {name}")
                        clicks.append(first_picture(player))
                    time.sleep(1)
        finally:
            if player:
                player.send("quit")
                player.stop()
            service.stop()
            server.shutdown()
    pick, click = statistics.median(picks), statistics.median(clicks)
    ratio = pick / click
    print(f"click in the list pane to first frame: {click:.1f} ms (median of {len(clicks)}; {min(clicks):.1f}-{max(clicks):.1f})")
    print(f"pick in the browser's guide to first frame: {pick:.1f} ms ({min(picks):.1f}-{max(picks):.1f}) "
          f"({ratio:.2f}x; target <= 1.2x: {'met' if ratio <= 1.2 else 'missed'})")
    return 0 if ratio <= 1.2 else 1


if __name__ == "__main__":
    sys.exit(main())
