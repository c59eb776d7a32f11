#include "engine/anim/skeleton_parser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <unordered_set>

namespace engine {
namespace {

using rapidjson::Value;

// Ranges that keep junk out of the transforms (and the renderer).
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxScale = 1e4;
constexpr double kMaxRotation = 1e6;
constexpr std::size_t kMaxArmatures = 64;
constexpr int kMaxZ = 1000000;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// %g keeps six significant digits, so the limit 1000000 shows as 1e+06 in a message; the longest
// such text fits well within the buffer.
std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Builds the path shown in messages: "armatures[0]" with key "bones" and 2 gives
// "armatures[0].bones[2]". At the top level `where` is empty and the dot is left out.
std::string indexed(const std::string& where, const char* key, std::size_t i) {
    return where + (where.empty() ? "" : ".") + key + "[" + std::to_string(i) + "]";
}

std::string member(const std::string& where, const char* key) {
    return where + (where.empty() ? "" : ".") + key;
}

class Reader {
  public:
    // Keeps only the first message, the one closest to the cause. It returns false so that a check
    // can end with `return fail(...)` or follow `||`.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where.empty() ? what : where + ": " + what;
        return false;
    }

    bool object(const Value& v, const std::string& where) {
        return v.IsObject() || fail(where, "must be an object");
    }

    // Rejects keys the format does not know: a misspelt key would otherwise be
    // silently ignored and its default used.
    bool knownKeys(const Value& obj, const std::string& where, std::initializer_list<const char*> allowed) {
        for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
            // The length is passed along so that a key with an embedded zero character is compared
            // whole and not cut down to a known one.
            std::string key(it->name.GetString(), it->name.GetStringLength());
            bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
            if (!known) return fail(where, "unknown key " + quoted(key));
        }
        return true;
    }

    // `obj` must be an object, as RapidJSON asserts in FindMember; the section readers call
    // object() first for that reason. The pointer belongs to the document and is null for an
    // absent key.
    const Value* find(const Value& obj, const char* key) {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() ? nullptr : &it->value;
    }

    // Optional number: `out` keeps its value when the key is absent.
    bool number(const Value& obj, const char* key, const std::string& where, double lo, double hi,
                float& out) {
        const Value* v = find(obj, key);
        if (!v) return true;
        if (!v->IsNumber()) return fail(member(where, key), "must be a number");
        double d = v->GetDouble();
        // The range is tested on the double, before narrowing: 1e300 is refused here rather than
        // becoming infinite as a float. Both limits are themselves allowed.
        if (!std::isfinite(d) || d < lo || d > hi)
            return fail(member(where, key),
                        numberText(d) + " is outside " + numberText(lo) + ".." + numberText(hi));
        out = static_cast<float>(d);
        return true;
    }

