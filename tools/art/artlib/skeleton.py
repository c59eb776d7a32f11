"""Builds a skeleton export file (docs/assets.md, "Skeletal animations") from
an animation description.

Bone options: parent=BONE x= y= rotation= scaleX= scaleY= z= display=N
  show=D,D,...  where D is a frame name, "-" (an empty display) or
                img:FILE (an image file), each optionally followed by
                @X:Y[:ROTATION] to place it in the bone's space.

Movement options: loop, speed=S, events=NAME@FRAME[:BONE],..., like=MOVE
  (copies the timeline lines of an earlier movement; a bone named again
  replaces the copied lines of that bone).

Timeline lines: BONE VERB key=value ... with the properties x, y, rotation
(r), scaleX (sx), scaleY (sy), scale (both), opacity (o), and these verbs,
L being the movement's last frame:
  set P=V ...              the value for the whole movement
  to P=V ... [from=F] [at=F]   from the setup pose at F (0) to V at F (L)
  swing P=A ... [cycles=N] [phase=Q] [base=B]   a wave of amplitude A, N per
                           movement, starting Q quarter turns in, around B
                           (the setup pose) -- for scales and opacity A is
                           the peak value
  bob P=A ... [cycles=N] [base=B]   out to A and back, N times
  keys F:P=V,P=V F F:P=V ... explicit keys; a bare F, the first key and the
                           last key hold the setup pose for the properties
                           they omit (the keys between interpolate)
  hide                     opacity 0 for the whole movement
  display N [at=F]         shows display N from frame F (0); -1 hides
  step F:N F:N ...         display N from frame F, for each pair
"""

import json
import math

from .describe import DescriptionError, split_options

PROPS = {"x": "x", "y": "y", "rotation": "rotation", "r": "rotation", "scaleX": "scaleX", "sx": "scaleX",
         "scaleY": "scaleY", "sy": "scaleY", "opacity": "opacity", "o": "opacity"}
BASE = {"x": 0.0, "y": 0.0, "rotation": 0.0, "scaleX": 1.0, "scaleY": 1.0, "opacity": 255.0}


def _props(options, where):
    """{"scale": "1.2", "y": "3"} -> {"scaleX": 1.2, "scaleY": 1.2, "y": 3.0}"""
    out = {}
    for k, v in options.items():
        try:
            value = float(v)
        except ValueError:
            raise DescriptionError(where, "%s=%r is not a number" % (k, v))
        if k == "scale":
            out["scaleX"] = out["scaleY"] = value
        elif k in PROPS:
            out[PROPS[k]] = value
        else:
            raise DescriptionError(where, "unknown property %r" % k)
    return out


def _wave_keys(last, cycles, samples, fn):
    keys = []
    n = samples * cycles
    for i in range(n + 1):
        f = int(round(last * i / n))
        if not keys or f > keys[-1][0]:
            keys.append((f, fn(i)))
    return keys


