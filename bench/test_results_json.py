"""The records bench/results.json holds, one per row of the table, judged as the table judges."""
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.stats import Row, markdown, write_json  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