    // An absent key that is not required leaves `out` as the caller set it, so defaults are put
    // there beforehand.
    bool integer(const Value& obj, const char* key, const std::string& where, int lo, int hi, bool required,
                 int& out) {
        const Value* v = find(obj, key);
        if (!v) return !required || fail(where, "missing " + quoted(key));
        if (!v->IsNumber()) return fail(member(where, key), "must be a whole number");
        // "3.0" is a whole number too, though JSON keeps it as a double.
        double d = v->GetDouble();
        // 3.0 equals its floor and passes; 2.5 has floor 2 and fails.
        if (!std::isfinite(d) || std::floor(d) != d)
            return fail(member(where, key), "must be a whole number");
        // This has to come before the cast, since converting a double that does not fit an int is
        // undefined.
        if (d < lo || d > hi)
            return fail(member(where, key),
                        numberText(d) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        int i = static_cast<int>(d);
        out = i;
        return true;
    }

    bool boolean(const Value& obj, const char* key, const std::string& where, bool& out) {
        const Value* v = find(obj, key);
        if (!v) return true;
        if (!v->IsBool()) return fail(member(where, key), "must be true or false");
        out = v->GetBool();
        return true;
    }

    // A required string must also be non-empty. An optional one may be empty, and the caller
    // decides what that means.
    bool string(const Value& obj, const char* key, const std::string& where, bool required,
                std::string& out) {
        const Value* v = find(obj, key);
        if (!v) return !required || fail(where, "missing " + quoted(key));
        if (!v->IsString()) return fail(member(where, key), "must be a string");
        out.assign(v->GetString(), v->GetStringLength());
        if (required && out.empty()) return fail(member(where, key), "must not be empty");
        return true;
    }

    // An absent key counts as success with `out` null, so callers test the pointer before they
    // loop. The size limit is checked before any entry is read.
    bool array(const Value& obj, const char* key, const std::string& where, std::size_t maxSize,
               const Value*& out) {
        out = find(obj, key);
        if (!out) return true;
        if (!out->IsArray()) return fail(member(where, key), "must be an array");
        if (out->Size() > maxSize)
            return fail(member(where, key), std::to_string(out->Size()) + " entries; at most " +
                                                std::to_string(maxSize) + " are allowed");
        return true;
    }

    // Fields that are absent keep what `t` already holds. The chain stops at the first bad field,
    // so later ones stay unread. Negative and zero scales are within range.
    bool transform(const Value& obj, const std::string& where, BoneTransform& t) {
        return number(obj, "x", where, -kMaxCoordinate, kMaxCoordinate, t.x) &&
               number(obj, "y", where, -kMaxCoordinate, kMaxCoordinate, t.y) &&
               number(obj, "rotation", where, -kMaxRotation, kMaxRotation, t.rotation) &&
               number(obj, "scaleX", where, -kMaxScale, kMaxScale, t.scaleX) &&
               number(obj, "scaleY", where, -kMaxScale, kMaxScale, t.scaleY);
    }

    bool file(const Value& root, SkeletonFile& out) {
        if (!object(root, "")) return false;
        if (!knownKeys(root, "", {"version", "sheets", "armatures"})) return false;
        int version = 0;
        // Only version 1 is accepted, and it is checked before the rest of the content is read.
        if (!integer(root, "version", "", 1, 1, true, version)) return false;

        const Value* sheets = nullptr;
        if (!array(root, "sheets", "", 64, sheets)) return false;
        if (sheets) {
            // Tells an empty list from an absent one, which would both leave `sheets` empty.
            out.sheetsGiven = true;
            for (rapidjson::SizeType i = 0; i < sheets->Size(); ++i) {
                const Value& s = (*sheets)[i];
                if (!s.IsString() || s.GetStringLength() == 0)
                    return fail(indexed("", "sheets", i), "must be a file name");
                out.sheets.emplace_back(s.GetString(), s.GetStringLength());
            }
        }

        const Value* armatures = nullptr;
        if (!array(root, "armatures", "", kMaxArmatures, armatures)) return false;
        if (!armatures || armatures->Empty()) return fail("", "no armatures");
        std::unordered_set<std::string> names;
        for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
            // Filled as a local and moved into the result only once it has passed every check,
            // including the one for a repeated name.
            ArmatureData a;
            if (!armature((*armatures)[i], indexed("", "armatures", i), a)) return false;
            // The set holds its own copy of the name, so moving `a` away afterwards does not
            // disturb it.
            if (!names.insert(a.name).second)
                return fail(indexed("", "armatures", i), "a second armature named " + quoted(a.name));
            out.armatures.push_back(std::move(a));
        }
        return true;
    }

    // `where` is taken by value because the name is appended once known: later messages then read
    // like armatures[0] "hero".bones[2], which is easier to find in the file than a bare index.
    bool armature(const Value& v, std::string where, ArmatureData& a) {
        if (!object(v, where)) return false;
        if (!knownKeys(v, where, {"name", "bounds", "bones", "movements"})) return false;
        if (!string(v, "name", where, true, a.name)) return false;
        where += " " + quoted(a.name);

        if (const Value* b = find(v, "bounds")) {
            if (!b->IsArray() || b->Size() != 4)
                return fail(member(where, "bounds"), "must be [x, y, width, height]");
            double n[4];
            for (rapidjson::SizeType i = 0; i < 4; ++i) {
                const Value& e = (*b)[i];
                if (!e.IsNumber()) return fail(member(where, "bounds"), "must hold four numbers");
                n[i] = e.GetDouble();
                // x and y may be negative, but width and height (entries 2 and 3) may not: [-5,
                // -5, 10, 10] passes and [-5, -5, -10, 10] fails.
                if (!std::isfinite(n[i]) || std::fabs(n[i]) > kMaxCoordinate || (i >= 2 && n[i] < 0))
                    return fail(member(where, "bounds"), numberText(n[i]) + " is out of range");
            }
            a.hasBounds = true;
            a.bounds = Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                            static_cast<float>(n[3]));
        }