def _curves(where, verb, args, last):
    """One timeline line as ({prop: [(frame, value)]}, [(frame, display)])."""
    words, opt = split_options(args)
    int_opt = lambda k, d: int(float(opt.pop(k, d)))
    curves, displays = {}, []
    if verb == "set":
        for p, v in _props(opt, where).items():
            curves[p] = [(0, v)]
    elif verb == "hide":
        curves["opacity"] = [(0, 0.0)]
    elif verb == "to":
        f0, f1 = int_opt("from", 0), int_opt("at", last)
        for p, v in _props(opt, where).items():
            curves[p] = [(f0, BASE[p]), (f1, v)] if f1 > f0 else [(f1, v)]
    elif verb in ("swing", "bob"):
        cycles, phase = int_opt("cycles", 1), float(opt.pop("phase", 0))
        around = opt.pop("base", None)
        for p, a in _props(opt, where).items():
            if p in ("scaleX", "scaleY"):
                a -= 1.0  # "scale=1.1" swings by 0.1
            elif p == "opacity":
                a -= 255.0
            base = BASE[p] if around is None else float(around)
            if verb == "swing":
                fn = lambda i, a=a, base=base: base + a * math.sin((i + phase) * math.pi / 2)
                curves[p] = _wave_keys(last, cycles, 4, fn)
            else:
                fn = lambda i, a=a, base=base: base + (a if i % 2 else 0.0)
                curves[p] = _wave_keys(last, cycles, 2, fn)
    elif verb == "keys":
        bare = []
        for w in words:
            frame, _, rest = w.partition(":")
            try:
                f = int(frame)
                pairs = dict(kv.split("=", 1) for kv in rest.split(",") if kv)
            except ValueError:
                raise DescriptionError(where, "key %r is not FRAME:P=V,P=V" % w)
            if "d" in pairs or "display" in pairs:
                displays.append((f, int(pairs.pop("d", pairs.pop("display", "0")))))
            props = _props(pairs, where)
            if not props:
                bare.append(f)  # the setup pose for every property of the line
            for p, v in props.items():
                curves.setdefault(p, []).append((f, v))
        listed = [int(w.partition(":")[0]) for w in words]
        ends = [min(listed), max(listed)] if listed else []
        for f in bare + ends:
            for p, keys in curves.items():
                if all(k[0] != f for k in keys):
                    keys.append((f, BASE[p]))
        words = []
    elif verb == "display":
        if len(words) != 1:
            raise DescriptionError(where, "display N")
        displays.append((int_opt("at", 0), int(words[0])))
        words = []
    elif verb == "step":
        for w in words:
            f, _, n = w.partition(":")
            displays.append((int(f), int(n)))
        words = []
    else:
        raise DescriptionError(where, "unknown timeline verb %r" % verb)
    if words or (opt and verb not in ("to", "swing", "bob", "set")):
        raise DescriptionError(where, "unexpected %s" % (words or list(opt)))
    for p, keys in curves.items():
        for f, _ in keys:
            if not 0 <= f <= last:
                raise DescriptionError(where, "frame %d is outside 0..%d" % (f, last))
        keys.sort()
    return curves, displays


def _value_at(keys, f):
    if f <= keys[0][0]:
        return keys[0][1]
    for (f0, v0), (f1, v1) in zip(keys, keys[1:]):
        if f0 <= f <= f1:
            return v0 + (v1 - v0) * (f - f0) / (f1 - f0) if f1 > f0 else v1
    return keys[-1][1]


def _timeline(lines, last):
    curves, displays = {}, {}
    for where, verb, args in lines:
        c, d = _curves(where, verb, args, last)
        curves.update(c)  # a later line sets a property anew
        for f, n in d:
            displays[f] = n
    frames = sorted({f for keys in curves.values() for f, _ in keys} | set(displays))
    out = []
    for f in frames:
        key = {"frame": f}
        for p in ("x", "y", "rotation", "scaleX", "scaleY", "opacity"):
            if p in curves:
                v = round(_value_at(curves[p], f), 3)
                if p == "opacity":
                    v = max(0.0, min(255.0, v))
                if v != BASE[p]:
                    key[p] = int(v) if float(v).is_integer() else v
        if f in displays:
            key["display"] = displays[f]
        out.append(key)
    return out


def _num(options, key, where, default=None, integer=False):
    if key not in options:
        return default
    try:
        v = float(options[key])
    except ValueError:
        raise DescriptionError(where, "%s=%r is not a number" % (key, options[key]))
    return int(v) if integer else (int(v) if v.is_integer() else v)


def _display(text, where):
    spot = None
    if "@" in text:
        text, place = text.split("@", 1)
        try:
            spot = [float(v) for v in place.split(":")]
        except ValueError:
            spot = []
        if len(spot) not in (2, 3):
            raise DescriptionError(where, "display place %r is not X:Y[:ROTATION]" % place)
    if text == "-":
        d = {}
    elif text.startswith("img:"):
        d = {"image": text[4:]}
    else:
        d = {"frame": text}
    if spot:
        d["x"], d["y"] = spot[0], spot[1]
        if len(spot) == 3:
            d["rotation"] = spot[2]
    return d


