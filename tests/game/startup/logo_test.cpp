#include <gtest/gtest.h>

#include "core/DeploymentSettings.h"
#include "core/SoundTables.h"
#include "core/cUserProfiles.h"
#include "game/meta/cLeaderBoardEx.h"
#include "game/states/StateLogo.h"
#include "startup_env.h"
#include "temp_dir.h"

using engine::AudioCallKind;

// Does not launch in SetUp, so that a test can first put the save of an earlier run into the
// store.
class Logo : public StartUpTest {};

TEST_F(Logo, AFirstStartRecordsItsTimeHandsTheSoundsOverOnFrameFourAndOpensTheMenuOnFrame121) {
    launch();
    EXPECT_FALSE(store().has("firstStartGameTime"));
    tick();  // the logo enters and runs update 1
    // The clock counts milliseconds and the game keeps seconds: 1700000123000 becomes 1700000123.
    EXPECT_EQ(m_lFirstRunGameTime, kFirstClock / 1000);
    EXPECT_DOUBLE_EQ(store().getDouble("firstStartGameTime", 0), static_cast<double>(kFirstClock / 1000));
    ASSERT_NE(m_doc_stage_item, nullptr);
    ASSERT_NE(m_doc_stage_endless, nullptr);
    EXPECT_FALSE(store().has("userName"));

    // Set after the entry tick, so the -1 values checked below must come from updates 2 to 4.
    m_index_choose_plant[2] = 4;  // a loadout choice left over from an earlier run
    m_index_choose_item[0] = 1;
    tick(2);  // update 3: the leaderboard client, then the profile section
    EXPECT_EQ(cLeaderBoardEx::getInstance()->getServerKey(), "00000000000000000000000000000000");
    EXPECT_TRUE(store().has("userName"));
    EXPECT_TRUE(store().has("userRank"));
    // Still nothing after update 3, which pins the hand-over of the sounds to update 4 exactly.
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PreloadEffect).empty());
    EXPECT_TRUE(cSoundManagement::GetInstance()->soundPaths().empty());

    tick();  // update 4: the sound tables
    EXPECT_EQ(recorder().callsOf(AudioCallKind::PreloadEffect).size(), 46u);
    auto music = recorder().callsOf(AudioCallKind::PreloadMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].path.find("sounds/MUSIC_BG.wav"), std::string::npos);
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PlayMusic).empty());  // preloaded, not played
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PlayEffect).empty());
    EXPECT_EQ(cSoundManagement::GetInstance()->soundPaths().size(), 46u);
    // Two pieces of music are known by path, though just the menu's was preloaded above.
    EXPECT_EQ(cSoundManagement::GetInstance()->musicPaths().size(), 2u);
    for (int slot : m_index_choose_plant) EXPECT_EQ(slot, -1);
    for (int slot : m_index_choose_item) EXPECT_EQ(slot, -1);

    // 1 + 2 + 1 + 116 ticks make 120, the last update on the logo.
    tick(116);  // update 120
    EXPECT_EQ(currentState, STATE_LOGO);
    tick();
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
    EXPECT_EQ(logs.count("is missing"), 0u);  // the level data and settings were all found
}

TEST_F(Logo, ALaterStartKeepsTheFirstStartTime) {
    launch();
    tick(5);
    restart();
    // Drops the globals of the first run, so the start time checked below has to come back through
    // the store.
    reset();
    // One day later in milliseconds. Had the logo recorded the time again, the value would be
    // 1700086523.
    engine::Clock::setGlobal(std::make_unique<engine::ManualClock>(kFirstClock + 86400000));

    launch();
    tick();
    EXPECT_EQ(m_lFirstRunGameTime, kFirstClock / 1000);
    EXPECT_DOUBLE_EQ(store().getDouble("firstStartGameTime", 0), static_cast<double>(kFirstClock / 1000));
}

