#pragma once
// The default audio backend: it plays nothing and records every call, so tests
// (and headless runs) can see what the game asked for.
//
// A looped effect counts as playing until it is stopped (by handle, by
// stop-all or by end()); a one-shot effect is taken as finished at once, since
// nothing here knows how long a sound lasts. Music plays until stopped, looped
// or not. Pausing keeps effects active (they resume), but paused music does
// not count as playing.
//
// A headless run may go on for days with no other backend, so the record
// keeps only the latest calls: past MAX_KEPT_CALLS the older half goes. What
// is active, loaded or on is kept whole.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

enum class AudioCallKind {
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    SetEffectsVolume,
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    End,
};

const char* toString(AudioCallKind kind);

struct AudioCall {
    AudioCallKind kind = AudioCallKind::End;
    std::string path;      // effect or music calls that name one
    int handle = 0;        // PlayEffect, StopEffect
    EffectParams params;   // PlayEffect; loop also for PlayMusic
    float volume = 0.f;    // Set*Volume
    bool release = false;  // StopMusic
};

class RecordingAudioBackend : public AudioBackend {
  public:
    static constexpr std::size_t MAX_KEPT_CALLS = 1 << 16;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(int handle, const std::string& path, const EffectParams& params) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    void setMusicVolume(float volume) override;
    void end() override;

    // --- what tests look at -------------------------------------------------
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls of one kind, in order.
    std::vector<AudioCall> callsOf(AudioCallKind kind) const;
    // Started, not stopped (paused ones included): only looped effects stay.
    bool isEffectActive(int handle) const { return active_.count(handle) > 0; }
    const std::set<int>& activeEffects() const { return active_; }
    bool effectsPaused() const { return effectsPaused_; }
    const std::set<std::string>& loadedEffects() const { return loaded_; }
    // Empty when no music is on.
    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return !music_.empty() && musicPaused_; }

  private:
    void record(AudioCall call);

    std::vector<AudioCall> calls_;
    std::set<int> active_;
    std::set<std::string> loaded_;
    bool effectsPaused_ = false;
    std::string music_;
    std::string preloadedMusic_;
    bool musicPaused_ = false;
};

}  // namespace engine
