#include "engine/sprite.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/log.h"
#include "sheet_test_env.h"

using namespace engine;

using SpriteTest = SheetTest;

TEST_F(SpriteTest, ImageFileSpriteTakesTheImageSizeAndKeepsItsTexture) {
    writePng("nodes/alert_box2.png", solid(48, 20, 0x336699FF));
    Sprite* s = Sprite::create("nodes/alert_box2.png");
    EXPECT_EQ(s->contentSize(), Size(48, 20));
    EXPECT_EQ(s->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(s->isPlaceholder());
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->displayFrame().textureRect(), Rect(0, 0, 48, 20));
    EXPECT_EQ(s->imageFile(), "nodes/alert_box2.png");

    // Dropping the image from the cache leaves the sprite drawn.
    TextureCache::instance().remove("nodes/alert_box2.png");
    // The sprite must hold the texture itself; if it relied on the cache's entry, it would lose
    // its picture here.
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->texture()->width(), 48);
}

TEST_F(SpriteTest, MissingImageGivesAPlaceholderAndOneErrorLinePerFile) {
    LogCapture log;
    Sprite* a = Sprite::create("Nuclear_hole.png");
    Sprite* b = Sprite::create("Nuclear_hole.png");
    Sprite* c = Sprite::create("highlight_red.png");
    for (Sprite* s : {a, b, c}) {
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(s->texture(), nullptr);
        EXPECT_EQ(s->contentSize(), Sprite::kPlaceholderSize);
        EXPECT_EQ(s->quadRect(), Rect(Vec2(), Sprite::kPlaceholderSize));
    }
    // Three sprites but two files: the second request for the same missing image adds no line, so
    // the total is 2.
    EXPECT_EQ(log.count("Nuclear_hole.png"), 1u);
    EXPECT_EQ(log.count("highlight_red.png"), 1u);
    EXPECT_EQ(log.errors(), 2u);

    // The sprite still works as a node, and shows the image once it exists.
    a->setPosition(10, 20);
    writePng("Nuclear_hole.png", solid(6, 4, 0xFFFFFFFF));
    // Drops whatever the cache holds under this name after the failed attempts, so that
    // setImageFile() has to look for the file again. writePng() has already purged the cached file
    // lookups.
    TextureCache::instance().remove("Nuclear_hole.png");
    a->setImageFile("Nuclear_hole.png");
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(a->contentSize(), Size(6, 4));
}

TEST_F(SpriteTest, FrameSpriteShowsTheFrameAtItsUntrimmedSize) {
    // Puts a generated image under the texture name that the sheet refers to, so no PNG is needed
    // on disk. It has to be there before the sprite is created.
    TextureCache::instance().add("sheets/units0.png", std::make_shared<Image>(solid(128, 64, 0x00FF00FF)));
    ASSERT_TRUE(SpriteFrameCache::instance().addFramesFromFile("sheets/units0.plist"));

    Sprite* s = Sprite::createWithFrameName("levelup/upgrade_icon.png");
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->frameName(), "levelup/upgrade_icon.png");
    // The node takes the untrimmed 24x28, not the 16x16 picture, so trimming a sheet does not
    // change the layout.
    EXPECT_EQ(s->contentSize(), Size(24, 28));
    EXPECT_EQ(s->displayFrame().textureRect(), Rect(2, 44, 16, 16));
    EXPECT_EQ(s->quadRect(), Rect(1, 10, 16, 16));
    EXPECT_EQ(s->texture(), TextureCache::instance().get("sheets/units0.png"));

    // Stretching the node stretches the quad with it.
    s->setContentSize(Size(48, 56));
    // The scale is 48/24 = 2 across and 56/28 = 2 up, and it applies to the quad's origin as well
    // as its size: (1,10,16,16) becomes (2,20,32,32).
    EXPECT_EQ(s->quadRect(), Rect(2, 20, 32, 32));

    // The sprite keeps its own copy: removing the sheet does not change it.
    SpriteFrameCache::instance().removeFramesFromFile("sheets/units0.plist");
    EXPECT_EQ(s->displayFrame().rect(), Rect(2, 44, 16, 16));

    s->setFrameName("zombie/Zombie0/zombie0_bucket_1.png");  // gone with its sheet
    // A failed change of frame replaces the old picture with the placeholder; it does not leave
    // the previous frame showing.
    EXPECT_TRUE(s->isPlaceholder());
}

