/*
 * Reads sprite sheet property lists and keeps their frames under one shared set of names. A sheet
 * is parsed completely into a temporary before anything is stored, so a malformed one leaves the
 * cache as it was. Every stored frame records the sheet it came from, or none if code added it,
 * and removal by sheet relies on that record. The small readers at the top check syntax and
 * ranges, and errors travel upwards as text until one log line reports them with the sheet's name.
 */
#include "engine/sprite_frame_cache.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <pugixml.hpp>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "sheets";
// Larger than any texture a phone can hold; keeps junk numbers out of the renderer.
constexpr float kMaxCoordinate = 16384.f;

// Reads the brace-and-comma strings of the format: "{1,2}" and "{{1,2},{3,4}}".
class BraceReader {
  public:
    // Keeps pointers into `s` without copying, so the string must outlive the reader.
    explicit BraceReader(const std::string& s) : p_(s.data()), end_(s.data() + s.size()) {}

    // Stops at the first part that does not match, which can leave `a` already written; the values
    // count only when the result is true.
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    bool rect(Rect& r) {
        return expect('{') && pair(r.origin.x, r.origin.y) && expect(',') &&
               pair(r.size.width, r.size.height) && expect('}');
    }
    // Lets callers reject trailing text, as in "{1,2}x", while allowing trailing white space.
    bool atEnd() {
        skipSpace();
        return p_ == end_;
    }

  private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool expect(char c) {
        skipSpace();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // from_chars ignores the locale, so the decimal separator is a point on every device. It also
    // accepts "inf" and "nan", hence the finite check. The position moves on only after a valid
    // number.
    bool number(float& out) {
        skipSpace();
        auto [next, ec] = std::from_chars(p_, end_, out);
        if (ec != std::errc() || !std::isfinite(out) || std::fabs(out) > kMaxCoordinate) return false;
        p_ = next;
        return true;
    }

    const char* p_;
    const char* end_;
};

bool readRect(const std::string& s, Rect& r) {
    BraceReader in(s);
    // Only the size must not be negative here; readFrame() checks the origin against the texture.
    return in.rect(r) && in.atEnd() && r.size.width >= 0.f && r.size.height >= 0.f;
}

bool readPoint(const std::string& s, Vec2& p) {
    BraceReader in(s);
    // Negative values are allowed, as an offset can point either way.
    return in.pair(p.x, p.y) && in.atEnd();
}

bool readSize(const std::string& s, Size& sz) {
    BraceReader in(s);
    return in.pair(sz.width, sz.height) && in.atEnd() && sz.width >= 0.f && sz.height >= 0.f;
}

// A <dict> as (key, value element) pairs, in order.
using DictEntries = std::vector<std::pair<std::string, pugi::xml_node>>;

// Keys and values alternate as sibling elements, so haveKey tracks which of the two comes next.
// Comments and white space between them are skipped. On failure `out` may hold the pairs read so
// far.
bool readDict(pugi::xml_node dict, DictEntries& out, std::string& error) {
    out.clear();
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child : dict.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!haveKey) {
            if (std::string_view(child.name()) != "key") {
                error = std::string("expected <key> in a dict, found <") + child.name() + ">";
                return false;
            }
            key = child.child_value();
            haveKey = true;
        } else {
            out.emplace_back(key, child);
            haveKey = false;
        }
    }
    if (haveKey) {
        error = "key \"" + key + "\" has no value";
        return false;
    }
    return true;
}

// Returns the first match when a key occurs twice. The null node returned for a missing key tests
// false, which the callers use for optional entries.
pugi::xml_node findValue(const DictEntries& entries, std::string_view key) {
    for (const auto& [k, v] : entries)
        if (k == key) return v;
    return {};
}

