"""An emulated network link in front of the channel service: a TCP relay that delays and
paces what crosses it, as a real link would (the kernel's netem is not there to do it).

It listens on the IPv6 loopback, [::1], at the service's own port numbers and forwards to
127.0.0.1, where the service listens. [::1] is one of the service's own names, so its pages,
which name their channels after the Host they were asked with, send a player that came
through the link back through it: every request, the list page's channel links included,
crosses it. Run as a program, one process for all its ports, so that the bench's own threads
do not jitter its clock.

Each connection gets its own relay, with for each direction:
- a delay of ONE_WAY seconds on every chunk, from when the relay read it (a delay, not a
  limit on throughput: chunks in flight overlap);
- a pace of RATE bits a second: a token bucket one chunk deep, so a chunk leaves no sooner
  than the link would have finished sending the ones before it;
- and the TCP handshake: the client's connect ends at once on loopback, so what it sends
  first is held until a whole round trip after the connection came (the SYN and SYN-ACK it
  would have waited for), plus the one-way delay.
"""
import asyncio
import collections
import os
import socket
import sys
import time

from .child import Child

ONE_WAY = 0.020          # seconds each way: a round trip of 40 ms
RATE = 20e6              # bits a second each way
CHUNK = 8192             # bytes read at a time: 3.3 ms on the wire at RATE
IN_FLIGHT = 64           # chunks held per direction before the relay stops reading (512 KiB)
READY = "link on"


class _Direction:
    """One way of one connection: reads, stamps each chunk with the time it may leave, writes."""

    def __init__(self, reader, writer, opened):
        self.reader, self.writer = reader, writer
        self.queue = asyncio.Queue(IN_FLIGHT)
        self.wire_free = opened + 2 * ONE_WAY  # the handshake's round trip comes first

    async def read(self):
        try:
            while chunk := await self.reader.read(CHUNK):
                now = time.monotonic()
                self.wire_free = max(self.wire_free, now) + len(chunk) * 8 / RATE
                await self.queue.put((self.wire_free + ONE_WAY, chunk))
        except OSError:
            pass
        await self.queue.put((None, b""))

    async def write(self):
        try:
            while True:
                due, chunk = await self.queue.get()
                if due is None:
                    if self.writer.can_write_eof():
                        self.writer.write_eof()
                    return
                await asyncio.sleep(max(due - time.monotonic(), 0))
                self.writer.write(chunk)
                await self.writer.drain()
        except OSError:
            pass


async def _relay(client_reader, client_writer, target_port):
    opened = time.monotonic()
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target_port)
    except OSError:
        client_writer.close()
        return
    for writer in (client_writer, server_writer):
        writer.get_extra_info("socket").setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    up = _Direction(client_reader, server_writer, opened)
    down = _Direction(server_reader, client_writer, opened)
    # The answer cannot come before the request's first byte got there: down's wire is free
    # from the start, as the server sends nothing before it is asked.
    down.wire_free = opened
    tasks = [asyncio.ensure_future(t) for t in (up.read(), up.write(), down.read(), down.write())]
    # Either side closing ends the relay once what was in flight has been delivered.
    await asyncio.wait(tasks[1::2], return_when=asyncio.FIRST_COMPLETED)
    await asyncio.wait(tasks[1::2], timeout=2 * ONE_WAY + 1)
    for task in tasks:
        task.cancel()
    for writer in (client_writer, server_writer):
        writer.close()


async def _serve(ports):
    servers = collections.OrderedDict()
    for port in ports:
        servers[port] = await asyncio.start_server(lambda r, w, p=port: _relay(r, w, p), "::1", port,
                                                   family=socket.AF_INET6)
    print(f"{READY} {' '.join(str(p) for p in servers)}", flush=True)
    await asyncio.gather(*(s.serve_forever() for s in servers.values()))


class Link:
    """The link for the service's ports, as a child process of the bench."""

    def __init__(self, ports):
        argv = [sys.executable, "-B", "-m", "harness.link", *map(str, ports)]
        self._child = Child(argv, watch="stdout", cwd=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        self._child.wait_for(lambda l: l.startswith(READY), timeout=30)

    @staticmethod
    def address(url):
        """The same address, through the link."""
        return url.replace("//127.0.0.1:", "//[::1]:", 1)

    def stop(self):
        self._child.stop()


if __name__ == "__main__":
    asyncio.run(_serve([int(p) for p in sys.argv[1:]]))
