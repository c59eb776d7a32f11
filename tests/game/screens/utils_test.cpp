/*
 * Covers the shared helpers for strings, time, random numbers, widget trees and number displays.
 * The string cases are plain tables, while the widget tests build a small tree under the fixture's
 * scene, run one helper over it and inspect the nodes. Clock and random source are global to the
 * process, so a test sets them itself before relying on them. Number displays take two steps:
 * replaceNumberText attaches one to a marked text, and only then can setNumberText and
 * setNumberColor reach it.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Utf8Encode.h"
#include "core/cNumberText.h"
#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/clock.h"
#include "engine/event_dispatcher.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "screen_test_env.h"

using engine::Vec2;
using engine::Widget;

namespace {

// The bar makes empty parts visible, as in "a||b" for three parts. An empty list and a list with
// one empty part both give an empty string, which is why one case below checks the size instead.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "|" : "") + parts[i];
    return out;
}

// The text is parsed first, so the spacing of the input is lost and the output shows the
// serializer's own format.
std::string json(const char* text) {
    rapidjson::Document doc;
    doc.Parse(text);
    return cUtils::serializeRapidJsonToString(doc);
}

// Returns the pointer in its own type, so a widget can be created, named and stored in one
// expression without a cast.
template <class T>
T* named(T* w, const char* name) {
    w->setName(name);
    return w;
}

}  // namespace

using Utils = ScreenTest;

TEST_F(Utils, StringHelpers) {
    struct Case {
        // Each case is a callable, so helpers with different parameters and results fit one table
        // as long as they end in a string.
        std::function<std::string()> run;
        const char* expected;
        const char* what;
    };
    // Grouping counts characters from the right and gives a sign no special treatment: "-123456"
    // has seven characters, so its groups are "-", "123" and "456".
    const Case cases[] = {
        {[] { return cUtils::formatNumber("1234567", ','); }, "1,234,567", "formatNumber groups of three"},
        {[] { return cUtils::formatNumber("123", ','); }, "123", "formatNumber three digits"},
        {[] { return cUtils::formatNumber("1000", '.'); }, "1.000", "formatNumber full stop"},
        {[] { return cUtils::formatNumber("1234", ' '); }, "1 234", "formatNumber four digits"},
        {[] { return cUtils::formatNumber("7", ','); }, "7", "formatNumber one digit"},
        {[] { return cUtils::formatNumber("", ','); }, "", "formatNumber empty"},
        {[] { return cUtils::formatNumber(nullptr, ','); }, "", "formatNumber null"},
        {[] { return cUtils::formatNumber("-123456", ','); }, "-,123,456", "formatNumber groups a sign too"},
        {[] { return joined(cUtils::split("a, b,c", ",")); }, "a|b|c", "split drops spaces"},
        {[] { return joined(cUtils::split("a,,b", ",")); }, "a||b", "split keeps empty parts"},
        {[] { return joined(cUtils::split("a,b,", ",")); }, "a|b|", "split keeps a final empty part"},
        {[] { return joined(cUtils::split("", ",")); }, "", "split of nothing is one empty part"},
        {[] { return std::to_string(cUtils::split("", ",").size()); }, "1", "split of nothing: one part"},
        {[] { return joined(cUtils::split("1.2;3", ".;")); }, "1|2|3", "split at any delimiter"},
        {[] { return joined(cUtils::split("a b", "")); }, "ab", "split without delimiters"},
        {[] { return cUtils::replaceString("aaa", "a", "aa"); }, "aaaaaa",
         "replace continues after the insert"},
        {[] { return cUtils::replaceString("abc", "", "x"); }, "abc", "replace of an empty text"},
        {[] { return cUtils::replaceString("a-b-c", "-", ""); }, "abc", "replace with nothing"},
        {[] { return cUtils::replaceString("ababab", "aba", "X"); }, "Xbab", "replace scans left to right"},
        {[] { return json(R"({ "a" : [1, 2],  "b" : "x y" })"); }, R"({"a":[1,2],"b":"x y"})",
         "compact JSON"},
        {[] { return cUtils::utf8_encode(L"abc"); }, "abc", "utf8_encode is the free encoder"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

namespace {

// Three UTF-8 bytes, put in place of a wide character that is not a valid code point.
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct EncodeCase {
    // The cases hold values such as 0x10FFFF in a single element, so they count on a wchar_t of 32
    // bits.
    std::wstring text;
    std::string utf8;
    const char* why;
};

// GoogleTest finds this function through the type's namespace and prints the reason instead of the
// raw bytes of the case.
void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.why;
}

class Utf8Encode : public ::testing::TestWithParam<EncodeCase> {};

}  // namespace

TEST_P(Utf8Encode, WritesEachCodePointAsUtf8AndReplacesWhatIsNone) {
    EXPECT_EQ(utf8_encode(GetParam().text), GetParam().utf8);
}

// The edge cases sit on both sides of each change in length: 0x7F and 0x80, 0x7FF and 0x800,
// 0xFFFF and 0x10000. For the euro sign, 0x20AC splits into the bits 0010, 000010 and 101100,
// which with their lead bits give E2 82 AC. Surrogates and values past 0x10FFFF are built by a
// cast, because they are not characters that a literal could name.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, Utf8Encode,
    ::testing::Values(
        EncodeCase{L"", "", "nothing"}, EncodeCase{L"abc", "abc", "ASCII stays as it is"},
        EncodeCase{std::wstring(1, L'\0'), std::string(1, '\0'), "a NUL is one byte"},
        EncodeCase{L"\x7F\x80", "\x7F\xC2\x80", "the last one-byte and first two-byte"},
        EncodeCase{L"\x7FF\x800", "\xDF\xBF\xE0\xA0\x80", "the two-byte to three-byte edge"},
        EncodeCase{L"\xE9t\xE9", "\xC3\xA9t\xC3\xA9", "accented letters"},
        EncodeCase{L"\x20AC", "\xE2\x82\xAC", "the euro sign"},
        EncodeCase{L"\xFFFF\x10000", "\xEF\xBF\xBF\xF0\x90\x80\x80", "the three-byte to four-byte edge"},
        EncodeCase{L"\x1F600", "\xF0\x9F\x98\x80", "an emoji"},
        EncodeCase{L"\x10FFFF", "\xF4\x8F\xBF\xBF", "the last code point"},
        EncodeCase{std::wstring(1, static_cast<wchar_t>(0xD800)), kReplacement, "a lone high surrogate"},
        EncodeCase{std::wstring(1, static_cast<wchar_t>(0xDFFF)), kReplacement, "a lone low surrogate"},
        EncodeCase{std::wstring(1, static_cast<wchar_t>(0x110000)), kReplacement,
                   "beyond the last code point"},
        EncodeCase{L"a" + std::wstring(1, static_cast<wchar_t>(-1)) + L"b", "a" + kReplacement + "b",
                   "a negative value, between good ones"}));

TEST_F(Utils, TimeComesFromTheEngineClock) {
    // A clock that stands still makes the results exact: the seconds are the milliseconds divided
    // by 1000, with the last 456 dropped.
    engine::Clock::setGlobal(std::make_unique<engine::ManualClock>(1'700'000'123'456LL));
    EXPECT_EQ(cUtils::currentTimeMillis(), 1'700'000'123'456LL);
    EXPECT_EQ(cUtils::getTime(), 1'700'000'123LL);
    // The clock is global, so the real one is put back; otherwise later tests would run with time
    // standing still.
    engine::Clock::setGlobal(std::make_unique<engine::SystemClock>());
}

TEST_F(Utils, RandomIntegersComeFromTheEngineSource) {
    // The lower bound can be drawn and the upper cannot, so -3 and 4 leave seven values. With 200
    // draws each should come up about 28 times, enough for the coverage check below.
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 200; ++i) v.push_back(cUtils::getRandom(-3, 4));
        return v;
    };
    // The source is seeded before each run of draws, as any draw in between would shift the
    // sequence.
    engine::Random::seedGlobal(42);
    const std::vector<int> first = draw();
    engine::Random::seedGlobal(42);
    EXPECT_EQ(draw(), first) << "the same seed replays the same numbers";
    std::vector<int> seen(7, 0);
    for (int v : first) {
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        // Adding 3 maps -3..3 to the indices 0..6; the two assertions above must hold first, or
        // the index would leave the vector.
        ++seen[v + 3];
    }
    for (int count : seen) EXPECT_GT(count, 0) << "every value of the range comes up";
    // When high is not above low there is nothing to choose from, and low comes back, also for the
    // reversed range 5, 2.
    EXPECT_EQ(cUtils::getRandom(5, 5), 5) << "an empty range gives low";
    EXPECT_EQ(cUtils::getRandom(5, 2), 5);
    EXPECT_EQ(cUtils::getRandom(0), 0);
    for (int i = 0; i < 50; ++i) {
        const int v = cUtils::getRandom(3);
        EXPECT_TRUE(v >= 0 && v < 3) << v;
    }
}

TEST_F(Utils, TouchHandlesGoOnButtonsOnly) {
    engine::Button* root = named(engine::Button::create(), "root");
    engine::Panel* panel = named(engine::Panel::create(), "panel");
    engine::Button* inPanel = named(engine::Button::create(), "inPanel");
    engine::Button* inButton = named(engine::Button::create(), "inButton");
    engine::ImageView* image = named(engine::ImageView::create(), "image");
    engine::Text* text = named(engine::Text::create(), "text");
    engine::CheckBox* check = named(engine::CheckBox::create(), "check");
    engine::Node* plain = engine::Node::create();
    engine::Button* underPlain = named(engine::Button::create(), "underPlain");
    // Touch-enabled but not a button: the first walk must pass it by and the second must take it.
    image->setTouchEnabled(true);
    root->addChild(panel);
    panel->addChild(inPanel);
    panel->addChild(image);
    panel->addChild(text);
    panel->addChild(check);
    inPanel->addChild(inButton);
    // A bare node stands between two buttons, so the walk has to continue through nodes that are
    // not widgets.
    root->addChild(plain);
    plain->addChild(underPlain);
    scene->addChild(root);

    std::vector<std::string> calls;
    // Set before registration, so that the tap at the end can tell replacing a callback from
    // adding one.
    inPanel->setTouchCallback([&](Widget*, engine::TouchEventType) { calls.push_back("old"); });
    ASSERT_TRUE(cUtils::registerTouchHandle(
        root, [&](Widget* w, engine::TouchEventType) { calls.push_back(w->name()); }));
    // The casts give the list one common element type, which the loop needs.
    for (Widget* b : {static_cast<Widget*>(root), static_cast<Widget*>(inPanel),
                      static_cast<Widget*>(inButton), static_cast<Widget*>(underPlain)}) {
        EXPECT_TRUE(b->hasTouchCallback()) << b->name();
    }
    for (Widget* w : {static_cast<Widget*>(panel), static_cast<Widget*>(image), static_cast<Widget*>(text),
                      static_cast<Widget*>(check)}) {
        EXPECT_FALSE(w->hasTouchCallback()) << w->name();
    }
    EXPECT_FALSE(cUtils::registerTouchHandle(nullptr, nullptr));

    // The "any" walk takes the touch-enabled widgets that are not buttons.
    ASSERT_TRUE(cUtils::registerAnyTouchHandle(root, [&](Widget* w, engine::TouchEventType) {}));
    EXPECT_TRUE(image->hasTouchCallback());
    EXPECT_TRUE(check->hasTouchCallback());
    EXPECT_FALSE(panel->hasTouchCallback()) << "not touch-enabled";
    EXPECT_FALSE(text->hasTouchCallback());

    // The new callback replaced the old one.
    inPanel->setSize(engine::Size(100, 100));
    inPanel->setPosition(Vec2(300, 300));
    tap(inPanel->toWorldSpace(Vec2(50, 50)));
    EXPECT_EQ(calls, std::vector<std::string>({"inPanel", "inPanel"}))
        << "began and ended, new callback only";
}

TEST_F(Utils, KeyboardListenerLivesWithItsNode) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    std::vector<int> keys;
    engine::KeyListener* listener = cUtils::registerKeyboardListener(
        node, &engine::Director::instance().eventDispatcher(), [&](int key) { keys.push_back(key); });
    ASSERT_NE(listener, nullptr);
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    events.dispatchKeyPressed(engine::kKeyBack);
    EXPECT_TRUE(keys.empty()) << "only releases reach the callback";
    events.dispatchKeyReleased(engine::kKeyBack);
    EXPECT_EQ(keys, std::vector<int>({engine::kKeyBack}));
    // The listener is tied to the node, so taking the node out of the scene is enough and no
    // separate unregistering is done.
    node->removeFromParent();
    events.dispatchKeyReleased(engine::kKeyBack);
    EXPECT_EQ(keys.size(), 1u) << "a node out of the scene hears nothing";
    EXPECT_EQ(cUtils::registerKeyboardListener(nullptr, &events, nullptr), nullptr);
}

TEST_F(Utils, TreeQueries) {
    engine::Panel* root = named(engine::Panel::create(), "root");
    engine::Panel* a = named(engine::Panel::create(), "a");
    engine::Panel* b = named(engine::Panel::create(), "b");
    // A second widget with the same name sits in another branch, so a search has to follow the
    // path through its parent to be right.
    engine::Panel* deepB = named(engine::Panel::create(), "b");
    engine::Button* c = named(engine::Button::create(), "c");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    root->addChild(named(engine::Panel::create(), "x"));
    // The panel named x was added just before, which makes it the last child.
    root->children().back()->addChild(deepB);
    scene->addChild(root);

    // The root and the number of names come first, then the names from the outermost inward.
    EXPECT_EQ(cUtils::seekWidget(root, 3, "a", "b", "c"), c);
    EXPECT_EQ(cUtils::seekWidget(root, 1, "c"), c) << "the first name is searched anywhere";
    // Here c lies below b and not directly below a, so the second step finds nothing.
    EXPECT_EQ(cUtils::seekWidget(root, 2, "a", "c"), nullptr) << "later names are direct children only";
    EXPECT_EQ(cUtils::seekWidget(root, 0), nullptr);

    EXPECT_TRUE(cUtils::isChildOf(root, c));
    // A node counts as a child of itself, so callers that need a strict descendant must rule out
    // equality.
    EXPECT_TRUE(cUtils::isChildOf(c, c));
    EXPECT_FALSE(cUtils::isChildOf(c, root));
    EXPECT_TRUE(cUtils::isNodeVisible(c));
    // The widget's own flag stays as it was; the answer changes because the check climbs through
    // the parents.
    a->setVisible(false);
    EXPECT_FALSE(cUtils::isNodeVisible(c)) << "an invisible ancestor hides it";

    logs.clear();
    EXPECT_FALSE(cUtils::isNodeVisible(nullptr));
    EXPECT_FALSE(cUtils::isChildOf(nullptr, c));
    EXPECT_EQ(logs.errors(), 2u) << "a failed check is logged and execution goes on";
}

TEST_F(Utils, BitmapTextsNamedWithRGetANumberDisplay) {
    struct Case {
        const char* name;
        bool bitmapFont;
        bool replaced;
    };
    // The marker may stand anywhere in the name but must be lower case, and the widget must be a
    // bitmap text; the fifth case has the marker and fails on its kind alone.
    const Case cases[] = {
        {"[r]coins", true, true}, {"lb[r]Sun", true, true}, {"lbSun[r]", true, true},
        {"lbSun", true, false},   {"[r]ttf", false, false}, {"[R]upper", true, false},
    };
    engine::Panel* root = engine::Panel::create();
    std::vector<Widget*> widgets;
    for (const Case& c : cases) {
        Widget* w = c.bitmapFont
                        ? static_cast<Widget*>(engine::TextBitmap::create("888", cNumberText::FONT_FILE))
                        : static_cast<Widget*>(engine::Text::create("888", "", 12));
        w->setName(c.name);
        root->addChild(w);
        widgets.push_back(w);
    }
    scene->addChild(root);
    cUtils::replaceNumberText(root);
    cUtils::replaceNumberText(root);  // running twice does not stack displays

    for (std::size_t i = 0; i < widgets.size(); ++i) {
        Widget* w = widgets[i];
        std::size_t displays = 0;
        // The comparison gives 0 or 1, so the sum counts the displays among the children and would
        // show a second one from the repeated call.
        for (engine::Node* child : w->children()) displays += dynamic_cast<cNumberText*>(child) != nullptr;
        EXPECT_EQ(displays, cases[i].replaced ? 1u : 0u) << cases[i].name;
        if (!cases[i].replaced) continue;
        auto* text = static_cast<engine::TextBitmap*>(w);
        EXPECT_NE(dynamic_cast<cNumberText*>(w->childByTag(cUtils::NUMBER_TEXT_TAG)), nullptr);
        // The original label is hidden and its size dropped to zero, so the display is the one
        // thing drawn; the tag checked above is how later calls find it.
        EXPECT_FALSE(text->labelRenderer()->isVisible()) << cases[i].name;
        EXPECT_EQ(w->contentSize(), engine::Size(0, 0)) << cases[i].name;
    }
}

TEST_F(Utils, NumberDisplayAlignmentFollowsTheTextAnchor) {
    struct Case {
        Vec2 anchor;
        int alignment;
    };
    // The names describe the side opposite to the anchor: an anchor at the right edge, x = 1,
    // gives ALIGN_LEFT, and one at the left edge gives ALIGN_RIGHT. Both coordinates take part,
    // since (0, 0) does not match the (0, 0.5) case and keeps the default.
    const Case cases[] = {
        {Vec2(0.5f, 0.5f), cNumberText::ALIGN_CENTER},
        {Vec2(1.f, 0.5f), cNumberText::ALIGN_LEFT},  // the digits end at the anchor
        {Vec2(0.f, 0.5f), cNumberText::ALIGN_RIGHT},
        {Vec2(0.f, 0.f), cNumberText::ALIGN_LEFT},  // any other anchor keeps the default
    };
    for (const Case& c : cases) {
        engine::TextBitmap* text = engine::TextBitmap::create("0", cNumberText::FONT_FILE);
        text->setName("[r]n");
        // The anchor is set before the replacement, because the alignment is chosen when the
        // display is made.
        text->setAnchor(c.anchor);
        scene->addChild(text);
        cUtils::replaceNumberText(text);
        auto* number = dynamic_cast<cNumberText*>(text->childByTag(cUtils::NUMBER_TEXT_TAG));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getAlignment(), c.alignment) << c.anchor.x << "," << c.anchor.y;
    }
}

TEST_F(Utils, NumberTextAndColourReachTheDisplay) {
    engine::TextBitmap* text = engine::TextBitmap::create("0", cNumberText::FONT_FILE);
    text->setName("lb[r]");
    // The colour is set before the replacement, so the display has to take it over when it is
    // made.
    text->setColor(engine::Color3(255, 200, 0));
    scene->addChild(text);
    cUtils::replaceNumberText(text);
    auto* number = dynamic_cast<cNumberText*>(text->childByTag(cUtils::NUMBER_TEXT_TAG));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->color(), engine::Color3(255, 200, 0)) << "the text's colour";
    // If the parent's tint were multiplied in a second time, green would come out near 200 * 200 /
    // 255 = 157 instead of 200.
    EXPECT_EQ(number->displayedColor(), engine::Color3(255, 200, 0)) << "tinted once, not twice";

    cUtils::setNumberText(text, "305");
    EXPECT_EQ(number->getText(), "305");
    EXPECT_TRUE(number->isVisible());
    cUtils::setNumberColor(text, engine::Color3(255, 0, 0));
    // The displayed colour of the digits is checked, not the value stored on the display, so the
    // change must have travelled down to what is drawn.
    for (engine::BitmapLabel* label : number->digitLabels()) {
        EXPECT_EQ(label->displayedColor(), engine::Color3(255, 0, 0));
    }

    // A text that was never replaced: a log line, nothing else.
    engine::TextBitmap* plain = engine::TextBitmap::create("1", cNumberText::FONT_FILE);
    scene->addChild(plain);
    logs.clear();
    // Three calls without a display to reach, one of them with no widget at all, must give three
    // log lines; the plain text also keeps its "1", so setNumberText does not fall back to writing
    // into the widget itself.
    cUtils::setNumberText(plain, "9");
    cUtils::setNumberColor(plain, engine::Color3(0, 0, 0));
    cUtils::setNumberText(nullptr, "9");
    EXPECT_EQ(logs.errors(), 3u);
    EXPECT_EQ(plain->string(), "1");
}
