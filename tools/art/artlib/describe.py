"""Reads the art descriptions (tools/art/*.txt) into plain data.

A description file is a list of lines; a '#' followed by a space (or ending
the line) starts a comment, so colours (#rrggbb) are not comments. The first word
of a line says what it is:

  color NAME #rrggbb[aa]          a named colour for every later line
  define NAME [param[=default]]   a macro, up to the line "end"; calling it
  ...                             ("NAME arg ...") pastes its lines with $param
  end                             replaced
  image PATH WxH                  a PNG file written at PATH
  sketch NAME WxH                 a drawing other drawings "use", not written
  sheet PATH [files]              a sprite sheet: PATH.plist + PATH.png
  frame NAME [WxH]                a frame of the current sheet (without a
                                  size: a drawing already described)
  anim NAME [bounds=x,y,w,h]      a skeletal animation (publish/NAME.ExportJson
                                  with its sheet publish/NAME0)
  part NAME WxH                   a frame of the animation's sheet
  bone NAME key=value ...         a bone of the animation
  move NAME FRAMES [loop] ...     a movement; the lines after it are its
                                  timelines ("BONE VERB key=value ...")

Any other line is a drawing command of the image, frame or part above it,
or a timeline line of the movement above it. The keywords image, sheet,
frame, anim and part never come from a macro, so a plain scan of the files
finds every name they produce (the asset test relies on it).
"""

import os
import re
import shlex

STRUCTURE = ("image", "sheet", "frame", "anim", "part")
MAX_MACRO_DEPTH = 16


class DescriptionError(Exception):
    def __init__(self, where, message):
        super().__init__("%s: %s" % (where, message))


class Drawing:
    """Drawing commands for one picture, in its own pixel space (y down)."""

    def __init__(self, name, width, height, where):
        self.name = name
        self.width = width
        self.height = height
        self.where = where
        self.commands = []  # (where, tokens)


class Sheet:
    def __init__(self, path, write_files, where):
        self.path = path  # without extension, relative to res/
        self.write_files = write_files  # each frame also as a PNG file of its name
        self.frames = []  # drawing names
        self.where = where


class Bone:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.options = {}


class Move:
    def __init__(self, name, frames, where):
        self.name = name
        self.frames = frames
        self.where = where
        self.options = {}
        self.lines = []  # (where, bone, verb, args)


class Anim:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.bounds = None
        self.parts = []  # drawing names
        self.bones = []
        self.moves = []


class Library:
    """Everything the description files declare."""

    def __init__(self):
        self.colors = {}
        self.macros = {}
        self.drawings = {}
        self.images = []  # drawing names written as files
        self.sheets = []
        self.anims = []


def parse_size(text, where):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if not m:
        raise DescriptionError(where, "size %r is not WxH" % text)
    w, h = int(m.group(1)), int(m.group(2))
    if not (1 <= w <= 4096 and 1 <= h <= 4096):
        raise DescriptionError(where, "size %r is out of range" % text)
    return w, h


_COMMENT = re.compile(r"(^|\s)#(\s.*)?$")


def split_line(text):
    """Words of a line, quotes honoured, without its comment."""
    return shlex.split(_COMMENT.sub("", text.rstrip("\n")))


def split_options(tokens):
    """Splits ["a", "k=v", "b"] into (["a", "b"], {"k": "v"})."""
    words, options = [], {}
    for t in tokens:
        m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)=(.*)", t, re.S)
        if m:
            options[m.group(1)] = m.group(2)
        else:
            words.append(t)
    return words, options


