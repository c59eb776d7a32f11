// Sprites in the frame: where their transform puts them, how sheet frames
// (rotated, trimmed) and flips come out, colour and opacity, draw order, and
// what a missing or broken picture looks like.

#include <fstream>

#include "engine/node.h"
#include "engine/sprite.h"
#include "render_test_env.h"
#include "temp_dir.h"

using namespace rendertest;
using engine::Sprite;
using engine::Vec2;

namespace {

// Small generated pictures are registered under file names, shown by sprites in the scene,
// rendered, and checked at single pixels in design coordinates, where y grows upwards. Tests that
// go through several cases empty the scene before each one, since a frame shows whatever is still
// attached. This check serves the last test: it accepts magenta of any brightness above 90, so a
// probe may land on a lighter or darker part of the placeholder, while black and pure red fail.
bool isPlaceholderColour(const Rgb& c) {
    return c.g == 0 && c.r > 90 && c.b > 90 && c.r == c.b;
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    // The design rectangle the 10x10 picture must cover: [x0, x1) x [y0, y1).
    int x0, y0, x1, y1;
};

}  // namespace

class SpritePlacement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

// Probes both sides of each edge. For "centred", columns 95 and 104 must be red and 94 and 105
// black, so an error of a single pixel in position or size fails.
TEST_P(SpritePlacement, CoversExactlyTheRectangleItsTransformGives) {
    const PlacementCase& c = GetParam();
    addImage("red.png", solidImage(10, 10, engine::Color4(255, 0, 0, 255)));
    Sprite* s = Sprite::create("red.png");
    s->setPosition(c.position);
    s->setAnchor(c.anchor);
    s->setScale(c.scaleX, c.scaleY);
    scene->addChild(s);
    engine::Image frame = render();
    // Every corner pixel inside, and the pixels just beyond each side outside.
    EXPECT_EQ(designPixel(frame, c.x0, c.y0), kRed);
    EXPECT_EQ(designPixel(frame, c.x1 - 1, c.y0), kRed);
    EXPECT_EQ(designPixel(frame, c.x0, c.y1 - 1), kRed);
    EXPECT_EQ(designPixel(frame, c.x1 - 1, c.y1 - 1), kRed);
    EXPECT_EQ(designPixel(frame, c.x0 - 1, c.y0), kBlack);
    EXPECT_EQ(designPixel(frame, c.x1, c.y0), kBlack);
    EXPECT_EQ(designPixel(frame, c.x0, c.y0 - 1), kBlack);
    EXPECT_EQ(designPixel(frame, c.x0, c.y1), kBlack);
}

