"""What the players play: the bundled channel service on the bench's own ports, and a
720p25 H.264 live HLS channel the bench makes itself, served over loopback."""
import functools
import http.server
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

from .child import Child


class Service:
    """lumeq-channel-service on port, port+1 (maker site) and port+2 (radio)."""

    def __init__(self, program, port, cache_dir):
        self.host = f"http://127.0.0.1:{port}"
        self.radio_host = f"http://127.0.0.1:{port + 2}"
        # Folders of its own: the user's playlists would replace the built-in channels.
        self._home = tempfile.TemporaryDirectory(prefix="lumeq-bench-service-")
        env = dict(os.environ)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = os.path.join(self._home.name, name.lower())
        self._child = Child([program, "--port", str(port), "--maker-port", str(port + 1),
                             "--icecast-port", str(port + 2), "--cache-dir", cache_dir], watch="stderr", env=env)
        # The first run encodes the loops: minutes on a slow machine.
        self._child.wait_for(lambda l: "all channels on air" in l, timeout=900)

    @property
    def pid(self):
        return self._child.pid

    def list_page(self):
        return self.host + "/livetv/list1.php"

    def hls(self, name):
        return f"{self.host}/live/{name}.m3u8"

    def ts(self, name):
        return f"{self.host}/tv/{name}.ts"

    def radio(self, name):
        return f"{self.radio_host}/{name}.mp3"

    def stop(self):
        self._child.stop()
        self._home.cleanup()


def make_720p_loop(path):
    """A 10 s loop of 1280x720 at 25 frames a second, H.264 and AAC, made once."""
    if os.path.exists(path):
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    partial = path + ".part"
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                    "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=10",
                    "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=10",
                    "-c:v", "libx264", "-preset", "veryfast", "-b:v", "3M", "-pix_fmt", "yuv420p",
                    "-g", "25", "-keyint_min", "25", "-sc_threshold", "0",
                    "-c:a", "aac", "-b:a", "128k", "-ac", "2", "-f", "mpegts", partial], check=True)
    os.replace(partial, path)


class _Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Live720p:
    """The loop sent on in real time as live HLS (2 s segments, six listed) over loopback."""

    def __init__(self, loop_path):
        make_720p_loop(loop_path)
        self._folder = tempfile.mkdtemp(prefix="lumeq-bench-720p-")
        playlist = os.path.join(self._folder, "live.m3u8")
        self._ffmpeg = Child(["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-re",
                              "-stream_loop", "-1", "-i", loop_path, "-map", "0", "-c", "copy",
                              "-f", "hls", "-hls_time", "2", "-hls_list_size", "6",
                              "-hls_flags", "delete_segments", playlist], watch="stderr")
        handler = functools.partial(_Quiet, directory=self._folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/live.m3u8"
        deadline = time.monotonic() + 60
        while _segments(playlist) < 3:
            if time.monotonic() > deadline:
                raise RuntimeError("the 720p live stream did not start")
            time.sleep(0.2)

    def stop(self):
        self._server.shutdown()
        self._ffmpeg.stop()
        shutil.rmtree(self._folder, ignore_errors=True)


def _segments(playlist):
    try:
        with open(playlist) as f:
            return sum(1 for line in f if line.strip() and not line.startswith("#"))
    except OSError:
        return 0


def hls_floor_ms(url):
    """Fetching the playlist and the segment a player starts on (the third from the live end,
    libavformat's default) over loopback."""
    start = time.monotonic()
    with urllib.request.urlopen(url, timeout=10) as r:
        lines = [l.strip() for l in r.read().decode().splitlines()]
    segments = [l for l in lines if l and not l.startswith("#")]
    first = segments[max(len(segments) - 3, 0)]
    with urllib.request.urlopen(urllib.request.urljoin(url, first), timeout=10) as r:
        r.read()
    return (time.monotonic() - start) * 1000


def first_bytes_ms(url, size=188 * 7):
    """Getting the first bytes of a continuous stream over loopback."""
    start = time.monotonic()
    with urllib.request.urlopen(url, timeout=10) as r:
        r.read(size)
    return (time.monotonic() - start) * 1000
