/*
 * Stands between the game and the current sound backend: it bounds the arguments, numbers the
 * effects and passes calls on. A recording backend is used until another is set, so the calls need
 * no null check. Volumes are kept here to carry over to a new backend.
 */
#include "engine/audio.h"

#include <cmath>

#include "engine/audio_recording.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";

// NaN fails both comparisons and would come back unchanged, hence the separate value: a NaN volume
// becomes 0, a NaN gain 1.
float clamped(float v, float lo, float hi, float ifNaN) {
    if (std::isnan(v)) return ifNaN;
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

Audio& Audio::instance() {
    return Runtime::get("Audio").audio();
}

Audio::Audio() : backend_(std::make_unique<RecordingAudioBackend>()) {}

Audio::~Audio() {
    backend_->end();
}

// The old backend is ended before it is destroyed. Null brings back the recording one.
void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->end();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

RecordingAudioBackend* Audio::recorder() {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void Audio::preloadEffect(const std::string& path) {
    backend_->preloadEffect(path);
}
void Audio::unloadEffect(const std::string& path) {
    backend_->unloadEffect(path);
}

int Audio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (path.empty()) {
        Log::error(kTag, "playEffect without a sound");
        return 0;
    }
    EffectParams params;
    params.loop = loop;
    // Zero, negative, NaN and infinite pitches all fall back to 1.
    params.pitch = std::isfinite(pitch) && pitch > 0.f ? pitch : 1.f;
    params.pan = clamped(pan, -1.f, 1.f, 0.f);
    params.gain = clamped(gain, 0.f, 1.f, 1.f);
    // A refused sound still uses up its number: after handle 4, a failed call takes 5 and returns
    // 0, and the next gets 6.
    int handle = ++lastHandle_;
    return backend_->playEffect(handle, path, params) ? handle : 0;
}

void Audio::stopEffect(int handle) {
    // Ignores the 0 that a failed playEffect returns, so callers need not check.
    if (handle > 0) backend_->stopEffect(handle);
}
void Audio::stopAllEffects() {
    backend_->stopAllEffects();
}
void Audio::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void Audio::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clamped(volume, 0.f, 1.f, 0.f);
    backend_->setEffectsVolume(effectsVolume_);
}

void Audio::preloadMusic(const std::string& path) {
    backend_->preloadMusic(path);
}

void Audio::playMusic(const std::string& path, bool loop) {
    if (path.empty()) {
        Log::error(kTag, "playMusic without a track");
        return;
    }
    backend_->playMusic(path, loop);
}

void Audio::stopMusic(bool release) {
    backend_->stopMusic(release);
}
void Audio::pauseMusic() {
    backend_->pauseMusic();
}
void Audio::resumeMusic() {
    backend_->resumeMusic();
}
bool Audio::isMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clamped(volume, 0.f, 1.f, 0.f);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::end() {
    backend_->end();
}

}  // namespace engine
