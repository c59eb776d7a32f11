#include "engine/audio_recording.h"

namespace engine {

const char* toString(AudioCallKind kind) {
    // Without a default case, compilers can warn when a new enumerator has no name here. A value
    // outside the enum falls through to the "?" at the end.
    switch (kind) {
        case AudioCallKind::PreloadEffect:
            return "PreloadEffect";
        case AudioCallKind::UnloadEffect:
            return "UnloadEffect";
        case AudioCallKind::PlayEffect:
            return "PlayEffect";
        case AudioCallKind::StopEffect:
            return "StopEffect";
        case AudioCallKind::StopAllEffects:
            return "StopAllEffects";
        case AudioCallKind::PauseAllEffects:
            return "PauseAllEffects";
        case AudioCallKind::ResumeAllEffects:
            return "ResumeAllEffects";
        case AudioCallKind::SetEffectsVolume:
            return "SetEffectsVolume";
        case AudioCallKind::PreloadMusic:
            return "PreloadMusic";
        case AudioCallKind::PlayMusic:
            return "PlayMusic";
        case AudioCallKind::StopMusic:
            return "StopMusic";
        case AudioCallKind::PauseMusic:
            return "PauseMusic";
        case AudioCallKind::ResumeMusic:
            return "ResumeMusic";
        case AudioCallKind::SetMusicVolume:
            return "SetMusicVolume";
        case AudioCallKind::End:
            return "End";
    }
    return "?";
}

namespace {
// Fills in the fields shared by several calls. Volume, release and params keep their AudioCall
// defaults unless the calling method sets them afterwards.
AudioCall makeCall(AudioCallKind kind, const std::string& path = {}, int handle = 0) {
    AudioCall call;
    call.kind = kind;
    call.path = path;
    call.handle = handle;
    return call;
}
}  // namespace

// Returns copies in the order of calls_, or an empty vector if no call of that kind is there.
std::vector<AudioCall> RecordingAudioBackend::callsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void RecordingAudioBackend::record(AudioCall call) {
    if (calls_.size() >= MAX_KEPT_CALLS)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(MAX_KEPT_CALLS / 2));
    calls_.push_back(std::move(call));
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    loaded_.insert(path);
    record(makeCall(AudioCallKind::PreloadEffect, path));
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    loaded_.erase(path);
    record(makeCall(AudioCallKind::UnloadEffect, path));
}

bool RecordingAudioBackend::playEffect(int handle, const std::string& path, const EffectParams& params) {
    AudioCall call = makeCall(AudioCallKind::PlayEffect, path, handle);
    call.params = params;
    record(call);
    // Only looping effects are tracked as active. A one-shot would end by itself, and nothing here
    // plays that could tell when.
    if (params.loop) active_.insert(handle);
    // Reports success even for a path that was not preloaded.
    return true;
}

void RecordingAudioBackend::stopEffect(int handle) {
    // Erasing an unknown handle does nothing, but the call is still recorded.
    active_.erase(handle);
    record(makeCall(AudioCallKind::StopEffect, {}, handle));
}

void RecordingAudioBackend::stopAllEffects() {
    active_.clear();
    record(makeCall(AudioCallKind::StopAllEffects));
}

void RecordingAudioBackend::pauseAllEffects() {
    // Pausing sets a flag and leaves active_ alone, so looping handles remain listed while paused.
    effectsPaused_ = true;
    record(makeCall(AudioCallKind::PauseAllEffects));
}

void RecordingAudioBackend::resumeAllEffects() {
    effectsPaused_ = false;
    record(makeCall(AudioCallKind::ResumeAllEffects));
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioCall call = makeCall(AudioCallKind::SetEffectsVolume);
    call.volume = volume;
    record(call);
}

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    // Holds a single path: preloading a second track replaces the first here, though both calls
    // are recorded.
    preloadedMusic_ = path;
    record(makeCall(AudioCallKind::PreloadMusic, path));
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    music_ = path;
    // A new track starts unpaused even if the previous one was paused.
    musicPaused_ = false;
    AudioCall call = makeCall(AudioCallKind::PlayMusic, path);
    call.params.loop = loop;
    record(call);
}

void RecordingAudioBackend::stopMusic(bool release) {
    music_.clear();
    musicPaused_ = false;
    // With release set, the preloaded path is forgotten whether or not it is the track that was
    // playing.
    if (release) preloadedMusic_.clear();
    AudioCall call = makeCall(AudioCallKind::StopMusic);
    call.release = release;
    record(call);
}

void RecordingAudioBackend::pauseMusic() {
    // With no music there is nothing to pause, so the flag stays as it was, but the request is
    // recorded all the same.
    if (!music_.empty()) musicPaused_ = true;
    record(makeCall(AudioCallKind::PauseMusic));
}

void RecordingAudioBackend::resumeMusic() {
    musicPaused_ = false;
    record(makeCall(AudioCallKind::ResumeMusic));
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    AudioCall call = makeCall(AudioCallKind::SetMusicVolume);
    call.volume = volume;
    record(call);
}

void RecordingAudioBackend::end() {
    // Resets the whole model, including both pause flags, but does not clear the call log, so
    // earlier calls can still be inspected after shutdown.
    active_.clear();
    loaded_.clear();
    music_.clear();
    preloadedMusic_.clear();
    musicPaused_ = false;
    effectsPaused_ = false;
    record(makeCall(AudioCallKind::End));
}

}  // namespace engine
