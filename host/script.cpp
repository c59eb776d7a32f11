#include "script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "lawn_api.h"
#include "options.h"

namespace {

// Indexed by the LAWN_TOUCH_* phases.
constexpr const char* kPhaseNames[] = {"began", "moved", "ended", "cancelled"};
// readEvent turns a name into its index and scriptLine turns the index back into the name, so the
// order of the table is part of the format.
static_assert(LAWN_TOUCH_BEGAN == 0 && LAWN_TOUCH_CANCELLED == 3, "the names follow the phases");

// The carriage return counts as a blank, so lines ending in CR LF read the same: "12  back
// pressed\r" gives "12", "back" and "pressed".
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", pos);
        // Only blanks are left, as at the end of a line; without this stop an empty word would be
        // added.
        if (start == std::string::npos) break;
        const std::size_t end = line.find_first_of(" \t\r", start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? line.size() : end;
    }
    return words;
}

bool parseCoordinate(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    float value = 0.f;
    const std::from_chars_result r = std::from_chars(word.data(), end, value);
    // from_chars also accepts "inf" and "nan", which isfinite turns away. Negative numbers and
    // exponents pass ("1e2" is 100), and no check is made against the 800x480 design space.
    if (word.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Without a precision, to_chars writes the fewest digits that read back as the same float, so a
// recorded point replays exactly. It ignores the locale, so the decimal mark is a dot, as
// parseCoordinate expects.
std::string shortest(float value) {
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Reads the words after the frame number into `event`; a reason when they are wrong.
std::string readEvent(const std::vector<std::string>& w, ScriptEvent& event) {
    const std::string& action = w[1];
    auto exactly = [&](std::size_t count, const char* form) -> std::string {
        if (w.size() < count) return std::string("incomplete: ") + form;
        if (w.size() > count) return "unexpected " + quotedForMessage(w[count]) + " after " + form;
        return {};
    };
    if (action == "touch") {
        if (std::string why = exactly(6, "touch <phase> <id> <x> <y>"); !why.empty()) return why;
        int phase = -1;
        for (int p = 0; p < 4; ++p)
            if (w[2] == kPhaseNames[p]) phase = p;
        if (phase < 0)
            return "bad touch phase " + quotedForMessage(w[2]) + " (began, moved, ended or cancelled)";
        uint64_t id = 0;
        if (!parseWholeNumber(w[3], 0, kMaxScriptTouchId, id))
            return "bad touch id " + quotedForMessage(w[3]) + " (0 to " + std::to_string(kMaxScriptTouchId) +
                   ")";
        for (int axis = 0; axis < 2; ++axis)
            if (!parseCoordinate(w[4 + axis], axis == 0 ? event.x : event.y))
                return std::string("bad ") + (axis == 0 ? "x " : "y ") + quotedForMessage(w[4 + axis]) +
                       " (a finite number)";
        event.action = ScriptAction::Touch;
        event.phase = phase;
        event.touchId = static_cast<int>(id);
        return {};
    }
    if (action == "tap") {
        if (std::string why = exactly(3, "tap NAME"); !why.empty()) return why;
        event.action = ScriptAction::Tap;
        event.widget = w[2];
        return {};
    }
    if (action == "back") {
        if (std::string why = exactly(3, "back pressed|released"); !why.empty()) return why;
        if (w[2] != "pressed" && w[2] != "released")
            return "bad back key state " + quotedForMessage(w[2]) + " (pressed or released)";
        event.action = ScriptAction::Back;
        event.phase = w[2] == "pressed" ? 1 : 0;
        return {};
    }
    if (action == "background" || action == "foreground") {
        if (std::string why = exactly(2, action.c_str()); !why.empty()) return why;
        event.action = action == "background" ? ScriptAction::Background : ScriptAction::Foreground;
        return {};
    }
    return "unknown event " + quotedForMessage(action) + " (touch, tap, back, background, foreground or end)";
}

}  // namespace

bool parseScript(const std::string& text, const std::string& name, Script& out, std::string& error) {
    Script script;
    uint64_t lineNumber = 0;
    uint64_t lastFrame = 0;
    bool ended = false;
    auto refuse = [&](const std::string& reason) {
        error = name + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t newline = text.find('\n', pos);
        const std::size_t end = newline == std::string::npos ? text.size() : newline;
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (line.size() > kMaxScriptLineBytes)
            return refuse("longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> w = wordsOf(line);
        if (w.empty()) continue;
        if (ended) return refuse("nothing may follow the end line");

        // Events come in frames 1 and on; a run that stopped before its first frame ends at 0.
        const bool isEnd = w.size() >= 2 && w[1] == "end";
        ScriptEvent event;
        if (!parseWholeNumber(w[0], isEnd ? 0 : 1, kMaxFrames, event.frame))
            return refuse("bad frame " + quotedForMessage(w[0]) + " (a whole number from " +
                          (isEnd ? "0" : "1") + " to " + std::to_string(kMaxFrames) + ")");
        if (event.frame < lastFrame)
            return refuse("frame " + w[0] + " comes after frame " + std::to_string(lastFrame) +
                          " (lines go in frame order)");
        lastFrame = event.frame;
        if (w.size() < 2) return refuse("a frame without an event");
        if (isEnd) {
            if (w.size() > 2) return refuse("unexpected " + quotedForMessage(w[2]) + " after end");
            script.endFrame = event.frame;
            ended = true;
            continue;
        }
        if (std::string why = readEvent(w, event); !why.empty()) return refuse(why);
        event.line = lineNumber;
        if (script.events.size() == kMaxScriptEvents)
            return refuse("more than " + std::to_string(kMaxScriptEvents) + " events");
        script.events.push_back(event);
    }
    out = std::move(script);
    return true;
}

bool readScriptFile(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buf[65536];
    // The last, partial block makes read() fail yet leaves its bytes in buf; the gcount test keeps
    // them. The pass after that reads nothing and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an endless input stops at most one buffer past the limit.
        if (text.size() > kMaxScriptFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxScriptFileBytes >> 20) + " MiB";
            return false;
        }
    }
    // Reaching the end of the file does not set bad(); only a real read error does.
    if (in.bad()) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    return parseScript(text, path, out, error);
}

std::string scriptLine(const ScriptEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    switch (e.action) {
        case ScriptAction::Touch:
            return line + "touch " + kPhaseNames[e.phase] + " " + std::to_string(e.touchId) + " " +
                   shortest(e.x) + " " + shortest(e.y);
        case ScriptAction::Tap:
            return line + "tap " + e.widget;
        case ScriptAction::Back:
            return line + "back " + (e.phase ? "pressed" : "released");
        case ScriptAction::Background:
            return line + "background";
        case ScriptAction::Foreground:
            return line + "foreground";
    }
    return line;
}

std::string scriptEndLine(uint64_t frame) {
    return std::to_string(frame) + " end";
}
