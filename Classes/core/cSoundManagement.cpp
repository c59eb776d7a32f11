#include "core/cSoundManagement.h"

#include <algorithm>

#include "core/SoundTables.h"
#include "engine/audio.h"
#include "engine/log.h"

namespace {

constexpr const char* kSourceFile = "Classes/core/cSoundManagement.cpp";
constexpr const char* kNoSoundPaths = "You have to call initSoundPath(...) before load this sound";
constexpr const char* kNoMusicPaths = "You have to call initMusicPath(...) before load this sound";

// A failed internal check: source file, function and line, then the text.
void failedCheck(const char* function, int line, const char* text) {
    engine::Log::error("check", "%s:%d %s: %s", kSourceFile, line, function, text);
}

}  // namespace

cSoundManagement* cSoundManagement::s_instance = nullptr;

cSoundManagement* cSoundManagement::GetInstance() {
    // Made on first use. After destroyInstance the next call gives a new manager with empty lists,
    // so the paths must be loaded again.
    if (!s_instance) s_instance = new cSoundManagement();
    return s_instance;
}

void cSoundManagement::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// Callers pass their own __func__ and __LINE__, so the log points at the method that got the bad
// id. True guarantees 0 <= id < size, which makes the later casts to size_t valid.
bool cSoundManagement::checkSoundId(int id, const char* function, int line) const {
    if (m_soundPaths.empty()) {
        failedCheck(function, line, kNoSoundPaths);
        return false;
    }
    if (id < 0 || id >= static_cast<int>(m_soundPaths.size())) {
        engine::Log::error("check", "%s:%d %s: sound id %d is outside the %zu loaded sounds", kSourceFile,
                           line, function, id, m_soundPaths.size());
        return false;
    }
    return true;
}

bool cSoundManagement::checkMusicId(int id, const char* function, int line) const {
    if (m_musicPaths.empty()) {
        failedCheck(function, line, kNoMusicPaths);
        return false;
    }
    if (id < 0 || id >= static_cast<int>(m_musicPaths.size())) {
        engine::Log::error("check", "%s:%d %s: music id %d is outside the %zu loaded musics", kSourceFile,
                           line, function, id, m_musicPaths.size());
        return false;
    }
    return true;
}

// --- path lists -------------------------------------------------------------

void cSoundManagement::initSoundPath(int count, const char* const* paths) {
    // A null entry is kept as an empty string so that the paths after it keep their ids; a null
    // table adds nothing.
    for (int i = 0; i < count && paths; ++i) m_soundPaths.emplace_back(paths[i] ? paths[i] : "");
}

void cSoundManagement::initMusicPath(int count, const char* const* paths) {
    for (int i = 0; i < count && paths; ++i) m_musicPaths.emplace_back(paths[i] ? paths[i] : "");
}

void cSoundManagement::initPath(int soundCount, const char* const* soundPaths, int musicCount,
                                const char* const* musicPaths) {
    initSoundPath(soundCount, soundPaths);
    initMusicPath(musicCount, musicPaths);
}

void cSoundManagement::loadAllSounds(int count, const char* const* paths) {
    initSoundPath(count, paths);
    // The bookkeeping starts afresh while the paths were appended, so ids 0 .. count - 1 name
    // these paths when the list was empty before the call.
    m_soundIds.clear();
    m_playCounters.clear();
    m_loopHandles.clear();
    for (int i = 0; i < count; ++i) {
        loadSound(i);
        m_soundIds.push_back(-1);
        m_playCounters.push_back(0);
        m_loopHandles.emplace_back();
    }
}

void cSoundManagement::loadAllSounds(int count, const char* const* paths, int counterLimit) {
    m_counterLimit = counterLimit;
    loadAllSounds(count, paths);
}

void cSoundManagement::loadSound(int id) {
    if (!checkSoundId(id, __func__, __LINE__)) return;
    engine::Audio::instance().preloadEffect(m_soundPaths[static_cast<size_t>(id)]);
}

void cSoundManagement::unloadSound(int id) {
    if (!checkSoundId(id, __func__, __LINE__)) return;
    engine::Audio::instance().unloadEffect(m_soundPaths[static_cast<size_t>(id)]);
}

void cSoundManagement::loadAllMusics(int count, const char* const* paths) {
    initMusicPath(count, paths);
    for (int i = 0; i < count; ++i) loadMusic(i);
}

void cSoundManagement::loadMusic(int id) {
    if (!checkMusicId(id, __func__, __LINE__)) return;
    engine::Audio::instance().preloadMusic(m_musicPaths[static_cast<size_t>(id)]);
}

void cSoundManagement::unloadMusic(int id) {
    if (!checkMusicId(id, __func__, __LINE__)) return;
    // The audio engine has one unload operation, the effects' one.
    engine::Audio::instance().unloadEffect(m_musicPaths[static_cast<size_t>(id)]);
}

// --- music ------------------------------------------------------------------

