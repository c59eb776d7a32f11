// The real text table holds every key the game asks for: the "TXT_" literals
// of the game sources, the keys built from "[s]" widget names in the sources
// and in every layout, and the keys built from step numbers at run time.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>

#include "core/cUtils.h"
#include "screen_test_env.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// key -> where it was asked for
using KeyUses = std::map<std::string, std::string>;

// Every string literal in the files under dir (by extension) that starts with
// `start` and goes on with key characters up to its closing quote; the key is
// prefix + what follows `start`.
void collect(const fs::path& dir, const std::set<std::string>& extensions, const std::string& start,
             const std::string& prefix, KeyUses& keys) {
    if (!fs::is_directory(dir)) return;
    auto keyChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '%'; };
    const std::string quoted = "\"" + start;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string())) continue;
        const std::string text = readAll(entry.path());
        for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
            const std::size_t from = at + quoted.size();
            std::size_t end = from;
            while (end < text.size() && keyChar(text[end])) ++end;
            if (end < text.size() && text[end] == '"') {
                keys.emplace(prefix + text.substr(from, end - from), entry.path().filename().string());
            }
        }
    }
}

// The key a literal stands for: "%d" formats are checked with 1; other
// conversions, and the bare prefix keys are built from, cannot be checked.
bool resolve(const std::string& literal, std::string& key) {
    if (literal == "TXT_") return false;
    const std::size_t pct = literal.find('%');
    if (pct == std::string::npos) {
        key = literal;
        return true;
    }
    if (literal.compare(pct, 2, "%d") != 0 || literal.find('%', pct + 1) != std::string::npos) return false;
    char buf[256];
    std::snprintf(buf, sizeof buf, literal.c_str(), 1);
    key = buf;
    return true;
}

// Conversions a text may hold: what its screens pass (an int, a 64-bit count, a string).
bool conversionsAreKnown(const std::string& text) {
    for (std::size_t at = text.find('%'); at != std::string::npos;) {
        std::size_t length = 0;
        for (const char* conversion : {"%%", "%d", "%s", "%lld"}) {
            if (text.compare(at, std::strlen(conversion), conversion) == 0) length = std::strlen(conversion);
        }
        if (length == 0) return false;
        at = text.find('%', at + length);
    }
    return true;
}

}  // namespace

class TextKeys : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // As the game finds it: the build's copy of res/ through the search path "res".
        engine::FileUtils::instance().setResourceRoot(LAWN_BINARY_DIR);
        engine::FileUtils::instance().setSearchPaths({"res"});
    }
};

TEST_F(TextKeys, TheTableParsesAndEveryEntryIsUsable) {
    pugi::xml_document doc;
    const fs::path table = fs::path(LAWN_SOURCE_DIR) / "res/text/text.xml";
    ASSERT_TRUE(doc.load_file(table.c_str())) << table;
    ASSERT_TRUE(doc.child("params"));
    std::set<std::string> ids;
    for (pugi::xml_node t = doc.child("params").child("text"); t; t = t.next_sibling("text")) {
        const std::string id = t.attribute("id").value();
        EXPECT_EQ(id.rfind("TXT_", 0), 0u) << id;
        EXPECT_TRUE(ids.insert(id).second) << id << " appears twice; only the first would be used";
        const std::string text = t.attribute("en").value();
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_TRUE(conversionsAreKnown(text)) << id << ": " << text;
    }
    EXPECT_GT(ids.size(), 100u);

    EXPECT_STRNE(cUtils::getText("TXT_VERSION"), "NOT FOUND!") << "the game's own lookup reads it";
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(TextKeys, EveryKeyTheGameAsksForIsInTheTable) {
    KeyUses literals;
    const fs::path source(LAWN_SOURCE_DIR);
    collect(source / "Classes", {".cpp", ".h"}, "TXT_", "TXT_", literals);
    collect(source / "Classes", {".cpp", ".h"}, "[s]", "TXT_", literals);
    for (const fs::path& dir : {source / "res", fs::path(LAWN_RES_DIR)}) {
        collect(dir, {".ExportJson", ".json"}, "[s]", "TXT_", literals);
    }
    // Keys built from numbers at run time: the fourteen tutorial steps.
    for (int step = 1; step <= 14; ++step)
        literals.emplace("TXT_TUTORIAL_" + std::to_string(step), "tutorial");

    for (const auto& [literal, where] : literals) {
        std::string key;
        if (!resolve(literal, key)) continue;
        EXPECT_STRNE(cUtils::getText(key.c_str()), "NOT FOUND!") << key << " (asked for in " << where << ")";
    }
    EXPECT_EQ(logs.errors(), 0u);
}
