#pragma once
#include <string>
#include <vector>

// The one place through which the game plays music and sound effects. Callers
// name a sound by its id, the index into the effect list handed over at
// start-up (SoundTables.h), and a music by its index into the music list.
class cSoundManagement {
  public:
    static cSoundManagement* GetInstance();
    static void destroyInstance();

    // --- path lists -----------------------------------------------------------
    void initSoundPath(int count, const char* const* paths);
    void initMusicPath(int count, const char* const* paths);
    void initPath(int soundCount, const char* const* soundPaths, int musicCount,
                  const char* const* musicPaths);
    // Appends the paths, rebuilds the per-sound bookkeeping for `count` sounds
    // and preloads each of them.
    void loadAllSounds(int count, const char* const* paths);
    void loadAllSounds(int count, const char* const* paths, int counterLimit);
    void loadSound(int id);
    void unloadSound(int id);
    void loadAllMusics(int count, const char* const* paths);
    void loadMusic(int id);
    void unloadMusic(int id);

    // --- music ------------------------------------------------------------------
    // Stops the current music and plays music id looped; -1 does nothing.
    void playMusic(int id);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void resumeCurrentMusic();
    bool isMusicPlaying();

    // --- effects ------------------------------------------------------------------
    // Plays sound id once and moves its play counter (see playSoundMulti).
    void playSound(int id);
    // Plays sound id, looped or not, without touching its counter. Returns the
    // play handle (0 when nothing played), so an owner of one looped play can
    // stop just that play with stopSoundHandle.
    int playSound(int id, bool loop);
    // Plays the next of the variants first .. first + n, in turn.
    void playSoundMulti(int first, int n);
    // Stops the last play of sound id and every looped play of it still on.
    void stopSound(int id);
    // Stops one play started by playSound(id, loop).
    void stopSoundHandle(int handle);
    void stopAllEffectsSounds();
    // Every effect, then the music.
    void stopAllSounds();

    void setSoundEffectVolume(float volume);
    void setMusicVolume(float volume);
    // Shuts the audio engine down.
    void freeSoundData();

    // --- what the manager holds ---------------------------------------------------
    const std::vector<std::string>& soundPaths() const { return m_soundPaths; }
    const std::vector<std::string>& musicPaths() const { return m_musicPaths; }
    // Per sound id, the handle of its last start (-1: none).
    const std::vector<int>& soundHandles() const { return m_soundIds; }
    const std::vector<int>& playCounters() const { return m_playCounters; }
    // The music last started by playMusic (-1 before any).
    int getCurrentMusic() const { return m_currentMusic; }

  private:
    cSoundManagement() = default;

    bool checkSoundId(int id, const char* function, int line) const;
    bool checkMusicId(int id, const char* function, int line) const;
    void forgetLoopHandle(int id, int handle);

    static cSoundManagement* s_instance;

    bool m_musicEnabled = true;
    bool m_soundEnabled = true;
    int m_counterLimit = 0;
    std::vector<std::string> m_soundPaths;
    std::vector<std::string> m_musicPaths;
    std::vector<int> m_soundIds;
    std::vector<int> m_playCounters;
    int m_currentMusic = -1;
    // Per sound id, the handles of its looped plays that are still on. A sound
    // looped twice (two flying balloons) keeps both, so neither outlives stopSound.
    std::vector<std::vector<int>> m_loopHandles;
};

// The click sound every handler plays itself (button routing adds none).
void playClickSound();
