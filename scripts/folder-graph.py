#!/usr/bin/env python3
"""Prints which folder includes which, from the '#include "..."' lines of the player (src/), the
channel service (service/), the rules they share (stream_rules/) and the tests (tests/), and fails
(exit 1) on folders that include each other in a circle or on an edge the layers do not allow.

A product folder may include the folders its library USES in its CMakeLists.txt
(lumeq_folder_library), and what those use in turn. A test folder may include any product folder
and the test folders that serve others (TEST_SUPPORT), never another suite.
Usage: folder-graph.py [PROJECT_ROOT]"""
import os
import re
import sys
from collections import Counter

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FOLDER_LIBRARY = re.compile(r"lumeq_folder_library\(\s*(\w+)(?:\s+PREFIX\s+(\w+))?(.*?)\)", re.DOTALL)
# A library that takes another's headers alone (interfaces it implements) names its include root.
HEADERS_OF = re.compile(r"target_include_directories\((\w+)[^)]*/include/(\w+)\)")
# Test folders whose helpers other suites build on: shared support, the running service and its
# loopback channels, the running player on a desktop.
TEST_SUPPORT = {"tests/support", "tests/service", "tests/e2e"}
# The service's top (channel_service, main) sits on every service layer.
SERVICE_TOP = "service"


def product_folders(root):
    """Each product folder's node name and its path: stream_rules, src/X, service/X and service."""
    found = {}
    if os.path.isdir(os.path.join(root, "stream_rules")):
        found["stream_rules"] = os.path.join(root, "stream_rules")
    for tree in ("src", "service"):
        top = os.path.join(root, tree)
        if not os.path.isdir(top):
            continue
        for name in sorted(os.listdir(top)):
            if os.path.isdir(os.path.join(top, name)) and name != "pages":
                found[f"{tree}/{name}"] = os.path.join(top, name)
    if os.path.isdir(os.path.join(root, "service")):
        found[SERVICE_TOP] = os.path.join(root, "service")
    return found


def test_folders(root):
    top = os.path.join(root, "tests")
    if not os.path.isdir(top):
        return {}
    return {f"tests/{n}": os.path.join(top, n) for n in sorted(os.listdir(top)) if os.path.isdir(os.path.join(top, n))}


def sources(node, path):
    """The .h and .cpp files of a node; the service's top holds only the files beside its folders."""
    if node == SERVICE_TOP:
        return [os.path.join(path, n) for n in sorted(os.listdir(path)) if n.endswith((".h", ".cpp"))]
    return [os.path.join(w, n) for w, _, files in os.walk(path) for n in sorted(files) if n.endswith((".h", ".cpp"))]


def library_uses(folders):
    """Each product folder's node and the nodes its library USES, from its CMakeLists.txt."""
    node_of_library = {}
    uses = {}
    for node, path in folders.items():
        if node == SERVICE_TOP:
            continue
        cmake = os.path.join(path, "CMakeLists.txt")
        if not os.path.exists(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            text = f.read()
        for folder, prefix, rest in FOLDER_LIBRARY.findall(text):
            node_of_library[f"lumeq_{prefix}{folder}"] = node
            listed = re.search(r"\bUSES\b(.*)", rest, re.DOTALL)
            uses[node] = listed.group(1).split() if listed else []
        uses[node] += [headers for _, headers in HEADERS_OF.findall(text)]
    graph = {node: {node_of_library[lib] for lib in libs if lib in node_of_library} for node, libs in uses.items()}
    if SERVICE_TOP in folders:
        graph[SERVICE_TOP] = {n for n in folders if n.startswith("service/")}
    return graph


def closure(graph):
    """Each node and everything it reaches."""
    reached = {}

    def reach(node, seen):
        if node in reached:
            return reached[node]
        found = set()
        for nxt in graph.get(node, ()):
            if nxt not in seen:
                found |= {nxt} | reach(nxt, seen | {nxt})
        reached[node] = found
        return found

    for node in graph:
        reach(node, {node})
    return reached


def resolver(root, folders, tests):
    """Maps an include of a file to the node it names, or None for a header outside the tree."""
    everywhere = {**folders, **tests}
    by_name = {}
    for node, path in tests.items():
        for file in sources(node, path):
            by_name.setdefault(os.path.basename(file), set()).add(node)

    def resolve(including_node, including_file, target):
        if "/" not in target:
            if os.path.exists(os.path.join(os.path.dirname(including_file), target)):
                return including_node
            if including_node.startswith("service") and os.path.exists(os.path.join(root, "service", target)):
                return SERVICE_TOP
            owners = by_name.get(target, set())
            return next(iter(owners)) if len(owners) == 1 else None
        first, rest = target.split("/", 1)
        for node in (first, f"src/{first}", f"service/{first}", f"tests/{first}"):
            if node in everywhere and os.path.exists(os.path.join(everywhere[node], rest)):
                return node
        return None

    return resolve


def edges(root):
    folders = product_folders(root)
    tests = test_folders(root)
    resolve = resolver(root, folders, tests)
    counts = Counter()
    for node, path in {**folders, **tests}.items():
        for file in sources(node, path):
            with open(file, encoding="utf-8") as f:
                for target in INCLUDE.findall(f.read()):
                    to = resolve(node, file, target)
                    if to and to != node:
                        counts[(node, to)] += 1
    return counts, folders


def allowed(a, b, reach):
    if a.startswith("tests/"):
        return not b.startswith("tests/") or b in TEST_SUPPORT
    return b in reach.get(a, set())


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
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    counts, folders = edges(root)
    reach = closure(library_uses(folders))
    refused = []
    for (a, b), n in sorted(counts.items()):
        ok = allowed(a, b, reach)
        print(f"{a} -> {b} ({n})" + ("" if ok else "  NOT ALLOWED"))
        if not ok:
            refused.append(f"{a} -> {b}")
    found = cycle(counts)
    if found:
        print("circle: " + " -> ".join(found))
    if refused:
        print("edges the layers do not allow: " + ", ".join(refused))
    if found or refused:
        return 1
    print("no circle, every edge allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
