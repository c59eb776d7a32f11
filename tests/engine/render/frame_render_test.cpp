// The frame as a whole: the view's resolution policy, the director's draw
// step, PNG output and how long uploads are kept.

#include "engine/design_resolution.h"
#include "engine/render/display.h"
#include "engine/sprite.h"
#include "render_test_env.h"
#include "temp_dir.h"

using namespace rendertest;
using engine::Vec2;

namespace {

// Counts how often the scene is drawn without putting anything on the frame.
class DrawCounter : public engine::Node {
  public:
    void draw(engine::RenderContext&, const engine::Affine&) override { ++draws; }
    int draws = 0;
};

}  // namespace

TEST_F(RenderTest, ShowAllLetterboxesTheDesignAreaAndKeepsTheBarsBlack) {
    // A frame wider than the design: bars left and right.
    engine::DesignResolution view("test", engine::Size(1000, 480));
    // The smaller of the two ratios wins: min(1000/800, 480/480) = 1. The design area keeps its
    // 800 pixels, and the 200 left over become bars at columns 0 to 99 and 900 to 999.
    view.setDesignSize(engine::Size(800, 480), engine::ResolutionPolicy::ShowAll);
    auto wide = engine::Renderer::createOffscreen(1000, 480);
    addImage("white.png", solidImage(800, 480, engine::Color4(255, 255, 255, 255)));
    addImage("red.png", solidImage(100, 100, engine::Color4(255, 0, 0, 255)));
    engine::Sprite* backdrop = engine::Sprite::create("white.png");
    backdrop->setAnchor(Vec2(0, 0));
    scene->addChild(backdrop);
    // Outside the design area: must not show in the bar.
    engine::Sprite* outside = engine::Sprite::create("red.png");
    // Centred on x = -50 and 100 wide, it spans design x -100 to 0, which is exactly the left bar.
    // Without clipping, the pixel read at column 60 would be red.
    outside->setPosition(-50, 240);
    scene->addChild(outside);

    wide->renderScene(scene, &view);
    engine::Image frame = wide->frameImage();
    EXPECT_EQ(pixelAt(frame, 99, 240), kBlack);
    EXPECT_EQ(pixelAt(frame, 100, 240), kWhite);
    EXPECT_EQ(pixelAt(frame, 899, 240), kWhite);
    EXPECT_EQ(pixelAt(frame, 900, 240), kBlack);
    EXPECT_EQ(pixelAt(frame, 60, 240), kBlack) << "content outside the design area stays out of the bars";
}

TEST_F(RenderTest, NoBorderFillsTheFrameAndCropsTheOverflow) {
    // A taller frame: scaled by 600/480 = 1.25, so 1000 wide, 100 cropped each side.
    engine::DesignResolution view("test", engine::Size(800, 600));
    // Here the larger ratio wins, max(800/800, 600/480), so the frame is filled and the width
    // overflows.
    view.setDesignSize(engine::Size(800, 480), engine::ResolutionPolicy::NoBorder);
    auto tall = engine::Renderer::createOffscreen(800, 600);
    addImage("red.png", solidImage(80, 480, engine::Color4(255, 0, 0, 255)));
    addImage("green.png", solidImage(8, 8, engine::Color4(0, 255, 0, 255)));
    engine::Sprite* cropped = engine::Sprite::create("red.png");
    cropped->setAnchor(Vec2(0, 0));
    scene->addChild(cropped);
    engine::Sprite* marker = engine::Sprite::create("green.png");
    marker->setAnchor(Vec2(0, 0));
    marker->setPosition(400, 240);
    scene->addChild(marker);

    tall->renderScene(scene, &view);
    engine::Image frame = tall->frameImage();
    // Design x 0 maps to -100 and 80 maps to -100 + 80 * 1.25 = 0, so the red strip ends just
    // before the first visible column.
    EXPECT_EQ(pixelAt(frame, 0, 300), kBlack) << "design x 0..80 is off the frame";
    // Design (400, 240) lands at frame (-100 + 400 * 1.25, 600 - 240 * 1.25) = (400, 300), 10 pixels wide.
    EXPECT_EQ(pixelAt(frame, 400, 299), kGreen);
    // The marker's 8 units become 10 pixels. Its anchor is the lower left corner and rows count
    // downwards, so it covers columns 400 to 409 and rows 290 to 299; the two black checks lie one
    // pixel outside.
    EXPECT_EQ(pixelAt(frame, 409, 290), kGreen);
    EXPECT_EQ(pixelAt(frame, 410, 290), kBlack);
    EXPECT_EQ(pixelAt(frame, 400, 300), kBlack);
}

