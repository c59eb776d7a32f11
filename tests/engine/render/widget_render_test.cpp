// UI widgets in the frame: clipping of scroll and page views, panel colours,
// and the pictures and texts widgets keep as renderers.

#include "engine/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "render_test_env.h"

using namespace rendertest;
using engine::Vec2;

// Widgets are filled with plain colours and probed just inside and just outside their rectangles,
// so a clip that is absent, misplaced or left switched on changes a probed pixel. Positions of
// children are relative to their widget, and the probes are in design coordinates with y growing
// upwards. An unscrolled view shows the top of its content: here units 300 to 400 of 400 appear at
// y 100 to 200, so the square at (0, 360) is centred on (100, 160), right on the left edge.
TEST_F(RenderTest, AScrollViewShowsItsContentOnlyInsideItsRectangle) {
    addImage("green.png", solidImage(200, 400, engine::Color4(0, 255, 0, 255)));
    addImage("red.png", solidImage(60, 60, engine::Color4(255, 0, 0, 255)));
    engine::ScrollView* view = engine::ScrollView::create();
    view->setSize(engine::Size(200, 100));
    view->setPosition(100, 100);
    view->setInnerSize(engine::Size(200, 400));
    engine::Sprite* content = engine::Sprite::create("green.png");
    content->setAnchor(Vec2(0, 0));
    view->addContent(content);
    // A turned square on the view's left edge, near the top of what shows.
    engine::Sprite* turned = engine::Sprite::create("red.png");
    turned->setPosition(0, 360);
    turned->setRotation(45);
    view->addContent(turned, 1);
    scene->addChild(view);

    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 150, 150), kGreen);
    EXPECT_EQ(designPixel(frame, 100, 100), kGreen);
    // The view covers x 100 to 300 and y 100 to 200, so (100, 100) and (299, 199) are its first
    // and last pixels.
    EXPECT_EQ(designPixel(frame, 299, 199), kGreen);
    // The content goes on below and above the view, but is cut at its edges.
    EXPECT_EQ(designPixel(frame, 150, 99), kBlack);
    EXPECT_EQ(designPixel(frame, 150, 200), kBlack);
    EXPECT_EQ(designPixel(frame, 300, 150), kBlack);
    // The turned square's right half shows, its left half (outside the view) does not.
    EXPECT_EQ(designPixel(frame, 110, 160), kRed);
    EXPECT_EQ(designPixel(frame, 90, 160), kBlack);

    // Scrolled to the bottom, the lower end of the content shows instead.
    view->jumpToBottom();
    frame = render();
    // The view now shows units 0 to 100 of the content, and the square at 360 has scrolled out,
    // leaving green where red was.
    EXPECT_EQ(designPixel(frame, 110, 160), kGreen);
    EXPECT_EQ(designPixel(frame, 150, 99), kBlack);
}

TEST_F(RenderTest, NestedClipsIntersectAndEndWithTheirWidget) {
    addImage("blue.png", solidImage(400, 400, engine::Color4(0, 0, 255, 255)));
    engine::Panel* outer = engine::Panel::create();
    outer->setSize(engine::Size(200, 200));
    outer->setPosition(100, 100);
    outer->setClippingEnabled(true);
    scene->addChild(outer);
    engine::Panel* inner = engine::Panel::create();
    // The inner panel lies at 200 to 400 on the screen and the outer one at 100 to 300, so only
    // 200 to 300 belongs to both.
    inner->setSize(engine::Size(200, 200));
    inner->setPosition(100, 100);  // half outside the outer panel
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    // Large enough, at 400x400 around the inner panel's corner, to reach the three probes inside
    // the panels. Black there comes from clipping and not from a lack of picture.
    engine::Sprite* fill = engine::Sprite::create("blue.png");
    inner->addChild(fill);
    // Drawn after the clipping panels: nothing clips it.
    engine::Sprite* after = engine::Sprite::create("blue.png");
    // 40 units wide and outside both panels, so it shows only if the clip was taken back after
    // them.
    after->setScale(0.1f);
    after->setPosition(600, 400);
    scene->addChild(after);

    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 250, 250), kBlue) << "in both rectangles";
    EXPECT_EQ(designPixel(frame, 310, 250), kBlack) << "in the inner one only";
    EXPECT_EQ(designPixel(frame, 150, 150), kBlack) << "in the outer one only";
    EXPECT_EQ(designPixel(frame, 600, 400), kBlue) << "clipping ends with the widget";
}

