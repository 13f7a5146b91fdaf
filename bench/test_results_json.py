"""The records bench/results.json holds, one per row of the table, judged as the table judges;
the file as recorded; and recording one group of rows beside the others'."""
import json
import os
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.measures import Samples  # noqa: E402
from harness.record import END, START, record  # noqa: E402
from harness.stats import Row, markdown, write_json  # noqa: E402
from harness.table import link_rows  # noqa: E402

RESULTS_JSON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "results.json")


def written(rows):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "results.json")
        write_json(rows, path)
        with open(path, encoding="utf-8") as f:
            return json.load(f)


class ResultsJsonTest(unittest.TestCase):
    def test_each_row_becomes_one_record_as_the_table_judges_it(self):
        # (row, expected record fields besides the measure's name and unit)
        cases = [
            (Row("zap: HLS → HLS", "ms", [100, 300, 200], [400, 500, 450], 0.8),
             {"ours": 200, "yardstick": 450, "ratio": 200 / 450, "target": 0.8, "met": True}),
            (Row("start-up", "ms", [900, 800], [400, 400], 1.2),
             {"ours": 850, "yardstick": 400, "ratio": 850 / 400, "target": 1.2, "met": False}),
            # No stalls on either side: no ratio, and the "no more than mpv" goal is met.
            (Row("stalls", "", [0, 0], [0], 1.0),
             {"ours": 0, "yardstick": 0, "ratio": None, "target": 1.0, "met": True}),
            (Row("stalls", "", [2], [0], 1.0),
             {"ours": 2, "yardstick": 0, "ratio": None, "target": 1.0, "met": False}),
            # Without a yardstick the goal is a limit on ours, in the row's unit.
            (Row("idle CPU", "% core", [0.2, 0.4, 0.25], None, 0.3),
             {"ours": 0.25, "yardstick": None, "ratio": None, "target": 0.3, "met": True}),
            (Row("floor", "ms", [4.5]),
             {"ours": 4.5, "yardstick": None, "ratio": None, "target": None, "met": None}),
            # Every run of a measure failed: nothing measured meets no goal.
            (Row("CPU playing", "% core", [], [14.0], 1.1),
             {"ours": None, "yardstick": 14.0, "ratio": None, "target": 1.1, "met": False}),
        ]
        records = written([row for row, _ in cases])
        self.assertEqual(len(records), len(cases))
        for record, (row, expected) in zip(records, cases):
            with self.subTest(row.name):
                self.assertEqual(record, {"measure": row.name, "unit": row.unit, **expected})

    def test_names_and_verdicts_match_the_markdown_table(self):
        rows = [Row("zap: MPEG-TS → radio (first audio out, state 3)", "ms", [430], [453], 0.5),
                Row("idle CPU: windows shown, list loaded, nothing playing", "% core", [0.1], None, 0.3)]
        table = markdown(rows).splitlines()[2:]
        for record, line in zip(written(rows), table):
            cells = [c.strip() for c in line.strip("|").split("|")]
            self.assertEqual(cells[0], record["measure"])
            self.assertEqual(cells[5], "yes" if record["met"] else "no")


class RecordedLinkRowsTest(unittest.TestCase):
    """The run recorded in bench/results.json has the emulated link's rows, each as the table has it."""

    def test_every_link_row_is_recorded_with_its_goal_and_yardstick(self):
        with open(RESULTS_JSON, encoding="utf-8") as f:
            records = {r["measure"]: r for r in json.load(f)}
        stalls = next((n for n in records if re.match(r"link: stalls \+ rebuffers, first [\d.]+ s of HLS$", n)), None)
        self.assertIsNotNone(stalls, "no link rows in results.json")
        seconds = float(re.search(r"first ([\d.]+) s", stalls).group(1))
        for row in link_rows(Samples(), seconds):
            with self.subTest(row.name):
                record = records.get(row.name)
                self.assertIsNotNone(record)
                self.assertEqual(set(record), {"measure", "unit", "ours", "yardstick", "ratio", "target", "met"})
                self.assertEqual(record["unit"], row.unit)
                self.assertEqual(record["target"], row.limit)
                self.assertIsInstance(record["ours"], (int, float))
                # A row with a yardstick has it measured; the floors have none.
                self.assertEqual(record["yardstick"] is None, row.yardstick is None)
                if row.limit is not None:
                    self.assertIsInstance(record["met"], bool)


class RecordOneGroupTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.md = os.path.join(self.folder.name, "RESULTS.md")
        self.json = os.path.join(self.folder.name, "results.json")

    def tearDown(self):
        self.folder.cleanup()

    def section(self):
        with open(self.md, encoding="utf-8") as f:
            text = f.read()
        self.assertTrue(text.startswith("# Results\n") and text.endswith("\nAfter.\n"))
        return text.split(START)[1].split(END)[0]

    def test_a_group_replaces_its_rows_and_head_and_keeps_the_others(self):
        with open(self.md, "w", encoding="utf-8") as f:
            f.write(f"# Results\n{START}\n{END}\nAfter.\n")
        order = ["a", "link: b", "c"]
        whole = [Row("a", "ms", [1]), Row("link: b", "ms", [2], [4], 1.0), Row("c", "ms", [3])]
        record(self.md, self.json, ["Run of day 1."], whole, ["round 1: a hung"])
        # (the group's rows, what the table and the records show after; each run on the last)
        cases = [([Row("link: b", "ms", [5], [4], 1.0)], {"a": 1, "link: b": 5, "c": 3}),
                 ([Row("link: b", "ms", [3], [4], 1.0)], {"a": 1, "link: b": 3, "c": 3})]
        for day, (rows, expected) in enumerate(cases, start=2):
            with self.subTest(day=day):
                record(self.md, self.json, [f"Run of day {day}."], rows, [], order, "link")
                section = self.section()
                cells = [l.split("|")[1:3] for l in section.splitlines() if l.startswith("| ")][1:]
                self.assertEqual([c[0].strip() for c in cells], order)
                self.assertEqual(sum(l.startswith("|") for l in section.splitlines()), len(order) + 2)
                self.assertEqual([float(c[1].split()[0]) for c in cells], list(expected.values()))
                with open(self.json, encoding="utf-8") as f:
                    self.assertEqual({r["measure"]: r["ours"] for r in json.load(f)}, expected)
                # The whole run's head and failures stay; the group's head is the last run's alone.
                self.assertIn("Run of day 1.", section)
                self.assertIn("Failed: round 1: a hung", section)
                self.assertEqual(section.count("Rows of `link`"), 1)
                self.assertIn(f"Rows of `link`: Run of day {day}.", section)


if __name__ == "__main__":
    unittest.main()
