// Nodes that draw part of a picture or a stretched picture: nine-slice
// sprites and progress timers.

#include "engine/progress_timer.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "render_test_env.h"

using namespace rendertest;
using engine::Vec2;

namespace {

// 30x30: 10x10 corners red (top-left), green (top-right), blue (bottom-left),
// white (bottom-right); grey edges; a yellow centre.
std::shared_ptr<engine::Image> ninePartImage() {
    // The order of the tests matters: the centre also satisfies the edge condition, so it has to
    // be picked out first. What reaches the last two lines is a corner, with `col` and `row` each
    // 0 or 2.
    return makeImage(30, 30, [](int x, int y) {
        const int col = x / 10, row = y / 10;
        if (col == 1 && row == 1) return engine::Color4(255, 255, 0, 255);
        if (col == 1 || row == 1) return engine::Color4(128, 128, 128, 255);
        if (row == 0) return col == 0 ? engine::Color4(255, 0, 0, 255) : engine::Color4(0, 255, 0, 255);
        return col == 0 ? engine::Color4(0, 0, 255, 255) : engine::Color4(255, 255, 255, 255);
    });
}

// Has to equal the edge colour in `ninePartImage`, since the checks compare exactly.
constexpr Rgb kGrey{128, 128, 128};

}  // namespace

TEST_F(RenderTest, ANineSliceSpriteKeepsItsCornersAndStretchesTheRest) {
    addImage("nine.png", ninePartImage());
    // The rectangle marks the centre patch of the 30x30 source, leaving 10 units on each side. At
    // 120x60 the centre grows from 10x10 to 100x40, while the edges stretch in one direction only.
    engine::Scale9Sprite* s =
        engine::Scale9Sprite::create("nine.png", engine::Rect(10, 10, 10, 10), engine::Size(120, 60));
    s->setAnchor(Vec2(0, 0));
    s->setPosition(100, 100);
    scene->addChild(s);
    engine::Image frame = render();
    // Corners stay 10 units square.
    EXPECT_EQ(designPixel(frame, 100, 159), kRed);
    // The red corner covers x 100 to 109 and y 150 to 159, so this is its innermost pixel, and x =
    // 110 in the next check already belongs to the top edge.
    EXPECT_EQ(designPixel(frame, 109, 150), kRed);
    EXPECT_EQ(designPixel(frame, 110, 159), kGrey);
    EXPECT_EQ(designPixel(frame, 219, 159), kGreen);
    EXPECT_EQ(designPixel(frame, 100, 100), kBlue);
    EXPECT_EQ(designPixel(frame, 219, 100), kWhite);
    EXPECT_EQ(designPixel(frame, 210, 109), kWhite);
    // Edges and centre fill the rest.
    EXPECT_EQ(designPixel(frame, 105, 130), kGrey);
    EXPECT_EQ(designPixel(frame, 160, 105), kGrey);
    // The centre covers x 110 to 209 and y 110 to 149; this point and the next sit one pixel
    // inside its opposite corners.
    EXPECT_EQ(designPixel(frame, 111, 111), kYellow);
    EXPECT_EQ(designPixel(frame, 208, 148), kYellow);
    // The sprite ends at x 219 and y 159, so these two points are the first ones outside.
    EXPECT_EQ(designPixel(frame, 220, 130), kBlack);
    EXPECT_EQ(designPixel(frame, 160, 160), kBlack);
}

TEST_F(RenderTest, ANineSliceSpriteFromATurnedFrameLooksTheSame) {
    // The same picture stored turned clockwise in a sheet.
    std::shared_ptr<engine::Image> picture = ninePartImage();
    addImage("sheet9.png", makeImage(40, 40, [&](int tx, int ty) {
                 if (tx >= 30 || ty >= 30) return engine::Color4(0, 0, 0, 0);
                 // Turning clockwise moves picture pixel (x, y) to (29 - y, x), and this is the
                 // inverse. The red corner (0, 0) thus ends up at sheet pixel (29, 0), the top
                 // right of the stored frame.
                 const uint32_t p = picture->pixel(ty, 29 - tx);
                 return engine::Color4(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, 255);
             }));
    engine::SpriteFrameCache::instance().addFrame(
        "nine_turned",
        engine::SpriteFrame("sheet9.png", engine::Rect(0, 0, 30, 30), true, Vec2(), engine::Size(30, 30)));
    // The cuts are equal on all sides and read the same turned or not, so it is the corner colours
    // that show whether the turn was undone.
    engine::Scale9Sprite* s = engine::Scale9Sprite::createWithFrameName(
        "nine_turned", engine::Rect(10, 10, 10, 10), engine::Size(120, 60));
    s->setAnchor(Vec2(0, 0));
    s->setPosition(100, 100);
    scene->addChild(s);
    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 100, 159), kRed);
    EXPECT_EQ(designPixel(frame, 219, 159), kGreen);
    EXPECT_EQ(designPixel(frame, 100, 100), kBlue);
    EXPECT_EQ(designPixel(frame, 219, 100), kWhite);
    EXPECT_EQ(designPixel(frame, 160, 130), kYellow);
    EXPECT_EQ(designPixel(frame, 160, 155), kGrey);
}

TEST_F(RenderTest, AProgressTimerShowsTheSweptOrFilledPartOnly) {
    addImage("white.png", solidImage(100, 100, engine::Color4(255, 255, 255, 255)));
    // A radial timer sweeps clockwise from the top: 25% lights the top right quadrant, 75% leaves
    // just the top left dark, and reversing 25% lights the top left instead. The bar fills from
    // the left, so 50% lights both left quadrants.
    struct Case {
        const char* name;
        engine::ProgressTimer::Type type;
        float percent;
        bool reverse;
        // Lit or not at the centres of the quadrants: top-right, bottom-right, bottom-left, top-left.
        bool lit[4];
    } cases[] = {
        {"quarter", engine::ProgressTimer::Type::Radial, 25, false, {true, false, false, false}},
        {"threeQuarters", engine::ProgressTimer::Type::Radial, 75, false, {true, true, true, false}},
        {"quarterReversed", engine::ProgressTimer::Type::Radial, 25, true, {false, false, false, true}},
        {"empty", engine::ProgressTimer::Type::Radial, 0, false, {false, false, false, false}},
        {"halfBar", engine::ProgressTimer::Type::Bar, 50, false, {false, false, true, true}},
    };
    const Vec2 centre(400, 240);
    // The 100x100 picture is centred on (400, 240), so its quadrant centres lie 25 units away on
    // each axis. They are listed in the order of `lit`, because one index reads both.
    const Vec2 quadrant[4] = {Vec2(425, 265), Vec2(425, 215), Vec2(375, 215), Vec2(375, 265)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's timer, whose lit quadrants would otherwise still be drawn
        // in this one.
        scene->removeAllChildren();
        engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create("white.png"));
        timer->setType(c.type);
        timer->setPercentage(c.percent);
        timer->setReverseDirection(c.reverse);
        timer->setPosition(centre);
        scene->addChild(timer);
        engine::Image frame = render();
        for (int q = 0; q < 4; ++q) {
            const Rgb p =
                designPixel(frame, static_cast<int>(quadrant[q].x), static_cast<int>(quadrant[q].y));
            EXPECT_EQ(p, c.lit[q] ? kWhite : kBlack) << "quadrant " << q;
        }
        // The picture's right edge is at x = 450, so this point is just outside it at mid height.
        EXPECT_EQ(designPixel(frame, 451, 240), kBlack) << "never beyond the picture";
    }
}
