// Registering skeleton files the ways the game does: with or without the
// sheet, again and again, and taking them away, with the sprite sheets
// following along.

#include "anim_test_env.h"

using engine::ArmatureDataManager;
using engine::SpriteFrameCache;

namespace {
// The path doubles as the registration key taken by isFileRegistered() and removeArmatureFile().
// Armatures are looked up by their own name instead, here "walker".
const char* kWalker = "publish/walker.ExportJson";
}

TEST_F(AnimTest, TheExportAloneRegistersTheArmatureAndTheSheetBesideIt) {
    auto& manager = ArmatureDataManager::instance();
    // No sheet is passed, so the manager has to derive one from the export's path:
    // publish/walker.ExportJson leads to publish/walker0.plist.
    ASSERT_TRUE(manager.addArmatureFile(kWalker));
    EXPECT_TRUE(manager.isFileRegistered(kWalker));
    ASSERT_NE(manager.armatureData("walker"), nullptr);
    EXPECT_TRUE(SpriteFrameCache::instance().isSheetLoaded("publish/walker0.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("walker/head_2.png"));
}

TEST_F(AnimTest, AnExportMayNameItsSheets) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFile("publish/orbit.ExportJson"));
    EXPECT_TRUE(SpriteFrameCache::instance().isSheetLoaded("publish/orbit_sheet.plist"));
    // Sheets named by the export replace the derived name, so orbit0.plist must not be loaded in
    // addition to orbit_sheet.plist.
    EXPECT_FALSE(SpriteFrameCache::instance().isSheetLoaded("publish/orbit0.plist"));
}

TEST_F(AnimTest, RegisteringWithImageAndSheetLoadsThatSheet) {
    auto& manager = ArmatureDataManager::instance();
    // This overload takes image, sheet and export in that order; the export still comes last and
    // is still the key.
    ASSERT_TRUE(manager.addArmatureFile("publish/walker0.png", "publish/walker0.plist", kWalker));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("walker/body.png"));
    EXPECT_NE(engine::Armature::create("walker"), nullptr);
}

// The game registers a file on every plant and bullet it makes.
TEST_F(AnimTest, RegisteringAgainIsHarmless) {
    auto& manager = ArmatureDataManager::instance();
    ASSERT_TRUE(manager.addArmatureFile(kWalker));
    // Kept for the identity check after the loop, which compares the object itself and not its
    // contents.
    auto first = manager.armatureData("walker");
    // Capturing starts after the first registration, so whatever that one logs is not counted.
    engine::LogCapture logs;
    // Both overloads are mixed on one key: 100 more calls must leave a single armature and no log
    // line of any level.
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(manager.addArmatureFile(kWalker));
        EXPECT_TRUE(manager.addArmatureFile("publish/walker0.png", "publish/walker0.plist", kWalker));
    }
    EXPECT_EQ(logs.records().size(), 0u);
    EXPECT_EQ(manager.armatureData("walker"), first) << "not read again";
    EXPECT_EQ(manager.armatureCount(), 1u);
}

// Screens empty the frame cache between levels while the registrations stay.
TEST_F(AnimTest, RegisteringAgainAfterTheFrameCacheWasEmptiedBringsTheSheetBack) {
    auto& manager = ArmatureDataManager::instance();
    ASSERT_TRUE(manager.addArmatureFile("publish/walker0.png", "publish/walker0.plist", kWalker));
    ASSERT_TRUE(manager.addArmatureFile("publish/orbit.ExportJson"));
    // Only the frames go; both files stay registered. The calls below therefore take the already
    // registered path, which still has to check the sheets. For orbit no sheet is passed, so its
    // name must come from what the manager kept.
    SpriteFrameCache::instance().clear();
    EXPECT_TRUE(manager.addArmatureFile("publish/walker0.png", "publish/walker0.plist", kWalker));
    EXPECT_TRUE(manager.addArmatureFile("publish/orbit.ExportJson"));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("walker/body.png"));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("orbit/moon.png"));
}

