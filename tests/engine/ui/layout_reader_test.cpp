/*
 * Loads layouts with `LayoutReader` and checks the widget tree, the timelines and the error lines
 * that come out. Good layouts are read from fixture files, so their expected values must match
 * those files. Malformed ones are small JSON strings built in place and loaded from memory, each
 * wrong in one respect. A failed load has to give an empty result, log one error naming the file
 * and the problem, and leave no timelines behind in the shared `TimelineManager`.
 */
#include <gtest/gtest.h>

#include "engine/bitmap_label.h"
#include "engine/label.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "ui_test_env.h"

using namespace engine;

using LayoutReaderTest = UiTest;

TEST_F(LayoutReaderTest, ReadsEveryKindAndItsProperties) {
    LoadedLayout l = LayoutReader::load("publish/allKinds.ExportJson");
    // The fatal checks here and below stop the test before a missing layout or widget is
    // dereferenced; the plain ones let it go on, so that one run shows several wrong properties.
    ASSERT_TRUE(l);
    // The file name is kept without its folder.
    EXPECT_EQ(l.fileName(), "allKinds.ExportJson");
    // The comparison is ordered, so the timelines must be listed as "show" and then "hide".
    EXPECT_EQ(l.timelineNames(), (std::vector<std::string>{"show", "hide"}));
    Widget* root = l.root();

    auto* panel = dynamic_cast<Panel*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->isClippingEnabled());
    // An image source is either a frame name or a file path, and equality covers which of the two
    // it is as well as the text. The panel's background is a frame, while the images further down
    // are files.
    EXPECT_EQ(panel->backgroundImage(), ImageSource::frame("bg.png"));
    EXPECT_TRUE(panel->isBackgroundImageScale9Enabled());
    EXPECT_EQ(panel->backgroundImageCapInsets(), Rect(4, 4, 8, 8));

    auto* img = findWidgetAs<ImageView>(root, "img");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->kind(), WidgetKind::ImageView);
    EXPECT_EQ(img->tag(), 7);
    EXPECT_EQ(img->position(), Vec2(10, 20));
    EXPECT_EQ(img->anchor(), Vec2(0, 1));
    EXPECT_EQ(img->size(), Size(30, 40)) << "an explicit size wins over the image's";
    EXPECT_FALSE(img->isVisible());
    EXPECT_EQ(img->zOrder(), 3);
    EXPECT_EQ(img->opacity(), 128);
    EXPECT_EQ(img->color(), Color3(10, 20, 30));
    EXPECT_FLOAT_EQ(img->scaleX(), 2.f);
    EXPECT_FLOAT_EQ(img->scaleY(), 3.f);
    EXPECT_FLOAT_EQ(img->rotation(), 45.f);
    EXPECT_EQ(img->imageSource(), ImageSource::file("gfx/a.png"));

    auto* btn = findWidgetAs<Button>(root, "btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->normalImage(), ImageSource::file("gfx/n.png"));
    // The button has no pressed image, so its pressed look comes from the scale of 1.3 checked
    // next.
    EXPECT_TRUE(btn->pressedImage().empty());
    EXPECT_FLOAT_EQ(btn->pressedScale(), 1.3f);
    EXPECT_FALSE(btn->isEnabled());
    EXPECT_FALSE(btn->isTouchEnabled());
    // The layout's disabled state must reach the picture too, not just the flag: the disabled
    // renderer is already the one shown, with no touch or later call to bring it about.
    EXPECT_EQ(btn->shownRenderer(), btn->disabledRenderer());

    auto* txt = findWidgetAs<Text>(root, "txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->string(), "Hi");
    EXPECT_FLOAT_EQ(txt->fontSize(), 30.f);
    EXPECT_EQ(txt->size(), Size(300, 60));
    // Alignment is read from the label inside the widget, which shows that the reader's values
    // were passed on to what draws the text.
    EXPECT_EQ(txt->labelRenderer()->horizontalAlignment(), TextHAlign::Right);
    EXPECT_EQ(txt->labelRenderer()->verticalAlignment(), TextVAlign::Bottom);

    auto* bmp = findWidgetAs<TextBitmap>(root, "bmp");
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->string(), "123");
    EXPECT_EQ(bmp->fontFile(), "fonts/x.fnt");
    // As with the plain text, the wrapping width and the alignment are checked on the inner label.
    EXPECT_FLOAT_EQ(bmp->labelRenderer()->lineWidth(), 400.f);
    EXPECT_EQ(bmp->labelRenderer()->alignment(), TextHAlign::Center);

    EXPECT_EQ(findWidgetAs<Slider>(root, "sld")->percent(), 70);
    EXPECT_TRUE(findWidgetAs<Slider>(root, "sld")->isTouchEnabled());
    EXPECT_TRUE(findWidgetAs<CheckBox>(root, "chk")->isSelected());
    auto* bar = findWidgetAs<LoadingBar>(root, "bar");
    EXPECT_FLOAT_EQ(bar->percent(), 30.f);
    EXPECT_EQ(bar->direction(), LoadingBar::Direction::RightToLeft);

    auto* scr = findWidgetAs<ScrollView>(root, "scr");
    ASSERT_NE(scr, nullptr);
    EXPECT_EQ(scr->innerSize(), Size(300, 900));
    EXPECT_FALSE(scr->isBounceEnabled());
    // A child listed under a scroll view goes into its inner container, so that it moves with the
    // scrolling; its parent is not the scroll view itself.
    EXPECT_EQ(findWidgetByName(scr, "inScroll")->parent(), scr->innerContainer());

    auto* lst = findWidgetAs<ListView>(root, "lst");
    ASSERT_NE(lst, nullptr);
    EXPECT_EQ(lst->direction(), ScrollView::Direction::Horizontal);
    // The count is fatal because `item(1)` below needs a second item.
    ASSERT_EQ(lst->itemCount(), 2u);
    EXPECT_EQ(lst->item(1)->position(), Vec2(55, 150)) << "a row from the left, at the top";

    auto* pgv = findWidgetAs<PageView>(root, "pgv");
    ASSERT_NE(pgv, nullptr);
    ASSERT_EQ(pgv->pageCount(), 2u);
    // The second page is checked for size, so a reader that sized only the first page would fail
    // here.
    EXPECT_EQ(pgv->page(1)->size(), Size(400, 300));

    auto* edit = findWidgetAs<EditBox>(root, "edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholder(), "NAME");
    EXPECT_EQ(edit->placeholderColor(), Color3(1, 2, 3));
    EXPECT_EQ(edit->fontColor(), Color3(0, 0, 0));
    EXPECT_FLOAT_EQ(edit->fontSize(), 24.f);
    EXPECT_EQ(edit->maxLength(), 13);
    EXPECT_EQ(edit->returnType(), EditBox::ReturnType::Send);
    EXPECT_EQ(edit->inputMode(), EditBox::InputMode::Any);
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(edit->background(), ImageSource::file("gfx/whiteDot.png"));

    // The exact kind is compared, since a cast to `Widget` would succeed for a widget of any kind.
    EXPECT_EQ(findWidgetByName(root, "plainWidget")->kind(), WidgetKind::Widget);
}

TEST_F(LayoutReaderTest, EveryLoadIsANewInstance) {
    LoadedLayout a = LayoutReader::load("publish/dlgTest.ExportJson");
    LoadedLayout b = LayoutReader::load("publish/dlgTest.ExportJson");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.root(), b.root());
    // Timelines are registered for each root, so both copies have their own. The lookup takes the
    // file name with or without its folder, and the third check shows that a timeline name the
    // file does not have is not found.
    EXPECT_TRUE(TimelineManager::instance().hasTimeline(a.root(), "dlgTest.ExportJson", "show"));
    EXPECT_TRUE(TimelineManager::instance().hasTimeline(b.root(), "publish/dlgTest.ExportJson", "hide"));
    EXPECT_FALSE(TimelineManager::instance().hasTimeline(b.root(), "dlgTest.ExportJson", "showReady"));
    // `loadWidget` loads the same file but returns the root widget directly, with no
    // `LoadedLayout` around it.
    EXPECT_EQ(LayoutReader::loadWidget("publish/dlgTest.ExportJson")->name(), "root");
}