TEST_F(RenderTest, APageViewShowsOnlyItsCurrentPage) {
    engine::PageView* pages = engine::PageView::create();
    pages->setSize(engine::Size(300, 200));
    pages->setPosition(250, 140);
    const engine::Color3 colours[] = {engine::Color3(255, 0, 0), engine::Color3(0, 255, 0),
                                      engine::Color3(0, 0, 255)};
    // The pages get no size or position of their own; the probe at (251, 141), one unit inside the
    // view's corner, shows that the view lays them out to fill it.
    for (engine::Color3 c : colours) {
        engine::Panel* page = engine::Panel::create();
        page->setBackgroundColor(c);
        pages->addPage(page);
    }
    scene->addChild(pages);
    // Indices start at 0, so this is the green page. It can be chosen only once the pages are
    // added.
    pages->setCurrentPageIndex(1);
    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 400, 240), kGreen);
    EXPECT_EQ(designPixel(frame, 251, 141), kGreen);
    // The view spans x 250 to 550. The probes stand 10 units outside it on either side, where the
    // red and blue neighbours would show without clipping.
    EXPECT_EQ(designPixel(frame, 240, 240), kBlack) << "the page before is cut off";
    EXPECT_EQ(designPixel(frame, 560, 240), kBlack) << "the page after is cut off";
}

TEST_F(RenderTest, APanelsColourIsDrawnBehindItsImageAndFadesWithIt) {
    addImage("dot.png", solidImage(10, 10, engine::Color4(255, 255, 255, 255)));
    engine::Panel* panel = engine::Panel::create();
    panel->setSize(engine::Size(100, 100));
    panel->setPosition(100, 100);
    panel->setBackgroundColor(engine::Color3(0, 0, 255));
    scene->addChild(panel);
    engine::ImageView* image = engine::ImageView::create("dot.png");
    // Relative to the panel, so the dot is centred on (150, 150) and covers 145 to 155, leaving
    // (110, 110) to the panel's colour alone.
    image->setPosition(50, 50);
    panel->addChild(image);

    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 110, 110), kBlue);
    EXPECT_EQ(designPixel(frame, 150, 150), kWhite) << "the child in front of the colour";
    // Colour and child fade separately. Blue over black becomes 128; the white child at the same
    // opacity adds 128 to each channel and lets 127 / 255 of what is behind through, so blue is
    // 128 + 64 = 192.
    panel->setOpacity(128);
    frame = render();
    EXPECT_TRUE(near(designPixel(frame, 110, 110), Rgb{0, 0, 128}, 2)) << designPixel(frame, 110, 110);
    // The faded child over the faded colour.
    EXPECT_TRUE(near(designPixel(frame, 150, 150), Rgb{128, 128, 192}, 2)) << designPixel(frame, 150, 150);
}

TEST_F(RenderTest, ALoadingBarRevealsItsPictureRatherThanSqueezingIt) {
    // Left half red, right half green.
    addImage("bar.png", makeImage(100, 20, [](int x, int) {
                 return x < 50 ? engine::Color4(255, 0, 0, 255) : engine::Color4(0, 255, 0, 255);
             }));
    // The 100-wide picture is stretched over 200 units, red up to 100 and green after it. At 50
    // percent from the left, x = 50 must still be red; squeezing the whole picture into the filled
    // half would put green there. At 25 percent from the right only 150 to 200 shows, so 140 is
    // black and 190 green.
    struct Case {
        engine::LoadingBar::Direction direction;
        float percent;
        // Design x of probes across the 200-wide widget, and what each shows.
        Rgb at50, at140, at190;
    } cases[] = {
        {engine::LoadingBar::Direction::LeftToRight, 50, kRed, kBlack, kBlack},
        {engine::LoadingBar::Direction::LeftToRight, 100, kRed, kGreen, kGreen},
        {engine::LoadingBar::Direction::RightToLeft, 25, kBlack, kBlack, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << "%");
        // A bar left over from the case before would show through the part this one leaves empty.
        scene->removeAllChildren();
        engine::LoadingBar* bar = engine::LoadingBar::create("bar.png");
        bar->setAnchor(Vec2(0, 0));
        bar->setSize(engine::Size(200, 20));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        scene->addChild(bar);
        engine::Image frame = render();
        EXPECT_EQ(designPixel(frame, 50, 10), c.at50);
        EXPECT_EQ(designPixel(frame, 140, 10), c.at140);
        EXPECT_EQ(designPixel(frame, 190, 10), c.at190);
    }
}
