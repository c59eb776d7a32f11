#!/usr/bin/env python3
"""Synthesises the game's sounds from sounds.txt beside this script with sox.

  generate.py --out DIR          writes every sound under DIR, in parallel
  generate.py --out DIR --list   prints the files it would write
"""

import argparse
import concurrent.futures
import os
import re
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_COMMENT = re.compile(r"(^|\s)#(\s.*)?$")


def read_sounds(path):
    sounds = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(_COMMENT.sub("", line.rstrip("\n")))
            if not words:
                continue
            if len(words) < 3 or not words[0].endswith(".wav"):
                raise ValueError("sounds.txt:%d: FILE.wav SOX_EFFECTS..." % number)
            sounds.append((words[0], words[1:], number))
    names = [s[0] for s in sounds]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise ValueError("sounds.txt: described twice: %s" % ", ".join(sorted(dupes)))
    return sounds


def make(sox, out, sound):
    name, effects, number = sound
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cmd = [sox, "-n", "-r", "22050", "-b", "16", "-c", "1", path] + effects
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0 or not os.path.isfile(path):
        return "sounds.txt:%d: %s: sox failed: %s" % (number, name, r.stdout.strip())
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = ap.parse_args()
    try:
        sounds = read_sounds(os.path.join(HERE, "sounds.txt"))
    except ValueError as e:
        print("sound: %s" % e, file=sys.stderr)
        return 1
    if args.list:
        for name, _, _ in sounds:
            print(name)
        return 0
    sox = shutil.which(args.sox) or args.sox
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        errors = [e for e in pool.map(lambda s: make(sox, args.out, s), sounds) if e]
    for e in errors:
        print("sound: %s" % e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
