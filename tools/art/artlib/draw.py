"""Turns a Drawing's commands into an RGBA picture.

Commands (numbers may be expressions of W and H, the drawing's own size;
colours are #rgb, #rrggbb, #rrggbbaa or a named colour, optionally NAME@alpha):

  fill C                              the whole picture
  rect X Y W H [fill=C] [line=C] [width=N]
  round X Y W H R [fill=C] [line=C] [width=N]   rounded rectangle
  ellipse X Y W H [fill=C] [line=C] [width=N]   inside that box
  circle CX CY R [fill=C] [line=C] [width=N]
  poly X,Y X,Y ... [fill=C] [line=C] [width=N]
  line X,Y X,Y ... [color=C] [width=N]
  pie CX CY R START END [fill=C]      degrees, clockwise from 3 o'clock
  arc CX CY R START END [color=C] [width=N]
  vgrad X Y W H TOP BOTTOM            vertical gradient
  checker X Y W H COLS ROWS C1 C2     a chequered area (lawn)
  text "TEXT" CX CY [size=N] [color=C] [outline=C] [plain]
                                      centred at (CX, CY); "|" breaks lines;
                                      shrinks to fit the picture's width
  use NAME X Y W H [flip] [alpha=A]   another drawing, scaled into the box

Pictures are drawn at SUPERSAMPLE times their size and reduced, which
smooths every edge.
"""

import math
import re

from PIL import Image, ImageDraw, ImageFont

from .describe import DescriptionError, split_options

SUPERSAMPLE = 3
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_PLAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

_font_cache = {}


def font(size, bold=True):
    key = (max(1, int(round(size))), bold)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_PLAIN, key[0])
    return _font_cache[key]


