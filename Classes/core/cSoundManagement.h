#pragma once

// The game's sound manager: sound and music ids mapped to files.
class cSoundManagement {
public:
    static cSoundManagement* GetInstance();
    static void destroyInstance();

    void stopAllSounds();
    void playMusic(int id);
    // The last music id asked for (-1: none); tests read it.
    int lastMusic() const { return m_lastMusic; }

private:
    cSoundManagement() = default;
    static cSoundManagement* s_instance;
    int m_lastMusic = -1;
};