        const Value* bones = nullptr;
        if (!array(v, "bones", where, SkeletonParser::kMaxBones, bones)) return false;
        if (bones) {
            for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
                BoneData b;
                // `a` holds only the bones before this one at this point. A parent is looked up
                // there, so it has to come earlier in the file; this gives the
                // parents-before-children order and rules out cycles and a bone being its own
                // parent.
                if (!bone((*bones)[i], indexed(where, "bones", i), a, b)) return false;
                a.bones.push_back(std::move(b));
            }
        }

        const Value* movements = nullptr;
        if (!array(v, "movements", where, SkeletonParser::kMaxMovements, movements)) return false;
        if (movements) {
            for (rapidjson::SizeType i = 0; i < movements->Size(); ++i) {
                MovementData m;
                std::string at = indexed(where, "movements", i);
                // `a.bones` is complete by now, which the timelines and events need to resolve
                // their bone names.
                if (!movement((*movements)[i], at, a, m)) return false;
                // Looked up before `m` is added, or it would find itself.
                if (a.movementIndex(m.name) >= 0)
                    return fail(at, "a second movement named " + quoted(m.name));
                a.movements.push_back(std::move(m));
            }
        }
        return true;
    }

    bool bone(const Value& v, std::string where, const ArmatureData& a, BoneData& b) {
        if (!object(v, where)) return false;
        if (!knownKeys(
                v, where,
                {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "z", "display", "displays"}))
            return false;
        if (!string(v, "name", where, true, b.name)) return false;
        where += " " + quoted(b.name);
        if (a.boneIndex(b.name) >= 0) return fail(where, "a second bone of that name");

        std::string parent;
        if (!string(v, "parent", where, false, parent)) return false;
        // An empty parent name is treated like an absent one: the bone keeps the default parent
        // index.
        if (!parent.empty()) {
            b.parent = a.boneIndex(parent);
            if (b.parent < 0)
                return fail(member(where, "parent"), quoted(parent) + " is not an earlier bone");
        }
        if (!transform(v, where, b.setup)) return false;
        if (!integer(v, "z", where, -kMaxZ, kMaxZ, false, b.z)) return false;

        const Value* displays = nullptr;
        if (!array(v, "displays", where, SkeletonParser::kMaxDisplays, displays)) return false;
        if (displays) {
            for (rapidjson::SizeType i = 0; i < displays->Size(); ++i) {
                DisplayData d;
                if (!display((*displays)[i], indexed(where, "displays", i), d)) return false;
                b.displays.push_back(std::move(d));
            }
        }
        // Without a "display" key the first display is shown, or none (-1) if the list is empty.
        // This needs the list read first, as does the range below: three displays allow -1..2, and
        // no displays allow only -1.
        b.display = b.displays.empty() ? -1 : 0;
        return integer(v, "display", where, -1, static_cast<int>(b.displays.size()) - 1, false, b.display);
    }

    // "frame" and "image" exclude each other. With neither, kind and name keep their defaults and
    // only the transform is read.
    bool display(const Value& v, const std::string& where, DisplayData& d) {
        if (!object(v, where)) return false;
        if (!knownKeys(v, where, {"frame", "image", "x", "y", "rotation", "scaleX", "scaleY"})) return false;
        bool hasFrame = find(v, "frame") != nullptr, hasImage = find(v, "image") != nullptr;
        if (hasFrame && hasImage) return fail(where, "has both \"frame\" and \"image\"");
        if (hasFrame) {
            d.kind = DisplayData::Kind::Frame;
            if (!string(v, "frame", where, true, d.name)) return false;
        } else if (hasImage) {
            d.kind = DisplayData::Kind::Image;
            if (!string(v, "image", where, true, d.name)) return false;
        }
        return transform(v, where, d.transform);
    }

    // The duration is read before timelines and events because it limits their frame numbers and
    // the count of key frames.
    bool movement(const Value& v, std::string where, const ArmatureData& a, MovementData& m) {
        if (!object(v, where)) return false;
        if (!knownKeys(v, where, {"name", "duration", "loop", "speed", "timelines", "events"})) return false;
        if (!string(v, "name", where, true, m.name)) return false;
        where += " " + quoted(m.name);
        if (!integer(v, "duration", where, 1, SkeletonParser::kMaxDuration, true, m.duration)) return false;
        if (!boolean(v, "loop", where, m.loop)) return false;
        if (!number(v, "speed", where, 0.0, SkeletonParser::kMaxSpeed, m.speed)) return false;
        // number() includes its lower limit, so 0 has to be refused separately. Testing the stored
        // float also catches a tiny value such as 1e-60, which is above 0 as a double but becomes
        // 0 when narrowed.
        if (!(m.speed > 0.f)) return fail(member(where, "speed"), "must be above 0");

        const Value* timelines = nullptr;
        if (!array(v, "timelines", where, SkeletonParser::kMaxBones, timelines)) return false;
        if (timelines) {
            for (rapidjson::SizeType i = 0; i < timelines->Size(); ++i) {
                BoneTimeline t;
                std::string at = indexed(where, "timelines", i);
                if (!timeline((*timelines)[i], at, a, m, t)) return false;
                // At most one timeline per bone, since timelineFor returns just the first match.
                if (m.timelineFor(t.bone)) return fail(at, "a second timeline for that bone");
                m.timelines.push_back(std::move(t));
            }
        }

        const Value* events = nullptr;
        if (!array(v, "events", where, static_cast<std::size_t>(SkeletonParser::kMaxDuration), events))
            return false;
        if (events) {
            for (rapidjson::SizeType i = 0; i < events->Size(); ++i) {
                FrameEventData e;
                if (!event((*events)[i], indexed(where, "events", i), a, m, e)) return false;
                m.events.push_back(std::move(e));
            }
            // Dispatch walks them in frame order; several on one frame keep the file's order.
            std::stable_sort(
                m.events.begin(), m.events.end(),
                [](const FrameEventData& l, const FrameEventData& r) { return l.frame < r.frame; });
        }
        return true;
    }

    bool timeline(const Value& v, std::string where, const ArmatureData& a, const MovementData& m,
                  BoneTimeline& t) {
        if (!object(v, where)) return false;
        if (!knownKeys(v, where, {"bone", "frames"})) return false;
        std::string boneName;
        if (!string(v, "bone", where, true, boneName)) return false;
        t.bone = a.boneIndex(boneName);
        if (t.bone < 0)
            return fail(member(where, "bone"), quoted(boneName) + " is not a bone of the armature");
        where += " " + quoted(boneName);
        const BoneData& bone = a.bones[static_cast<std::size_t>(t.bone)];

        const Value* frames = nullptr;
        if (!array(v, "frames", where, static_cast<std::size_t>(m.duration), frames)) return false;
        if (!frames || frames->Empty()) return fail(where, "no \"frames\"");
        for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
            KeyFrame k;
            std::string at = indexed(where, "frames", i);
            if (!keyFrame((*frames)[i], at, bone, m, k)) return false;
            if (!t.frames.empty() && k.frame <= t.frames.back().frame)
                return fail(member(at, "frame"), std::to_string(k.frame) + " does not come after frame " +
                                                     std::to_string(t.frames.back().frame));
            t.frames.push_back(k);
        }
        t.measureSpans();
        return true;
    }

    // Only "frame" is required; whatever else is absent keeps the default of KeyFrame. A display
    // of -1 is allowed even for a bone with no displays.
    bool keyFrame(const Value& v, const std::string& where, const BoneData& bone, const MovementData& m,
                  KeyFrame& k) {
        if (!object(v, where)) return false;
        if (!knownKeys(v, where,
                       {"frame", "x", "y", "rotation", "scaleX", "scaleY", "opacity", "display", "tween"}))
            return false;
        return integer(v, "frame", where, 0, m.duration - 1, true, k.frame) &&
               transform(v, where, k.offset) && number(v, "opacity", where, 0.0, 255.0, k.opacity) &&
               integer(v, "display", where, -1, static_cast<int>(bone.displays.size()) - 1, false,
                       k.display) &&
               boolean(v, "tween", where, k.tween);
    }

    // Frame, bone and name are all required. The bone is stored as an index into the armature's
    // bones, so their order must not change afterwards.
    bool event(const Value& v, const std::string& where, const ArmatureData& a, const MovementData& m,
               FrameEventData& e) {
        if (!object(v, where)) return false;
        if (!knownKeys(v, where, {"frame", "bone", "name"})) return false;
        if (!integer(v, "frame", where, 0, m.duration - 1, true, e.frame)) return false;
        std::string boneName;
        if (!string(v, "bone", where, true, boneName)) return false;
        e.bone = a.boneIndex(boneName);
        if (e.bone < 0)
            return fail(member(where, "bone"), quoted(boneName) + " is not a bone of the armature");
        return string(v, "name", where, true, e.name);
    }

    std::string error;
};

}  // namespace

// Null `data` is read as empty text and so ends as a parse error. `error` may be null, and is
// written only on failure.
std::optional<SkeletonFile> SkeletonParser::parse(const char* data, std::size_t size, std::string* error) {
    // Iterative parsing: deeply nested junk must not exhaust the stack.
    rapidjson::Document doc;
    // Works on exactly `size` bytes, so the text needs no terminating zero. The encoding flag
    // makes badly formed UTF-8 a parse error, before any name is copied out.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(data ? data : "",
                                                                                      data ? size : 0);
    if (doc.HasParseError()) {
        if (error)
            *error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                     " at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return std::nullopt;
    }
    Reader reader;
    SkeletonFile out;
    if (!reader.file(doc, out)) {
        if (error) *error = reader.error;
        return std::nullopt;
    }
    // The strings in `out` are copies, so the result outlives the document they were read from.
    return out;
}

}  // namespace engine