// Where the frame's pixels go, worked out from the frame and the size alone:
// the sprite keeps its quad between changes, and must keep it equal to this.
Rect quadOf(const SpriteFrame& frame, Size size) {
    const Rect q = frame.quadRect();
    const float sx = size.width / frame.originalSize().width, sy = size.height / frame.originalSize().height;
    return Rect(q.origin.x * sx, q.origin.y * sy, q.size.width * sx, q.size.height * sy);
}

// The frame and the size change in either order, and the sprite draws the
// quad of what it shows now, at the size it has now.
TEST_F(SpriteTest, TheQuadFollowsTheFrameShownAndTheSizeWhicheverChangesLast) {
    LogCapture log;
    TextureCache::instance().add("sheets/units0.png", std::make_shared<Image>(solid(128, 64, 0x00FF00FF)));
    ASSERT_TRUE(SpriteFrameCache::instance().addFramesFromFile("sheets/units0.plist"));
    const SpriteFrame icon = *SpriteFrameCache::instance().frame("levelup/upgrade_icon.png");
    const SpriteFrame bullet = *SpriteFrameCache::instance().frame("flower/Carrot/Carrot_bullet.png");
    const SpriteFrame shifted("sheets/units0.png", Rect(4, 4, 10, 6), true, Vec2(-2, 3), Size(20, 12));

    Sprite* s = Sprite::createWithFrameName("levelup/upgrade_icon.png");
    s->setContentSize(Size(48, 14));
    EXPECT_EQ(s->quadRect(), quadOf(icon, Size(48, 14)));
    s->setFrameName("flower/Carrot/Carrot_bullet.png");  // a new frame brings its own size
    EXPECT_EQ(s->quadRect(), quadOf(bullet, Size(30, 20)));
    s->setContentSize(Size(15, 40));
    EXPECT_EQ(s->quadRect(), quadOf(bullet, Size(15, 40)));
    s->setDisplayFrame(shifted);
    EXPECT_EQ(s->quadRect(), quadOf(shifted, Size(20, 12)));
    s->setFrameName("no/such_frame.png");  // a placeholder fills the node, whatever its size
    EXPECT_EQ(s->quadRect(), Rect(Vec2(), Sprite::kPlaceholderSize));
    s->setContentSize(Size(50, 40));
    EXPECT_EQ(s->quadRect(), Rect(0, 0, 50, 40));
    s->setImageFile("");
    EXPECT_EQ(s->quadRect(), Rect());
    s->setDisplayFrame(icon);
    EXPECT_EQ(s->quadRect(), quadOf(icon, Size(24, 28)));
}

TEST_F(SpriteTest, UnknownFrameGivesAPlaceholderAndOneErrorLinePerName) {
    LogCapture log;
    Sprite* a = Sprite::createWithFrameName("Fog_1.png");
    Sprite* b = Sprite::createWithFrameName("Fog_1.png");
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_TRUE(b->isPlaceholder());
    EXPECT_EQ(a->contentSize(), Sprite::kPlaceholderSize);
    EXPECT_EQ(log.count("Fog_1.png"), 1u);
    EXPECT_EQ(log.errors(), 1u);
}

TEST_F(SpriteTest, FrameWhoseTextureIsMissingKeepsItsGeometry) {
    LogCapture log;
    // No texture is added this time, so the frame is found but its PNG is not. The size still
    // comes from the frame, which keeps the layout right without the picture.
    ASSERT_TRUE(SpriteFrameCache::instance().addFramesFromFile("sheets/units0.plist"));
    Sprite* s = Sprite::createWithFrameName("flower/Carrot/Carrot_bullet.png");
    EXPECT_EQ(s->contentSize(), Size(30, 20));
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(log.count("sheets/units0.png"), 1u);
}

TEST_F(SpriteTest, EmptySpriteHasNoSizeAndIsNotAPlaceholder) {
    LogCapture log;
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->contentSize(), Size());
    EXPECT_FALSE(s->isPlaceholder());
    // An empty name means "no image" and not a missing file, so there is neither a placeholder nor
    // an error line.
    s->setImageFile("");
    EXPECT_EQ(s->contentSize(), Size());
    EXPECT_EQ(log.errors(), 0u);
}