bool isNamed(pugi::xml_node n, std::string_view name) {
    return n && std::string_view(n.name()) == name;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
    // "menu.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Builds one frame from its dict and writes `out` only on success. The rectangle is required;
// offset, rotation and source size have defaults, but a malformed value is an error and is not
// replaced by the default.
bool readFrame(const std::string& name, pugi::xml_node dictNode, const std::string& textureFile,
               Size textureSize, SpriteFrame& out, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = "frame \"" + name + "\": " + what;
        return false;
    };
    if (!isNamed(dictNode, "dict")) return fail("is not a dict");
    DictEntries entries;
    std::string dictError;
    if (!readDict(dictNode, entries, dictError)) return fail(dictError);

    pugi::xml_node frameNode = findValue(entries, "frame");
    if (!isNamed(frameNode, "string")) return fail("missing \"frame\" string");
    Rect rect;
    if (!readRect(frameNode.child_value(), rect))
        return fail(std::string("bad \"frame\" rectangle \"") + frameNode.child_value() + "\"");

    Vec2 offset;
    if (pugi::xml_node n = findValue(entries, "offset")) {
        if (!isNamed(n, "string") || !readPoint(n.child_value(), offset))
            return fail(std::string("bad \"offset\" \"") + n.child_value() + "\"");
    }

    bool rotated = false;
    if (pugi::xml_node n = findValue(entries, "rotated")) {
        if (isNamed(n, "true"))
            rotated = true;
        else if (!isNamed(n, "false"))
            return fail("\"rotated\" is neither <true/> nor <false/>");
    }

    // Without a source size the frame counts as untrimmed, with its original size equal to its
    // rectangle.
    Size original = rect.size;
    if (pugi::xml_node n = findValue(entries, "sourceSize")) {
        if (!isNamed(n, "string") || !readSize(n.child_value(), original))
            return fail(std::string("bad \"sourceSize\" \"") + n.child_value() + "\"");
    }

    SpriteFrame frame(textureFile, rect, rotated, offset, original);
    // A frame reaching past the texture would make the renderer read outside it.
    Rect inTexture = frame.textureRect();
    // The upper bounds are tested only when the sheet states a positive texture width; otherwise
    // only negative positions are rejected.
    if (inTexture.minX() < 0.f || inTexture.minY() < 0.f ||
        (textureSize.width > 0.f &&
         (inTexture.maxX() > textureSize.width || inTexture.maxY() > textureSize.height)))
        return fail(std::string("rectangle \"") + frameNode.child_value() + "\" lies outside the texture");
    out = std::move(frame);
    return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    return Runtime::get("SpriteFrameCache").spriteFrames();
}

std::string SpriteFrameCache::defaultTextureFile(const std::string& plist) {
    auto slash = plist.find_last_of('/');
    auto dot = plist.find_last_of('.');
    // A dot before the last slash belongs to a directory: "v1.2/menu" becomes "v1.2/menu.png",
    // while "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

// Turns the text of a sheet into frames without touching the cache. The result is all or nothing,
// and `error` may be null when the reason is not wanted.
std::optional<SpriteSheet> SpriteFrameCache::parseSheet(const char* data, std::size_t size,
                                                        const std::string& plist, std::string* error) {
    std::string why;
    auto fail = [&](std::string what) -> std::optional<SpriteSheet> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed)
        return fail(std::string("not XML (") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset) + ")");
    pugi::xml_node plistNode = doc.child("plist");
    // A bare <dict> at the top is accepted when there is no <plist> around it.
    pugi::xml_node rootDict = plistNode ? plistNode.child("dict") : doc.child("dict");
    if (!rootDict) return fail("no <plist><dict> at the top");

    DictEntries root;
    if (!readDict(rootDict, root, why)) return fail(why);

    SpriteSheet sheet;
    // The default holds unless the metadata names a texture.
    sheet.textureFile = defaultTextureFile(plist);
    if (pugi::xml_node meta = findValue(root, "metadata")) {
        DictEntries entries;
        // `why` is still empty when the node is not a dict, because readDict() is then not called;
        // the message below depends on that.
        if (!isNamed(meta, "dict") || !readDict(meta, entries, why))
            return fail("bad \"metadata\": " + (why.empty() ? std::string("not a dict") : why));
        if (pugi::xml_node n = findValue(entries, "format")) {
            std::string_view f = n.child_value();
            // Only a stated format is checked; a sheet without the entry is read like the others.
            if (!isNamed(n, "integer") || (f != "1" && f != "2"))
                return fail("unsupported format \"" + std::string(f) + "\" (1 and 2 are read)");
        }
        if (pugi::xml_node n = findValue(entries, "textureFileName")) {
            std::string name = n.child_value();
            if (!isNamed(n, "string") || name.empty()) return fail("bad \"textureFileName\"");
            // The name is taken relative to the sheet's directory: "menu.png" in "ui/menu.plist"
            // becomes "ui/menu.png".
            sheet.textureFile = directoryOf(plist) + name;
        }
        // Has to be read before the frames, whose rectangles are checked against this size.
        if (pugi::xml_node n = findValue(entries, "size")) {
            if (!isNamed(n, "string") || !readSize(n.child_value(), sheet.textureSize))
                return fail(std::string("bad texture \"size\" \"") + n.child_value() + "\"");
        }
    }

    pugi::xml_node framesNode = findValue(root, "frames");
    if (!isNamed(framesNode, "dict")) return fail("no \"frames\" dict");
    DictEntries frames;
    if (!readDict(framesNode, frames, why)) return fail("bad \"frames\": " + why);
    sheet.frames.reserve(frames.size());
    for (const auto& [name, node] : frames) {
        if (name.empty()) return fail("a frame has an empty name");
        SpriteFrame frame;
        // One bad frame rejects the whole sheet, so no sheet is ever half loaded.
        if (!readFrame(name, node, sheet.textureFile, sheet.textureSize, frame, why)) return fail(why);
        frame.setSheetFile(plist);
        sheet.frames.emplace_back(name, std::move(frame));
    }
    return sheet;
}

