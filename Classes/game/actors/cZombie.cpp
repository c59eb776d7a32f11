#include "game/actors/cZombie.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cBullet.h"

int m_lastZombiePositionX = 0, m_lastZombiePositionY = 0;
int m_currentIDZombie = 0;

namespace {
constexpr const char* kTag = "cZombie";
}

cZombie::cZombie(int type, int lane, bool isFlag) : m_type(type), m_lane(lane), m_isFlag(isFlag) {}

cZombie::~cZombie() = default;

void cZombie::update() {
    m_col = columnAtX(m_posX);
    setEnemyInLane();
    if (m_body) m_body->setPosition(m_posX, m_posY);
}

bool cZombie::getHit(int damage, int kind) {
    if (isDeadandRemove()) return false;
    m_health -= damage;
    if (m_health < 1) setState(STATE_KILLED);
    if (kind == HIT_SLOW) m_slowTimer = SLOW_TICKS;
    return true;
}

void cZombie::hitLight() {
    getHit(LIGHT_DAMAGE, HIT_LIGHT);
}

void cZombie::setPause(bool pause) {
    if (!m_body) return;
    if (pause)
        m_body->animation().pause();
    else
        m_body->animation().resume();
}

void cZombie::setState(int state) {
    m_state = state;
}

void cZombie::boom(int strength) {
    if (strength < 0 || strength > 1) {
        engine::Log::error(kTag, "boom: strength %d is outside 0..1; nothing happens", strength);
        return;
    }
    m_health -= DAME_BOOM[strength];
    if (m_health <= 0) {
        if (m_body) m_body->setColor(engine::Color3::black());
        setState(STATE_KILLED);
    }
}

void cZombie::setEnemyInLane() {
    if (m_health > 0 && isCellOnBoard(m_lane, m_col)) m_enemy_in_lane.set(m_lane, m_col, true);
}

bool cZombie::isCollide(cBullet* bullet) {
    if (!bullet || m_state == STATE_BUNGEE_WAIT || m_state == STATE_BUNGEE_DROP ||
        m_state == STATE_BUNGEE_RISE)
        return false;
    if (bullet->m_type == BULLET_HOMING_CARROT)
        return isHitTest(engine::Vec2(bullet->m_posX, bullet->m_posY));
    return bullet->m_row == m_lane && isInHitWindow(bullet->m_posX, m_posX);
}

bool cZombie::isHitTest(engine::Vec2 point) const {
    return m_body && m_body->boundingBox().contains(point);
}
