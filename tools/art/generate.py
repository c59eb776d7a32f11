#!/usr/bin/env python3
"""Generates the game's placeholder art from the text descriptions beside
this script: plain images, sprite sheets, skeletal animations (export file
plus sheet) and bitmap fonts, into a resource folder (the build tree's res/).

  generate.py --out DIR            writes everything, in parallel
  generate.py --out DIR --list     prints the files it would write, one a line
  generate.py --out DIR --contact FILE   a contact sheet of every image,
                                   frame and part, instead (for looking at them)
  generate.py --out DIR --preview FILE   every animation's movements posed

See docs/assets.md ("Placeholder art") for the description language.
"""

import argparse
import multiprocessing
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean of caches
sys.path.insert(0, HERE)

from artlib import bmfont, draw, preview, skeleton  # noqa: E402
from artlib.describe import DescriptionError, description_files, read_library  # noqa: E402
from artlib.sheet import write_sheet  # noqa: E402

_lib = None
_painter = None
_out = None
_ttf_dir = None


def _init_worker(lib, out, ttf_dir):
    global _lib, _painter, _out, _ttf_dir
    _lib, _out, _ttf_dir = lib, out, ttf_dir
    draw.FONT_BOLD = os.path.join(ttf_dir, "DejaVuSans-Bold.ttf")
    draw.FONT_PLAIN = os.path.join(ttf_dir, "DejaVuSans.ttf")
    _painter = draw.Painter(lib)


def _path(rel):
    p = os.path.join(_out, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def _write_text(rel, text):
    with open(_path(rel), "w", encoding="utf-8") as f:
        f.write(text)


def _job(job):
    kind, key = job
    try:
        if kind == "image":
            _painter.render(key).save(_path(key))
        elif kind == "sheet":
            sheet = _lib.sheets[key]
            pictures = [(n, _painter.render(n)) for n in sheet.frames]
            write_sheet(_path(sheet.path + ".png"), _path(sheet.path + ".plist"), pictures)
            if sheet.write_files:
                for n, im in pictures:
                    im.save(_path(n))
        elif kind == "anim":
            anim = _lib.anims[key]
            pictures = [(n, _painter.render(n)) for n in anim.parts]
            base = "publish/" + anim.name
            write_sheet(_path(base + "0.png"), _path(base + "0.plist"), pictures)
            _write_text(base + ".ExportJson", skeleton.build(anim, _lib))
        elif kind == "font":
            spec = key
            if spec.get("copy"):
                shutil.copyfile(os.path.join(_ttf_dir, spec["ttf"]), _path(spec["fnt"]))
            else:
                fnt = _path(spec["fnt"])
                bmfont.write_font(spec, _ttf_dir, fnt, fnt[:-4] + ".png")
        return None
    except DescriptionError as e:
        return str(e)
    except Exception as e:  # report which item broke, then fail the run
        return "%s %s: %s: %s" % (kind, key if not isinstance(key, dict) else key["fnt"], type(e).__name__, e)


def _read_fonts(art_dir):
    fonts = []
    return bmfont.read_fonts(os.path.join(art_dir, "..", "fonts", "fonts.txt"))


def outputs(lib, fonts):
    files = list(lib.images)
    for s in lib.sheets:
        files += [s.path + ".plist", s.path + ".png"]
        if s.write_files:
            files += s.frames
    for a in lib.anims:
        files += ["publish/%s.ExportJson" % a.name, "publish/%s0.plist" % a.name, "publish/%s0.png" % a.name]
    for f in fonts:
        files.append(f["fnt"])
        if not f.get("copy"):
            files.append(f["fnt"][:-4] + ".png")
    return files


def contact_sheet(lib, painter, path, only=None):
    """Every picture, labelled, on one page: for looking at the art."""
    from PIL import Image, ImageDraw
    names = [n for n in lib.drawings if only is None or any(n.startswith(o) for o in only)]
    cell_w, cell_h, cols = 170, 150, 10
    rows = (len(names) + cols - 1) // cols
    page = Image.new("RGBA", (cols * cell_w, max(1, rows) * cell_h), (120, 120, 120, 255))
    d = ImageDraw.Draw(page)
    f = draw.font(10, bold=False)
    for i, n in enumerate(names):
        im = painter.render(n)
        scale = min(1.0, (cell_w - 8) / im.width, (cell_h - 22) / im.height)
        if scale < 1:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))))
        x, y = (i % cols) * cell_w, (i // cols) * cell_h
        d.rectangle([x + 2, y + 2, x + cell_w - 3, y + cell_h - 18], fill=(150, 150, 150, 255))
        page.alpha_composite(im, (x + (cell_w - im.width) // 2, y + 4 + (cell_h - 22 - im.height) // 2))
        d.text((x + 4, y + cell_h - 16), n[-30:], font=f, fill=(0, 0, 0, 255))
    page.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="the resource folder to write into")
    ap.add_argument("--ttf-dir", default="/usr/share/fonts/truetype/dejavu", help="where DejaVu Sans is")
    ap.add_argument("--list", action="store_true", help="print the files that would be written")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    ap.add_argument("--contact", help="write a contact sheet PNG of every drawing")
    ap.add_argument("--preview", help="write a PNG of every animation's movements, posed")
    ap.add_argument("--only", action="append", help="with --contact or --preview: names that start so")
    args = ap.parse_args()

    try:
        lib = read_library(description_files(HERE))
        fonts = _read_fonts(HERE)
    except DescriptionError as e:
        print("art: %s" % e, file=sys.stderr)
        return 1
    if args.list:
        for f in outputs(lib, fonts):
            print(f)
        return 0

    jobs = [("anim", i) for i in range(len(lib.anims))] + [("sheet", i) for i in range(len(lib.sheets))]
    jobs += [("font", f) for f in fonts] + [("image", n) for n in lib.images]
    if args.contact or args.preview:
        _init_worker(lib, args.out, args.ttf_dir)
        try:
            if args.contact:
                contact_sheet(lib, _painter, args.contact, args.only)
            if args.preview:
                preview.preview_sheet(lib, _painter, skeleton.build, args.preview, args.only)
        except DescriptionError as e:
            print("art: %s" % e, file=sys.stderr)
            return 1
        return 0
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(max(1, args.jobs), initializer=_init_worker, initargs=(lib, args.out, args.ttf_dir)) as pool:
        errors = [e for e in pool.imap_unordered(_job, jobs, chunksize=4) if e]
    for e in errors:
        print("art: %s" % e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