def build(anim, lib):
    """The export file's JSON text for one animation description."""
    parts = set(anim.parts)
    bones, names = [], set()
    for b in anim.bones:
        o = dict(b.options)
        j = {"name": b.name}
        if b.name in names:
            raise DescriptionError(b.where, "bone %s twice" % b.name)
        if "parent" in o:
            if o["parent"] not in names:
                raise DescriptionError(b.where, "parent %s is not an earlier bone" % o["parent"])
            j["parent"] = o.pop("parent")
        for k in ("x", "y", "rotation", "scaleX", "scaleY"):
            v = _num(o, k, b.where)
            if v is not None:
                j[k] = v
            o.pop(k, None)
        if "z" in o:
            j["z"] = _num(o, "z", b.where, integer=True)
            o.pop("z")
        if "show" in o:
            j["displays"] = [_display(t, b.where) for t in o.pop("show").split(",")]
            for d in j["displays"]:
                if "frame" in d and d["frame"] not in parts:
                    raise DescriptionError(b.where, "display %s is not a part of %s" % (d["frame"], anim.name))
        if "display" in o:
            j["display"] = _num(o, "display", b.where, integer=True)
            o.pop("display")
        if o:
            raise DescriptionError(b.where, "unknown bone options %s" % sorted(o))
        names.add(b.name)
        bones.append(j)

    moves, by_name = [], {}
    for m in anim.moves:
        if m.name in by_name:
            raise DescriptionError(m.where, "movement %s twice" % m.name)
        o = dict(m.options)
        last = m.frames - 1
        if m.frames < 1:
            raise DescriptionError(m.where, "a movement needs at least one frame")
        lines = {}
        if "like" in o:
            src = by_name.get(o["like"])
            if src is None:
                raise DescriptionError(m.where, "like=%s: no earlier movement of that name" % o["like"])
            for bone, ls in src.items():
                lines[bone] = list(ls)
        own = {}
        for where, bone, verb, args in m.lines:
            if bone not in names:
                raise DescriptionError(where, "no bone %s" % bone)
            own.setdefault(bone, []).append((where, verb, args))
        lines.update(own)
        by_name[m.name] = lines
        j = {"name": m.name, "duration": m.frames}
        if o.get("loop"):
            j["loop"] = True
        if "speed" in o:
            j["speed"] = _num(o, "speed", m.where)
        timelines = []
        for bone in [b["name"] for b in bones]:
            if bone in lines:
                frames = _timeline(lines[bone], last)
                if frames:
                    timelines.append({"bone": bone, "frames": frames})
        if timelines:
            j["timelines"] = timelines
        if o.get("events"):
            events = []
            for e in o["events"].split(","):
                name, _, rest = e.partition("@")
                frame, _, bone = rest.partition(":")
                bone = bone or bones[0]["name"]
                if bone not in names:
                    raise DescriptionError(m.where, "event %s on unknown bone %s" % (name, bone))
                f = int(frame)
                if not 0 <= f <= last:
                    raise DescriptionError(m.where, "event %s at %d is outside 0..%d" % (name, f, last))
                events.append({"frame": f, "bone": bone, "name": name})
            j["events"] = events
        unknown = set(o) - {"loop", "speed", "events", "like"}
        if unknown:
            raise DescriptionError(m.where, "unknown movement options %s" % sorted(unknown))
        moves.append(j)

    arm = {"name": anim.name}
    if anim.bounds:
        arm["bounds"] = anim.bounds
    arm["bones"] = bones
    arm["movements"] = moves
    doc = {"version": 1, "armatures": [arm]}
    return _dump(doc)


def _dump(doc):
    """Readable JSON: one bone, timeline or event per line."""
    arm = doc["armatures"][0]
    out = ['{', '  "version": 1,', '  "armatures": [', '    {']
    head = ['      "name": %s' % json.dumps(arm["name"])]
    if "bounds" in arm:
        head.append('      "bounds": %s' % json.dumps(arm["bounds"]))
    bones = ",\n".join("        " + json.dumps(b) for b in arm["bones"])
    head.append('      "bones": [\n%s\n      ]' % bones)
    moves = []
    for m in arm["movements"]:
        fields = ['"%s": %s' % (k, json.dumps(m[k])) for k in ("name", "duration", "loop", "speed") if k in m]
        text = "        {" + ", ".join(fields)
        if "timelines" in m:
            tl = ",\n".join("           " + json.dumps(t) for t in m["timelines"])
            text += ',\n         "timelines": [\n%s\n         ]' % tl
        if "events" in m:
            text += ',\n         "events": %s' % json.dumps(m["events"])
        moves.append(text + "}")
    head.append('      "movements": [\n%s\n      ]' % ",\n".join(moves))
    out.append(",\n".join(head))
    out += ['    }', '  ]', '}', '']
    return "\n".join(out)
