"""Our player, through lumeq-bench-player's line protocol (see bench/bench_player.cpp)."""
from .child import Child

PLAYING = 3


class OurPlayer:
    def __init__(self, program, env):
        self._child = Child([program], watch="stdout", env=env, stdin=True)
        self.pid = self._child.pid
        _, line = self._child.wait_for(lambda l: l.startswith("ready "), timeout=120)
        self.video_size = tuple(int(n) for n in line.split()[1:3])

    def pick(self, url, video, timeout=30):
        """Milliseconds from writing the URL to state 3 and, for a stream with video,
        to its first frame on screen: {"state3": ms, "picture": ms or None}."""
        self._child.send(f"pick {url}")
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
