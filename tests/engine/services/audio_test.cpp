#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/audio_mixer.h"
#include "engine/audio_recording.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"

using engine::Audio;
using engine::AudioCallKind;
using engine::RecordingAudioBackend;

namespace {

// Both plays use the same file, so stopping the first would silence both if sounds were tracked by
// path instead of by handle.
TEST(Audio, EveryPlayGetsItsOwnHandleSoLoopsCanBeStoppedOneByOne) {
    Audio audio;
    RecordingAudioBackend* rec = audio.recorder();
    ASSERT_NE(rec, nullptr);
    // Two flying balloons, each with its own looped rotor sound.
    int first = audio.playEffect("sound/balloon.ogg", true);
    int second = audio.playEffect("sound/balloon.ogg", true);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(rec->isEffectActive(first));
    EXPECT_TRUE(rec->isEffectActive(second));
    audio.stopEffect(first);
    EXPECT_FALSE(rec->isEffectActive(first));
    EXPECT_TRUE(rec->isEffectActive(second));
    audio.stopEffect(second);
    EXPECT_TRUE(rec->activeEffects().empty());
}

TEST(Audio, HandlesAreNeverReusedInARun) {
    engine::Runtime run;
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        // A fresh backend each round: the handles are the facade's, not the backend's.
        Audio::instance().setBackend(nullptr);
        // insert() reports false for a value already in the set. After three rounds of 50 plays, a
        // single repeat among the 150 handles would have failed here.
        for (int i = 0; i < 50; ++i) EXPECT_TRUE(seen.insert(Audio::instance().playEffect("a.ogg")).second);
        // Ending the audio must not restart the numbering. An old handle kept by a caller would
        // otherwise stop somebody else's sound in the next round.
        Audio::instance().end();
    }
}

TEST(Audio, AHeadlessRunsRecordKeepsTheLatestCallsAndItsLoopsWhole) {
    Audio audio;
    RecordingAudioBackend* rec = audio.recorder();
    ASSERT_NE(rec, nullptr);
    const int rotor = audio.playEffect("sound/balloon.ogg", true);
    // Days of one-shots, as a headless run with no sound device plays them.
    const std::size_t plays = 3 * RecordingAudioBackend::MAX_KEPT_CALLS + 5;
    int last = 0;
    for (std::size_t i = 0; i < plays; ++i) last = audio.playEffect("sound/coin.ogg");
    EXPECT_LE(rec->calls().size(), RecordingAudioBackend::MAX_KEPT_CALLS);
    EXPECT_GE(rec->calls().size(), RecordingAudioBackend::MAX_KEPT_CALLS / 2);
    EXPECT_EQ(rec->calls().back().handle, last) << "the latest call is kept";
    EXPECT_TRUE(rec->isEffectActive(rotor)) << "a loop started before the oldest kept call still plays";
    audio.stopEffect(rotor);
    EXPECT_FALSE(rec->isEffectActive(rotor));
}

TEST(Audio, OneShotsFinishAtOnceLoopsRunUntilStopped) {
    Audio audio;
    auto* rec = audio.recorder();
    // The recording backend treats a sound without a loop as finished straight away, so it is not
    // active even though nobody stopped it.
    int shot = audio.playEffect("sound/pea.ogg");
    int loopA = audio.playEffect("sound/a.ogg", true);
    int loopB = audio.playEffect("sound/b.ogg", true);
    EXPECT_FALSE(rec->isEffectActive(shot));
    audio.pauseAllEffects();
    EXPECT_TRUE(rec->effectsPaused());
    EXPECT_TRUE(rec->isEffectActive(loopA)) << "paused is not stopped";
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_FALSE(rec->isEffectActive(loopA));
    EXPECT_FALSE(rec->isEffectActive(loopB));
    audio.stopEffect(loopA);  // already stopped: harmless
    audio.stopEffect(0);      // the "nothing played" handle: ignored
    // Three calls could have counted, but one did. stopAllEffects() is recorded as another kind,
    // the repeated stop of loopA reaches the backend, and handle 0 is held back by the facade.
    EXPECT_EQ(rec->callsOf(AudioCallKind::StopEffect).size(), 1u);
}

