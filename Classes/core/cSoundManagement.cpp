#include "core/cSoundManagement.h"

#include "engine/audio.h"

cSoundManagement* cSoundManagement::s_instance = nullptr;

cSoundManagement* cSoundManagement::GetInstance() {
    if (!s_instance) s_instance = new cSoundManagement();
    return s_instance;
}

void cSoundManagement::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void cSoundManagement::stopAllSounds() {
    engine::Audio::instance().stopAllEffects();
    engine::Audio::instance().stopMusic();
}

void cSoundManagement::playMusic(int id) { m_lastMusic = id; }
