// cUtils: string splitting and replacement, JSON to text, and the wide-string
// encoder.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/Utf8Encode.h"
#include "core/cUtils.h"

// Spaces are removed first, even inside a part, and every character of delimiters splits on its
// own. Empty parts are kept: "a b,,c" split at "," gives "ab", "" and "c", and an empty text gives
// one empty part.
std::vector<std::string> cUtils::split(const std::string& text, const std::string& delimiters) {
    std::string rest;
    rest.reserve(text.size());
    for (char c : text) {
        if (c != ' ') rest.push_back(c);
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = delimiters.empty() ? std::string::npos : rest.find_first_of(delimiters, start);
        if (at == std::string::npos) break;
        parts.push_back(rest.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(rest.substr(start));
    return parts;
}

std::string cUtils::replaceString(const std::string& text, const std::string& from, const std::string& to) {
    // An empty from matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    std::string out = text;
    std::size_t at = 0;
    while ((at = out.find(from, at)) != std::string::npos) {
        out.replace(at, from.size(), to);
        // Stepping past the inserted text keeps a to that contains from, such as "a" to "aa", from
        // being replaced again.
        at += to.size();
    }
    return out;
}

std::string cUtils::serializeRapidJsonToString(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string cUtils::utf8_encode(const std::wstring& text) {
    // The leading :: picks the free function; without it the member would call itself.
    return ::utf8_encode(text);
}
