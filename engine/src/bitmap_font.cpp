/*
 * Turns the text form of a .fnt bitmap font into glyphs, kerning pairs and page texture paths, and
 * answers lookups on them. BitmapFont::parse() cuts the text into lines, splitRecord() breaks each
 * line into a tag and key/value fields, and RecordReader converts the numbers and checks their
 * ranges. Checks that need the whole file, such as page references and declared counts, run after
 * the last line. A font is returned only if every check passes; otherwise the caller gets null and
 * a message.
 */
#include "engine/bitmap_font.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kTag = "fonts";
// These limits keep the arithmetic in parse() small: sums such as x + width cannot overflow, the
// values convert to float exactly, and a page id cannot make the page list grow beyond 64 entries.
constexpr long long kMaxTexture = 16384;
constexpr long long kMaxPages = 64;
constexpr long long kMaxMetric = 4096;
constexpr long long kMaxCodePoint = 0x10FFFF;
constexpr long long kMaxCount = 1 << 20;

// Holds views into the text being parsed, not copies, so a Record is valid only while that text
// lives. Anything the font keeps must be copied out.
struct Record {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    // Searches in file order, so the first of two equal keys wins: with "x=1 x=2" the result is 1.
    std::optional<std::string_view> field(std::string_view key) const {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return std::nullopt;
    }
};

bool isSpace(char c) {
    // Counting '\r' as space lets files with CRLF line ends parse like others. '\n' is absent
    // because lines are already cut there.
    return c == ' ' || c == '\t' || c == '\r';
}

// "tag key=value key="quoted value" ..."
bool splitRecord(std::string_view line, Record& out, std::string& error) {
    // The record is reused from line to line, so old fields must go first. The tag is set before
    // any field can fail, which lets the caller look at it even when this function returns false.
    out.fields.clear();
    std::size_t i = 0, n = line.size();
    auto skip = [&] {
        while (i < n && isSpace(line[i])) ++i;
    };
    skip();
    std::size_t start = i;
    while (i < n && !isSpace(line[i])) ++i;
    out.tag = line.substr(start, i - start);
    for (;;) {
        skip();
        if (i >= n) return true;
        start = i;
        while (i < n && line[i] != '=' && !isSpace(line[i])) ++i;
        // A space also ends the key, so "x =5" is rejected just like a bare word without '='.
        if (i >= n || line[i] != '=') {
            error = "\"" + std::string(line.substr(start, i - start)) + "\" has no value";
            return false;
        }
        std::string_view key = line.substr(start, i - start);
        ++i;  // '='
        std::string_view value;
        // A quoted value may contain spaces and ends at the next quote; there is no escape for a
        // quote inside it.
        if (i < n && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote in \"" + std::string(key) + "\"";
                return false;
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // An unquoted value runs to the next space and may be empty, as in "x= y=2"; integer()
            // then rejects it if the field is read as a number.
            start = i;
            while (i < n && !isSpace(line[i])) ++i;
            value = line.substr(start, i - start);
        }
        out.fields.emplace_back(key, value);
    }
}

// Reads checked numbers from one record. It keeps references to the record and to the error
// string, so both must outlive it; parse() makes a new reader for each line it uses.
class RecordReader {
  public:
    RecordReader(const Record& r, std::string& error) : r_(r), error_(error) {}

    // Reads an integer field within [lo, hi]; a missing field is an error unless `fallback` is given.
    bool integer(std::string_view key, long long lo, long long hi, long long& out,
                 std::optional<long long> fallback = std::nullopt) {
        auto v = r_.field(key);
        if (!v) {
            if (fallback) {
                // The fallback skips the range check, so a caller can pass a value outside [lo,
                // hi] to mark a field as not given.
                out = *fallback;
                return true;
            }
            return fail(std::string(r_.tag) + " lacks \"" + std::string(key) + "\"");
        }
        long long value = 0;
        // The conversion must consume the whole value, so "12px" and "1.5" fail although they
        // start with digits. An empty value or one too large for long long sets ec.
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), value);
        if (ec != std::errc() || end != v->data() + v->size())
            return fail(std::string(key) + "=" + std::string(*v) + " is not a whole number");
        if (value < lo || value > hi)
            return fail(std::string(key) + "=" + std::string(*v) + " is out of range [" + std::to_string(lo) +
                        ", " + std::to_string(hi) + "]");
        out = value;
        return true;
    }

  private:
    // Returns false so that integer() can store the message and leave in one statement, without
    // touching its output.
    bool fail(std::string what) {
        error_ = std::move(what);
        return false;
    }
    const Record& r_;
    std::string& error_;
};

