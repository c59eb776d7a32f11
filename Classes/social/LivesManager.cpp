#include "social/LivesManager.h"

#include <climits>
#include <memory>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/Platform.h"
#include "social/SocialSaveKeys.h"

namespace {

constexpr const char* kTag = "LivesManager";

std::unique_ptr<LivesManager>& slot() {
    static std::unique_ptr<LivesManager> instance;
    return instance;
}

}  // namespace

LivesManager* LivesManager::getInstance() {
    if (!slot()) slot().reset(new LivesManager());
    return slot().get();
}

void LivesManager::destroyInstance() {
    slot().reset();
}

LivesManager::LivesManager() : m_remainingTime(0) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const int64_t storedLives = store.getInt64(KEY_CURRENT_LIVES, MAX_LIVES);
    const int64_t storedChangedAt = store.getInt64(KEY_LIVES_CHANGED_AT, 0);

    // A save edited by hand or damaged must not lock the player out: a count
    // outside 0..5 (a negative one would never refill) is brought back in range.
    m_lives = static_cast<int>(storedLives < 0 ? 0 : storedLives > MAX_LIVES ? MAX_LIVES : storedLives);
    if (m_lives != storedLives)
        engine::Log::error(kTag, "stored lives %lld are outside 0..%d; taking %d",
                           static_cast<long long>(storedLives), MAX_LIVES, m_lives);

    // Likewise a refill clock before 1970, or one more than an interval ahead of
    // the host's clock, which would hold the next life back for years.
    m_changedAt = storedChangedAt;
    const int64_t now = Platform::unixTime();
    if (m_changedAt < 0) {
        m_changedAt = 0;
    } else if (now > 0 && m_changedAt > now + SECONDS_PER_LIFE) {
        m_changedAt = now + SECONDS_PER_LIFE;
    }
    if (m_changedAt != storedChangedAt)
        engine::Log::error(kTag, "stored refill time %lld is out of range; taking %lld",
                           static_cast<long long>(storedChangedAt), static_cast<long long>(m_changedAt));
    update();
}

void LivesManager::update() {
    if (m_lives >= MAX_LIVES) return;
    const int64_t elapsed = static_cast<int64_t>(Platform::unixTime()) - m_changedAt;
    if (elapsed < SECONDS_PER_LIFE) {
        m_remainingTime = SECONDS_PER_LIFE - elapsed;
        return;
    }
    const int64_t gained = elapsed / SECONDS_PER_LIFE;
    const int64_t rest = elapsed % SECONDS_PER_LIFE;
    m_lives = gained >= MAX_LIVES - m_lives ? MAX_LIVES : m_lives + static_cast<int>(gained);
    if (m_lives == MAX_LIVES)
        m_changedAt = Platform::unixTime();
    else
        m_changedAt = static_cast<int64_t>(Platform::unixTime()) - rest;
    storeLives();
    storeChangedAt();
    m_remainingTime = SECONDS_PER_LIFE - rest;
}

int LivesManager::getLives() {
    update();
    return m_lives;
}

bool LivesManager::isMaxLives() {
    update();
    return m_lives >= MAX_LIVES;
}

void LivesManager::takeLife() {
    update();
    if (m_lives <= 0) return;
    if (m_lives == MAX_LIVES) {
        m_changedAt = Platform::unixTime();
        storeChangedAt();
    }
    --m_lives;
    storeLives();
}

void LivesManager::addLife() {
    update();
    if (m_lives >= MAX_LIVES) return;
    ++m_lives;
    storeLives();
}

int LivesManager::getRemainingTime() {
    update();
    return m_remainingTime > INT_MAX ? INT_MAX : static_cast<int>(m_remainingTime);
}

void LivesManager::storeLives() {
    engine::KeyValueStore::instance().setInt(KEY_CURRENT_LIVES, m_lives);
}

void LivesManager::storeChangedAt() {
    engine::KeyValueStore::instance().setInt64(KEY_LIVES_CHANGED_AT, m_changedAt);
}