TEST_F(AnimTest, UnregisteringRemovesTheDataAndTheSheetsFrames) {
    auto& manager = ArmatureDataManager::instance();
    ASSERT_TRUE(manager.addArmatureFile(kWalker));
    // A second file is registered so that the removal can be seen to touch only walker's data and
    // frames.
    ASSERT_TRUE(manager.addArmatureFile("publish/orbit.ExportJson"));
    manager.removeArmatureFile(kWalker);
    EXPECT_FALSE(manager.isFileRegistered(kWalker));
    EXPECT_EQ(manager.armatureData("walker"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::instance().hasFrame("walker/body.png"));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("orbit/moon.png")) << "other files stay";
    EXPECT_NE(manager.armatureData("orbit"), nullptr);

    // Opened just before the failing create, so the count below covers that call and the two
    // removals together.
    engine::LogCapture logs;
    EXPECT_EQ(engine::Armature::create("walker"), nullptr);
    // Files never registered (or already gone) are ignored quietly.
    manager.removeArmatureFile(kWalker);
    manager.removeArmatureFile("publish/animZombie3.ExportJson");
    EXPECT_EQ(logs.errors(), 1u);  // only the failed create

    // And it can come back.
    ASSERT_TRUE(manager.addArmatureFile(kWalker));
    EXPECT_NE(engine::Armature::create("walker"), nullptr);
}

TEST_F(AnimTest, TheNextRunOfTheEngineStartsWithNoSkeletons) {
    // The manager is fetched anew on every line and not held in a reference across
    // restartEngine(), so nothing here relies on the old instance.
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFile(kWalker));
    restartEngine();
    useFixtures();
    EXPECT_FALSE(ArmatureDataManager::instance().isFileRegistered(kWalker));
    EXPECT_EQ(ArmatureDataManager::instance().armatureCount(), 0u);
    EXPECT_TRUE(ArmatureDataManager::instance().addArmatureFile(kWalker));
}

TEST_F(AnimTest, MissingAndBrokenFilesAreReportedByName) {
    auto& manager = ArmatureDataManager::instance();
    engine::LogCapture logs;
    EXPECT_FALSE(manager.addArmatureFile("publish/nowhere.ExportJson"));
    ASSERT_EQ(logs.errors(), 1u);
    EXPECT_TRUE(logs.contains("publish/nowhere.ExportJson", "anim"));
    EXPECT_TRUE(logs.contains("cannot read"));

    // Emptied between the stages so that each count starts from zero.
    logs.clear();
    EXPECT_FALSE(manager.addArmatureFile("publish/broken.ExportJson"));
    ASSERT_EQ(logs.errors(), 1u);
    EXPECT_TRUE(logs.contains("publish/broken.ExportJson: not JSON"));
    EXPECT_FALSE(manager.isFileRegistered("publish/broken.ExportJson"));

    // Asked again (as the game does on every creation): no new error line.
    logs.clear();
    // The result is still false, so callers see the failure each time and only the log goes quiet.
    // As the path does not count as registered, the manager has to remember the failure
    // separately.
    EXPECT_FALSE(manager.addArmatureFile("publish/broken.ExportJson"));
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(AnimTest, ALaterFileMayRedefineAnArmature) {
    auto& manager = ArmatureDataManager::instance();
    // Both texts define "dup" and differ in their movement, "a" or "b", so the first movement's
    // name tells which definition is held.
    const std::string v1 =
        R"({"version": 1, "armatures": [{"name": "dup", "movements": [{"name": "a", "duration": 2}]}]})";
    const std::string v2 =
        R"({"version": 1, "armatures": [{"name": "dup", "movements": [{"name": "b", "duration": 3}]}]})";
    // The text is handed over directly, and the given name only serves as the registration key and
    // in messages.
    ASSERT_TRUE(manager.addArmatureData("one.ExportJson", v1.data(), v1.size()));
    engine::LogCapture logs;
    // Redefining succeeds but leaves a log line naming the earlier file.
    ASSERT_TRUE(manager.addArmatureData("two.ExportJson", v2.data(), v2.size()));
    EXPECT_TRUE(logs.contains("replaces the one from one.ExportJson"));
    EXPECT_EQ(manager.armatureData("dup")->movements[0].name, "b");
    // Dropping the first file leaves the second's armature alone.
    manager.removeArmatureFile("one.ExportJson");
    // An armature belongs to the file that defined it last. Removing one.ExportJson must compare
    // owners and not just erase every name that file once brought.
    ASSERT_NE(manager.armatureData("dup"), nullptr);
    manager.removeArmatureFile("two.ExportJson");
    EXPECT_EQ(manager.armatureData("dup"), nullptr);
}
