#!/usr/bin/env python3
"""Prints the level tables of docs/levels.md from the level files.

Usage: tools/levels/summary.py [RES_DIR]   (default: res/ next to this tool)

The crossing times come from crossing.txt beside this tool: measured on the
walk animations by the zombies' test suite, which holds the game to them.

The spreadsheets are read the way the game reads them: the "stage" worksheet of
the workbook, the header row skipped, cells counted by position, every column but
the zombie column read as its leading integer, and missing trailing cells keeping
the previous row's value.
"""
import os
import re
import sys
from xml.dom import minidom

# Balance tables the tables below are derived from (values as the game has them).
COIN_FROM_ZOMBIE = [1, 3, 5, 7, 15, 3, 3, 3]
# A plant or item is offered once the level reached is above its entry.
LEVEL_UNLOCK_PLANT = [1, 0, 3, 6, 5, 9, 1]
PLANT_NAMES = ["sun flower", "gun", "wall", "frozen gun", "tomato bomb", "carrot", "coin flower"]
LEVEL_UNLOCK_ITEM = [10, 2, 7, 15, 0, 0, 0, 14]  # by stock index; 4 is the puzzle's brain item
ITEM_NAMES = ["LIGHT", "CAR", "GLOBAL", "HAMMER", None, "BOOST", "WATER", "TANGLE RING"]
ZOMBIE_NAMES = ["normal", "bucket", "pot", "tombstone", "hopping", "balloon", "plant-stealing bungee",
                "zombie-dropping bungee"]
PUZZLE_PLANTS = ["brain flower", "gun", "wall", "frozen gun", "bomb"]
PUZZLE_KINDS = ["normal", "bucket", "pot", "tombstone", "hopping", "group"]

PRE_WAVE_S = 10   # the 600 ticks before the schedule starts
CROSSING_KINDS = [("walking", "normal, bucket, pot and tombstone zombies, and a balloon zombie once landed"),
                  ("hopping", "the hopping zombie"),
                  ("flying", "a balloon zombie still flying")]


def read_crossing(path):
    """The measured crossing times: kind -> (seconds to column 2, seconds to the house)."""
    times = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) == 3 and not line.startswith("#"):
                times[fields[0]] = (float(fields[1]), float(fields[2]))
    return times


def clear_seconds():
    """A level is over about when its last zombie walks into the plants of column 2."""
    return read_crossing(os.path.join(os.path.dirname(__file__), "crossing.txt"))["walking"][0]


def classic_length(rows, clear_s):
    """A classic level's length in seconds: the wait before the schedule, its last spawn, the clearing."""
    last = max(r["time"] + r["interval"] * (r["count"] - 1) for r in rows) / 1000.0
    return round(PRE_WAVE_S + last + clear_s)


def crossing_table(times):
    lines = ["| Zombie | To the plants of column 2 (s) | To the house (s) |", "|---|---|---|"]
    for kind, who in CROSSING_KINDS:
        to_col2, to_house = times[kind]
        lines.append("| %s | %.1f | %.1f |" % (who, to_col2, to_house))
    return "\n".join(lines)


def leading_int(text):
    m = re.match(r"\s*([+-]?\d+)", text or "")
    return int(m.group(1)) if m else 0


def cell_text(cell):
    for data in cell.getElementsByTagName("Data"):
        return "".join(n.data for n in data.childNodes if n.nodeType == n.TEXT_NODE)
    return ""


def read_sheet(path):
    """Returns the data rows (header skipped) as lists of cell texts."""
    doc = minidom.parse(path)
    book = [n for n in doc.childNodes if n.nodeType == n.ELEMENT_NODE and n.tagName == "Workbook"][0]
    sheet = [n for n in book.childNodes
             if n.nodeType == n.ELEMENT_NODE and n.getAttribute("ss:Name") == "stage"][0]
    table = [n for n in sheet.childNodes if n.nodeType == n.ELEMENT_NODE and n.tagName == "Table"][0]
    rows = [n for n in table.childNodes if n.nodeType == n.ELEMENT_NODE and n.tagName == "Row"]
    out = []
    for row in rows[1:]:
        out.append([cell_text(c) for c in row.childNodes
                    if c.nodeType == c.ELEMENT_NODE and c.tagName == "Cell"])
    return out


def parse_type(text):
    """Column 1: "T" or "T,L"."""
    comma = text.find(",")
    if comma <= 0:
        return leading_int(text), 1
    return leading_int(text[:comma]), leading_int(text[comma + 1:])


