#!/usr/bin/env python3
"""Puts the test player's results beside the designed curve in docs/levels.md.

Usage: tools/levels/results.py RESULTS [DOC]

RESULTS is what the campaign test writes: the folder campaign_results/ in the
build folder (or one of its files), whose lines are tab-separated: level, won,
frames, suns collected, plants planted, zombies killed, cars used. DOC (default docs/levels.md) gets its
section "## The test player's results" written anew, after the classic levels;
the designed zombie count and length come from res/raw/stage.xml, as in the
classic table.

The in-order run from one save writes in_order.txt there, one line a level:
level, tries, frames of the winning try, coins earned in the level's tries,
coins from rewarded videos, coins spent in the shop, and the packs bought
(item names joined by ",", "-" for none). It becomes the section
"## The in-order campaign from one save", after the test player's results.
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
most four times), and buys in the shop before each fight what it wants in stock (see "The
in-order campaign from one save" below); its twin gives back every car and tops the item stocks
up to a fresh save's between levels without the shop. The table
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


ORDER_HEADING = "## The in-order campaign from one save"
ORDER_INTRO = """The campaign test's strict run (`ThePlayerWinsEveryClassicLevelInOrderFromAFreshSave`)
plays levels 1 to 30 in order from one fresh save with a fixed seed, moving on by the win
dialog's "btnNextLevel" and playing a lost level again by the lose dialog's "btnRetry".
Nothing is restocked by the test: a car or item spent stays spent. Before each fight the
player buys in the shop over the level, by touches, what it wants for it: a CAR item for each
lane whose car is gone, and BOOST, WATER and HAMMER up to what a fresh save holds (only what
the shop sells at the level reached). It selects the item in the item tab and presses
"btnBuy"; when its coins fall short of the pack's price it watches rewarded videos (1000 coins
each, answered by the desktop host's simulated Java side) in the video tab. The coins a level
brings pay for little of it; the videos pay for the rest, as they do for a player who buys
without paying money."""


def read_order(where):
    """The in-order run's lines: (level, tries, frames, earned, video, spent, bought)."""
    path = os.path.join(where, "in_order.txt") if os.path.isdir(where) else ""
    rows = []
    if path and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if len(fields) == 7 and fields[0].isdigit():
                    rows.append((*map(int, fields[:6]), fields[6]))
    return sorted(rows)


def order_table(rows):
    lines = ["| Level | Won | Tries | Played (s) | Coins earned | Video coins | Coins spent | Bought |",
             "|---|---|---|---|---|---|---|---|"]
    for level, tries, frames, earned, video, spent, bought in rows:
        packs = "–" if bought == "-" else ", ".join(b.replace("_", " ") for b in bought.split(","))
        # The run writes a line for each level it won; it stops at a level it cannot win.
        lines.append("| %d | yes | %d | %d | %d | %d | %d | %s |" % (
            level, tries, round(frames / 60), earned, video, spent, packs))
    return "\n".join(lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    doc_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "levels.md")
    results = summary.read_results(sys.argv[1], 7)
    section = "%s\n\n%s\n\n%s\n" % (HEADING, INTRO, table(results, designed(os.path.join(root, "res"))))
    summary.write_section(doc_path, HEADING, section, "## Endless levels")
    order = read_order(sys.argv[1])
    if order:
        summary.write_section(doc_path, ORDER_HEADING,
                              "%s\n\n%s\n\n%s\n" % (ORDER_HEADING, ORDER_INTRO, order_table(order)),
                              "## Endless levels")


if __name__ == "__main__":
    main()