TEST_F(RenderTest, TheDirectorDrawsOnlyWhileADisplayExists) {
    addImage("red.png", solidImage(10, 10, engine::Color4(255, 0, 0, 255)));
    auto* counter = engine::makeAutoreleased<DrawCounter>();
    scene->addChild(counter);
    engine::Sprite* s = engine::Sprite::create("red.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    tick(3);
    EXPECT_EQ(counter->draws, 0) << "nobody pays for drawing without a display";

    std::unique_ptr<engine::Display> display = engine::Display::create(800, 480);
    ASSERT_NE(display, nullptr);
    tick(2);
    // One draw for each frame run since the display was created; the three frames before it added
    // nothing.
    EXPECT_EQ(counter->draws, 2);
    EXPECT_EQ(display->framesDrawn(), 2u);
    EXPECT_EQ(designPixel(display->renderer().frameImage(), 100, 100), kRed);

    // Destroying the display is enough to stop the drawing: the next frame leaves the count at 2.
    display.reset();
    tick();
    EXPECT_EQ(counter->draws, 2);
}

TEST_F(RenderTest, AViewTooLargeToDrawIsRefusedWithItsOwnSize) {
    // Past the int range, a conversion from float once wrapped this into a negative side.
    for (engine::Size frame : {engine::Size(3e9f, 480), engine::Size(800, 100000)}) {
        // `Display::create()` is called without a size below, so the frame size has to come from
        // the director's view.
        engine::Director::instance().setView(std::make_unique<engine::DesignResolution>("test", frame));
        // Each size must be reported by its own attempt, so the messages of the previous round are
        // dropped.
        logs.clear();
        EXPECT_EQ(engine::Display::create(), nullptr);
        // Goes through `long long` because 3e9 does not fit an `int`; the float holds it exactly,
        // so the text is "3000000000x480". The second size does fit, and must be refused as well.
        const std::string size = std::to_string(static_cast<long long>(frame.width)) + "x" +
                                 std::to_string(static_cast<long long>(frame.height));
        EXPECT_EQ(logs.count(size + " frame", "render"), 1u) << size;
    }
}

TEST_F(RenderTest, AWrittenPngReadsBackAsTheFrame) {
    addImage("quads.png", quadrantImage(64, 64));
    engine::Sprite* s = engine::Sprite::create("quads.png");
    s->setPosition(123, 321);
    // The turn and the off-centre position leave no symmetry, so a flipped or shifted file could
    // not compare equal.
    s->setRotation(20);
    scene->addChild(s);
    engine::Image frame = render();
    TempDir dir;
    ASSERT_TRUE(renderer->writePng(dir.file("frame.png")));
    std::shared_ptr<engine::Image> back = engine::Image::decodeFile(dir.file("frame.png"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 800);
    ASSERT_EQ(back->height(), 480);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(back->pixels(), frame.pixels());
    // Pixels are packed with red in the top byte and alpha in the lowest, so this is black with
    // alpha 255.
    EXPECT_EQ(frame.pixel(0, 0), 0x000000FFu) << "opaque black where nothing is drawn";
}

TEST_F(RenderTest, UploadsAreKeptWhileTheirImageLivesAndDroppedAfter) {
    addImage("red.png", solidImage(10, 10, engine::Color4(255, 0, 0, 255)));
    engine::Sprite* s = engine::Sprite::create("red.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    render();
    EXPECT_EQ(renderer->stats().textures, 1u);

    // The cache lets go, but the sprite still holds the picture: still drawn.
    engine::TextureCache::instance().removeUnused();
    engine::TextureCache::instance().remove("red.png");
    EXPECT_EQ(designPixel(render(), 100, 100), kRed);
    EXPECT_EQ(renderer->stats().textures, 1u);

    s->removeFromParent();
    // Leaving the scene does not free the sprite while the autorelease pool still holds a
    // reference from its creation. Draining releases that, and with it the last hold on the
    // picture.
    engine::AutoreleasePool::drain();
    // The count is read after another render, so an upload may outlive its image until then.
    render();
    EXPECT_EQ(renderer->stats().textures, 0u);

    // A new picture under the old name is uploaded afresh, not mistaken for the old one.
    addImage("red.png", solidImage(10, 10, engine::Color4(0, 0, 255, 255)));
    engine::Sprite* again = engine::Sprite::create("red.png");
    again->setPosition(100, 100);
    scene->addChild(again);
    // The new image may even be allocated where the old one was, so neither the name nor the
    // address is enough to recognise an upload.
    EXPECT_EQ(designPixel(render(), 100, 100), kBlue);
}

TEST_F(RenderTest, AHugelyScaledPictureCrossingTheFrameEdgeKeepsItsTexelBoundaries) {
    // 2x2 texels, each 200 units wide once scaled; the left column lies off the frame.
    addImage("quads2.png", quadrantImage(2, 2));
    engine::Sprite* s = engine::Sprite::create("quads2.png");
    // The 2x2 picture becomes 400 units square, centred on (0, 240): x -200 to 200, y 40 to 440.
    // The frame shows its right column, green for y 240 to 439 and white for y 40 to 239.
    s->setScale(200);
    s->setPosition(0, 240);
    scene->addChild(s);
    engine::Image frame = render();
    EXPECT_EQ(designPixel(frame, 0, 300), kGreen);
    EXPECT_EQ(designPixel(frame, 199, 439), kGreen);
    EXPECT_EQ(designPixel(frame, 10, 240), kGreen);
    // One row below the green pixel above: the texels meet between y 239 and 240 with no blended
    // row.
    EXPECT_EQ(designPixel(frame, 10, 239), kWhite);
    EXPECT_EQ(designPixel(frame, 199, 40), kWhite);
    // The last three points lie just past the right, top and bottom edges, so rounding the clipped
    // picture outwards would show here.
    EXPECT_EQ(designPixel(frame, 200, 300), kBlack);
    EXPECT_EQ(designPixel(frame, 10, 440), kBlack);
    EXPECT_EQ(designPixel(frame, 10, 39), kBlack);
}