def levels_of(rows, width):
    """Groups the rows by level the way the loader walks them (first contiguous run)."""
    levels = {}
    prev = [""] * width
    current = None
    for cells in rows:
        vals = list(prev)
        for i, text in enumerate(cells[:width]):
            vals[i] = text
        prev = vals
        lvl = leading_int(vals[0])
        t, zl = parse_type(vals[1])
        if len(cells) < 2:
            zl = 1  # the zombie level is not carried over
        # Nor is the flag mark; a first row without column 5 keeps no fog.
        col5 = leading_int(vals[5]) if len(cells) > 5 else 0
        rec = dict(type=t, zlevel=zl, count=leading_int(vals[2]), interval=leading_int(vals[3]),
                   time=leading_int(vals[4]), col5=col5)
        if width > 6:
            rec.update(grave_max=leading_int(vals[6]), grave_count=leading_int(vals[7]),
                       grave_cols=leading_int(vals[8]))
        if lvl != current:
            current = lvl
            if lvl in levels:  # a later run of a level is never read
                current = None
                continue
            levels[lvl] = [rec]
        elif current is not None:
            levels[lvl].append(rec)
    return levels


def zombie_label(t, zl):
    name = ZOMBIE_NAMES[t] if 0 <= t < len(ZOMBIE_NAMES) else "type %d" % t
    return name if zl == 1 else "%s lv%d" % (name, zl)


def new_for_player(level):
    news = [PLANT_NAMES[i] for i, u in enumerate(LEVEL_UNLOCK_PLANT) if u + 1 == level]
    news += [ITEM_NAMES[i] for i, u in enumerate(LEVEL_UNLOCK_ITEM) if u + 1 == level and ITEM_NAMES[i]]
    if level == 5:
        news.append("shovel")
    return ", ".join(news) or "–"


def classic_table(levels, clear_s):
    lines = ["| Level | New for the player | New zombie | Zombies | Waves (rows) | Flag waves | Fog | Graves | Length (s) |",
             "|---|---|---|---|---|---|---|---|---|"]
    seen = set()
    for lvl in sorted(levels):
        rows = levels[lvl]
        first = rows[0]
        kinds = []
        for r in rows:
            key = (r["type"], r["zlevel"])
            if key not in seen:
                seen.add(key)
                kinds.append(zombie_label(*key))
        flags = sum(1 for r in rows[1:] if r["col5"] == 1)
        graves = "–"
        if first["grave_count"] and first["grave_max"] and first["grave_cols"]:
            graves = "%d (≤%d a lane, last %d columns)" % (first["grave_count"], first["grave_max"],
                                                          first["grave_cols"])
        fog = "%d columns" % first["col5"] if first["col5"] else "–"
        lines.append("| %d | %s | %s | %d | %d | %d | %s | %s | %d |" % (
            lvl, new_for_player(lvl), ", ".join(kinds) or "–", sum(r["count"] for r in rows), len(rows),
            flags, fog, graves, classic_length(rows, clear_s)))
    return "\n".join(lines)


def endless_table(levels, clear_s):
    lines = ["| Level | Zombies | Waves (rows) | Flag waves | Fog | Zombie types | Continue price (coins) | Length (s) |",
             "|---|---|---|---|---|---|---|---|"]
    for lvl in sorted(levels):
        rows = levels[lvl]
        start = 0
        last = 0
        for r in rows:
            last = start + r["interval"] * (r["count"] - 1)
            start = last + r["time"]  # column 4 is the gap after the row
        coins = sum(r["count"] * COIN_FROM_ZOMBIE[r["type"]] for r in rows if 0 <= r["type"] < 8)
        kinds = sorted({r["type"] for r in rows})
        flags = sum(1 for r in rows[1:] if r["col5"] == 1)
        fog = "%d columns" % rows[0]["col5"] if rows[0]["col5"] else "–"
        lines.append("| %d | %d | %d | %d | %s | %s | %d | %d |" % (
            lvl, sum(r["count"] for r in rows), len(rows), flags, fog,
            ", ".join(str(k) for k in kinds), coins, round(PRE_WAVE_S + last / 1000.0 + clear_s)))
    return "\n".join(lines)


