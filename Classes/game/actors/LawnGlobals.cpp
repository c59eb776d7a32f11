#include "game/actors/LawnGlobals.h"

#include "engine/layer.h"
#include "game/actors/cDemoZombie.h"

engine::Layer* m_batchNodeAnimSun = nullptr;
cDemoZombie* m_demo_zombie = nullptr;
ActorList<cSun> m_list_suns;

void releaseLevelPreloads() {
    m_list_suns.clear();
    if (m_batchNodeAnimSun) {
        m_batchNodeAnimSun->removeFromParent();
        m_batchNodeAnimSun->release();
        m_batchNodeAnimSun = nullptr;
    }
    if (m_demo_zombie) {
        m_demo_zombie->removeFromParent();
        m_demo_zombie->release();
        m_demo_zombie = nullptr;
    }
}
