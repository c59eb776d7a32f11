#pragma once
// The audio backend that makes sound, through SDL2_mixer; the desktop window
// installs it, headless runs and tests keep the recording one.
//
// Names are looked up through FileUtils. A sound that is missing or will not
// decode gets one error line (once per file) and plays as silence. Pitch is
// not supported by the mixer and is ignored; pan and gain are applied per
// channel. When every channel is busy a new effect does not play.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    // Opens the default audio device; null, with an error line, when there is none.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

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
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void end() override;

  private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    // The file to open, or empty (reported once) when there is none.
    std::string locate(const std::string& path);
    void applyChannelVolume(int channel);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::set<std::string> failed_;
    std::vector<int> channelHandle_;  // per channel: the handle last started there
    std::vector<float> channelGain_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    std::string currentMusic_;
};

}  // namespace engine
