"""Medians and the table the bench prints."""
import json
import statistics


def summary(samples):
    """(median, min, max) of the samples, or None when there are none."""
    if not samples:
        return None
    return statistics.median(samples), min(samples), max(samples)


def _cell(samples, unit):
    s = summary(samples)
    if s is None:
        return "—"
    median, low, high = s
    return f"{_num(median)} {unit} ({_num(low)}–{_num(high)})"


def _num(value):
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


class Row:
    """One measure: our samples, the yardstick's, and the goal.

    limit: the ratio ours/yardstick must stay at or under it; or, without a
    yardstick, ours' median must stay at or under it (in the row's unit).
    """

    def __init__(self, name, unit, ours, yardstick=None, limit=None, note=""):
        self.name, self.unit, self.ours, self.yardstick = name, unit, ours, yardstick
        self.limit, self.note = limit, note

    def ratio(self):
        ours, theirs = summary(self.ours), summary(self.yardstick or [])
        if ours is None or theirs is None or theirs[0] == 0:
            return None
        return ours[0] / theirs[0]

    def target(self):
        if self.limit is None:
            return "—"
        return f"≤ {self.limit}×" if self.yardstick is not None else f"≤ {self.limit} {self.unit}"

    def met(self):
        """True or False against the goal; None without one."""
        if self.limit is None:
            return None
        if self.yardstick is not None:
            ratio = self.ratio()
            if ratio is None:
                # Nothing against nothing (no stalls on either side) meets a "no more than" goal.
                ours, theirs = summary(self.ours), summary(self.yardstick)
                return bool(ours and theirs and ours[0] <= theirs[0])
            return ratio <= self.limit
        ours = summary(self.ours)
        return ours is not None and ours[0] <= self.limit

    def cells(self):
        ratio, met = self.ratio(), self.met()
        return [self.name, _cell(self.ours, self.unit),
                _cell(self.yardstick, self.unit) if self.yardstick is not None else "—",
                f"{ratio:.2f}×" if ratio is not None else "—", self.target(),
                "" if met is None else ("yes" if met else "no"), self.note]

    def record(self):
        """The row for results.json: medians, the ratio, the goal (a ratio where there is a
        yardstick, else a limit on ours in `unit`) and whether it is met; null where none."""
        ours, theirs = summary(self.ours), summary(self.yardstick or [])
        return {"measure": self.name, "unit": self.unit,
                "ours": ours and ours[0], "yardstick": theirs and theirs[0],
                "ratio": self.ratio(), "target": self.limit, "met": self.met()}


HEADER = ["measure", "ours: median (min–max)", "yardstick: median (min–max)", "ours/yardstick",
          "target", "met", "yardstick"]


def write_json(rows, path):
    """The rows as a JSON list of records (Row.record), for programs that follow the results."""
    write_records([row.record() for row in rows], path)


def write_records(records, path):
    with open(path, "w") as f:
        json.dump(records, f, ensure_ascii=False, indent=1)
        f.write("\n")


def markdown(rows):
    """The rows as a Markdown table."""
    lines = ["| " + " | ".join(HEADER) + " |", "|" + "---|" * len(HEADER)]
    for row in rows:
        lines.append("| " + " | ".join(row.cells()) + " |")
    return "\n".join(lines)
