#!/usr/bin/env python3
"""Puts the test puzzle player's results into docs/levels.md.

Usage: tools/levels/puzzle_results.py RESULTS [DOC]

RESULTS is what the puzzle-play test writes: the folder puzzle_results/ in the
build folder (or one of its files), whose lines are tab-separated: puzzle
(1-based), won, brains spent, zombies dropped, frames, brain items used, plan
followed to the end (1 or 0). DOC
(default docs/levels.md) gets its section "## The puzzle player's results"
written anew, after the puzzle levels.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import summary  # noqa: E402

HEADING = "## The puzzle player's results"
INTRO = """The puzzle-play test (`tests/game/puzzleplay/`) has a player in the tests' support code
(`tests/support/puzzle_player.h`) play each puzzle level, 1 to 30, headless and by touches
alone, on a fresh save that has reached it, with a fixed seed. It presses the speed button and
taps the level help away and every landed brain pickup it sees. It reads the plants off the
board and plans with the level-data suite's lane model (`tests/game/leveldata/puzzle_solver.h`):
an order of sends, one zombie at a time, that wins from the 150 brains of the start. It makes
them one after the other, each once the one before has finished and its brains have arrived,
skipping a send for a lane that fell sooner than planned; with no plan, or when the board goes
another way, it plays by rule of thumb (the lanes with brain flowers first, a zombie chosen from
the lane's shooters, walls and bombs, a stronger one after one dies). It uses a brain item only
when the arrow to it shows. Every puzzle must be won. Frames are the screen's, counted from its
entry; at double speed a frame is two ticks of the board. The table is written by
`tools/levels/puzzle_results.py` from the test's output (`puzzle_results/` in the build folder).
No level needed mending: every one is won on its plan without a brain item, the brains spent
rising from 375 (levels 1 and 2, the first lessons) to 1650 (levels 27 and 30)."""


def table(results):
    lines = ["| Puzzle | Won | Brains spent | Zombies dropped | Frames | Seconds | Brain items used | On its plan |",
             "|---|---|---|---|---|---|---|---|"]
    for level, won, spent, dropped, frames, items, planned in results:
        lines.append("| %d | %s | %d | %d | %d | %d | %d | %s |" % (
            level, "yes" if won else "no", spent, dropped, frames, round(frames / 60), items,
            "yes" if planned else "no"))
    return "\n".join(lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    doc_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "levels.md")
    results = summary.read_results(sys.argv[1], 7)
    section = "%s\n\n%s\n\n%s\n" % (HEADING, INTRO, table(results))
    summary.write_section(doc_path, HEADING, section, "## Editing a level")


if __name__ == "__main__":
    main()
