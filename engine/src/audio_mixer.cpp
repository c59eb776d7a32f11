#include "engine/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";

// The volume is clamped before scaling, so out-of-range input cannot leave the mixer's 0 to 128
// range; 0.3 gives 38.4, which rounds to 38.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// While it lives, the process's standard error goes nowhere. The sound
// libraries below SDL (ALSA's configuration reader above all) print a screen
// of their own lines when a machine has no sound card; what went wrong
// reaches the log through SDL's error text instead. Only the main thread
// runs while the device is opened, so nothing else is lost.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    // Without a device the game plays silently; the caller says so once, and
    // the reason is a debug line, logged once standard error is back.
    std::string failure;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no audio: ") + SDL_GetError();
        } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = std::string("cannot open the audio device: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Log::debug(kTag, "%s", failure.c_str());
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    b->open_ = true;
    Mix_AllocateChannels(kChannels);
    b->channelHandle_.assign(kChannels, 0);
    b->channelGain_.assign(kChannels, 1.f);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    end();
}

// Returns an empty string for a missing file and remembers the path, so the error is logged once
// however often the sound is requested. An empty path counts as missing without asking FileUtils.
std::string MixerAudioBackend::locate(const std::string& path) {
    if (failed_.count(path)) return {};
    std::string full = path.empty() ? std::string() : FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        failed_.insert(path);
        Log::error(kTag, "sound file \"%s\" not found; it stays silent", path.c_str());
    }
    return full;
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    if (!open_) return nullptr;
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    const std::string full = locate(path);
    if (full.empty()) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) {
        failed_.insert(path);
        Log::error(kTag, "cannot decode sound \"%s\": %s; it stays silent", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

Mix_Music* MixerAudioBackend::music(const std::string& path) {
    if (!open_) return nullptr;
    if (auto it = musics_.find(path); it != musics_.end()) return it->second;
    const std::string full = locate(path);
    if (full.empty()) return nullptr;
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (!m) {
        failed_.insert(path);
        Log::error(kTag, "cannot decode music \"%s\": %s; it stays silent", path.c_str(), Mix_GetError());
        return nullptr;
    }
    musics_[path] = m;
    return m;
}

// The product is clamped, not its factors: a gain of 2 with an effects volume of 0.25 gives 0.5,
// which is mixer volume 64.
void MixerAudioBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixVolume(channelGain_[static_cast<std::size_t>(channel)] * effectsVolume_));
}

void MixerAudioBackend::preloadEffect(const std::string& path) {
    chunk(path);
}

// A path that is unloaded here is decoded again the next time it is played or preloaded.
void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

bool MixerAudioBackend::playEffect(int handle, const std::string& path, const EffectParams& params) {
    Mix_Chunk* c = chunk(path);
    if (!c) return false;
    // Channel -1 asks the mixer for a free channel, and a loop count of -1 repeats until the
    // channel is halted.
    const int ch = Mix_PlayChannel(-1, c, params.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        Log::debug(kTag, "no free channel for \"%s\"", path.c_str());
        return false;
    }
    // Overwriting the entry retires the handle of whichever sound used this channel before, so
    // stopping that old handle cannot cut off the new sound.
    channelHandle_[static_cast<std::size_t>(ch)] = handle;
    channelGain_[static_cast<std::size_t>(ch)] = params.gain;
    applyChannelVolume(ch);
    const float pan = std::clamp(params.pan, -1.f, 1.f);
    // Panning only lowers the far side and never boosts the near one: pan 0.5 gives left 128 and
    // right 255, and pan 0 gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + pan)));
    Mix_SetPanning(ch, left, right);
    return true;
}

void MixerAudioBackend::stopEffect(int handle) {
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelHandle_[static_cast<std::size_t>(ch)] == handle) {
            // A handle stays in the table after its sound ends by itself, so a match does not
            // prove that the channel is still playing.
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            channelHandle_[static_cast<std::size_t>(ch)] = 0;
        }
    }
}

void MixerAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void MixerAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    // Stored even when the device is closed. When it is open, every channel is recomputed from its
    // own gain, which keeps the relative loudness of running sounds.
    effectsVolume_ = volume;
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch) applyChannelVolume(ch);
}

void MixerAudioBackend::preloadMusic(const std::string& path) {
    music(path);
}

void MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        // A track that cannot be loaded still ends the previous one, so the old music does not run
        // on under the new request.
        if (open_) Mix_HaltMusic();
        currentMusic_.clear();
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
        Log::error(kTag, "cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        currentMusic_.clear();
        return;
    }
    currentMusic_ = path;
}

void MixerAudioBackend::stopMusic(bool release) {
    if (!open_) return;
    Mix_HaltMusic();
    // Only the current track is freed; other preloaded tracks stay cached. currentMusic_ is the
    // key for the lookup and so is cleared last.
    if (release && !currentMusic_.empty()) {
        if (auto it = musics_.find(currentMusic_); it != musics_.end()) {
            Mix_FreeMusic(it->second);
            musics_.erase(it);
        }
    }
    currentMusic_.clear();
}

void MixerAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    // The mixer reports paused music as playing, so the paused state needs its own test.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

void MixerAudioBackend::end() {
    if (!open_) return;
    // Playback stops before the chunks and tracks are freed, and these are freed before the device
    // closes. Clearing open_ makes a second call return at once, as when the destructor follows an
    // explicit end().
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    chunks_.clear();
    for (auto& [path, m] : musics_) Mix_FreeMusic(m);
    musics_.clear();
    currentMusic_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace engine
