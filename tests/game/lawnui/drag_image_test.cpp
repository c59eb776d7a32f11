// The drag image: which picture each card's index shows, how a drag shows,
// moves and drops it, and the lifts that come with no drag at all.

#include <ostream>
#include <set>
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/bone.h"
#include "engine/sprite.h"
#include "game/actors/cBuyPopup.h"
#include "lawn_fakes.h"

namespace {

// Puts a fresh cBuyPopup on the level for each test and drives it straight through touchMove and
// touchEnded, with no touch dispatcher in between. What came of it is read back through getImage,
// childCount and getCurrent. The table cases look at the pictures before any drag; the tests after
// them look at what a drag, a lift or the popup's removal leaves behind. The popup is held by a
// plain pointer, so a test that takes it off the level must hold its own reference first.
class DragImage : public LawnTest {
  protected:
    void SetUp() override {
        LawnTest::SetUp();
        popup = cBuyPopup::create();
        level->addChild(popup, 99999);
    }
    // Whether image `index` is on the layer and visible.
    bool isShown(int index) const {
        // An index without a picture gives null and counts as not shown. Being visible is not
        // enough: a picture that is off the layer does not count either.
        engine::Node* image = popup->getImage(index);
        return image && image->parent() == popup && image->isVisible();
    }
    int shownCount() const {
        int n = 0;
        // Goes over the whole table, so a picture left behind by an earlier drag raises the count.
        for (int i = 0; i < cBuyPopup::IMAGE_COUNT; ++i) n += isShown(i) ? 1 : 0;
        return n;
    }
    cBuyPopup* popup = nullptr;
};

// --- the index table ------------------------------------------------------------------------

struct ImageCase {
    int index;
    const char* what;
    const char* skeleton;  // the skeleton shown, or null for a picture file
    const char* file;      // the picture file on an empty skeleton
    float scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ImageCase. Failures then name the card.
void PrintTo(const ImageCase& c, std::ostream* out) {
    *out << c.index << " " << c.what;
}

class DragImageTable : public DragImage, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(DragImageTable, ShowsTheCardsPlantOrItem) {
    const ImageCase& c = GetParam();
    // Items made from a picture file are armatures too, with the picture as a child. The cast
    // gives null for a null image as well, so one assertion covers both.
    auto* image = dynamic_cast<engine::Armature*>(popup->getImage(c.index));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->isVisible()) << "prebuilt hidden";
    EXPECT_EQ(image->parent(), nullptr) << "off the layer until a drag";
    EXPECT_FLOAT_EQ(image->scaleX(), c.scale);
    if (c.skeleton) {
        EXPECT_EQ(image->armatureName(), c.skeleton);
        EXPECT_EQ(image->animation().currentMovementIndex(), 0);
    } else {
        EXPECT_TRUE(image->bones().empty()) << "an empty skeleton holding the picture";
        // Must be fatal: with no child, reading children()[0] below would be out of range.
        ASSERT_EQ(image->childCount(), 1u);
        auto* picture = dynamic_cast<engine::Sprite*>(image->children()[0]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->imageFile(), c.file);
        EXPECT_FALSE(picture->isPlaceholder());
    }
    EXPECT_EQ(logs.errors(), 0u);
}

// Each row sets either a skeleton or a file, and the null one picks the branch in the test. The
// indexes are written by hand, so a new picture needs its own row. Only index 9 is drawn at double
// scale.
INSTANTIATE_TEST_SUITE_P(
    Indices, DragImageTable,
    ::testing::Values(ImageCase{0, "sun flower", "animFlower", nullptr, 1.f},
                      ImageCase{1, "gun", "animCannon", nullptr, 1.f},
                      ImageCase{2, "wall", "animStone", nullptr, 1.f},
                      ImageCase{3, "frozen gun", "animFlowerSlow", nullptr, 1.f},
                      ImageCase{4, "tomato bomb", "animPlantBoom", nullptr, 1.f},
                      ImageCase{5, "carrot shooter", "animCarrot", nullptr, 1.f},
                      ImageCase{6, "coin flower", "animHoaMai", nullptr, 1.f},
                      ImageCase{7, "LIGHT", "animFlowerLight", nullptr, 1.f},
                      ImageCase{8, "BOOST", nullptr, "Shop_item_powerup.png", 1.f},
                      ImageCase{9, "upgraded tomato bomb", "animPlantBoom_upgrade", nullptr, 2.f},
                      ImageCase{10, "WATER", nullptr, "Shop_item_potion.png", 1.f},
                      ImageCase{11, "TANGLE RING", nullptr, "Shop_item_tangle_ring.png", 1.f}));

TEST_F(DragImage, EveryPictureIsItsOwnAndOutsideTheTableThereIsNone) {
    std::set<engine::Node*> distinct;
    // Two indexes sharing one node would leave the set one short of IMAGE_COUNT. Pictures must not
    // be shared, since each holds its own position, parent and visibility.
    for (int i = 0; i < cBuyPopup::IMAGE_COUNT; ++i) distinct.insert(popup->getImage(i));
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(cBuyPopup::IMAGE_COUNT));
    EXPECT_EQ(popup->getImage(-1), nullptr);
    EXPECT_EQ(popup->getImage(cBuyPopup::IMAGE_COUNT), nullptr);
}

