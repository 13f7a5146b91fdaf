#!/usr/bin/env python3
"""Writes playlist sources of the service's size cap (32 MiB) into a folder, each hard on a reader
in its own way: newlines.m3u, nothing but line breaks; entries.m3u, two-line entries, many times
the entry cap; one_line.m3u, one address-like line of the whole size; utf16.m3u, two-line entries
as Windows Notepad saves them (UTF-16 with its mark)."""
import os
import sys

SIZE = 32 * 1024 * 1024


def entries(n_bytes, encode):
    out = bytearray()
    n = 0
    while True:
        entry = encode(f"#EXTINF:-1,Kanal {n}\nhttp://127.0.0.1:9/{n}.ts\n")
        if len(out) + len(entry) > n_bytes:
            return bytes(out)
        out += entry
        n += 1


def main():
    folder = sys.argv[1]
    utf8 = lambda text: text.encode("utf-8")
    utf16 = lambda text: text.encode("utf-16-le")
    sources = {
        "newlines.m3u": b"\n" * SIZE,
        "entries.m3u": entries(SIZE, utf8),
        "one_line.m3u": b"http://" + b"a" * (SIZE - len("http://") - 1) + b"\n",
        "utf16.m3u": b"\xff\xfe" + entries(SIZE - 2, utf16),
    }
    for name, data in sources.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