// Each rectangle follows from the 10x10 picture, its scale and its anchor. "topRightSquashed" is
// 10x5 with its upper right corner at (200, 50), hence x 190 to 200 and y 45 to 50.
// "mirroredByScale" has a width of -20 and so extends left from 300 to 280.
INSTANTIATE_TEST_SUITE_P(
    Render, SpritePlacement,
    ::testing::Values(PlacementCase{"centred", Vec2(100, 100), Vec2(0.5f, 0.5f), 1, 1, 95, 95, 105, 105},
                      PlacementCase{"bottomLeftScaled", Vec2(100, 100), Vec2(0, 0), 2, 3, 100, 100, 120, 130},
                      PlacementCase{"topRightSquashed", Vec2(200, 50), Vec2(1, 1), 1, 0.5f, 190, 45, 200, 50},
                      PlacementCase{"mirroredByScale", Vec2(300, 300), Vec2(0, 0), -2, 1, 280, 300, 300,
                                    310}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ARotatedChildFollowsItsWholeParentChain) {
    addImage("quads.png", quadrantImage(20, 20));
    // A plain node has no picture and adds only its transform, which is why the last check can
    // expect black at its position.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(400, 240);
    parent->setRotation(90);  // clockwise: the parent's x axis points down the screen
    parent->setScale(2);
    scene->addChild(parent);
    Sprite* child = Sprite::create("quads.png");
    child->setPosition(50, 0);
    parent->addChild(child);

    engine::Image frame = render();
    // The child's centre: 50 units along the parent's x axis, doubled, pointing down.
    const int cx = 400, cy = 240 - 100;
    // Turned a quarter clockwise: the top-left (red) quadrant now sits top-right, and so on.
    EXPECT_EQ(designPixel(frame, cx - 10, cy + 10), kBlue);
    EXPECT_EQ(designPixel(frame, cx + 10, cy + 10), kRed);
    EXPECT_EQ(designPixel(frame, cx + 10, cy - 10), kGreen);
    EXPECT_EQ(designPixel(frame, cx - 10, cy - 10), kWhite);
    // Doubled: 40 units wide.
    EXPECT_EQ(designPixel(frame, cx + 19, cy), kRed);
    // Half of 40 is 20, so the edge lies at cx + 20; the probes stand one unit to either side of
    // it.
    EXPECT_EQ(designPixel(frame, cx + 21, cy), kBlack);
    EXPECT_EQ(designPixel(frame, 400, 240), kBlack) << "nothing at the parent itself";
}

TEST_F(RenderTest, SheetFramesStoredTurnedAndTrimmedShowUprightAtTheirOffset) {
    // A 20x10 quadrant picture stored turned clockwise at (8, 4) of a sheet.
    std::shared_ptr<engine::Image> picture = quadrantImage(20, 10);
    // The stored region's top left texel comes from the picture's bottom left, as a clockwise turn
    // gives. For the sheet's texel (17, 4), rx is 9 and ry 0, so it takes picture pixel (0, 0),
    // which is red.
    std::shared_ptr<engine::Image> sheet = makeImage(64, 64, [&](int tx, int ty) {
        const int rx = tx - 8, ry = ty - 4;  // in the stored region, 10 wide and 20 tall
        // Yellow fills the rest of the sheet and is expected by no probe, so sampling beside the
        // region shows up.
        if (rx < 0 || ry < 0 || rx >= 10 || ry >= 20) return engine::Color4(255, 255, 0, 255);
        const uint32_t p = picture->pixel(ry, 9 - rx);  // undo the clockwise turn
        // A pixel is packed with red in the top byte and alpha in the lowest; alpha is set to
        // opaque here.
        return engine::Color4(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, 255);
    });
    addImage("sheet.png", sheet);
    addImage("plain.png", picture);

    // Both frames describe the same trimmed picture, so one set of probes serves both. The rotated
    // frame's rectangle gives the upright 20x10 size, though in the sheet it takes up 10x20
    // texels.
    struct Case {
        const char* name;
        engine::SpriteFrame frame;
    } cases[] = {
        {"rotated", engine::SpriteFrame("sheet.png", engine::Rect(8, 4, 20, 10), true, Vec2(3, -2),
                                        engine::Size(30, 20))},
        {"upright", engine::SpriteFrame("plain.png", engine::Rect(0, 0, 20, 10), false, Vec2(3, -2),
                                        engine::Size(30, 20))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the sprite of the first case would stay in the same place and could hide a
        // failure of the second.
        scene->removeAllChildren();
        Sprite* s = Sprite::createWithFrame(c.frame);
        s->setAnchor(Vec2(0, 0));
        s->setPosition(100, 100);
        scene->addChild(s);
        // Anchor and position work on this untrimmed box, so its lower left corner is at (100,
        // 100) and the visible part starts further in.
        EXPECT_EQ(s->contentSize(), engine::Size(30, 20)) << "the untrimmed size";
        engine::Image frame = render();
        // Trimmed picture: x from (30-20)/2+3 = 8, y from (20-10)/2-2 = 3, so [108,128) x [103,113).
        EXPECT_EQ(designPixel(frame, 110, 111), kRed);
        EXPECT_EQ(designPixel(frame, 125, 111), kGreen);
        EXPECT_EQ(designPixel(frame, 110, 104), kBlue);
        EXPECT_EQ(designPixel(frame, 125, 104), kWhite);
        EXPECT_EQ(designPixel(frame, 107, 108), kBlack) << "the trimmed border stays empty";
        // 128 is the first column past the picture and, below, 113 the first row above it.
        EXPECT_EQ(designPixel(frame, 128, 108), kBlack);
        EXPECT_EQ(designPixel(frame, 115, 113), kBlack);
    }
}

// The picture covers 190 to 210 both ways, so the two probes are the centres of opposite
// quadrants. That is enough: the four flip combinations give four different colour pairs. Flipping
// x alone brings green to the top left and blue to the bottom right.
TEST_F(RenderTest, FlipsMirrorThePicture) {
    addImage("quads.png", quadrantImage(20, 20));
    struct Case {
        bool flipX, flipY;
        Rgb topLeft, bottomRight;
    } cases[] = {{false, false, kRed, kWhite},
                 {true, false, kGreen, kBlue},
                 {false, true, kBlue, kGreen},
                 {true, true, kWhite, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        scene->removeAllChildren();
        Sprite* s = Sprite::create("quads.png");
        s->setPosition(200, 200);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        scene->addChild(s);
        engine::Image frame = render();
        EXPECT_EQ(designPixel(frame, 195, 205), c.topLeft);
        EXPECT_EQ(designPixel(frame, 205, 195), c.bottomRight);
    }
}

TEST_F(RenderTest, ColourAndOpacityMultiplyThePictureAndBlendOverWhatIsBehind) {
    addImage("white.png", solidImage(20, 20, engine::Color4(255, 255, 255, 255)));
    addImage("halfred.png", solidImage(20, 20, engine::Color4(255, 0, 0, 128)));

    Sprite* tinted = Sprite::create("white.png");
    tinted->setPosition(100, 100);
    tinted->setColor(engine::Color3(255, 128, 0));
    // Tint and opacity multiply: green is 255 * 128 / 255 = 128, then 128 * 128 / 255 = 64 over
    // black, which gives the expected (128, 64, 0).
    tinted->setOpacity(128);
    scene->addChild(tinted);

    // Opacity reaching a child through a cascading parent.
    engine::Node* fading = engine::Node::create();
    fading->setCascadesOpacity(true);
    fading->setOpacity(64);
    scene->addChild(fading);
    Sprite* child = Sprite::create("white.png");
    child->setPosition(200, 100);
    fading->addChild(child);

    // A half-transparent picture over a white one.
    Sprite* under = Sprite::create("white.png");
    under->setPosition(300, 100);
    scene->addChild(under);
    // Alpha 128 leaves 127 / 255 of the white behind it: red stays at 255 while green and blue
    // drop to 127.
    Sprite* over = Sprite::create("halfred.png");
    over->setPosition(300, 100);
    scene->addChild(over);

    engine::Image frame = render();
    // The allowance of 2 is for rounding in the blending, which need not be exact to the last
    // unit.
    EXPECT_TRUE(near(designPixel(frame, 100, 100), Rgb{128, 64, 0}, 2)) << designPixel(frame, 100, 100);
    EXPECT_TRUE(near(designPixel(frame, 200, 100), Rgb{64, 64, 64}, 2)) << designPixel(frame, 200, 100);
    EXPECT_TRUE(near(designPixel(frame, 300, 100), Rgb{255, 127, 127}, 2)) << designPixel(frame, 300, 100);
}

TEST_F(RenderTest, ChildrenDrawInZOrderThenInOrderOfArrival) {
    addImage("red.png", solidImage(20, 20, engine::Color4(255, 0, 0, 255)));
    addImage("green.png", solidImage(20, 20, engine::Color4(0, 255, 0, 255)));
    addImage("blue.png", solidImage(20, 20, engine::Color4(0, 0, 255, 255)));
    // Puts the sprites on the same spot, so the probed pixel shows whichever is drawn last.
    auto at = [&](const char* file, int z) {
        Sprite* s = Sprite::create(file);
        s->setPosition(100, 100);
        scene->addChild(s, z);
        return s;
    };
    // Blue arrives after red at the same z and green lies below both, so the drawing order is
    // green, red, blue. Moving green to z 5 then has to beat the order of arrival.
    at("red.png", 1);
    Sprite* green = at("green.png", 0);
    at("blue.png", 1);
    EXPECT_EQ(designPixel(render(), 100, 100), kBlue) << "same z: the later one in front";
    scene->reorderChild(green, 5);
    EXPECT_EQ(designPixel(render(), 100, 100), kGreen);

    // A child below z 0 goes behind its parent's own picture.
    Sprite* parent = Sprite::create("red.png");
    parent->setPosition(300, 100);
    scene->addChild(parent);
    Sprite* behind = Sprite::create("blue.png");
    behind->setAnchor(Vec2(0, 0));
    // The child covers the probed pixel as its parent does, so the colour there tells which of the
    // two was drawn later.
    parent->addChild(behind, -1);
    EXPECT_EQ(designPixel(render(), 300, 100), kRed);
    parent->reorderChild(behind, 1);
    EXPECT_EQ(designPixel(render(), 300, 100), kBlue);
}

TEST_F(RenderTest, MissingAndBrokenPicturesShowAsPlaceholdersWithOneLogLinePerFile) {
    TempDir dir;
    {
        // Binary mode keeps the line ends in the signature as written, and the enclosing block
        // closes the stream so that the bytes are on disk before a sprite asks for the file.
        std::ofstream junk(dir.file("broken.png"), std::ios::binary);
        // The signature is a valid one, so the file passes for a PNG at first sight and fails in
        // the decoding after it.
        junk << "\x89PNG\r\n\x1a\n but nothing after the signature makes sense";
    }
    engine::FileUtils::instance().setResourceRoot(dir.path());
    logs.clear();

    Sprite* missing = Sprite::create("nope.png");
    missing->setPosition(100, 100);
    scene->addChild(missing);
    // A second sprite with the same name: the failure has to be remembered per file, not per
    // sprite, for the log count to stay at one.
    Sprite* again = Sprite::create("nope.png");
    again->setPosition(200, 100);
    scene->addChild(again);
    Sprite* broken = Sprite::create("broken.png");
    broken->setPosition(300, 100);
    scene->addChild(broken);
    // Looked up as a frame name and not as a file, so this goes through a different failure path
    // with the same visible result.
    Sprite* unknownFrame = Sprite::createWithFrameName("no_such_frame.png");
    unknownFrame->setPosition(400, 100);
    scene->addChild(unknownFrame);

    // This frame is thrown away. A renderer that tried the files again on each frame would log a
    // second time in the next one, and the counts below would show it.
    render();
    engine::Image frame = render();
    for (int x : {100, 200, 300, 400}) {
        EXPECT_TRUE(isPlaceholderColour(designPixel(frame, x + 4, 100 + 4)))
            << x << ": " << designPixel(frame, x + 4, 104);
        // The placeholder keeps the sprite's 32x32 box.
        EXPECT_TRUE(isPlaceholderColour(designPixel(frame, x - 16, 100 - 16))) << x;
        // The box is 32 units wide around x, so x - 16 is its first column and x + 16 the first
        // one beyond it.
        EXPECT_EQ(designPixel(frame, x + 16, 100), kBlack) << x;
    }
    EXPECT_EQ(logs.count("nope.png"), 1u);
    EXPECT_EQ(logs.count("broken.png"), 1u);
    EXPECT_EQ(logs.count("no_such_frame.png"), 1u);
}
