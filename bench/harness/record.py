"""Writing the results: the whole table, or one group's rows in place of theirs, the other
groups' rows kept as the run before left them (in RESULTS.md's table and in results.json)."""
import json

from .stats import markdown, write_records

START, END = "<!-- results -->", "<!-- /results -->"


def _section(text):
    before, rest = text.split(START, 1)
    inside, after = rest.split(END, 1)
    return before, inside.strip("\n"), after


def _table_rows(section):
    """The table's lines by measure name, header lines left out."""
    lines = [l for l in section.splitlines() if l.startswith("| ")][1:]
    return {l.split("|")[1].strip(): l for l in lines}


def _in_order(old, new, order):
    """old updated with new (both by measure name), in order; names order lacks go last."""
    merged = {**old, **new}
    return [merged[n] for n in order if n in merged] + [v for n, v in merged.items() if n not in order]


def record(results_md, results_json, head, rows, failures, order=None, group=None):
    """Writes the head lines, the rows' table and the failures. With group, the rows are that
    group's alone: they replace their namesakes, the head replaces the group's head of a run
    before, and what else the files held stays; order names every row of a whole run."""
    with open(results_md, encoding="utf-8") as f:
        before, section, after = _section(f.read())
    table = markdown(rows).splitlines()
    fails = [f"Failed: {f}" for f in failures]
    records = [row.record() for row in rows]
    if group:
        old_lines = section.splitlines()
        kept_head = [l for l in old_lines if l and not l.startswith(("|", "Failed:", f"Rows of `{group}`"))]
        head = kept_head + [f"Rows of `{group}`: " + " ".join(head)]
        fresh = _table_rows("\n".join(table))
        table = table[:2] + _in_order(_table_rows(section), fresh, order)
        fails = [l for l in old_lines if l.startswith("Failed:")] + fails
        with open(results_json, encoding="utf-8") as f:
            old = {r["measure"]: r for r in json.load(f)}
        records = _in_order(old, {r["measure"]: r for r in records}, order)
    report = "\n".join(head + [""] + table + ([""] + fails if fails else []))
    with open(results_md, "w", encoding="utf-8") as f:
        f.write(f"{before}{START}\n{report}\n{END}{after}")
    write_records(records, results_json)
    return report
