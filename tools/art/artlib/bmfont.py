"""Bitmap fonts in the text form of the ".fnt" format (docs/assets.md,
"Bitmap fonts"), rendered from a TrueType font with its real glyph widths.

fonts.txt lines:
  FNT_PATH TTF_FILE SIZE [outline=N] [chars=FIRST-LAST,...]   a bitmap font
  copy DEST TTF_FILE                                          a TrueType file
Glyphs are white with a dark outline, so a label's colour tints the fill.
"""

from PIL import Image, ImageDraw, ImageFont

from .describe import DescriptionError, split_line, split_options
from .sheet import PADDING


def read_fonts(path):
    fonts = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            tokens = split_line(line)
            if not tokens:
                continue
            where = "fonts.txt:%d" % number
            words, opt = split_options(tokens)
            if words[0] == "copy":
                if len(words) != 3 or opt:
                    raise DescriptionError(where, "copy DEST TTF_FILE")
                fonts.append({"fnt": words[1], "ttf": words[2], "copy": True, "where": where})
                continue
            if len(words) != 3:
                raise DescriptionError(where, "FNT_PATH TTF_FILE SIZE [outline=N] [chars=A-B,...]")
            ranges = []
            for r in opt.get("chars", "32-126").split(","):
                a, _, b = r.partition("-")
                ranges.append((int(a), int(b or a)))
            fonts.append({"fnt": words[0], "ttf": words[1], "size": int(words[2]),
                          "outline": int(opt.get("outline", "2")), "chars": ranges, "where": where})
    return fonts


def write_font(spec, ttf_dir, fnt_path, png_path):
    ttf = ImageFont.truetype(ttf_dir + "/" + spec["ttf"], spec["size"])
    stroke = spec["outline"]
    ascent, descent = ttf.getmetrics()
    line_height = ascent + descent + 2 * stroke
    codes = [c for a, b in spec["chars"] for c in range(a, b + 1)]
    glyphs = []
    for code in codes:
        ch = chr(code)
        advance = int(round(ttf.getlength(ch))) + stroke
        x0, y0, x1, y1 = ttf.getbbox(ch, stroke_width=stroke, anchor="ls")
        w, h = max(0, x1 - x0), max(0, y1 - y0)
        img = None
        if w and h and not ch.isspace():
            img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
            ImageDraw.Draw(img).text((-x0, -y0), ch, font=ttf, fill=(255, 255, 255, 255), anchor="ls",
                                     stroke_width=stroke, stroke_fill=(40, 24, 8, 255))
        else:
            w = h = 0
        # The pen's line top is `ascent + stroke` above the baseline.
        glyphs.append({"id": code, "img": img, "w": w, "h": h, "xoffset": x0,
                       "yoffset": ascent + stroke + y0, "xadvance": advance})
    width = 256
    while True:
        x, y, shelf, places = PADDING, PADDING, 0, []
        for g in sorted(glyphs, key=lambda g: -g["h"]):
            if x + g["w"] + PADDING > width:
                x, y, shelf = PADDING, y + shelf + PADDING, 0
            places.append((g, x, y))
            x += g["w"] + PADDING
            shelf = max(shelf, g["h"])
        height = y + shelf + PADDING
        if height <= width or width >= 2048:
            break
        width *= 2
    height = (height + 3) // 4 * 4
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for g, x, y in places:
        g["x"], g["y"] = x, y
        if g["img"]:
            page.alpha_composite(g["img"], (x, y))
    page.save(png_path)
    name = spec["fnt"].rsplit("/", 1)[-1]
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=%d,%d outline=%d' % (name[:-4], spec["size"], PADDING, PADDING, stroke),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (
                 line_height, ascent + stroke, width, height),
             'page id=0 file="%s"' % png_path.replace("\\", "/").rsplit("/", 1)[-1],
             "chars count=%d" % len(glyphs)]
    for g in glyphs:
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15" % (
            g["id"], g.get("x", 0) if g["w"] else 0, g.get("y", 0) if g["h"] else 0, g["w"], g["h"],
            g["xoffset"], g["yoffset"], g["xadvance"]))
    with open(fnt_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
