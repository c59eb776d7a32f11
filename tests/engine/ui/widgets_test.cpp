#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/bitmap_label.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"
#include "ui_test_env.h"

using namespace engine;

using WidgetsTest = UiTest;

namespace {

// Makes the widget cover the rectangle from corner to corner + size, so touch points can be worked
// out by hand. The template returns the exact type, which lets it wrap a create() call.
template <class W>
W* placed(W* w, Vec2 corner, Size size) {
    w->setAnchor(Vec2());
    w->setPosition(corner);
    w->setSize(size);
    return w;
}

}  // namespace

TEST_F(WidgetsTest, CheckBoxFromCodeIsSilentAndATouchTogglesAndReports) {
    CheckBox* box = placed(CheckBox::create("gfx/box.png", "gfx/cross.png"), Vec2(0, 0), Size(40, 40));
    scene->addChild(box);
    std::vector<int> events;
    box->setEventCallback([&](Widget*, int e) { events.push_back(e); });

    box->setSelected(true);
    box->setSelected(false);
    // Left selected, so the first tap must report kUnselected and the second kSelected.
    box->setSelected(true);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(box->crossRenderer()->isVisible());

    tap(Vec2(20, 20));
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->crossRenderer()->isVisible());
    tap(Vec2(20, 20));
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(events, (std::vector<int>{CheckBox::kUnselected, CheckBox::kSelected}));

    // A touch released off the box changes nothing.
    drag(Vec2(20, 20), Vec2(200, 200), 2);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetsTest, LoadingBarClampsItsPercent) {
    LoadingBar* bar = placed(LoadingBar::create("gfx/bar.png"), Vec2(), Size(200, 20));
    struct Case {
        float in, out;
    };
    // NaN compares false with every number, so a plain range check would let it through; it has to
    // come out as 0. A percent of 37.5 fills 200 * 37.5 / 100 = 75 units.
    const std::vector<Case> cases = {{-5.f, 0.f},    {0.f, 0.f},
                                     {37.5f, 37.5f}, {100.f, 100.f},
                                     {101.f, 100.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f},
                                     {1e30f, 100.f}};
    for (const Case& c : cases) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->percent(), c.out) << c.in;
        EXPECT_FLOAT_EQ(bar->filledRect().size.width, 200.f * c.out / 100.f) << c.in;
    }
    bar->setPercent(25.f);
    bar->setDirection(LoadingBar::Direction::RightToLeft);
    // A quarter of 200 is 50. Filling from the right, that part starts at 200 - 50 = 150, and the
    // renderer has to move there with it.
    EXPECT_EQ(bar->filledRect(), Rect(150, 0, 50, 20));
    EXPECT_EQ(bar->barRenderer()->position(), Vec2(150, 0));
}

TEST_F(WidgetsTest, SliderReportsPercentChangedAsEventZeroOnlyForTouches) {
    Slider* slider = placed(Slider::create(), Vec2(100, 100), Size(200, 20));
    slider->loadBarImage("gfx/bar.png");
    slider->loadThumbImage("gfx/thumb.png");
    scene->addChild(slider);
    std::vector<std::pair<int, int>> events;  // (event, percent)
    slider->setEventCallback(
        [&](Widget* w, int e) { events.emplace_back(e, static_cast<Slider*>(w)->percent()); });

    // Neither call reports, although both change the value, and the second is cut to 100.
    slider->setPercent(40);
    slider->setPercent(250);
    EXPECT_EQ(slider->percent(), 100);
    EXPECT_TRUE(events.empty());

    drag(Vec2(150, 110), Vec2(250, 110), 2);
    // The bar spans world x 100 to 300, so 150, 200 and 250 give 25, 50 and 75. The first entry
    // comes from the touch beginning and the other two from the drag's two steps; the release adds
    // none.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 25}, {0, 50}, {0, 75}}));
    // The thumb's position is local to the slider: 75 percent of 200.
    EXPECT_FLOAT_EQ(slider->thumbRenderer()->positionX(), 150.f);
    drag(Vec2(110, 110), Vec2(0, 110), 1);  // dragged past the left end
    EXPECT_EQ(slider->percent(), 0);
}