def puzzle_table(level_dir):
    lines = ["| Level (file) | Idea | Mode | Line | Zombies offered | Plants | Brain flowers |",
             "|---|---|---|---|---|---|---|"]
    n = 0
    while os.path.exists(os.path.join(level_dir, "level%d.xml" % n)):
        doc = minidom.parse(os.path.join(level_dir, "level%d.xml" % n))
        note = next((c.data.strip() for c in doc.childNodes if c.nodeType == c.COMMENT_NODE), "")
        note = re.sub(r"^Puzzle level \d+:\s*", "", note)
        lv = doc.getElementsByTagName("level")[0]

        def num(name):
            return leading_int(lv.getAttribute(name))

        mode = num("random")
        offered = [PUZZLE_KINDS[i] for i in range(6) if lv.getAttribute("zb%d" % i)[:1] in ("1", "t", "T", "y", "Y")]
        counts = [0] * 5
        drawn = 0
        if mode in (0, 2):
            for p in lv.getElementsByTagName("plant"):
                t = leading_int(p.getAttribute("type"))
                if t == -1 and mode == 2:
                    drawn += 1
                elif 0 <= t < 5:
                    counts[t] += 1
        elif mode == 1:
            drawn = num("row") * num("col")
        pool = [num("num_type%d" % i) for i in range(5)]
        plants = ", ".join("%d %s" % (c, PUZZLE_PLANTS[i]) for i, c in enumerate(counts) if c)
        flowers = str(counts[0])
        if drawn:
            pool_text = ", ".join("%d %s" % (c, PUZZLE_PLANTS[i]) for i, c in enumerate(pool) if c)
            block = " as a %dx%d block" % (num("row"), num("col")) if mode == 1 else ""
            plants = (plants + "; " if plants else "") + "%d drawn%s from %s" % (drawn, block, pool_text)
            lowest = max(0, drawn - (sum(pool) - pool[0]))  # flowers every draw must take
            highest = min(pool[0], drawn)
            if highest:
                extra = "%d" % lowest if lowest == highest else "%d-%d" % (lowest, highest)
                flowers = "%s + %s drawn" % (flowers, extra) if counts[0] else "%s drawn" % extra
        lines.append("| %d (level%d.xml) | %s | %d | %d | %s | %s | %s |" % (
            n + 1, n, note, mode, num("line"), ", ".join(offered), plants or "–", flowers))
        n += 1
    return "\n".join(lines)


def read_results(where, width):
    """The result lines a test wrote: `where` is a folder of .tsv files or one
    file; each line of `width` tab-separated whole numbers, level first and
    won second, becomes (level, won, the rest...), sorted by level."""
    paths = [where]
    if os.path.isdir(where):
        paths = sorted(os.path.join(where, n) for n in os.listdir(where) if n.endswith(".tsv"))
    results = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if len(fields) == width and fields[0].isdigit():
                    results.append((int(fields[0]), fields[1] == "1", *map(int, fields[2:])))
    return sorted(results)


def write_section(doc_path, heading, section, before):
    """Writes `section` (which starts with `heading`) into the document at
    doc_path: in place of the section of that heading when there is one, else
    just before the line `before` (a "## " heading of the document)."""
    with open(doc_path, encoding="utf-8") as f:
        doc = f.read()
    if heading in doc:
        start = doc.index(heading)
        end = doc.find("\n## ", start + len(heading))
        doc = doc[:start] + section + ("\n" + doc[end + 1:] if end >= 0 else "")
    else:
        at = doc.index("\n" + before)
        doc = doc[:at + 1] + section + "\n" + doc[at + 1:]
    with open(doc_path, "w", encoding="utf-8") as f:
        f.write(doc)


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "res")
    times = read_crossing(os.path.join(os.path.dirname(__file__), "crossing.txt"))
    clear_s = clear_seconds()
    print("## Crossing the lawn (tools/levels/crossing.txt)\n")
    print(crossing_table(times))
    print("\n## Classic levels (raw/stage.xml)\n")
    print(classic_table(levels_of(read_sheet(os.path.join(res, "raw", "stage.xml")), 9), clear_s))
    print("\n## Endless levels (raw/stageEndless.xml)\n")
    print(endless_table(levels_of(read_sheet(os.path.join(res, "raw", "stageEndless.xml")), 6), clear_s))
    print("\n## Puzzle levels (levels/level%d.xml)\n")
    print(puzzle_table(os.path.join(res, "levels")))


if __name__ == "__main__":
    main()
