#!/usr/bin/env python3
"""Prints which folder under src/ includes which, from the '#include "folder/..."' lines, and
fails (exit 1) when the folders include each other in a circle. Usage: folder-graph.py [SRC]"""
import os
import re
import sys
from collections import Counter

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]+"', re.MULTILINE)


def edges(src):
    counts = Counter()
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        for where, _, files in os.walk(top):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                with open(os.path.join(where, name), encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target != folder and os.path.isdir(os.path.join(src, target)):
                            counts[(folder, target)] += 1
    return counts


def cycle(counts):
    """One circle of folders as a list, or None."""
    graph = {}
    for a, b in counts:
        graph.setdefault(a, []).append(b)
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for start in sorted(graph):
        if start not in state:
            found = visit(start, [start])
            if found:
                return found
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    counts = edges(src)
    for (a, b), n in sorted(counts.items()):
        print(f"{a} -> {b} ({n})")
    found = cycle(counts)
    if found:
        print("circle: " + " -> ".join(found))
        return 1
    print("no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
