/*
 * Holds the level's shared preloads and gives them up together; the null tests let the release run
 * when nothing was loaded.
 */
#include "game/actors/LawnGlobals.h"

engine::RefPtr<engine::Layer> m_batchNodeAnimSun;
engine::RefPtr<cDemoZombie> m_demo_zombie;
ActorList<cSun> m_list_suns;

void releaseLevelPreloads() {
    m_list_suns.clear();
    if (m_batchNodeAnimSun) m_batchNodeAnimSun->removeFromParent();
    m_batchNodeAnimSun.reset();
    if (m_demo_zombie) m_demo_zombie->removeFromParent();
    m_demo_zombie.reset();
}
