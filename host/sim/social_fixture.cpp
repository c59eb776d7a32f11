#include "sim/social_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// What is wrong with a line that is not well-formed UTF-8 without control
// characters, or "" when nothing is.
std::string textProblem(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            return std::string(c == '\t' ? "a tab (fields are separated by spaces)" : "a control character") +
                   " at byte " + std::to_string(i + 1);
        }
        std::size_t n = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        bool ok = n != 0 && i + n <= s.size() && !(n == 2 && c < 0xC2);
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) return "not UTF-8 text at byte " + std::to_string(i + 1);
        i += n;
    }
    return "";
}

// Splits off `count` space-separated words; the rest of the line (trimmed) is the last field.
bool splitFields(const std::string& line, std::size_t count, std::vector<std::string>& words,
                 std::string& rest) {
    std::istringstream in(line);
    words.clear();
    std::string w;
    while (words.size() < count && in >> w) words.push_back(w);
    rest.clear();
    if (words.size() < count) return false;
    // With count 2, "friend 42 Ann Lee " gives the words "friend" and "42" and leaves " Ann Lee "
    // here, trimmed below to "Ann Lee"; names may therefore contain spaces.
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(' ');
    rest = first == std::string::npos ? std::string()
                                      : rest.substr(first, rest.find_last_not_of(' ') - first + 1);
    return true;
}

}  // namespace

bool loadSocialFixture(const std::string& path, SocialAccount& out, std::vector<std::string>& refused,
                       std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "the social fixture " + path + " is a folder, not an account file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the social fixture " + path;
        return false;
    }
    out = SocialAccount{};
    bool haveUser = false;
    // Why the file's first user line was refused, for the error when no user is taken.
    std::string userRefused;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') continue;
        auto refuse = [&](const std::string& why) {
            const std::string where = path + ":" + std::to_string(number) + ": ";
            if (userRefused.empty() && line.compare(start, 4, "user") == 0) userRefused = where + why;
            refused.push_back(where + why);
        };
        if (line.size() > MAX_FIXTURE_LINE) {
            refuse("line longer than " + std::to_string(MAX_FIXTURE_LINE) + " bytes");
            continue;
        }
        if (const std::string problem = textProblem(line); !problem.empty()) {
            refuse(problem);
            continue;
        }
        std::vector<std::string> words;
        std::string rest;
        splitFields(line, 1, words, rest);
        const std::string keyword = words.empty() ? std::string() : words[0];
        const std::size_t fieldCount = keyword == "request" ? 4 : 2;
        if (keyword != "user" && keyword != "friend" && keyword != "request") {
            refuse("unknown entry \"" + keyword + "\" (user, friend or request)");
            continue;
        }
        if (!splitFields(line, fieldCount, words, rest) || rest.empty()) {
            refuse(keyword == "request"
                       ? "a request needs: request ID SENDER_ID give|ask|OBJECT_ID SENDER NAME"
                       : "a " + keyword + " needs: " + keyword + " ID NAME");
            continue;
        }
        bool tooLong = rest.size() > MAX_FIXTURE_FIELD;
        for (const std::string& w : words) tooLong = tooLong || w.size() > MAX_FIXTURE_FIELD;
        if (tooLong) {
            refuse("a field longer than " + std::to_string(MAX_FIXTURE_FIELD) + " bytes");
            continue;
        }
        if (keyword == "user") {
            if (haveUser) {
                refuse("a second user");
                continue;
            }
            haveUser = true;
            out.userId = words[1];
            out.userName = rest;
        } else if (keyword == "friend") {
            if (out.friends.size() >= MAX_FIXTURE_ENTRIES) {
                refuse("more than " + std::to_string(MAX_FIXTURE_ENTRIES) + " friends");
                continue;
            }
            out.friends.push_back(SocialFriend{words[1], rest});
        } else {
            if (out.requests.size() >= MAX_FIXTURE_ENTRIES) {
                refuse("more than " + std::to_string(MAX_FIXTURE_ENTRIES) + " requests");
                continue;
            }
            out.requests.push_back(SocialRequest{words[1], words[2], words[3], rest});
        }
    }
    if (!haveUser) {
        error = userRefused.empty() ? path + ": no user line (user ID NAME)"
                                    : userRefused + "; the file has no other user line (user ID NAME)";
        return false;
    }
    return true;
}