TEST(Audio, PlayParametersAndVolumesAreClampedBeforeTheBackend) {
    Audio audio;
    auto* rec = audio.recorder();
    struct Case {
        float in, out;
    };
    // NAN needs its own case because comparisons with it are false, so it can slip through a
    // simple range check. It has to come out as 0, the silent end.
    for (Case c : {Case{-0.5f, 0.f}, Case{0.3f, 0.3f}, Case{1.7f, 1.f}, Case{NAN, 0.f}}) {
        audio.setEffectsVolume(c.in);
        audio.setMusicVolume(c.in);
        EXPECT_EQ(audio.effectsVolume(), c.out);
        EXPECT_EQ(audio.musicVolume(), c.out);
        // The facade's getter and the value handed to the backend are both checked, since clamping
        // just one of them would leave the two disagreeing.
        EXPECT_EQ(rec->callsOf(AudioCallKind::SetEffectsVolume).back().volume, c.out);
        EXPECT_EQ(rec->callsOf(AudioCallKind::SetMusicVolume).back().volume, c.out);
    }
    // The last three arguments are pitch, pan and gain, all out of range. Pitch 0 becomes 1, pan 3
    // becomes 1 and gain -1 becomes 0.
    int h = audio.playEffect("sound/x.ogg", false, 0.f, 3.f, -1.f);
    const auto call = rec->callsOf(AudioCallKind::PlayEffect).back();
    EXPECT_EQ(call.path, "sound/x.ogg");
    EXPECT_EQ(call.handle, h);
    EXPECT_FALSE(call.params.loop);
    EXPECT_EQ(call.params.pitch, 1.f);
    EXPECT_EQ(call.params.pan, 1.f);
    EXPECT_EQ(call.params.gain, 0.f);

    engine::LogCapture log;
    // An empty path is turned away with one logged error and handle 0, the value stopEffect()
    // ignores.
    EXPECT_EQ(audio.playEffect(""), 0);
    EXPECT_EQ(log.errors(), 1u);
}

TEST(Audio, MusicPlaysPausesAndStops) {
    Audio audio;
    auto* rec = audio.recorder();
    audio.preloadMusic("sound/menu.ogg");
    // Preloading alone must not start the music.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("sound/menu.ogg");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(rec->callsOf(AudioCallKind::PlayMusic).back().params.loop) << "music loops unless told";
    audio.pauseMusic();
    // Paused music counts as not playing, so the recorder is asked as well to tell a pause from a
    // stop.
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(rec->isMusicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Stopping without an argument keeps the music loaded: release is false unless the caller asks
    // for it.
    EXPECT_FALSE(rec->callsOf(AudioCallKind::StopMusic).back().release);
    audio.playMusic("sound/battle.ogg", false);
    EXPECT_EQ(rec->currentMusic(), "sound/battle.ogg");
    // Called while the battle music is still playing, so end() has to stop it by itself.
    audio.end();
    EXPECT_FALSE(audio.isMusicPlaying());
}

// A backend that can't play anything, as a real one with a missing file.
class SilentBackend : public RecordingAudioBackend {
  public:
    // The rest is inherited from the recorder, so volume calls are still noted and recorder()
    // still finds this backend after the switch.
    bool playEffect(int, const std::string&, const engine::EffectParams&) override { return false; }
};

TEST(Audio, AnotherBackendGetsTheCurrentVolumesAndMayRefuseToPlay) {
    Audio audio;
    audio.setEffectsVolume(0.25f);
    audio.setMusicVolume(0.5f);
    auto* old = audio.recorder();
    audio.playEffect("loop.ogg", true);
    // Checked before the switch, because the old backend's pointer must not be used once
    // setBackend() has put another in its place.
    EXPECT_FALSE(old->activeEffects().empty());
    audio.setBackend(std::make_unique<SilentBackend>());
    auto* silent = audio.recorder();
    // Both volumes were set before this backend existed, so a recorded call can only come from
    // setBackend() passing the current values on.
    EXPECT_EQ(silent->callsOf(AudioCallKind::SetEffectsVolume).back().volume, 0.25f);
    EXPECT_EQ(silent->callsOf(AudioCallKind::SetMusicVolume).back().volume, 0.5f);
    // A refusal from the backend becomes handle 0 for the caller, so no handle is given out for a
    // sound that isn't there.
    EXPECT_EQ(audio.playEffect("sound/missing.ogg"), 0);
}

}  // namespace

// The mixer is handed asset names, as the game lists them, and finds the files
// through the file utilities like every other asset.
TEST(MixerAudio, FindsSoundsByAssetNameAndReportsAMissingOneOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The mixer looks names up through FileUtils::instance(), which can be used only while an
    // engine runs.
    engine::Runtime run;
    engine::FileUtils::instance().setResourceRoot(LAWN_RES_DIR);
    engine::LogCapture log;
    std::unique_ptr<engine::MixerAudioBackend> mixer = engine::MixerAudioBackend::open();
    if (!mixer) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    EXPECT_TRUE(mixer->playEffect(1, "sounds/SFX_MONEY.wav", engine::EffectParams()));
    // The same name fails twice with different handles. Both plays return false, but the log gets
    // a single line, so a sound played often doesn't flood it.
    EXPECT_FALSE(mixer->playEffect(2, "sounds/no_such_sound.wav", engine::EffectParams()));
    EXPECT_FALSE(mixer->playEffect(3, "sounds/no_such_sound.wav", engine::EffectParams()));
    EXPECT_EQ(log.count("sounds/no_such_sound.wav"), 1u);
    EXPECT_EQ(log.errors(), 1u);
    mixer.reset();
}