TEST_F(DragImage, TheSunFlowersGlowAndTheWallsShieldComeOnlyWithPlanting) {
    auto* flower = static_cast<engine::Armature*>(popup->getImage(0));
    engine::Bone* glow = flower->bone("head_light");
    ASSERT_NE(glow, nullptr);
    // The glow is held back twice, by the bone's opacity and by its hidden display node, and both
    // are checked.
    EXPECT_EQ(glow->opacity(), 0);
    ASSERT_NE(glow->displayNode(), nullptr);
    EXPECT_FALSE(glow->displayNode()->isVisible());
    engine::Bone* shield = static_cast<engine::Armature*>(popup->getImage(2))->bone("shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->isVisibleInTree());
}

// --- drags ----------------------------------------------------------------------------------

TEST_F(DragImage, FollowsTheFingerAndGoesOnTheLift) {
    // There is no separate call to begin a drag: the first move with a valid index starts it and
    // places the picture.
    popup->touchMove(engine::Vec2(300, 200), 1);
    EXPECT_TRUE(popup->isDragging());
    EXPECT_TRUE(isShown(1));
    EXPECT_EQ(popup->getImage(1)->position(), engine::Vec2(300, 200));
    popup->touchMove(engine::Vec2(340, 180), 1);
    EXPECT_EQ(popup->getImage(1)->position(), engine::Vec2(340, 180));
    EXPECT_EQ(shownCount(), 1);

    popup->touchEnded(engine::Vec2(340, 180));
    EXPECT_FALSE(popup->isDragging());
    EXPECT_EQ(popup->getCurrent(), nullptr);
    EXPECT_EQ(shownCount(), 0);
    // The lift takes the picture off the layer as well as hiding it.
    EXPECT_EQ(popup->childCount(), 0u);
    EXPECT_NE(popup->getImage(1), nullptr) << "kept for the next drag";
}

TEST_F(DragImage, ADragKeepsThePictureItStartedWith) {
    popup->touchMove(engine::Vec2(300, 200), 4);
    // The index of a later move is ignored while a drag runs: picture 4 stays and only its
    // position follows, to (310, 200).
    popup->touchMove(engine::Vec2(310, 200), 9);
    EXPECT_TRUE(isShown(4));
    EXPECT_FALSE(isShown(9));
    EXPECT_EQ(popup->getImage(4)->position(), engine::Vec2(310, 200));
}

TEST_F(DragImage, TheNextDragShowsItsOwnCard) {
    popup->touchMove(engine::Vec2(300, 200), 0);
    popup->touchEnded(engine::Vec2(300, 200));
    popup->touchMove(engine::Vec2(420, 260), 10);
    EXPECT_TRUE(isShown(10));
    EXPECT_FALSE(isShown(0));
    EXPECT_EQ(shownCount(), 1);
    popup->touchEnded(engine::Vec2(420, 260));
    // Index 0 was already shown and lifted once, so this fails if a lift destroys the picture or
    // leaves it hidden for good.
    popup->touchMove(engine::Vec2(500, 100), 0);
    EXPECT_TRUE(isShown(0)) << "a picture comes back for a later drag";
}

TEST_F(DragImage, AMoveWithoutAPictureShowsNothingAndALaterOneStillStartsTheDrag) {
    // IMAGE_NONE is an ordinary value, not a bad index: it logs no error and leaves the drag
    // unstarted, so the next move can still choose picture 11.
    popup->touchMove(engine::Vec2(300, 200), cBuyPopup::IMAGE_NONE);
    EXPECT_FALSE(popup->isDragging());
    EXPECT_EQ(shownCount(), 0);
    popup->touchMove(engine::Vec2(320, 210), 11);
    EXPECT_TRUE(isShown(11));
    EXPECT_EQ(popup->getImage(11)->position(), engine::Vec2(320, 210));
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(DragImage, AnIndexOutsideTheTableIsLoggedAndShowsNothing) {
    popup->touchMove(engine::Vec2(300, 200), cBuyPopup::IMAGE_COUNT);
    // The first bad move started no drag, so this one has its index checked afresh. One error for
    // each move makes the 2 expected below.
    popup->touchMove(engine::Vec2(300, 200), -2);
    EXPECT_FALSE(popup->isDragging());
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(errorsAbout("outside 0..11"), 2u);
}

// The level lifts every board touch through the layer, most of them taps.
TEST_F(DragImage, ATapThatEndsBeforeAnyDragIsSafe) {
    popup->touchEnded(engine::Vec2(300, 200));
    // The second lift shows that the first left no state behind that another lift would trip over.
    popup->touchEnded(engine::Vec2(300, 200));
    EXPECT_EQ(popup->getCurrent(), nullptr);
    EXPECT_EQ(popup->childCount(), 0u);
    popup->touchMove(engine::Vec2(300, 200), 3);
    EXPECT_TRUE(isShown(3)) << "the taps left the next drag alone";
}

TEST_F(DragImage, AfterTheLevelTookItAwayADragShowsNothingAndALiftIsSafe) {
    popup->touchMove(engine::Vec2(300, 200), 2);
    // Must come before removeFromParent: the level's reference goes with the removal, and the
    // calls below still use the popup.
    engine::RefPtr<cBuyPopup> kept(popup);
    popup->removeFromParent();  // the level's exit, mid-drag
    EXPECT_EQ(popup->childCount(), 0u);
    EXPECT_EQ(popup->getImage(2), nullptr) << "the pictures are let go of";
    popup->touchEnded(engine::Vec2(300, 200));
    // With its pictures gone the popup has nothing to show, so even an index that worked before
    // must add no child.
    popup->touchMove(engine::Vec2(300, 200), 2);
    EXPECT_EQ(popup->childCount(), 0u);
    EXPECT_EQ(popup->getCurrent(), nullptr);
}

}  // namespace
