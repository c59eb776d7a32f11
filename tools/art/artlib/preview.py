"""Draws armatures in a pose, for looking at assembled animations (the
--preview option of generate.py). Follows the pose rules of the engine's
skeleton format: bone transforms compose from the root, key values add to
the setup pose (scales multiply), children draw among their parent's display
by z."""

import json
import math

from PIL import Image, ImageDraw

from . import draw


def _mul(a, b):
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def _local(x=0, y=0, rotation=0, sx=1, sy=1):
    r = math.radians(rotation)  # clockwise in a y-up space
    c, s = math.cos(r), math.sin(r)
    return (c * sx, s * sy, x, -s * sx, c * sy, y)


def _key_at(frames, f):
    """Interpolated key values of a timeline at frame f (linear; tween false holds)."""
    if not frames:
        return {}
    if f <= frames[0]["frame"]:
        return frames[0]
    for a, b in zip(frames, frames[1:]):
        if a["frame"] <= f < b["frame"]:
            if a.get("tween", True) is False:
                return a
            t = (f - a["frame"]) / (b["frame"] - a["frame"])
            out = {}
            for k, base in (("x", 0), ("y", 0), ("rotation", 0), ("scaleX", 1), ("scaleY", 1), ("opacity", 255)):
                out[k] = a.get(k, base) + (b.get(k, base) - a.get(k, base)) * t
            return out
    return frames[-1]


def pose_image(doc, painter, move_index=0, frame=0, size=(220, 220), origin=(110, 150)):
    arm = doc["armatures"][0]
    bones = arm["bones"]
    move = arm["movements"][move_index] if arm.get("movements") else {}
    tl = {t["bone"]: t["frames"] for t in move.get("timelines", [])}
    shown = {}
    for b in bones:
        shown[b["name"]] = b.get("display", 0 if b.get("displays") else -1)
    # display keys up to this frame
    for name, frames in tl.items():
        for k in frames:
            if "display" in k and k["frame"] <= frame:
                shown[name] = k["display"]
    world, opacity = {}, {}
    for b in bones:
        k = _key_at(tl.get(b["name"], []), frame)
        m = _local(b.get("x", 0) + k.get("x", 0), b.get("y", 0) + k.get("y", 0),
                   b.get("rotation", 0) + k.get("rotation", 0),
                   b.get("scaleX", 1) * k.get("scaleX", 1), b.get("scaleY", 1) * k.get("scaleY", 1))
        parent = b.get("parent")
        world[b["name"]] = _mul(world[parent], m) if parent else m
        opacity[b["name"]] = k.get("opacity", 255)
    children = {}
    for b in bones:
        children.setdefault(b.get("parent"), []).append(b)

    order = []

    def visit(bone):
        items = [(0, 0, None)] + [(c.get("z", 0), i + 1, c) for i, c in enumerate(children.get(bone["name"], []))]
        for _, _, c in sorted(items, key=lambda t: (t[0], t[1])):
            if c is None:
                order.append(bone)
            else:
                visit(c)

    for _, _, r in sorted(((b.get("z", 0), i, b) for i, b in enumerate(children.get(None, []))),
                          key=lambda t: (t[0], t[1])):
        visit(r)

    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    flip = (1, 0, origin[0], 0, -1, origin[1])  # y up -> image rows
    for b in order:
        idx = shown[b["name"]]
        displays = b.get("displays", [])
        if idx < 0 or idx >= len(displays) or "frame" not in displays[idx]:
            continue
        d = displays[idx]
        pic = painter.render(d["frame"])
        m = _mul(flip, _mul(world[b["name"]], _local(d.get("x", 0), d.get("y", 0), d.get("rotation", 0),
                                                     d.get("scaleX", 1), d.get("scaleY", 1))))
        # picture pixel (u, v) -> bone space (u - w/2, h/2 - v)
        m = _mul(m, (1, 0, -pic.width / 2, 0, -1, pic.height / 2))
        det = m[0] * m[4] - m[1] * m[3]
        if abs(det) < 1e-9:
            continue
        inv = (m[4] / det, -m[1] / det, (m[1] * m[5] - m[4] * m[2]) / det,
               -m[3] / det, m[0] / det, (m[3] * m[2] - m[0] * m[5]) / det)
        layer = pic.transform(size, Image.Transform.AFFINE, inv, resample=Image.Resampling.BILINEAR)
        a = max(0, min(255, int(opacity[b["name"]])))
        if a < 255:
            layer.putalpha(layer.getchannel("A").point(lambda v: v * a // 255))
        canvas.alpha_composite(layer)
    return canvas


def preview_sheet(lib, painter, build, path, names=None):
    """Each animation's movements at a few frames, one row per animation."""
    anims = [a for a in lib.anims if names is None or any(a.name.startswith(n) for n in names)]
    cell, per_row = 150, 8
    tall = cell + 40
    rows = []
    for a in anims:
        doc = json.loads(build(a, lib))
        moves = doc["armatures"][0].get("movements", [])
        cells = []
        for i, m in enumerate(moves[:per_row]):
            f = (m["duration"] - 1) // 3
            cells.append(("%d %s" % (i, m["name"][:18]), pose_image(doc, painter, i, f, (cell, tall), (cell // 2, tall * 4 // 5))))
        rows.append((a.name, cells))
    page = Image.new("RGBA", (cell * per_row + 140, max(1, len(rows)) * (tall + 14)), (110, 140, 110, 255))
    d = ImageDraw.Draw(page)
    f = draw.font(10, bold=False)
    for r, (name, cells) in enumerate(rows):
        y = r * (tall + 14)
        d.text((4, y + tall // 2), name, font=f, fill=(0, 0, 0, 255))
        for c, (label, im) in enumerate(cells):
            x = 140 + c * cell
            d.rectangle([x + 1, y + 1, x + cell - 2, y + tall - 2], outline=(90, 110, 90, 255))
            oy = y + tall * 4 // 5
            d.line([(x + cell // 2 - 4, oy), (x + cell // 2 + 4, oy)], fill=(255, 0, 0, 255))
            page.alpha_composite(im, (x, y))
            d.text((x + 3, y + tall), label, font=f, fill=(0, 0, 0, 255))
    page.save(path)