class _Reader:
    def __init__(self, lib):
        self.lib = lib
        self.drawing = None
        self.sheet = None
        self.anim = None
        self.move = None
        self.macro = None  # (name, params, body) while inside "define"

    def read_file(self, path):
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                self.line("%s:%d" % (os.path.basename(path), number), line)
        if self.macro:
            raise DescriptionError(path, "define %s has no end" % self.macro[0])

    def line(self, where, text):
        if self.macro is not None:
            if text.strip() == "end":
                name, params, body = self.macro
                self.lib.macros[name] = (params, body)
                self.macro = None
            else:
                self.macro[2].append(text)
            return
        try:
            tokens = split_line(text)
        except ValueError as e:
            raise DescriptionError(where, str(e))
        if tokens:
            self.tokens(where, tokens, 0)

    def tokens(self, where, tokens, depth):
        head, rest = tokens[0], tokens[1:]
        if head == "define":
            if depth:
                raise DescriptionError(where, "define inside a macro")
            if not rest:
                raise DescriptionError(where, "define needs a name")
            params = []
            for p in rest[1:]:
                name, _, default = p.partition("=")
                params.append((name, default if "=" in p else None))
            self.macro = (rest[0], params, [])
            return
        if head in STRUCTURE and depth:
            raise DescriptionError(where, "%s inside a macro" % head)
        handler = getattr(self, "on_" + head, None)
        bone_line = self.move is not None and any(b.name == head for b in self.anim.bones)
        if handler and not bone_line:
            handler(where, rest)
        elif head in self.lib.macros and not bone_line:
            self.expand(where, head, rest, depth)
        elif self.move is not None:
            if len(tokens) < 2:
                raise DescriptionError(where, "a timeline line is BONE VERB ...")
            self.move.lines.append((where, tokens[0], tokens[1], tokens[2:]))
        elif self.drawing is not None:
            self.drawing.commands.append((where, tokens))
        else:
            raise DescriptionError(where, "%r outside any image, frame, part or movement" % head)

    def expand(self, where, name, args, depth):
        if depth >= MAX_MACRO_DEPTH:
            raise DescriptionError(where, "macros nested too deeply")
        params, body = self.lib.macros[name]
        words, named = split_options(args)
        values = {}
        for i, (pname, default) in enumerate(params):
            if pname in named:
                values[pname] = named.pop(pname)
            elif i < len(words):
                values[pname] = words[i]
            elif default is not None:
                values[pname] = default
            else:
                raise DescriptionError(where, "%s needs %s" % (name, pname))
        if len(words) > len(params) or named:
            raise DescriptionError(where, "%s: unexpected arguments %s" % (name, words[len(params):] + list(named)))
        order = sorted(values, key=len, reverse=True)  # $ab before $a

        def substitute(text):
            for pname in order:
                v = values[pname]
                text = text.replace("$" + pname, shlex.quote(v) if not v or re.search(r"\s", v) else v)
            return text

        for line in body:
            tokens = split_line(substitute(line))
            if tokens:
                self.tokens("%s (in %s)" % (where, name), tokens, depth + 1)

    # --- structure ---------------------------------------------------------------

    def on_color(self, where, rest):
        if len(rest) != 2:
            raise DescriptionError(where, "color NAME #rrggbb")
        self.lib.colors[rest[0]] = rest[1]

    def add_drawing(self, where, name, size):
        if name in self.lib.drawings:
            raise DescriptionError(where, "%s is already described at %s" % (name, self.lib.drawings[name].where))
        w, h = parse_size(size, where)
        d = Drawing(name, w, h, where)
        self.lib.drawings[name] = d
        self.drawing = d
        self.move = None
        return d

    def on_image(self, where, rest):
        if len(rest) != 2:
            raise DescriptionError(where, "image PATH WxH")
        self.sheet = self.anim = None
        self.add_drawing(where, rest[0], rest[1])
        self.lib.images.append(rest[0])

    def on_sketch(self, where, rest):
        if len(rest) != 2:
            raise DescriptionError(where, "sketch NAME WxH")
        self.sheet = self.anim = None
        self.add_drawing(where, rest[0], rest[1])

    def on_sheet(self, where, rest):
        if not rest or rest[1:] not in ([], ["files"]):
            raise DescriptionError(where, "sheet PATH [files]")
        self.anim = self.drawing = self.move = None
        self.sheet = Sheet(rest[0], rest[1:] == ["files"], where)
        self.lib.sheets.append(self.sheet)

    def on_frame(self, where, rest):
        if self.sheet is None:
            raise DescriptionError(where, "frame outside a sheet")
        if len(rest) == 1:
            if rest[0] not in self.lib.drawings:
                raise DescriptionError(where, "frame %s has no size and no earlier drawing" % rest[0])
            self.drawing = None
        elif len(rest) == 2:
            self.add_drawing(where, rest[0], rest[1])
        else:
            raise DescriptionError(where, "frame NAME [WxH]")
        if rest[0] in self.sheet.frames:
            raise DescriptionError(where, "frame %s twice in one sheet" % rest[0])
        self.sheet.frames.append(rest[0])

    def on_anim(self, where, rest):
        words, options = split_options(rest)
        if len(words) != 1 or set(options) - {"bounds"}:
            raise DescriptionError(where, "anim NAME [bounds=x,y,w,h]")
        self.sheet = self.drawing = self.move = None
        self.anim = Anim(words[0], where)
        if "bounds" in options:
            self.anim.bounds = [float(v) for v in options["bounds"].split(",")]
            if len(self.anim.bounds) != 4:
                raise DescriptionError(where, "bounds needs four numbers")
        self.lib.anims.append(self.anim)

    def on_part(self, where, rest):
        if self.anim is None:
            raise DescriptionError(where, "part outside an anim")
        if len(rest) == 1 and rest[0] in self.lib.drawings:
            self.drawing = None
            self.move = None
        elif len(rest) == 2:
            self.add_drawing(where, rest[0], rest[1])
        else:
            raise DescriptionError(where, "part NAME WxH")
        self.anim.parts.append(rest[0])

    def on_bone(self, where, rest):
        if self.anim is None:
            raise DescriptionError(where, "bone outside an anim")
        words, options = split_options(rest)
        if len(words) != 1:
            raise DescriptionError(where, "bone NAME key=value ...")
        b = Bone(words[0], where)
        b.options = options
        self.anim.bones.append(b)
        self.drawing = self.move = None

    def on_move(self, where, rest):
        if self.anim is None:
            raise DescriptionError(where, "move outside an anim")
        words, options = split_options(rest)
        if len(words) not in (2, 3) or (len(words) == 3 and words[2] != "loop") or not words[1].isdigit():
            raise DescriptionError(where, "move NAME FRAMES [loop] [speed=S] [events=e@f,...] [like=MOVE]")
        m = Move(words[0], int(words[1]), where)
        m.options = options
        m.options["loop"] = len(words) == 3
        self.drawing = None
        self.move = m
        self.anim.moves.append(m)


def read_library(paths):
    lib = Library()
    reader = _Reader(lib)
    for p in paths:
        reader.read_file(p)
    return lib


def description_files(art_dir):
    """The description files in the order they are read: common.txt first,
    then the other *.txt by name (anims/ last), so colours and macros come
    first. CMakeLists.txt is the build's, not a description."""
    top = sorted(f for f in os.listdir(art_dir) if f.endswith(".txt") and f not in ("common.txt", "CMakeLists.txt"))
    files = [os.path.join(art_dir, "common.txt")] + [os.path.join(art_dir, f) for f in top]
    anim_dir = os.path.join(art_dir, "anims")
    if os.path.isdir(anim_dir):
        files += [os.path.join(anim_dir, f) for f in sorted(os.listdir(anim_dir)) if f.endswith(".txt")]
    return files
