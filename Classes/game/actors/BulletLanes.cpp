#include "game/actors/BulletLanes.h"

#include <algorithm>

#include "game/actors/BulletContacts.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cBulletSlow.h"
#include "game/actors/cZombie.h"

namespace {

// The lane whose window list a bullet belongs in, or -1.
int laneOf(const cBullet* bullet) {
    // The missile lands on its lane without flying through a window; the
    // homing carrot meets any lane's zombies.
    if (!bullet->isFlying() || bullet->m_type == BULLET_MISSILE || bullet->m_type == BULLET_HOMING_CARROT)
        return -1;
    return isLaneOnBoard(bullet->m_row) ? bullet->m_row : -1;
}

}  // namespace

void BulletLanes::collect() {
    const std::size_t pool = m_list_plant_bullets.size();
    listed_.assign(pool, 0);
    // Last frame's lists keep the bullets still windowed in the same lane, at
    // their new x; a place of the pool may hold a bullet of another lane now,
    // or none flying, and the pool starts afresh with each level.
    for (std::size_t r = 0; r < NUM_LANES; ++r) {
        std::vector<Entry>& windowed = lanes_[r].windowed;
        std::size_t kept = 0;
        for (const Entry& e : windowed) {
            cBullet* bullet = m_list_plant_bullets.at(e.order);
            if (!bullet || laneOf(bullet) != static_cast<int>(r)) continue;
            listed_[e.order] = 1;
            windowed[kept++] = Entry{bullet->m_posX, e.order, bullet};
        }
        windowed.resize(kept);
    }
    for (Lane& lane : lanes_) {
        lane.always.clear();
        lane.arrived.clear();
        lane.hasPusher = false;
    }
    for (std::size_t i = 0; i < pool; ++i) {
        cBullet* bullet = m_list_plant_bullets.at(i);
        const Entry entry{bullet->m_posX, static_cast<std::uint32_t>(i), bullet};
        const int windowedLane = laneOf(bullet);
        if (windowedLane >= 0) {
            Lane& lane = lanes_[static_cast<std::size_t>(windowedLane)];
            if (bullet->m_type == BULLET_SLOW && static_cast<const cBulletSlow*>(bullet)->isBoosting())
                lane.hasPusher = true;
            if (!listed_[i]) lane.arrived.push_back(entry);
        } else if (bullet->m_type == BULLET_HOMING_CARROT && bullet->isFlying()) {
            for (Lane& lane : lanes_) lane.always.push_back(entry);
        } else if (bullet->m_type == BULLET_MISSILE && isLaneOnBoard(bullet->m_row)) {
            lanes_[static_cast<std::size_t>(bullet->m_row)].always.push_back(entry);
        }
    }
    for (Lane& lane : lanes_) lane.sortWindowed();
}

void BulletLanes::Lane::sortWindowed() {
    // Bullets of equal x may end in either order: the window is found by x
    // alone and its bullets are put back in pool order before they are offered.
    auto byX = [](const Entry& a, const Entry& b) { return a.x < b.x; };
    for (std::size_t i = 1; i < windowed.size(); ++i) {
        const Entry e = windowed[i];
        std::size_t j = i;
        for (; j > 0 && e.x < windowed[j - 1].x; --j) windowed[j] = windowed[j - 1];
        windowed[j] = e;
    }
    if (arrived.empty()) return;
    std::sort(arrived.begin(), arrived.end(), byX);
    merged.resize(windowed.size() + arrived.size());
    std::merge(windowed.begin(), windowed.end(), arrived.begin(), arrived.end(), merged.begin(), byX);
    windowed.swap(merged);
}

void BulletLanes::applyTo(cZombie* zombie, ActorList<cZombie>& zombies) {
    if (!isLaneOnBoard(zombie->m_lane)) return applyBulletContacts(zombie, zombies);
    const Lane& lane = lanes_[static_cast<std::size_t>(zombie->m_lane)];
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    near_.assign(lane.always.begin(), lane.always.end());
    const bool boxHit = zombie->m_type == ZOMBIE_BUNGEE || zombie->m_type == ZOMBIE_BUNGEE_DROPPER;
    if (boxHit || lane.hasPusher) {
        near_.insert(near_.end(), lane.windowed.begin(), lane.windowed.end());
    } else {
        // The window, one pixel wider each side: the contact rules test it exactly.
        const float from = zombie->m_posX - HIT_WINDOW - 1.f, to = zombie->m_posX + 1.f;
        auto it = std::lower_bound(lane.windowed.begin(), lane.windowed.end(), from,
                                   [](const Entry& e, float x) { return e.x < x; });
        for (; it != lane.windowed.end() && it->x <= to; ++it) near_.push_back(*it);
    }
    std::sort(near_.begin(), near_.end(), byOrder);
    for (const Entry& e : near_) applyBulletContact(e.bullet, zombie, zombies);
}