class Painter:
    def __init__(self, lib):
        self.lib = lib
        self.rendering = set()  # names being drawn, against "use" loops
        self.cache = {}

    # --- values ---------------------------------------------------------------

    def color(self, text, where):
        alpha = None
        if "@" in text:
            text, a = text.split("@", 1)
            alpha = int(a)
        seen = set()
        while not text.startswith("#"):
            if text in seen or text not in self.lib.colors:
                raise DescriptionError(where, "unknown colour %r" % text)
            seen.add(text)
            text = self.lib.colors[text]
        h = text[1:]
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        if not re.fullmatch(r"[0-9a-fA-F]{6}([0-9a-fA-F]{2})?", h):
            raise DescriptionError(where, "bad colour %r" % text)
        rgba = [int(h[i:i + 2], 16) for i in range(0, len(h), 2)]
        if len(rgba) == 3:
            rgba.append(255)
        if alpha is not None:
            rgba[3] = alpha
        return tuple(rgba)

    @staticmethod
    def number(text, drawing, where):
        if not re.fullmatch(r"[0-9WH.+\-*/(), ]+", re.sub(r"min|max", "", text)):
            raise DescriptionError(where, "bad number %r" % text)
        names = {"W": drawing.width, "H": drawing.height, "min": min, "max": max}
        try:
            return float(eval(text, {"__builtins__": {}}, names))
        except Exception as e:  # a description error, with its place
            raise DescriptionError(where, "bad number %r: %s" % (text, e))

    # --- rendering --------------------------------------------------------------

    def render(self, name, width=None, height=None):
        """The drawing `name` as an RGBA image of width x height (its own size by default)."""
        d = self.lib.drawings[name]
        width = width or d.width
        height = height or d.height
        key = (name, width, height)
        if key in self.cache:
            return self.cache[key]
        big = self.render_big(d, width * SUPERSAMPLE, height * SUPERSAMPLE)
        img = big.convert("RGBa").resize((width, height), Image.Resampling.BOX).convert("RGBA")
        self.cache[key] = img
        return img

    def render_big(self, d, width, height):
        if d.name in self.rendering:
            raise DescriptionError(d.where, "%s uses itself" % d.name)
        self.rendering.add(d.name)
        try:
            canvas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
            sx, sy = width / d.width, height / d.height
            for where, tokens in d.commands:
                self.command(canvas, d, sx, sy, where, tokens)
            return canvas
        finally:
            self.rendering.discard(d.name)

    def command(self, canvas, d, sx, sy, where, tokens):
        op = tokens[0]
        words, opt = split_options(tokens[1:])
        num = lambda t: self.number(t, d, where)
        col = lambda key, default=None: self.color(opt[key], where) if key in opt else default
        s = min(sx, sy)
        width = max(1, int(round(num(opt.get("width", "1")) * s)))

        def need(n):
            if len(words) < n:
                raise DescriptionError(where, "%s needs %d values" % (op, n))

        def box(x, y, w, h):
            x0, y0, x1, y1 = x * sx, y * sy, (x + w) * sx, (y + h) * sy
            return [min(x0, x1), min(y0, y1), max(x0, x1) - 1, max(y0, y1) - 1]

        def points(ws):
            pts = []
            for w in ws:
                if "," not in w:
                    raise DescriptionError(where, "point %r is not X,Y" % w)
                a, b = w.split(",", 1)
                pts.append((num(a) * sx, num(b) * sy))
            return pts

        fill, line = col("fill"), col("line")
        if op == "fill":
            need(1)
            self.shape(canvas, lambda dr: dr.rectangle([0, 0, canvas.width, canvas.height], fill=self.color(words[0], where)),
                       self.color(words[0], where))
        elif op in ("rect", "ellipse", "round"):
            need(5 if op == "round" else 4)
            b = box(*(num(w) for w in words[:4]))
            if op == "rect":
                f = lambda dr: dr.rectangle(b, fill=fill, outline=line, width=width if line else 0)
            elif op == "ellipse":
                f = lambda dr: dr.ellipse(b, fill=fill, outline=line, width=width if line else 0)
            else:
                r = max(0, num(words[4]) * s)
                r = min(r, (b[2] - b[0]) / 2, (b[3] - b[1]) / 2)
                f = lambda dr: dr.rounded_rectangle(b, radius=r, fill=fill, outline=line, width=width if line else 0)
            self.shape(canvas, f, fill, line)
        elif op == "circle":
            need(3)
            cx, cy, r = (num(w) for w in words[:3])
            b = [(cx - r) * sx, (cy - r) * sy, (cx + r) * sx - 1, (cy + r) * sy - 1]
            self.shape(canvas, lambda dr: dr.ellipse(b, fill=fill, outline=line, width=width if line else 0), fill, line)
        elif op == "poly":
            need(3)
            pts = points(words)
            self.shape(canvas, lambda dr: dr.polygon(pts, fill=fill, outline=line, width=width if line else 0), fill, line)
        elif op == "line":
            need(2)
            pts = points(words)
            c = col("color", (0, 0, 0, 255))
            self.shape(canvas, lambda dr: dr.line(pts, fill=c, width=width, joint="curve"), c)
            if width > 2:  # round the ends
                for px, py in (pts[0], pts[-1]):
                    r = width / 2
                    self.shape(canvas, lambda dr: dr.ellipse([px - r, py - r, px + r, py + r], fill=c), c)
        elif op in ("pie", "arc"):
            need(5)
            cx, cy, r, a0, a1 = (num(w) for w in words[:5])
            b = [(cx - r) * sx, (cy - r) * sy, (cx + r) * sx - 1, (cy + r) * sy - 1]
            if op == "pie":
                self.shape(canvas, lambda dr: dr.pieslice(b, a0, a1, fill=fill, outline=line), fill, line)
            else:
                c = col("color", (0, 0, 0, 255))
                self.shape(canvas, lambda dr: dr.arc(b, a0, a1, fill=c, width=width), c)
        elif op == "vgrad":
            need(6)
            x, y, w, h = (num(v) for v in words[:4])
            top, bottom = self.color(words[4], where), self.color(words[5], where)
            x0, y0, x1, y1 = [int(round(v)) for v in (x * sx, y * sy, (x + w) * sx, (y + h) * sy)]
            layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
            dr = ImageDraw.Draw(layer)
            rows = max(1, y1 - y0)
            for i in range(rows):
                t = i / max(1, rows - 1)
                c = tuple(int(round(top[k] + (bottom[k] - top[k]) * t)) for k in range(4))
                dr.line([(x0, y0 + i), (x1 - 1, y0 + i)], fill=c)
            canvas.alpha_composite(layer)
        elif op == "checker":
            need(8)
            x, y, w, h = (num(v) for v in words[:4])
            cols, rows = int(num(words[4])), int(num(words[5]))
            c1, c2 = self.color(words[6], where), self.color(words[7], where)
            dr = ImageDraw.Draw(canvas)
            for r in range(rows):
                for c in range(cols):
                    b = box(x + w * c / cols, y + h * r / rows, w / cols, h / rows)
                    dr.rectangle(b, fill=c1 if (r + c) % 2 == 0 else c2)
        elif op == "text":
            need(3)
            self.text(canvas, d, sx, sy, where, words[0], num(words[1]), num(words[2]), opt,
                      plain="plain" in words[3:])
        elif op == "use":
            need(5)
            name = words[0]
            if name not in self.lib.drawings:
                raise DescriptionError(where, "use of unknown drawing %r" % name)
            x, y, w, h = (num(v) for v in words[1:5])
            bw, bh = max(1, int(round(w * sx))), max(1, int(round(h * sy)))
            sub = self.render_big(self.lib.drawings[name], bw, bh)
            if "flip" in words[5:]:
                sub = sub.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
            if "alpha" in opt:
                a = sub.getchannel("A").point(lambda v, k=int(num(opt["alpha"])): v * k // 255)
                sub.putalpha(a)
            canvas.alpha_composite(sub, (int(round(x * sx)), int(round(y * sy))))
        else:
            raise DescriptionError(where, "unknown command %r" % op)

    @staticmethod
    def shape(canvas, paint, *colors):
        """Opaque shapes go straight onto the canvas; translucent ones are blended."""
        if all(c is None or c[3] == 255 for c in colors):
            paint(ImageDraw.Draw(canvas))
        else:
            layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
            paint(ImageDraw.Draw(layer))
            canvas.alpha_composite(layer)

    def text(self, canvas, d, sx, sy, where, text, cx, cy, opt, plain):
        s = min(sx, sy)
        size = self.number(opt.get("size", str(max(8, d.height / 4))), d, where) * s
        color = self.color(opt.get("color", "#ffffff"), where)
        outline = self.color(opt["outline"], where) if "outline" in opt else None
        lines = text.split("|")
        limit = canvas.width - 2 * s
        while True:
            f = font(size, bold=not plain)
            stroke = max(1, int(round(size / 9))) if outline else 0
            widths = [f.getlength(l) + 2 * stroke for l in lines]
            if max(widths) <= limit or size <= 6 * s:
                break
            size *= 0.92
        dr = ImageDraw.Draw(canvas)
        step = size * 1.1
        top = cy * sy - step * (len(lines) - 1) / 2
        for i, l in enumerate(lines):
            dr.text((cx * sx, top + i * step), l, font=f, fill=color, anchor="mm",
                    stroke_width=stroke, stroke_fill=outline)
