#!/usr/bin/env python3
"""Puts the test player's results beside the designed curve in docs/levels.md.

Usage: tools/levels/results.py RESULTS [DOC]

RESULTS is what the campaign test writes: the folder campaign_results/ in the
build folder (or one of its files), whose lines are tab-separated: level, won,
frames, suns collected, plants planted, zombies killed, cars used. DOC (default docs/levels.md) gets its
section "## The test player's results" written anew, after the classic levels;
the designed zombie count and length come from res/raw/stage.xml, as in the
classic table.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import summary  # noqa: E402

HEADING = "## The test player's results"
INTRO = """The campaign test (`tests/game/campaign/`) has a player in the tests' support code
(`tests/support/level_player.h`) play each classic level, 1 to 30, headless and by touches
alone, on a fresh save that has just reached the level, with a fixed seed. It collects the
suns and pickups on the screen; keeps a gun's price back for the first zombie, then plants two
sun flowers a row in the back columns (none while a lane whose car is gone is short of fire);
plants a shooter in every lane a zombie walks (a carrot where a balloon flies, since only
carrots reach one), more where a lane's zombies outweigh its fire (half as much again where the
lane's car is gone), and from the level where it picks its own loadout it builds its lanes on
carrots, which fire twice a gun's worth; plants a wall ahead of the shooters of a lane whose
fire falls short, tomato bombs where a lane will not hold or on a crowd (keeping a bomb's price
back where a lane is far short of fire and the bomb can still come in time), and more shooters
in every row as the level goes on; and uses BOOST, WATER, HAMMER and CAR (a new car for a lane
that lost its own) when it has them. Every level must come to its end and be won.

Its second test plays all thirty in order from one fresh save, playing a lost level again (at
most four times). It stays disabled: on its fixed seed this player wins levels 1 to 10 and
loses level 11 four times. By then its five cars and its one CAR item are spent, and BOOST and
WATER were spent by level 3; only the shop restocks them (with coins from levels, about 60 a
level, or from rewarded videos), and the shop is not built yet. With every car but without
BOOST and WATER, this player uses about one car a level. Its twin, which gives back every
car and tops the item stocks up to a fresh save's between levels, as buying them in the shop
would, wins all thirty in order (a few levels at the second try). The table
is written by `tools/levels/results.py` from the test's output (`campaign_results/` in the
build folder); the designed length is the classic table's."""


def designed(res):
    clear_s = summary.clear_seconds()
    levels = summary.levels_of(summary.read_sheet(os.path.join(res, "raw", "stage.xml")), 9)
    return {lvl: (sum(r["count"] for r in rows), summary.classic_length(rows, clear_s))
            for lvl, rows in levels.items()}


def table(results, design):
    lines = ["| Level | Zombies (designed) | Length designed (s) | Won | Played (s) | Frames | Suns collected "
             "| Plants planted | Zombies killed | Cars used |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for level, won, frames, suns, planted, killed, cars in results:
        zombies, length = design.get(level, (0, 0))
        lines.append("| %d | %d | %d | %s | %d | %d | %d | %d | %d | %d |" % (
            level, zombies, length, "yes" if won else "no", round(frames / 60), frames, suns, planted, killed,
            cars))
    return "\n".join(lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    doc_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "levels.md")
    results = summary.read_results(sys.argv[1], 7)
    section = "%s\n\n%s\n\n%s\n" % (HEADING, INTRO, table(results, designed(os.path.join(root, "res"))))
    summary.write_section(doc_path, HEADING, section, "## Endless levels")


if __name__ == "__main__":
    main()
