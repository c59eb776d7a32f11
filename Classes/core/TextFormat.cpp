/*
 * Fills printf-style texts without trusting them to match their values. format, formatInto and
 * matches all go through fill, which walks the text, rebuilds each conversion from checked pieces
 * and passes snprintf one value of the right kind at a time. On a mismatch the partial result is
 * dropped and format falls back to the raw text.
 */
#include "core/TextFormat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace {

// Widths and precisions beyond this are taken as broken data, not layout.
constexpr int kMaxFieldSize = 512;

// Reads the digits at p (none reads as 0); false when they pass kMaxFieldSize.
bool readNumber(const char*& p, int& value) {
    // p moves past the digits that were read. Testing the limit after each digit also keeps value
    // from overflowing: it never exceeds 512 * 10 + 9.
    value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        if (value > kMaxFieldSize) return false;
        ++p;
    }
    return true;
}

// Fills text into out; false (out unspecified) on the first mismatch.
bool fill(const char* text, const std::vector<const TextArg*>& args, std::string& out) {
    // Index of the next unused value; each conversion except %% takes one, in order.
    size_t next = 0;
    for (const char* p = text; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::string directive = "%";
        while (*p && std::strchr("-+ #0", *p)) directive += *p++;
        int width = 0;
        const char* start = p;
        if (!readNumber(p, width)) return false;
        directive.append(start, p);
        // In "%1$s" the 1 has been read as a width, and the '$' shows that it was a position. A
        // '*' would take its width from an argument that snprintf is not given.
        if (*p == '$' || *p == '*') return false;
        if (*p == '.') {
            directive += *p++;
            int precision = 0;
            start = p;
            // A '.' without digits means precision 0, as in printf.
            if (*p == '*' || !readNumber(p, precision)) return false;
            directive.append(start, p);
        }
        // Length modifiers say nothing here: each value carries its own width.
        while (*p && std::strchr("hljztL", *p)) ++p;
        const char conversion = *p;
        // The text ended inside a conversion. This must come before the strchr tests, since strchr
        // also finds the terminating zero.
        if (!conversion) return false;
        ++p;
        if (next >= args.size()) return false;
        const TextArg& arg = *args[next++];
        char buffer[kMaxFieldSize + 64];
        int written = -1;
        if (std::strchr("diuxXo", conversion)) {
            if (arg.kind() != TextArg::Kind::Integer) return false;
            // integer() is a long long whatever type the caller passed, so "ll" is put in: "%5d"
            // becomes "%5lld".
            std::string f = directive + "ll" + conversion;
            if (conversion == 'd' || conversion == 'i')
                written = std::snprintf(buffer, sizeof buffer, f.c_str(), arg.integer());
            else
                written = std::snprintf(buffer, sizeof buffer, f.c_str(),
                                        static_cast<unsigned long long>(arg.integer()));
        } else if (conversion == 'c') {
            if (arg.kind() != TextArg::Kind::Integer) return false;
            written = std::snprintf(buffer, sizeof buffer, (directive + 'c').c_str(),
                                    static_cast<int>(arg.integer()));
        } else if (std::strchr("fFeEgGaA", conversion)) {
            if (arg.kind() != TextArg::Kind::Floating) return false;
            written = std::snprintf(buffer, sizeof buffer, (directive + conversion).c_str(), arg.floating());
        } else if (conversion == 's') {
            if (arg.kind() != TextArg::Kind::String) return false;
            // Strings may be longer than any buffer: pad or cut them by hand.
            int precision = -1;
            // Width and precision count bytes: "%5.3s" with "abcdef" cuts to "abc" and pads to "
            // abc". A '-' in the directive can only be the flag, so it puts the padding on the
            // right.
            size_t dot = directive.find('.');
            if (dot != std::string::npos) precision = std::atoi(directive.c_str() + dot + 1);
            std::string value = arg.string();
            if (precision >= 0 && value.size() > static_cast<size_t>(precision)) value.resize(precision);
            if (value.size() < static_cast<size_t>(width)) {
                std::string pad(static_cast<size_t>(width) - value.size(), ' ');
                value = directive.find('-') != std::string::npos ? value + pad : pad + value;
            }
            out += value;
            continue;
        } else {
            return false;  // %n, %p and anything unknown
        }
        if (written < 0) return false;
        // snprintf returns the full length even when it had to cut. 1e308 with "%.512f" needs 822
        // characters, but only the 575 that fit in the buffer are appended.
        out.append(buffer, static_cast<size_t>(written) < sizeof buffer ? static_cast<size_t>(written)
                                                                        : sizeof buffer - 1);
    }
    return true;
}

// The pointers refer to the caller's initializer list, so they must not be kept after the call.
std::vector<const TextArg*> pointers(std::initializer_list<TextArg> args) {
    std::vector<const TextArg*> list;
    for (const TextArg& a : args) list.push_back(&a);
    return list;
}

}  // namespace

std::string TextFormat::format(const char* text, std::initializer_list<TextArg> args) {
    if (!text) return "";
    std::string out;
    if (fill(text, pointers(args), out)) return out;
    engine::Log::error("TextFormat", "text \"%s\" does not match its %zu value(s); shown as it is", text,
                       args.size());
    return text;
}

size_t TextFormat::formatInto(char* out, size_t size, const char* text, std::initializer_list<TextArg> args) {
    if (!out || size == 0) return 0;
    std::string filled = format(text, args);
    // One byte is held back for the terminator: with size 8 and a 10-byte text, 7 bytes are copied
    // and 7 is returned.
    size_t n = filled.size() < size - 1 ? filled.size() : size - 1;
    std::memcpy(out, filled.data(), n);
    out[n] = '\0';
    return n;
}

// Runs the same fill as format and discards the text, so the two cannot disagree. A null text
// never matches.
bool TextFormat::matches(const char* text, std::initializer_list<TextArg> args) {
    std::string out;
    return text && fill(text, pointers(args), out);
}