namespace {

// Writes each delegate call as one string into one list, so a single comparison checks the calls,
// their texts and their order.
struct RecordingDelegate : EditBoxDelegate {
    std::vector<std::string> calls;
    void editingBegan(EditBox*) override { calls.push_back("began"); }
    void editingEnded(EditBox*) override { calls.push_back("ended"); }
    void textChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void returnPressed(EditBox*) override { calls.push_back("returned"); }
};

}  // namespace

TEST_F(WidgetsTest, EditBoxRefusesTheFourteenthCharacterAndReportsInOrder) {
    EditBox* box = EditBox::create(Size(300, 30), "gfx/whiteDot.png");
    box->setPosition(Vec2(400, 320));
    box->setMaxLength(13);
    box->setPlaceholder("TXT_INPUT_NAME");
    box->setPlaceholderColor(Color3(200, 200, 200));
    box->setReturnType(EditBox::ReturnType::Send);
    scene->addChild(box);
    RecordingDelegate d;
    box->setDelegate(&d);
    // With no text yet, the placeholder is shown; the first typed characters hide it.
    EXPECT_TRUE(box->placeholderRenderer()->isVisible());
    EXPECT_EQ(box->placeholderRenderer()->color(), Color3(200, 200, 200));

    tap(Vec2(400, 320));  // a tap attaches the keyboard
    ASSERT_EQ(EditBox::focused(), box);
    // Twelve characters in one go count as one change, and "M" fills the 13th and last place.
    box->insertText("ABCDEFGHIJKL");
    box->insertText("M");
    box->insertText("N");  // the 14th: refused, no change reported
    EXPECT_EQ(box->text(), "ABCDEFGHIJKLM");
    EXPECT_FALSE(box->placeholderRenderer()->isVisible());
    // Deleting frees one place, leaving 12 characters. Input that is too long is cut to what fits,
    // not refused as a whole.
    box->deleteBackward();
    box->insertText("XYZ");  // only X fits
    // A newline is not stored: it ends the editing and releases the keyboard.
    box->insertText("\n");
    EXPECT_EQ(box->text(), "ABCDEFGHIJKLX");
    EXPECT_EQ(EditBox::focused(), nullptr);
    // The refused "N" leaves no entry, the deletion does, and "ended" comes before "returned". A
    // handler of the return key can therefore count on editing being over.
    EXPECT_EQ(d.calls, (std::vector<std::string>{"began", "changed:ABCDEFGHIJKL", "changed:ABCDEFGHIJKLM",
                                                 "changed:ABCDEFGHIJKL", "changed:ABCDEFGHIJKLX", "ended",
                                                 "returned"}));

    // From code: cut to the limit, and nothing reported.
    d.calls.clear();
    box->setText("12345678901234567890");
    EXPECT_EQ(box->text(), "1234567890123");
    EXPECT_TRUE(d.calls.empty());
    // Typing with no keyboard attached does nothing.
    box->insertText("x");
    EXPECT_EQ(box->text(), "1234567890123");
    EXPECT_EQ(box->returnType(), EditBox::ReturnType::Send);
}

