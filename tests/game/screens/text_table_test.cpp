#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/LawnApplication.h"
#include "core/cUtils.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "screen_test_env.h"
#include "temp_dir.h"

namespace {

constexpr const char* kNotFound = "NOT FOUND!";

// The stream is a temporary that closes at the end of the statement, so the content is on disk
// before the next lookup reads it.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

// The fixture table: tests/fixtures/screens/text/text.xml.
using TextTable = ScreenTest;

TEST_F(TextTable, LookupsFollowTheTableRules) {
    struct Case {
        const char* key;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"TXT_FIXTURE_TITLE", "Are you sure?", "a present key"},
        {"TXT_TWICE", "first", "the first of two entries with one id wins"},
        {"TXT_NO_LANGUAGE", "", "an entry without the current language gives an empty text"},
        {"TXT_", "bare key", "the bare prefix is a key like any other"},
        {"TXT_MISSING", kNotFound, "an unknown key"},
        {"txt_fixture_title", kNotFound, "keys compare case-sensitively"},
        {"TXT_FIXTURE_TITLE ", kNotFound, "keys compare byte for byte"},
        {"TXT_NESTED", kNotFound, "only entries directly under params count"},
        {"TXT_OTHER_ELEMENT", kNotFound, "only elements named text count"},
        {"", kNotFound, "an empty key"},
    };
    // A missing key and an empty text are different results: the first gives the NOT FOUND!
    // marker, the second an empty string.
    for (const Case& c : cases) EXPECT_STREQ(cUtils::getText(c.key), c.expected) << c.why;
    // The cast gives the argument the type of a key, so that the null reaches the lookup as a
    // string pointer.
    EXPECT_STREQ(cUtils::getText(static_cast<const char*>(nullptr)), kNotFound);
    // The number is formatted into the key before the search, so this looks up TXT_TUTORIAL_1
    // rather than the literal with %d. A formatted key that is absent gives the same marker as any
    // other.
    EXPECT_STREQ(cUtils::getText("TXT_TUTORIAL_%d", 1), "Plant a flower.");
    EXPECT_STREQ(cUtils::getText("TXT_TUTORIAL_%d", 12), "Step twelve.");
    EXPECT_STREQ(cUtils::getText("TXT_TUTORIAL_%d", 2), kNotFound);
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(TextTable, TheTableIsReadOnceUntilCleared) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("text"));
    writeFile(dir.file("text/text.xml"), R"(<params><text id="TXT_A" en="one"/></params>)");
    // Lookups now resolve text/text.xml below the temporary directory instead of the fixtures.
    engine::FileUtils::instance().setResourceRoot(dir.path());
    EXPECT_STREQ(cUtils::getText("TXT_A"), "one");

    writeFile(dir.file("text/text.xml"), R"(<params><text id="TXT_A" en="two"/></params>)");
    EXPECT_STREQ(cUtils::getText("TXT_A"), "one") << "parsed once per process";
    cUtils::clearUtilsData();
    // Clearing drops the document without loading a new one; the lookup that follows does the
    // reading.
    EXPECT_EQ(cUtils::m_textDataDoc, nullptr);
    EXPECT_STREQ(cUtils::getText("TXT_A"), "two");
}

TEST_F(TextTable, AnUnusableTableLogsOnceAndEveryLookupIsNotFound) {
    struct Case {
        const char* content;  // null: no file at all
        const char* why;
    };
    const Case cases[] = {
        {nullptr, "missing"},
        {"", "empty"},
        {"<params><text id=\"TXT_A\" en=\"one\"></params>", "malformed"},
        {"\x01\x02 not xml at all", "junk"},
        {"<strings><text id=\"TXT_A\" en=\"one\"/></strings>", "no params element"},
    };
    // Each round needs a fresh start: a new directory, then no cached file entries and no parsed
    // table from the round before. The log is cleared last so that the count covers the lookups
    // alone.
    for (const Case& c : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir.file("text"));
        if (c.content) writeFile(dir.file("text/text.xml"), c.content);
        engine::FileUtils::instance().setResourceRoot(dir.path());
        engine::FileUtils::instance().purgeCachedEntries();
        cUtils::clearUtilsData();
        logs.clear();

        EXPECT_STREQ(cUtils::getText("TXT_A"), kNotFound) << c.why;
        EXPECT_STREQ(cUtils::getText("TXT_B"), kNotFound) << c.why;
        EXPECT_STREQ(cUtils::getText("TXT_%d", 1), kNotFound) << c.why;
        // Three lookups with one error between them mean that the failure is remembered and the
        // file is not tried again for every key.
        EXPECT_EQ(logs.errors(), 1u) << c.why << ": exactly one error line";
        EXPECT_TRUE(logs.contains("text/text.xml")) << c.why;
    }
}