uint64_t pairKey(char32_t a, char32_t b) {
    // The first character takes the high 32 bits, so order matters: 'A' then 'V' gives
    // 0x0000004100000056, and 'V' then 'A' a different key.
    return (static_cast<uint64_t>(a) << 32) | b;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // Keeps the slash so that a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
    // and "a.fnt" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Reads exactly size bytes, so the data needs no terminating zero. The error pointer may be null;
// if set, it is written only on failure.
std::shared_ptr<BitmapFont> BitmapFont::parse(const char* data, std::size_t size, const std::string& fntFile,
                                              std::string* error) {
    std::string why;
    std::size_t lineNo = 0;
    auto fail = [&](const std::string& what) -> std::shared_ptr<BitmapFont> {
        // Line numbers start at 1, and 0 means that the problem belongs to no single line, so the
        // prefix is left out.
        if (error) *error = lineNo ? "line " + std::to_string(lineNo) + ": " + what : what;
        return nullptr;
    };
    std::string_view text(data, size);
    if (text.substr(0, 3) == "BMF") return fail("binary .fnt files are not read; export the text form");
    if (text.substr(0, 1) == "<") return fail("XML .fnt files are not read; export the text form");

    auto font = std::make_shared<BitmapFont>();
    font->file_ = fntFile;
    bool haveCommon = false;
    // -1 stands for a count the file does not declare; its comparison at the end is then skipped.
    long long declaredPages = -1, declaredChars = -1, declaredKernings = -1;
    std::size_t charLines = 0, kerningLines = 0;
    std::vector<std::string> pages;
    std::vector<std::pair<std::size_t, int>> glyphPages;  // (line, page) checked once all pages are known
    Record rec;

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        // The last line may lack a newline. Then pos ends up past the text size, which stops the
        // loop.
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        bool split = splitRecord(line, rec, why);
        if (rec.tag.empty()) continue;
        bool used = rec.tag == "common" || rec.tag == "page" || rec.tag == "chars" || rec.tag == "char" ||
                    rec.tag == "kernings" || rec.tag == "kerning";
        // "info" and unknown records carry nothing the layout needs, however they are written.
        if (!used) continue;
        // The split result is tested only now, so a malformed line with an unused tag does not
        // reject the font.
        if (!split) return fail(why);
        RecordReader in(rec, why);

        if (rec.tag == "common") {
            // Glyphs are checked against the page size as they come, so it may be given once only.
            if (haveCommon) return fail("common is given twice");
            long long lh, base, w, h, pageCount;
            // The reads run left to right and stop at the first failure, so lh is already set when
            // it serves as the default for base. A missing page count becomes -1, which no
            // declared value can be.
            if (!in.integer("lineHeight", 1, kMaxMetric, lh) ||
                !in.integer("base", 0, kMaxMetric, base, lh) || !in.integer("scaleW", 1, kMaxTexture, w) ||
                !in.integer("scaleH", 1, kMaxTexture, h) || !in.integer("pages", 1, kMaxPages, pageCount, -1))
                return fail(why);
            font->lineHeight_ = static_cast<float>(lh);
            font->base_ = static_cast<float>(base);
            font->textureSize_ = Size(static_cast<float>(w), static_cast<float>(h));
            declaredPages = pageCount;
            haveCommon = true;
        } else if (rec.tag == "page") {
            long long id;
            if (!in.integer("id", 0, kMaxPages - 1, id)) return fail(why);
            auto file = rec.field("file");
            if (!file || file->empty()) return fail("page " + std::to_string(id) + " names no file");
            // Page lines may come in any order. The list grows to the highest id seen, and slots
            // not yet named stay empty, which is how duplicates and gaps are detected.
            auto index = static_cast<std::size_t>(id);
            if (pages.size() <= index) pages.resize(index + 1);
            if (!pages[index].empty()) return fail("page " + std::to_string(id) + " is given twice");
            pages[index] = directoryOf(fntFile) + std::string(*file);
        } else if (rec.tag == "chars") {
            if (!in.integer("count", 0, kMaxCount, declaredChars)) return fail(why);
        } else if (rec.tag == "kernings") {
            if (!in.integer("count", 0, kMaxCount, declaredKernings)) return fail(why);
        } else if (rec.tag == "char") {
            if (!haveCommon) return fail("char comes before the common line");
            long long id, x, y, w, h, xo, yo, xa, page;
            if (!in.integer("id", 0, kMaxCodePoint, id) || !in.integer("x", 0, kMaxTexture, x) ||
                !in.integer("y", 0, kMaxTexture, y) || !in.integer("width", 0, kMaxTexture, w) ||
                !in.integer("height", 0, kMaxTexture, h) ||
                !in.integer("xoffset", -kMaxMetric, kMaxMetric, xo) ||
                !in.integer("yoffset", -kMaxMetric, kMaxMetric, yo) ||
                !in.integer("xadvance", -kMaxMetric, kMaxMetric, xa) ||
                !in.integer("page", 0, kMaxPages - 1, page, 0))
                return fail(why);
            // A glyph may touch the page edge but not cross it: on a page 256 wide, x=250 with
            // width 6 passes and width 7 fails.
            if (x + w > static_cast<long long>(font->textureSize_.width) ||
                y + h > static_cast<long long>(font->textureSize_.height))
                return fail("char " + std::to_string(id) + " lies outside the " +
                            std::to_string(static_cast<long long>(font->textureSize_.width)) + "x" +
                            std::to_string(static_cast<long long>(font->textureSize_.height)) + " page");
            BitmapGlyph g;
            g.id = static_cast<char32_t>(id);
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                          static_cast<float>(h));
            g.xOffset = static_cast<float>(xo);
            g.yOffset = static_cast<float>(yo);
            g.xAdvance = static_cast<float>(xa);
            g.page = static_cast<int>(page);
            // A repeated id replaces the earlier glyph, but charLines still counts both lines,
            // because the declared count is compared with lines and not with distinct glyphs.
            font->glyphs_[g.id] = g;
            glyphPages.emplace_back(lineNo, g.page);
            ++charLines;
        } else if (rec.tag == "kerning") {
            long long first, second, amount;
            if (!in.integer("first", 0, kMaxCodePoint, first) ||
                !in.integer("second", 0, kMaxCodePoint, second) ||
                !in.integer("amount", -kMaxMetric, kMaxMetric, amount))
                return fail(why);
            font->kerning_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                static_cast<float>(amount);
            ++kerningLines;
        }
    }
    // From here on, errors concern the file as a whole and carry no line prefix.
    lineNo = 0;

    if (!haveCommon) return fail("no common line (lineHeight, base, scaleW, scaleH)");
    if (pages.empty()) return fail("no page line names a texture");
    // Ids 0 and 2 without 1, for example, leave slot 1 empty and fail here.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].empty()) return fail("page " + std::to_string(i) + " is missing");
    if (declaredPages >= 0 && static_cast<std::size_t>(declaredPages) != pages.size())
        return fail("common declares " + std::to_string(declaredPages) + " pages but " +
                    std::to_string(pages.size()) + " are given");
    for (const auto& [line, page] : glyphPages) {
        if (static_cast<std::size_t>(page) >= pages.size()) {
            // Brings back the line of the offending char so that the message points to it.
            lineNo = line;
            return fail("char on page " + std::to_string(page) + " but the font has " +
                        std::to_string(pages.size()) + " page(s)");
        }
    }
    if (charLines == 0) return fail("has no char lines");
    // A count that disagrees with the lines means the file was cut short or spliced.
    if (declaredChars >= 0 && static_cast<std::size_t>(declaredChars) != charLines)
        return fail("declares " + std::to_string(declaredChars) + " chars but has " +
                    std::to_string(charLines));
    if (declaredKernings >= 0 && static_cast<std::size_t>(declaredKernings) != kerningLines)
        return fail("declares " + std::to_string(declaredKernings) + " kernings but has " +
                    std::to_string(kerningLines));
    font->pages_ = std::move(pages);
    return font;
}

// The pointer refers to an entry in the font's own map, so it must not be used after the font is
// gone. Null means that the font has no such glyph.
const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    // Fonts without kerning skip the key and the lookup, which layout would otherwise pay for each
    // pair of glyphs.
    if (kerning_.empty()) return 0.f;
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0.f : it->second;
}

void BitmapFont::noteMissingGlyph(char32_t id) const {
    // insert() reports whether the id is new, so each missing character is logged once per font
    // and not at every layout.
    if (reportedMissing_.insert(id).second)
        Log::debug(kTag, "%s has no glyph for U+%04X; skipped", file_.c_str(), static_cast<unsigned>(id));
}

}  // namespace engine