namespace {

// A valid layout with `widget` as the root's only child and `timelines` as its timelines.
std::string withChild(const std::string& widget, const std::string& timelines = "[]") {
    // The tested widget is the first child, so its errors are reported under `root.children[0]`.
    // Both arguments are pasted in as raw JSON and not checked, which lets a case pass something
    // of the wrong type, such as `{}` for the timelines.
    return R"({"type": "layout", "root": {"kind": "panel", "name": "root", "children": [)" + widget +
           R"(]}, "timelines": )" + timelines + "}";
}

}  // namespace

// Each case has one thing wrong in an otherwise valid layout, so the error can be traced to it.
// `says` is a part of the expected message: some cases give the full path of the bad value, others
// only the name of the field.
TEST_F(LayoutReaderTest, MalformedLayoutsGiveOneErrorLineAndNothing) {
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    // Wraps one panel in 70 others, which makes 71 levels and so goes past the limit of 64. The
    // string is built from the inside out.
    const std::string deep = [] {
        std::string s = R"({"kind": "panel"})";
        for (int i = 0; i < 70; ++i) s = R"({"kind": "panel", "children": [)" + s + "]}";
        return R"({"type": "layout", "root": )" + s + "}";
    }();
    // In "keys out of order" frame 2 follows frame 5. In "frames before last key" the timeline
    // says it has 3 frames but has a key at 9, and the message must name that key. Two timelines
    // may not share a name, and a track may only name a widget that is in the layout.
    const std::vector<Case> cases = {
        {"empty file", "", "not valid JSON"},
        {"truncated", R"({"type": "layout", "root": {"kind": "pan)", "not valid JSON"},
        {"not an object", "[1, 2, 3]", "must be an object"},
        {"no type", R"({"root": {"kind": "panel"}})", "type: is missing"},
        {"skeleton file", R"({"type": "skeleton", "armatures": []})", "not \"layout\""},
        {"bad version", R"({"type": "layout", "version": 9, "root": {"kind": "panel"}})", "version"},
        {"no root", R"({"type": "layout"})", "root: is missing"},
        {"root not object", R"({"type": "layout", "root": 5})", "root: must be an object"},
        {"unknown kind", withChild(R"({"kind": "spinner"})"), "unknown widget kind \"spinner\""},
        {"kind missing", withChild(R"({"name": "x"})"), "root.children[0].kind: is missing"},
        {"name not string", withChild(R"({"kind": "image", "name": 12})"), "root.children[0].name"},
        {"negative size", withChild(R"({"kind": "image", "size": [-1, 10]})"), "root.children[0].size"},
        {"size too big", withChild(R"({"kind": "image", "size": [1e9, 10]})"), "size"},
        {"short position", withChild(R"({"kind": "image", "position": [1]})"),
         "position: must be two numbers"},
        {"opacity out of range", withChild(R"({"kind": "image", "opacity": 300})"), "opacity"},
        {"colour wrong type", withChild(R"({"kind": "image", "color": "red"})"), "color"},
        {"fractional tag", withChild(R"({"kind": "image", "tag": 1.5})"), "tag"},
        {"visible not bool", withChild(R"({"kind": "image", "visible": 1})"), "visible"},
        {"children not array", withChild(R"({"kind": "panel", "children": {}})"),
         "children: must be an array"},
        {"image of wrong shape", withChild(R"({"kind": "image", "image": {"file": "a", "frame": "b"}})"),
         "exactly one of"},
        {"unknown alignment", withChild(R"({"kind": "text", "hAlign": "middle"})"), "hAlign: must be one of"},
        {"percent out of range", withChild(R"({"kind": "slider", "percent": 101})"), "percent"},
        {"too deep", deep, "nested more than 64 deep"},
        {"timelines not array", withChild(R"({"kind": "image", "name": "a"})", "{}"),
         "timelines: must be an array"},
        {"timeline without name", withChild(R"({"kind": "image", "name": "a"})", R"([{"tracks": []}])"),
         "timelines[0].name: is missing"},
        {"duplicate timeline",
         withChild(R"({"kind": "image", "name": "a"})", R"([{"name": "show"}, {"name": "show"}])"),
         "a second timeline named \"show\""},
        {"key for unknown widget",
         withChild(R"({"kind": "image", "name": "a"})",
                   R"([{"name": "show", "tracks": [{"widget": "ghost", "keys": []}]}])"),
         "no widget named \"ghost\""},
        {"keys out of order",
         withChild(
             R"({"kind": "image", "name": "a"})",
             R"([{"name": "show", "tracks": [{"widget": "a", "keys": [{"frame": 5}, {"frame": 2}]}]}])"),
         "increasing frame order"},
        {"negative frame",
         withChild(R"({"kind": "image", "name": "a"})",
                   R"([{"name": "show", "tracks": [{"widget": "a", "keys": [{"frame": -1}]}]}])"),
         "frame"},
        {"absurd frame",
         withChild(R"({"kind": "image", "name": "a"})",
                   R"([{"name": "show", "tracks": [{"widget": "a", "keys": [{"frame": 2000000000}]}]}])"),
         "frame"},
        {"zero frame rate",
         withChild(R"({"kind": "image", "name": "a"})", R"([{"name": "show", "frameRate": 0}])"),
         "frameRate"},
        {"frames before last key",
         withChild(R"({"kind": "image", "name": "a"})",
                   R"([{"name": "show", "frames": 3, "tracks": [{"widget": "a", "keys": [{"frame": 9}]}]}])"),
         "a key is at frame 9"},
        {"key value of wrong type",
         withChild(
             R"({"kind": "image", "name": "a"})",
             R"([{"name": "show", "tracks": [{"widget": "a", "keys": [{"frame": 0, "scale": "big"}]}]}])"),
         "scale"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that the count below covers one load only.
        LogCapture log;
        LoadedLayout l =
            LayoutReader::loadFromMemory(c.json.data(), c.json.size(), "publish/dlgCase.ExportJson");
        EXPECT_FALSE(l) << c.name;
        // This has to be fatal, as `back()` on the next line needs at least one record. It also
        // ends the whole loop, so the cases after a failing one are not run.
        ASSERT_EQ(log.errors(), 1u) << c.name;
        const std::string& line = log.records().back().message;
        // The message carries the name passed to the load, folder included, although no such file
        // is read.
        EXPECT_NE(line.find("publish/dlgCase.ExportJson"), std::string::npos) << c.name << ": " << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << c.name << ": " << line;
    }
    // Some cases fail only in their timelines, after the widgets have been described; even then
    // nothing may stay registered under this file name.
    EXPECT_EQ(TimelineManager::instance().instanceCount("dlgCase.ExportJson"), 0u);
}

TEST_F(LayoutReaderTest, MissingFileGivesOneErrorLine) {
    LogCapture log;
    EXPECT_FALSE(LayoutReader::load("publish/noSuchDialog.ExportJson"));
    EXPECT_EQ(LayoutReader::loadWidget("publish/noSuchDialog.ExportJson"), nullptr);
    // One error from each of the two calls above: neither fails silently, and neither logs twice.
    EXPECT_EQ(log.errors(), 2u);
    EXPECT_TRUE(log.contains("publish/noSuchDialog.ExportJson: cannot be found"));
}

TEST_F(LayoutReaderTest, TellsDocumentTypesApart) {
    // The type is read from the text alone, without loading a layout, so it can also name a
    // skeleton file, which `LayoutReader` refuses to load.
    auto type = [](const std::string& s) { return LayoutReader::documentType(s.data(), s.size()); };
    EXPECT_EQ(type(R"({"type": "layout"})"), "layout");
    EXPECT_EQ(type(R"({"type": "skeleton"})"), "skeleton");
    // A document without a type and text that is not JSON give the same empty result, so a caller
    // cannot tell the two apart from it.
    EXPECT_EQ(type(R"({"version": 1})"), "");
    EXPECT_EQ(type("garbage"), "");
}
