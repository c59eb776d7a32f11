"""Packs pictures into one texture and writes its property-list description
(the format of docs/assets.md, "Sprite sheets")."""

from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2
MAX_SIDE = 4096


def pack(sizes):
    """Shelf packing. `sizes` is [(name, w, h)]; returns ({name: (x, y)}, width, height).
    Every rectangle lies inside the texture, PADDING apart."""
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    widest = max((w for _, w, _ in sizes), default=1) + 2 * PADDING
    width = 64
    while width < widest or width * width < area * 1.15:
        width *= 2
    if width > MAX_SIDE:
        raise ValueError("sheet too large")
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    places, x, y, shelf = {}, PADDING, PADDING, 0
    for name, w, h in order:
        if x + w + PADDING > width:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        places[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    height = y + shelf + PADDING
    height = (height + 3) // 4 * 4
    if height > MAX_SIDE:
        raise ValueError("sheet too large")
    return places, width, height


def write_sheet(png_path, plist_path, pictures):
    """`pictures` is [(frame name, RGBA image)] in the order the plist lists them."""
    places, width, height = pack([(n, im.width, im.height) for n, im in pictures])
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, im in pictures:
        x, y = places[name]
        texture.alpha_composite(im, (x, y))
        out += ["        <key>%s</key>" % escape(name),
                "        <dict>",
                "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, im.width, im.height),
                "            <key>offset</key><string>{0,0}</string>",
                "            <key>rotated</key><false/>",
                "            <key>sourceSize</key><string>{%d,%d}</string>" % (im.width, im.height),
                "        </dict>"]
    texture_name = png_path.replace("\\", "/").rsplit("/", 1)[-1]
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>format</key><integer>2</integer>",
            "        <key>size</key><string>{%d,%d}</string>" % (width, height),
            "        <key>textureFileName</key><string>%s</string>" % escape(texture_name),
            "    </dict>", "</dict>", "</plist>", ""]
    texture.save(png_path, optimize=False, compress_level=6)
    with open(plist_path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