void cSoundManagement::playMusic(int id) {
    // -1 stands for no music and returns quietly, ahead of the check that would log it as a bad
    // id.
    if (id == -1 || !m_musicEnabled) return;
    if (!checkMusicId(id, __func__, __LINE__)) return;
    stopMusic();
    engine::Audio::instance().playMusic(m_musicPaths[static_cast<size_t>(id)], true);
    // Stays set when the music stops, so resumeCurrentMusic can start the same piece again.
    m_currentMusic = id;
}

void cSoundManagement::stopMusic() {
    engine::Audio& audio = engine::Audio::instance();
    if (audio.isMusicPlaying()) audio.stopMusic(false);
}

void cSoundManagement::pauseMusic() {
    engine::Audio::instance().pauseMusic();
}

void cSoundManagement::resumeMusic() {
    engine::Audio::instance().resumeMusic();
}

void cSoundManagement::resumeCurrentMusic() {
    if (m_currentMusic != -1) playMusic(m_currentMusic);
}

bool cSoundManagement::isMusicPlaying() {
    return engine::Audio::instance().isMusicPlaying();
}

// --- effects ----------------------------------------------------------------

void cSoundManagement::playSound(int id) {
    if (!checkSoundId(id, __func__, __LINE__)) return;
    const size_t i = static_cast<size_t>(id);
    // Paths added by initSoundPath alone have no slot in m_soundIds, so such a sound passes the id
    // check yet is not played.
    if (m_soundEnabled && i < m_soundIds.size()) {
        int handle = engine::Audio::instance().playEffect(m_soundPaths[i], false, 1.f, 0.f, 1.f);
        m_soundIds[i] = handle > 0 ? handle : -1;
    }
    // The counter moves even with effects switched off. It runs 0 .. m_counterLimit and then
    // wraps: with limit 2 it goes 0, 1, 2, 0.
    if (i < m_playCounters.size()) {
        int& counter = m_playCounters[i];
        ++counter;
        if (counter > m_counterLimit) counter = 0;
    }
}

int cSoundManagement::playSound(int id, bool loop) {
    if (!checkSoundId(id, __func__, __LINE__)) return 0;
    const size_t i = static_cast<size_t>(id);
    if (!m_soundEnabled || i >= m_soundIds.size()) return 0;
    int handle = engine::Audio::instance().playEffect(m_soundPaths[i], loop, 1.f, 0.f, 1.f);
    m_soundIds[i] = handle > 0 ? handle : -1;
    // Two looped plays with handles 5 and 8 leave m_soundIds[i] at 8 but both in this list, so
    // stopSound still reaches 5.
    if (loop && handle > 0) m_loopHandles[i].push_back(handle);
    return handle;
}

// The counter of first picks the variant. With m_counterLimit 0 and n = 2, playing first takes it
// from 0 to 1 and back to 0 inside playSound, then to 1 here; the next calls play first + 1 and
// first + 2, after which 3 > 2 wraps it to 0. playSound moves this same counter whenever first
// itself is played, so the limit affects the order too.
void cSoundManagement::playSoundMulti(int first, int n) {
    if (!checkSoundId(first, __func__, __LINE__)) return;
    const size_t f = static_cast<size_t>(first);
    if (f >= m_playCounters.size()) return;
    playSound(first + m_playCounters[f]);
    int& counter = m_playCounters[f];
    ++counter;
    if (counter > n) counter = 0;
}

void cSoundManagement::stopSound(int id) {
    if (id < 0 || id >= static_cast<int>(m_soundIds.size())) return;
    const size_t i = static_cast<size_t>(id);
    engine::Audio& audio = engine::Audio::instance();
    if (m_soundIds[i] != -1) {
        audio.stopEffect(m_soundIds[i]);
        m_soundIds[i] = -1;
    }
    for (int handle : m_loopHandles[i]) audio.stopEffect(handle);
    m_loopHandles[i].clear();
}

void cSoundManagement::forgetLoopHandle(int id, int handle) {
    auto& handles = m_loopHandles[static_cast<size_t>(id)];
    handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
}

void cSoundManagement::stopSoundHandle(int handle) {
    // playSound(id, loop) gives 0 when effects are off, so its result can be passed here without a
    // test.
    if (handle <= 0) return;
    engine::Audio::instance().stopEffect(handle);
    // The handle does not tell which sound it belongs to, so every record is searched; a later
    // stopSound then does not stop it again.
    for (size_t i = 0; i < m_soundIds.size(); ++i) {
        if (m_soundIds[i] == handle) m_soundIds[i] = -1;
        forgetLoopHandle(static_cast<int>(i), handle);
    }
}

void cSoundManagement::stopAllEffectsSounds() {
    engine::Audio::instance().stopAllEffects();
    for (auto& handles : m_loopHandles) handles.clear();
}

void cSoundManagement::stopAllSounds() {
    stopAllEffectsSounds();
    stopMusic();
}

void cSoundManagement::setSoundEffectVolume(float volume) {
    engine::Audio::instance().setEffectsVolume(volume);
}

void cSoundManagement::setMusicVolume(float volume) {
    engine::Audio::instance().setMusicVolume(volume);
}

// Ends the engine only; the path lists, handles and counters held here stay.
void cSoundManagement::freeSoundData() {
    engine::Audio::instance().end();
}

void playClickSound() {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
}