// The limit of 3 counts characters, not bytes: the accepted text takes 2 + 3 + 4 = 9 bytes.
TEST_F(WidgetsTest, EditBoxCountsCharactersAndDropsBrokenText) {
    EditBox* box = EditBox::create(Size(300, 30));
    box->setMaxLength(3);
    scene->addChild(box);
    box->attachKeyboard();
    // Created after the box is set up, so the error counted below comes from the typing.
    LogCapture log;
    box->insertText("\xC3\xA9\xE2\x82\xAC");  // two characters, five bytes
    box->insertText("\xFF\x80");              // not UTF-8 at all
    // The hex escape ends before "z" because z is not a hex digit; a letter from a to f there
    // would be read as part of the escape.
    box->insertText("\xF0\x9F\x98\x80z");     // one more fits, "z" is refused
    EXPECT_EQ(box->text(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(box->length(), 3);
    // The one error is for the invalid bytes. Text refused for length is normal use and logs
    // nothing.
    EXPECT_EQ(log.errors(), 1u);
    box->deleteBackward();  // removes the whole last character
    EXPECT_EQ(box->text(), "\xC3\xA9\xE2\x82\xAC");
    // Another box taking the keyboard ends this one's editing; leaving the scene lets go too.
    EditBox* other = EditBox::create(Size(100, 30));
    scene->addChild(other);
    other->attachKeyboard();
    EXPECT_FALSE(box->isAttached());
    // The first box does not get the keyboard back; nobody holds it afterwards.
    other->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
}

TEST_F(WidgetsTest, FindByNameIsDepthFirstAndChildSearchIsDirect) {
    Panel* root = Panel::create();
    root->setName("root");
    Panel* first = Panel::create();
    first->setName("first");
    // The twins are of different classes so that the typed search can tell which one was found.
    Widget* deepTwin = ImageView::create();
    deepTwin->setName("twin");
    Node* plain = Node::create();  // a plain node in between is searched through
    plain->addChild(deepTwin);
    first->addChild(plain);
    Widget* shallowTwin = Text::create();
    shallowTwin->setName("twin");
    root->addChild(first);
    root->addChild(shallowTwin);
    scene->addChild(root);

    // The search includes the node it starts from, whereas the child search below does not.
    EXPECT_EQ(findWidgetByName(root, "root"), root);
    EXPECT_EQ(findWidgetByName(root, "twin"), deepTwin) << "depth first: the first child's tree comes first";
    EXPECT_EQ(findChildWidgetByName(root, "twin"), shallowTwin);
    EXPECT_EQ(findChildWidgetByName(root, "root"), nullptr);
    // The typed search takes the first widget of that name and then checks its class. It does not
    // go on to the Text twin.
    EXPECT_EQ(findWidgetAs<Text>(root, "twin"), nullptr) << "the first match is an image";
    // The start may be any node, not just a widget, and a null start gives null.
    EXPECT_EQ(findWidgetByName(scene, "twin"), deepTwin);
    EXPECT_EQ(findWidgetByName(nullptr, "twin"), nullptr);
    EXPECT_EQ(findWidgetByName(root, "none"), nullptr);

    // A z-order in front changes the child order, and so the search order.
    root->reorderChild(first, 5);
    EXPECT_EQ(findWidgetByName(root, "twin"), shallowTwin);
}

TEST_F(WidgetsTest, CloneIsDeepAndIndependent) {
    LoadedLayout d = LayoutReader::load("publish/dlgTest.ExportJson");
    ASSERT_TRUE(d);
    Widget* panel = findWidgetByName(d.root(), "pnDialog");
    int ended = 0;
    auto* yes = findWidgetAs<Button>(panel, "btnYes");
    // Set before cloning, so the copy should carry it. The comparison adds 1 for Ended and 0
    // otherwise.
    yes->setTouchCallback([&](Widget*, TouchEventType t) { ended += t == TouchEventType::Ended; });
    panel->addChild(Node::create());  // plain nodes are not copied

    Widget* copy = panel->clone();
    scene->addChild(copy);
    EXPECT_EQ(copy->name(), "pnDialog");
    EXPECT_EQ(copy->size(), panel->size());
    EXPECT_EQ(copy->position(), panel->position());
    EXPECT_EQ(copy->anchor(), panel->anchor());
    auto* copyPanel = dynamic_cast<Panel*>(copy);
    // clone() returns a plain Widget pointer; the cast shows that the copy kept its concrete
    // class.
    ASSERT_NE(copyPanel, nullptr);
    EXPECT_EQ(copyPanel->backgroundColor(), Color3(20, 40, 60));
    EXPECT_EQ(copyPanel->backgroundColorOpacity(), 200);
    EXPECT_EQ(copy->childWidgets().size(), panel->childWidgets().size());
    // The panel has one child more, the plain node added above, while the widget counts match.
    EXPECT_EQ(copy->childCount(), panel->childCount() - 1);

    auto* copyYes = findWidgetAs<Button>(copy, "btnYes");
    ASSERT_NE(copyYes, nullptr);
    EXPECT_NE(copyYes, yes);
    EXPECT_EQ(copyYes->tag(), 1);
    EXPECT_EQ(copyYes->normalImage(), ImageSource::file("gfx/button.png"));
    EXPECT_EQ(copyYes->titleText(), "Yes");
    // Separate renderers matter: a shared one would make a change to the copy show on the
    // original.
    EXPECT_NE(copyYes->normalRenderer(), yes->normalRenderer());
    EXPECT_EQ(findWidgetAs<Button>(copy, "btnNo")->pressedImage(), ImageSource::frame("btn_pressed.png"));
    EXPECT_EQ(findWidgetAs<TextBitmap>(copy, "lbContent")->string(), "Hello");
    EXPECT_EQ(findWidgetAs<Text>(copy, "lbTitle")->string(), "Title");
    EXPECT_EQ(findWidgetAs<ImageView>(copy, "imgIcon")->size(), Size(64, 64));

    // The copy's button works on its own and keeps the callback.
    copyYes->setTouchEnabled(true);
    // Worked out after the copy has joined the scene, since the world position depends on its
    // parents. The original layout is not in the scene, so the tap can only reach the copy.
    Vec2 p = copyYes->toWorldSpace(Vec2(60, 30));
    tap(p);
    EXPECT_EQ(ended, 1);
    // Renaming the copy must not reach back to the original.
    copyYes->setName("changed");
    EXPECT_EQ(yes->name(), "btnYes");
}

TEST_F(WidgetsTest, TextsExposeTheirLabelRenderers) {
    Text* text = Text::create("Hi", "", 20);
    // The renderer is the widget's real label, so settings the widget itself does not offer can be
    // made on it directly.
    text->labelRenderer()->setDimensions(Size(700, 0));
    text->labelRenderer()->setHorizontalAlignment(TextHAlign::Center);
    EXPECT_EQ(text->labelRenderer()->horizontalAlignment(), TextHAlign::Center);
    text->setColor(Color3(255, 246, 0));
    EXPECT_EQ(text->labelRenderer()->color(), Color3(255, 246, 0)) << "the widget colour is the text colour";

    TextBitmap* bm = TextBitmap::create("12", "fonts/none.fnt");
    bm->labelRenderer()->setVisible(false);
    bm->labelRenderer()->setLineWidth(400);
    bm->labelRenderer()->setAlignment(TextHAlign::Center);
    bm->setColor(Color3(255, 0, 0));
    EXPECT_EQ(bm->labelRenderer()->color(), Color3(255, 0, 0));
    EXPECT_FLOAT_EQ(bm->labelRenderer()->lineWidth(), 400.f);
    bm->setContentSize(Size());
    EXPECT_EQ(bm->size(), Size());
    // The label is kept apart from the child list, so code walking the children does not come
    // across it.
    EXPECT_TRUE(bm->children().empty());
}

TEST_F(WidgetsTest, ImageViewTakesItsImagesSizeUnlessToldOtherwise) {
    ImageView* v = ImageView::create("gfx/missing.png");  // a placeholder
    EXPECT_EQ(v->size(), Sprite::kPlaceholderSize);
    // Has to be switched off before the next image loads, or the view would take that image's size
    // in place of 100x80.
    v->setAdaptsSizeToImage(false);
    v->setSize(Size(100, 80));
    v->loadTexture("gfx/other.png");
    EXPECT_EQ(v->size(), Size(100, 80));
    // The image is stretched to the view and centred in it, at half of 100x80.
    EXPECT_EQ(v->imageRenderer()->contentSize(), Size(100, 80));
    EXPECT_EQ(v->imageRenderer()->position(), Vec2(50, 40));
    // One negative and one NaN value: each becomes zero.
    v->setSize(Size(-5, std::nanf("")));
    EXPECT_EQ(v->size(), Size()) << "bad sizes become zero";
}

TEST_F(WidgetsTest, AButtonKeepsItsTitleInFrontAndInItsOwnColourAcrossImageChanges) {
    Button* b = Button::create("gfx/a.png");
    scene->addChild(b);
    b->setTitleText("READ");
    b->setTitleColor(Color3(255, 255, 255));
    b->setColor(Color3(200, 0, 0));
    tick();  // the title's creation reference is gone; the button holds the only one
    b->loadImages("gfx/b.png", "", "", false);
    b->loadNormalImage("gfx/c.png");
    ASSERT_NE(b->titleRenderer(), nullptr);
    EXPECT_EQ(b->titleText(), "READ");
    EXPECT_EQ(b->titleRenderer()->color(), Color3(255, 255, 255));
}