bool SpriteFrameCache::addFramesFromFile(const std::string& plist) {
    // Loading a sheet again is a cheap success that does not read the file. The check goes by the
    // path as written.
    if (isSheetLoaded(plist)) return true;
    std::string data;
    if (!FileUtils::instance().readFile(plist, data)) {
        Log::error(kTag, "sprite sheet %s: file not found or unreadable", plist.c_str());
        return false;
    }
    return addFramesFromData(plist, data.data(), data.size());
}

bool SpriteFrameCache::addFramesFromData(const std::string& plist, const char* data, std::size_t size) {
    // A name that is already loaded wins over the new data, which is not even parsed.
    if (isSheetLoaded(plist)) return true;
    std::string error;
    std::optional<SpriteSheet> sheet = parseSheet(data, size, plist, &error);
    if (!sheet) {
        Log::error(kTag, "sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    for (auto& [name, frame] : sheet->frames) {
        auto it = frames_.find(name);
        // On a name clash the newer sheet wins and becomes the frame's owner, so removing the
        // older sheet later leaves the frame in place. The clash is only logged, as two sheets may
        // share a name on purpose.
        if (it != frames_.end() && it->second.sheetFile() != plist)
            Log::debug(kTag, "frame \"%s\" from %s replaces the one from %s", name.c_str(), plist.c_str(),
                       it->second.sheetFile().empty() ? "code" : it->second.sheetFile().c_str());
        frames_[name] = std::move(frame);
    }
    // Marked as loaded only now, so a sheet that failed can be tried again.
    sheets_.insert(plist);
    return true;
}

void SpriteFrameCache::addFrame(const std::string& name, const SpriteFrame& frame) {
    SpriteFrame copy = frame;
    // A copied frame may still carry its sheet's name; clearing it keeps the frame when that sheet
    // is removed.
    copy.setSheetFile({});
    frames_[name] = std::move(copy);
}

const SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    // Points into the cache, so it must not be used after the frame is removed.
    return it == frames_.end() ? nullptr : &it->second;
}

const SpriteFrame* SpriteFrameCache::frameOrReport(const std::string& name) {
    const SpriteFrame* f = frame(name);
    // insert() reports true only for a new name, so a frame looked up on every draw is logged
    // once. The name stays marked until clear().
    if (!f && reportedMissing_.insert(name).second)
        Log::error(kTag, "no sprite frame named \"%s\" (is its sheet loaded?)", name.c_str());
    return f;
}

void SpriteFrameCache::removeFramesFromFile(const std::string& plist) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // Goes by the recorded owner, so frames that another sheet has since replaced are kept.
        if (it->second.sheetFile() == plist)
            it = frames_.erase(it);
        else
            ++it;
    }
    // Forgetting the sheet as well lets a later addFramesFromFile() load it again.
    sheets_.erase(plist);
}

void SpriteFrameCache::removeFrame(const std::string& name) {
    // The sheet still counts as loaded, so adding it again does not bring this frame back.
    frames_.erase(name);
}

void SpriteFrameCache::clear() {
    frames_.clear();
    sheets_.clear();
    // Missing names are forgotten too, and will be reported afresh.
    reportedMissing_.clear();
}

}  // namespace engine
