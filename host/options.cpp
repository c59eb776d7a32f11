#include "options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string_view>
#include <type_traits>

#include "lawn_api.h"

namespace {

// What an option's value must be, for the refusal line.
std::string wholeNumberFrom(uint64_t min, uint64_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// For --level with the value 31 this builds: bad --level value "31" (a whole number from 1 to 30).
std::string badValue(const std::string& option, const std::string& value, const std::string& wanted) {
    return "bad " + option + " value " + quotedForMessage(value) + " (" + wanted + ")";
}

// Splits at the first 'x' and parses both halves as whole numbers: "800x480" gives 800 and 480.
// "800x480x2" fails because its second half, "480x2", has trailing text. A missing 'x' is tested
// first, since the substr calls need a real position.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !parseWholeNumber(text.substr(0, x), 1, LAWN_MAX_FRAME_SIDE, w) ||
        !parseWholeNumber(text.substr(x + 1), 1, LAWN_MAX_FRAME_SIDE, h))
        return false;
    // Written only once both halves have passed, so a refused size leaves width and height as they
    // were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool parseWholeNumber(const std::string& text, uint64_t min, uint64_t max, uint64_t& out) {
    // The cast matters: isdigit is undefined for a negative char, which a byte above 127 becomes
    // where char is signed.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    const char* end = text.data() + text.size();
    uint64_t value = 0;
    const std::from_chars_result r = std::from_chars(text.data(), end, value);
    // Three separate refusals: ec reports a number too big for 64 bits, ptr short of the end means
    // trailing text ("12a" stops at the 'a'), and the last two tests apply the caller's limits,
    // both inclusive. Leading zeros pass, so "007" is 7. `out` is left alone on failure.
    if (r.ec != std::errc() || r.ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

std::string quotedForMessage(const std::string& text) {
    constexpr std::size_t kMostShown = 40;
    std::string out = "\"";
    // The limit counts bytes of the input, not characters of the output, where one escaped byte
    // takes four. A 45-byte value shows its first 40 bytes and then "..." inside the quotes.
    for (std::size_t i = 0; i < text.size() && i < kMostShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Escaped so that a quote in the value cannot be taken for the closing one, nor a typed
        // backslash for the start of a \x escape.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (std::isprint(c)) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            // A tab becomes \x09. Four characters and the terminator fit in the buffer.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (text.size() > kMostShown) out += "...";
    return out + "\"";
}

const char* usageText() {
    return "usage: lawn [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames (0 to a year's worth)\n"
           "  --trace             print one line per state switch and per widget tapped\n"
           "  --verbose           print the game's debug log\n"
           "  --data DIR          where the save goes (default: ~/.local/share/lawn)\n"
           "  --assets DIR        the folder holding res/ (default: next to the program)\n"
           "  --seed N            seed of the random source (0 to 2^64-1, default 1)\n"
           "  --clock MS          a deterministic clock starting at MS ms, moving 1/60 s per frame\n"
           "  --size WxH          display size in pixels (default 800x480, at most 8192 a side)\n"
           "  --snapshot FILE     write the last frame as a PNG file\n"
           "  --snapshot-every K DIR\n"
           "                      write every K-th frame into DIR (frame_000060.png, ...)\n"
           "  --snapshot-window FILE\n"
           "                      after the last frame, write the window as the display shows it\n"
           "  --no-sound          keep the window silent\n"
           "  --script FILE       feed the touches, keys and trips to the background FILE lists\n"
           "  --record FILE       in the window, write every touch and key fed as a script\n"
           "  --social FILE       sign in to the simulated social network with the account in FILE\n"
           "  --level N           after the logo, classic level N (1 to 30) instead of the main menu\n"
           "  --endless N         after the logo, endless level N (1 to 1000000) instead of the main menu\n"
           "  --puzzle N          after the logo, puzzle level N (1 to 30) instead of the main menu\n"
           "  --screen NAME       after the logo, the screen NAME (levels, levels-puzzle, ...) instead of\n"
           "                      the main menu; an unknown name lists them\n"
           "Without --headless the game opens a window (it needs a display);\n"
           "the mouse touches, Escape is the back key. Scripts: docs/scripts.md.\n";
}

namespace {

// A word as a POSIX shell reads it back: plain when it can be, quoted otherwise.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789-_./=:,+@%") == std::string::npos;
    if (plain) return word;
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string replayCommand(int argc, char** argv, const std::string& recording) {
    // Options a replay must not repeat, with how many values each takes: the
    // window's, the pictures', the input's and the save's own.
    struct Dropped {
        const char* name;
        int values;
    };
    constexpr Dropped kDropped[] = {{"--headless", 0}, {"--frames", 1},        {"--trace", 0},
                                    {"--verbose", 0},  {"--no-sound", 0},      {"--data", 1},
                                    {"--snapshot", 1}, {"--snapshot-every", 2}, {"--snapshot-window", 1},
                                    {"--script", 1},   {"--record", 1}};
    std::string command = "lawn --headless --script " + shellWord(recording);
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Dropped* drop = nullptr;
        for (const Dropped& d : kDropped)
            if (a == d.name) drop = &d;
        if (drop) {
            i += drop->values;
            continue;
        }
        if (a == "--seed") seeded = true;
        command += " " + shellWord(a);
    }
    // The default seed, said aloud, so the line holds whatever the default becomes.
    if (!seeded) command += " --seed 1";
    return command + " --data \"$(mktemp -d)\"";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Each option that takes values: its name, what it takes, and how it stores them.
    using Store = std::function<bool(const std::string& value)>;
    struct Valued {
        const char* name;
        std::string wanted;
        Store store;
    };
    auto number = [](uint64_t min, uint64_t max, auto& field) {
        return [min, max, &field](const std::string& v) {
            uint64_t n = 0;
            if (!parseWholeNumber(v, min, max, n)) return false;
            field = static_cast<std::remove_reference_t<decltype(field)>>(n);
            return true;
        };
    };
    auto path = [](std::string& field) {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    // Snapshots are always PNG; a name that says otherwise is a slip, not a wish.
    auto pngPath = [](std::string& field) {
        return [&field](const std::string& v) {
            constexpr std::string_view kSuffix = ".png";
            if (v.size() <= kSuffix.size() || v.compare(v.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
                return false;
            field = v;
            return true;
        };
    };
    const Valued valued[] = {
        {"--frames", wholeNumberFrom(0, kMaxFrames), number(0, kMaxFrames, o.frames)},
        {"--seed", wholeNumberFrom(0, UINT64_MAX), number(0, UINT64_MAX, o.seed)},
        {"--clock", "milliseconds, " + wholeNumberFrom(1, kMaxClockMs),
         number(1, kMaxClockMs, o.clockStartMs)},
        {"--size", "WxH, each " + wholeNumberFrom(1, LAWN_MAX_FRAME_SIDE),
         [&o](const std::string& v) { return parseSize(v, o.width, o.height); }},
        {"--data", "a folder", path(o.dataDir)},
        {"--assets", "a folder", path(o.assetsDir)},
        {"--snapshot", "a file name ending in .png", pngPath(o.snapshotFile)},
        {"--snapshot-window", "a file name ending in .png", pngPath(o.windowSnapshotFile)},
        {"--script", "a file name", path(o.scriptFile)},
        {"--record", "a file name", path(o.recordFile)},
        {"--social", "a file name", path(o.socialFile)},
        {"--level", wholeNumberFrom(kFirstLevel, kLastLevel), number(kFirstLevel, kLastLevel, o.level)},
        {"--endless", wholeNumberFrom(kFirstEndlessLevel, kLastEndlessLevel),
         number(kFirstEndlessLevel, kLastEndlessLevel, o.endlessLevel)},
        {"--puzzle", wholeNumberFrom(kFirstPuzzle, kLastPuzzle), number(kFirstPuzzle, kLastPuzzle, o.puzzle)},
        {"--screen", "a screen's name", path(o.screen)},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* option, const std::string& wanted, std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs " + wanted;
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--no-sound") {
            o.sound = false;
        } else if (a == "--snapshot-every") {
            // Two values: a frame count, then a folder.
            const std::string wanted = wholeNumberFrom(1, kMaxFrames);
            std::string count, dir;
            if (!value("--snapshot-every", "a frame count and a folder", count)) return false;
            if (!number(1, kMaxFrames, o.snapshotEvery)(count)) {
                error = badValue(a, count, wanted);
                return false;
            }
            if (!value("--snapshot-every", "a folder after the frame count", dir)) return false;
            if (!path(o.snapshotDir)(dir)) {
                error = badValue(a, dir, "a folder");
                return false;
            }
        } else {
            const Valued* option = nullptr;
            for (const Valued& v : valued)
                if (a == v.name) option = &v;
            if (!option) {
                error = "unknown option " + quotedForMessage(a) + " (lawn --help lists them)";
                return false;
            }
            std::string v;
            if (!value(option->name, option->wanted, v)) return false;
            if (!option->store(v)) {
                error = badValue(a, v, option->wanted);
                return false;
            }
        }
    }
    return true;
}