TEST_F(TextTable, LanguageIndexRules) {
    auto app = std::make_unique<LawnApplication>();
    ASSERT_EQ(GameApplication::getInstance(), app.get());
    EXPECT_EQ(cUtils::getCurrentLanguage(), 0);
    const std::string english = cUtils::getText("TXT_FIXTURE_TITLE");

    cUtils::setLanguage(1);
    EXPECT_EQ(cUtils::getCurrentLanguage(), 1);
    EXPECT_EQ(app->m_language, 1) << "the application's copy follows";
    EXPECT_EQ(cUtils::getText("TXT_FIXTURE_TITLE"), english) << "both language codes are \"en\"";
    EXPECT_STREQ(cUtils::getLanguageName(0), "en");
    EXPECT_STREQ(cUtils::getLanguageName(1), "en");
    EXPECT_EQ(cUtils::getLanguageID("en"), 0);
    EXPECT_EQ(cUtils::getLanguageID("fr"), -1);
    EXPECT_EQ(cUtils::getLanguageID(nullptr), -1);
    EXPECT_EQ(logs.errors(), 0u);

    // A stored index from an older or damaged save must not index past the table.
    for (int bad : {-1, 2, 99, -7}) {
        logs.clear();
        cUtils::setLanguage(1);
        cUtils::setLanguage(bad);
        EXPECT_EQ(cUtils::getCurrentLanguage(), 0) << bad;
        EXPECT_EQ(app->m_language, 0) << bad;
        EXPECT_EQ(cUtils::getText("TXT_FIXTURE_TITLE"), english) << bad;
        EXPECT_EQ(logs.errors(), 1u) << bad;
    }
    EXPECT_STREQ(cUtils::getLanguageName(5), "en");
    app.reset();
    cUtils::setLanguage(1);  // no application object: only the index changes
    EXPECT_EQ(cUtils::getCurrentLanguage(), 1);
}

TEST_F(TextTable, LocalizeSceneHandlesEachPrefixAndKind) {
    engine::Panel* root = engine::Panel::create();
    // The helper returns the base type, so callers cast back to the kind they created.
    auto add = [&](engine::Widget* parent, engine::Widget* w, const char* name) {
        w->setName(name);
        parent->addChild(w);
        return w;
    };
    auto* title =
        static_cast<engine::TextBitmap*>(add(root, engine::TextBitmap::create("x", ""), "[s]FIXTURE_TITLE"));
    // With nothing after the prefix, the key is TXT_ plus an empty string, which the fixture table
    // does hold.
    auto* bare = static_cast<engine::Text*>(add(root, engine::Text::create("x", "", 12), "[s]"));
    auto* button = static_cast<engine::Button*>(add(root, engine::Button::create(), "[s]FIXTURE_BODY"));
    auto* nestedPanel = add(root, engine::Panel::create(), "pn");
    auto* nested =
        static_cast<engine::Text*>(add(nestedPanel, engine::Text::create("x", "", 12), "[s]FIXTURE_BODY"));
    auto* image = static_cast<engine::ImageView*>(add(root, engine::ImageView::create(), "[i]Title"));
    auto* caption =
        static_cast<engine::TextBitmap*>(add(root, engine::TextBitmap::create("x", ""), "[i]Title"));
    auto* missing = static_cast<engine::Text*>(add(root, engine::Text::create("x", "", 12), "[s]MISSING"));
    // The name is one character shorter than the prefix, so it must be left alone rather than read
    // as a prefix with an empty key.
    auto* shortName = static_cast<engine::Text*>(add(root, engine::Text::create("x", "", 12), "[s"));
    auto* number =
        static_cast<engine::TextBitmap*>(add(root, engine::TextBitmap::create("x", ""), "[r]coins"));
    scene->addChild(root);

    // The result is false even though widgets were changed, so it says nothing about whether a
    // text was found.
    EXPECT_FALSE(cUtils::localizeScene(root));
    EXPECT_EQ(title->string(), "Are you sure?");
    EXPECT_EQ(bare->string(), "bare key") << "a widget named exactly [s] reads the key TXT_";
    EXPECT_EQ(button->titleText(), "") << "other kinds keep their text";
    EXPECT_EQ(nested->string(), "Your lawn is waiting.") << "children are walked";
    EXPECT_EQ(image->imageSource().name, "gfx/localize/imgTitle_en.png");
    EXPECT_FALSE(image->imageSource().fromFrame);
    EXPECT_EQ(caption->string(), "Title");
    EXPECT_EQ(missing->string(), kNotFound);
    EXPECT_EQ(shortName->string(), "x");
    EXPECT_EQ(number->string(), "x") << "[r] is the number display's, not localisation's";
    EXPECT_FALSE(cUtils::localizeScene(nullptr));

    // A plain node at the top (a scene file's node) is walked through.
    engine::Node* holder = engine::Node::create();
    engine::TextBitmap* held = engine::TextBitmap::create("x", "");
    held->setName("[s]FIXTURE_TITLE");
    holder->addChild(held);
    scene->addChild(holder);
    cUtils::localizeScene(holder);
    EXPECT_EQ(held->string(), "Are you sure?");
}