// Keys and globals differ in name: "highscore" fills m_currentCoin and "level" fills m_levelSave.
// The volume is saved in percent, so 30 becomes 0.3.
TEST_F(Logo, TheProgressOfTheLastRunIsLoadedOnEntry) {
    store().setInt("highscore", 950);
    store().setInt("level", 6);
    store().setInt("soundVolumn", 30);
    launch();
    tick();
    EXPECT_EQ(m_currentCoin, 950);
    EXPECT_EQ(m_levelSave, 6);
    EXPECT_FLOAT_EQ(engine::Audio::instance().effectsVolume(), 0.3f);
}

struct ProfileCase {
    bool registered;     // "InitLeaderBoard"
    const char* stored;  // "userName" of the last run
    const char* after;   // the name after frame 3, in the profile and the store
};

class LogoProfile : public Logo, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(LogoProfile, FrameThreeKeepsTheSavedName) {
    const ProfileCase& c = GetParam();
    if (c.registered) store().setBool("InitLeaderBoard", true);
    store().setString("userName", c.stored);
    launch();
    tick();
    EXPECT_EQ(cUserProfiles::getInstance()->getUserName(), c.stored);
    tick(2);
    EXPECT_EQ(cUserProfiles::getInstance()->getUserName(), c.after);
    EXPECT_EQ(store().getString("userName", "?"), c.after);
    EXPECT_EQ(cLeaderBoardEx::getInstance()->isRegistered(), c.registered);
}

INSTANTIATE_TEST_SUITE_P(Players, LogoProfile,
                         ::testing::Values(ProfileCase{false, "Ana", "Ana"}, ProfileCase{true, "Ana", "Ana"},
                                           ProfileCase{true, "", ""}));

// Touches the middle of the screen after the entry tick, then runs up to update 120, where an
// untouched splash also still shows.
TEST_F(Logo, NoTouchShortensTheSplash) {
    launch();
    tick();
    engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 0,
                                                                 engine::Vec2(400, 240));
    engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 0,
                                                                 engine::Vec2(400, 240));
    tick(119);
    EXPECT_EQ(currentState, STATE_LOGO);
}

// A whole settings file, the key read from it and a piece of the error line expected. A case
// without a logged text expects no error at all.
struct KeyCase {
    const char* file;  // "" for none
    const char* key;   // what the client gets
    const char* logged;
};

class ServerKey : public StartUpTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ServerKey, ComesFromTheDeploymentSettingsAndMustBe32LowercaseHexCharacters) {
    TempDir assets;
    const KeyCase& c = GetParam();
    // The case without a text writes no file, which makes it the one for missing settings.
    if (*c.file) writeFile(assets.file("config/deployment.xml"), c.file);
    // Replaces the whole search path, so the game's own settings file cannot answer instead.
    engine::FileUtils::instance().setSearchPaths({assets.path()});
    EXPECT_EQ(DeploymentSettings::serverKey(), c.key);
    if (*c.logged)
        EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
    else
        EXPECT_EQ(logs.errors(), 0u);
}

// The second case differs from the first in letter case alone, so its refusal is due to the
// capitals and not to length or digits.
INSTANTIATE_TEST_SUITE_P(
    Files, ServerKey,
    ::testing::Values(KeyCase{"<deployment><setting name=\"SERVER_KEY\" "
                              "value=\"0123456789abcdef0123456789abcdef\"/></deployment>",
                              "0123456789abcdef0123456789abcdef", ""},
                      KeyCase{"<deployment><setting name=\"SERVER_KEY\" "
                              "value=\"0123456789ABCDEF0123456789ABCDEF\"/></deployment>",
                              "", "not 32 lowercase hexadecimal characters"},
                      KeyCase{"<deployment><setting name=\"SERVER_KEY\" value=\"abc\"/></deployment>", "",
                              "not 32 lowercase hexadecimal characters"},
                      KeyCase{"<deployment><setting name=\"OTHER\" value=\"x\"/></deployment>", "",
                              "has no setting SERVER_KEY"},
                      KeyCase{"<deployment><setting", "", "is malformed"},
                      KeyCase{"", "", "config/deployment.xml is missing"}));
