"""Our player, through lumeq-bench-player's line protocol (see bench/bench_player.cpp)."""
import subprocess

from .child import Child

PLAYING = 3


class OurPlayer:
    def __init__(self, program, env, list_page=None):
        argv = [program] + (["--list", list_page] if list_page else [])
        self._child = Child(argv, watch="stdout", env=env, stdin=True)
        self.pid = self._child.pid
        _, line = self._child.wait_for(lambda l: l.startswith("ready "), timeout=120)
        words = line.split()
        self.video_size = tuple(int(n) for n in words[1:3])
        self._window = words[3]

    def pick(self, url, video, timeout=30):
        """Milliseconds from writing the URL to state 3 and, for a stream with video,
        to its first frame on screen: {"state3": ms, "picture": ms or None}."""
        self._child.send(f"pick {url}")
        return self._times(video, timeout)

    def page_down(self, timeout=30):
        """Page Down to the player window through the X server, as a user's: pick's times
        from just before it is sent."""
        return self._expect(["xdotool", "windowfocus", "--sync", self._window, "key", "Next"], timeout)

    def click(self, name, timeout=30):
        """A click on the channel's row of the list page, through the X server: pick's times
        from just before it is sent."""
        self._child.send(f"row {name}")
        _, line = self._child.wait_for(lambda l: l.startswith("row "), timeout)
        x, y = line.split()[1:3]
        if int(x) < 0:
            raise RuntimeError(f"the list page shows no channel {name}")
        return self._expect(["xdotool", "mousemove", x, y, "click", "1"], timeout)

    def _expect(self, gesture, timeout):
        self._child.send("expect")
        self._child.wait_for(lambda l: l == "expecting", timeout)
        done = subprocess.run(gesture, capture_output=True, text=True, timeout=timeout)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(gesture)}: {done.stderr.strip()}")
        return self._times(True, timeout)

    def _times(self, video, timeout):
        times = {"state3": None, "picture": None}
        while times["state3"] is None or (video and times["picture"] is None):
            _, line = self._child.wait_for(lambda l: l.startswith(("state ", "picture ")), timeout)
            words = line.split()
            if words[0] == "picture":
                times["picture"] = float(words[1])
            elif int(words[1]) == PLAYING and times["state3"] is None:
                times["state3"] = float(words[2])
        return times

    def stability(self):
        """{"stalls": n, "rebuffers": n, "frames": n} since the last pick or call."""
        self._child.send("stability")
        _, line = self._child.wait_for(lambda l: l.startswith("stability "), timeout=30)
        return {k: int(v) for k, v in (w.split("=") for w in line.split()[1:])}

    def stop(self):
        self._child.stop()
