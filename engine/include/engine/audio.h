#pragma once
// Sound effects and background music behind one interface.
//
// The facade hands out the play handles, so they are unique for the whole run
// (never reused, whatever backend plays them) and two plays of one sound are
// two handles. It clamps volumes and play parameters before a backend sees
// them. The default backend only records (audio_recording.h); the desktop
// window installs one that makes sound.
//
// Sounds and music are named as assets ("sounds/day.wav"): callers hand over
// the name, and a backend that opens files finds them through FileUtils, as
// every other asset is found.

#include <memory>
#include <string>

namespace engine {

struct EffectParams {
    bool loop = false;
    float pitch = 1.f;  // > 0
    float pan = 0.f;    // -1 (left) .. 1 (right)
    float gain = 1.f;   // 0 .. 1, on top of the effects volume
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Starts `path` under `handle` (fresh, > 0); false when it can't play.
    virtual bool playEffect(int handle, const std::string& path, const EffectParams& params) = 0;
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Stops everything and frees what was loaded.
    virtual void end() = 0;
};

class RecordingAudioBackend;

class Audio {
  public:
    // The running runtime's.
    static Audio& instance();

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Installs another backend (null: a fresh recording one); the old one is ended first.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recording backend when it is the one installed, else null.
    RecordingAudioBackend* recorder();

    // --- effects --------------------------------------------------------------
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // A new handle (> 0) per play; 0 when nothing could play.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                   float gain = 1.f);
    void stopEffect(int handle);  // unknown or finished handles are ignored
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // clamped to 0..1
    float effectsVolume() const { return effectsVolume_; }

    // --- music ----------------------------------------------------------------
    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop = true);
    void stopMusic(bool release = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);  // clamped to 0..1
    float musicVolume() const { return musicVolume_; }

    // Stops all sound and unloads everything; the facade stays usable.
    void end();

  private:
    std::unique_ptr<AudioBackend> backend_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    // Kept here rather than in a backend, so a handle is never handed out twice in a run.
    int lastHandle_ = 0;
};

}  // namespace engine
