/*
 * Drives the cSoundManagement singleton and checks both its own bookkeeping and what it asks of
 * the audio layer. A recording backend notes each request with its path, handle and parameters,
 * and the tests read those records back. Most tests first load the sound and music tables, which
 * also empties the recording, so later counts cover only the calls under test. Handles link the
 * two sides: the one recorded for a play is the one the manager must keep and later stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/file_utils.h"
#include "game_fixture.h"

using engine::AudioCallKind;

namespace {

// The length check has to come first: with a tail longer than s, the unsigned subtraction would
// wrap and compare would throw. An empty tail matches everything.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Gives each test a newly made manager, so handles, counters and the current music don't carry
// over from the test before.
class SoundManager : public GameTest {
  protected:
    // Destroying the instance after the base set-up means the next GetInstance builds a new one
    // inside the prepared environment.
    void SetUp() override {
        GameTest::SetUp();
        cSoundManagement::destroyInstance();
    }
    // The manager goes before the base fixture is torn down, the reverse of the set-up order.
    void TearDown() override {
        cSoundManagement::destroyInstance();
        GameTest::TearDown();
    }
    cSoundManagement& sound() { return *cSoundManagement::GetInstance(); }
    engine::RecordingAudioBackend& recorder() { return *engine::Audio::instance().recorder(); }
    // Loading preloads every effect, and those requests are recorded too. Clearing them last lets
    // a test count only its own calls. Tests that need an unloaded manager must not call this.
    void loadTables() {
        sound().initMusicPath(MUSIC_COUNT, MUSIC_LIST);
        sound().loadAllSounds(SOUND_COUNT, SOUND_LIST);
        recorder().clearCalls();
    }
    // The sound ids the recorder was asked to play, in order.
    std::vector<int> playedIds() const {
        // Maps recorded paths back to table ids by their ending, so a directory in front of the
        // listed name doesn't matter. A path that fits no entry gives -1, which makes an id
        // comparison fail visibly instead of dropping the call.
        std::vector<int> ids;
        for (const engine::AudioCall& call :
             engine::Audio::instance().recorder()->callsOf(AudioCallKind::PlayEffect)) {
            int id = -1;
            // The loop doesn't stop at a match, so if several table names fit the path, the
            // highest id is the one reported.
            for (int i = 0; i < SOUND_COUNT; ++i)
                if (endsWith(call.path, SOUND_LIST[i])) id = i;
            ids.push_back(id);
        }
        return ids;
    }
    // Handles of one kind of call in the order recorded, so the entry at index i belongs to the
    // i-th such call.
    std::vector<int> handles(AudioCallKind kind) const {
        std::vector<int> out;
        for (const engine::AudioCall& call : engine::Audio::instance().recorder()->callsOf(kind))
            out.push_back(call.handle);
        return out;
    }
};

TEST_F(SoundManager, LoadingTheTablesPreloadsEveryEffectAndStartsBookkeepingForEach) {
    loadTables();
    // A count of 0 with a null list adds nothing, and the two music paths already loaded stay.
    sound().initMusicPath(0, nullptr);
    EXPECT_EQ(sound().soundPaths().size(), 46u);
    EXPECT_EQ(sound().musicPaths().size(), 2u);
    // -1 marks a sound with no handle to stop, and the play counters start at 0.
    EXPECT_EQ(sound().soundHandles(), std::vector<int>(46, -1));
    EXPECT_EQ(sound().playCounters(), std::vector<int>(46, 0));
    // A second load appends the paths again; the bookkeeping follows the count given.
    sound().loadAllSounds(SOUND_COUNT, SOUND_LIST);
    // The paths grow to 46 + 46 = 92 while the handles stay at 46, one per id. The 46 preloads
    // counted below come from this second load alone, since loadTables cleared the first ones.
    EXPECT_EQ(sound().soundPaths().size(), 92u);
    EXPECT_EQ(sound().soundHandles().size(), 46u);
    EXPECT_EQ(recorder().callsOf(AudioCallKind::PreloadEffect).size(), 46u);
}

// n is the highest offset from first, not the number of variants. With first 8 and n 4 the ids run
// from 8 to 12, five sounds, and the sixth call returns to 8.
struct MultiCase {
    int first;
    int n;
    std::vector<int> played;  // ids of consecutive calls
};

class PlaySoundMulti : public SoundManager, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(PlaySoundMulti, CyclesThroughItsVariants) {
    loadTables();
    const MultiCase& c = GetParam();
    // The expected list also sets how many calls are made, so a row must be longer than n + 1 to
    // show the wrap.
    for (size_t i = 0; i < c.played.size(); ++i) sound().playSoundMulti(c.first, c.n);
    EXPECT_EQ(playedIds(), c.played);
}

INSTANTIATE_TEST_SUITE_P(Variants, PlaySoundMulti,
                         ::testing::Values(MultiCase{8, 4, {8, 9, 10, 11, 12, 8, 9}},
                                           MultiCase{3, 3, {3, 4, 5, 6, 3}},
                                           MultiCase{26, 2, {26, 27, 28, 26}}));

// The first two calls play 3 and 4. The plain play of 3 puts the counter back to 0, so the next
// call plays 3 instead of 5 and leaves the counter at 1.
TEST_F(SoundManager, APlainPlayOfTheFirstVariantStartsTheCycleAgain) {
    loadTables();
    sound().playSoundMulti(3, 3);
    sound().playSoundMulti(3, 3);
    sound().playSound(3);
    sound().playSoundMulti(3, 3);
    EXPECT_EQ(playedIds(), (std::vector<int>{3, 4, 3, 3}));
    EXPECT_EQ(sound().playCounters()[3], 1);
}

// There is one visible handle per sound id, so the second play of 22 replaces the first one's
// handle. Stopping 22 then uses the newer handle and resets the entry to -1, which is why the
// repeated stop sends nothing to the audio layer.
TEST_F(SoundManager, EachPlayKeepsItsHandleUntilStoppedOnce) {
    loadTables();
    sound().playSound(22);
    sound().playSound(29);
    sound().playSound(22);
    std::vector<int> played = handles(AudioCallKind::PlayEffect);
    ASSERT_EQ(played.size(), 3u);
    std::vector<int> expected(46, -1);
    expected[22] = played[2];
    expected[29] = played[1];
    EXPECT_EQ(sound().soundHandles(), expected);

    sound().stopSound(22);
    sound().stopSound(22);
    EXPECT_EQ(handles(AudioCallKind::StopEffect), std::vector<int>{played[2]});
    EXPECT_EQ(sound().soundHandles()[22], -1);
    EXPECT_EQ(sound().soundHandles()[29], played[1]);
}

// The handle table shows only the latest loop, yet stopSound must end both. A loop doesn't finish
// by itself, so a forgotten earlier handle would go on sounding.
TEST_F(SoundManager, TwoLoopedPlaysOfOneSoundCanBothBeStopped) {
    loadTables();
    const int first = sound().playSound(40, true);
    const int second = sound().playSound(40, true);
    ASSERT_GT(first, 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(sound().soundHandles()[40], second);
    EXPECT_EQ(sound().playCounters()[40], 0);  // the looped form leaves the counter alone
    EXPECT_EQ(recorder().activeEffects(), (std::set<int>{first, second}));

    sound().stopSound(40);
    EXPECT_TRUE(recorder().activeEffects().empty());
    EXPECT_EQ(sound().soundHandles()[40], -1);
}

// Stopping by handle ends one loop and leaves the other owner's playing. The entry for 40 holds
// the second handle, so stopping the first must not clear it. Only stopping the second returns it
// to -1.
TEST_F(SoundManager, EachOwnerOfALoopedPlayCanStopJustItsOwn) {
    loadTables();
    const int first = sound().playSound(40, true);
    const int second = sound().playSound(40, true);
    sound().stopSoundHandle(first);
    EXPECT_EQ(recorder().activeEffects(), std::set<int>{second});
    EXPECT_EQ(sound().soundHandles()[40], second);
    sound().stopSoundHandle(second);
    EXPECT_TRUE(recorder().activeEffects().empty());
    EXPECT_EQ(sound().soundHandles()[40], -1);
    // Nothing left to stop.
    recorder().clearCalls();
    sound().stopSound(40);
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::StopEffect).empty());
}

TEST_F(SoundManager, StopAllEndsEveryLoopAndTheMusic) {
    loadTables();
    sound().playSound(40, true);
    sound().playSound(32, true);
    sound().playMusic(MUSIC_LEVEL);
    sound().stopAllSounds();
    EXPECT_TRUE(recorder().activeEffects().empty());
    EXPECT_FALSE(sound().isMusicPlaying());
    EXPECT_EQ(sound().getCurrentMusic(), MUSIC_LEVEL);  // still the music to resume
}

// Playing the same music again stops it and starts it over, giving two plays and one stop. The
// call with -1 adds neither and leaves the current music as it was.
TEST_F(SoundManager, MusicRestartsFromTheStartAndMinusOneLeavesItPlaying) {
    loadTables();
    sound().resumeCurrentMusic();  // nothing started yet
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PlayMusic).empty());

    sound().playMusic(MUSIC_LEVEL);
    sound().playMusic(MUSIC_LEVEL);
    sound().playMusic(-1);
    auto plays = recorder().callsOf(AudioCallKind::PlayMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(endsWith(plays[1].path, "sounds/day.wav"));
    EXPECT_TRUE(plays[1].params.loop);
    EXPECT_EQ(recorder().callsOf(AudioCallKind::StopMusic).size(), 1u);  // the restart stopped the first
    EXPECT_TRUE(endsWith(recorder().currentMusic(), "sounds/day.wav"));
    EXPECT_EQ(sound().getCurrentMusic(), MUSIC_LEVEL);
}

TEST_F(SoundManager, EffectsAreClickedOnceWithDefaultParameters) {
    loadTables();
    sound().playSound(SOUND_CLICK);
    auto plays = recorder().callsOf(AudioCallKind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(endsWith(plays[0].path, "sounds/TouchSound.wav"));
    EXPECT_FALSE(plays[0].params.loop);
    EXPECT_FLOAT_EQ(plays[0].params.pitch, 1.f);
    EXPECT_FLOAT_EQ(plays[0].params.pan, 0.f);
    EXPECT_FLOAT_EQ(plays[0].params.gain, 1.f);
}

// The call is a plain function pointer, so the lambdas in the table can't capture anything and get
// the manager as their argument.
struct UnloadedCase {
    const char* what;
    void (*call)(cSoundManagement&);
    const char* logged;
};

class BeforeTheTables : public SoundManager, public ::testing::WithParamInterface<UnloadedCase> {};

// Leaves the tables unloaded on purpose. Exactly one error is expected, so a call that passes
// through several checks must not report twice. A refused playMusic must also leave the current
// music at -1, or a later resume would have something to start.
TEST_P(BeforeTheTables, AFailedCheckIsLoggedAndNothingPlays) {
    const UnloadedCase& c = GetParam();
    c.call(sound());
    EXPECT_TRUE(logs.contains(c.logged)) << c.what;
    EXPECT_TRUE(logs.contains("Classes/core/cSoundManagement")) << c.what;
    EXPECT_EQ(logs.errors(), 1u) << c.what;
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PlayEffect).empty());
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PlayMusic).empty());
    EXPECT_EQ(sound().getCurrentMusic(), -1);
}

// These are searched for in the captured log, so they have to change together with the manager's
// messages.
const char* const kNoSounds = "You have to call initSoundPath(...) before load this sound";
const char* const kNoMusic = "You have to call initMusicPath(...) before load this sound";

INSTANTIATE_TEST_SUITE_P(
    Calls, BeforeTheTables,
    ::testing::Values(UnloadedCase{"playSound", [](cSoundManagement& s) { s.playSound(3); }, kNoSounds},
                      UnloadedCase{"looped playSound", [](cSoundManagement& s) { s.playSound(40, true); },
                                   kNoSounds},
                      UnloadedCase{"loadSound", [](cSoundManagement& s) { s.loadSound(0); }, kNoSounds},
                      UnloadedCase{"playMusic", [](cSoundManagement& s) { s.playMusic(0); }, kNoMusic},
                      UnloadedCase{"loadMusic", [](cSoundManagement& s) { s.loadMusic(1); }, kNoMusic}),
    [](const ::testing::TestParamInfo<UnloadedCase>& info) {
        // GoogleTest doesn't accept spaces in parameterized test names, so "looped playSound"
        // becomes "looped_playSound". Names must also stay unique within the suite.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Valid sound ids are 0 to 45 and valid music ids 0 and 1. The first playSoundMulti(45, 3) plays
// 45, and the second moves on to 46 and is refused. Five calls are out of range, but only four
// errors are expected.
TEST_F(SoundManager, AnIdOutsideTheTablesIsRefusedWithoutTouchingTheAudio) {
    loadTables();
    sound().playSound(46);
    sound().playSound(-1, true);
    sound().playSoundMulti(45, 3);  // variant 46 does not exist
    sound().playSoundMulti(45, 3);
    sound().playMusic(2);
    sound().stopSound(99);
    EXPECT_EQ(playedIds(), std::vector<int>{45});
    EXPECT_TRUE(recorder().callsOf(AudioCallKind::PlayMusic).empty());
    EXPECT_EQ(logs.errors(), 4u);
}

TEST_F(SoundManager, TheAudioLayerIsHandedTheAssetNamesAsListed) {
    engine::FileUtils::instance().setSearchPaths({"res"});  // where the sounds are found
    // Shows that the name can be resolved with this search path, so the unresolved paths compared
    // below are the manager's doing and not the result of a failed lookup.
    ASSERT_TRUE(engine::FileUtils::instance().exists(SOUND_LIST[3]));
    loadTables();
    sound().playSound(3);
    sound().playMusic(0);
    // Finding the files is the audio layer's job, through the engine's file utilities.
    ASSERT_EQ(recorder().callsOf(AudioCallKind::PlayEffect).size(), 1u);
    EXPECT_EQ(recorder().callsOf(AudioCallKind::PlayEffect)[0].path, SOUND_LIST[3]);
    ASSERT_EQ(recorder().callsOf(AudioCallKind::PlayMusic).size(), 1u);
    EXPECT_EQ(recorder().callsOf(AudioCallKind::PlayMusic)[0].path, MUSIC_LIST[0]);
}
