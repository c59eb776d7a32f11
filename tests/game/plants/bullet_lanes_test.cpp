// The bullet lanes (BulletLanes.h) against the plain contact pass
// (applyBulletContacts over the whole pool): a lawn played with each ends
// every frame in the same state.
//
// The lawn is drawn from a fixed seed: zombies in the five lanes (flying
// balloons and a bungee among them) walking at their own paces, shots of
// every kind fired each frame between the bullet step and the zombie walk
// as plants fire them, some pairs at the same x (ties), some peas slower or
// faster than the rest so that they pass each other, boosted frozen balls
// that push the zombie they meet, and the pool handing finished bullets back
// out in other lanes.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/actors/BulletContacts.h"
#include "game/actors/BulletLanes.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cBulletCactus.h"
#include "plant_test.h"

namespace {

enum class Contacts { Plain, Lanes };

class BulletLanesTest : public PlantTest {
  protected:
    static constexpr int kFrames = 500;
    int pushes = 0;       // zombie steps a boosted ball pushed along
    int laneChanges = 0;  // bullets flying in one lane a frame and in another the next
    std::vector<int> flyingIn;

    void countLaneChanges() {
        flyingIn.resize(m_list_plant_bullets.size(), -1);
        for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
            const cBullet* b = m_list_plant_bullets.at(i);
            const int lane = b->isFlying() ? b->m_row : -1;
            if (lane >= 0 && flyingIn[i] >= 0 && lane != flyingIn[i]) ++laneChanges;
            flyingIn[i] = lane;
        }
    }

    // The lawn of the seed played for kFrames frames, each frame's end state as a line.
    std::vector<std::string> play(Contacts contacts, BulletLanes& lanes) {
        std::mt19937 draw(20270104);
        auto below = [&draw](unsigned n) { return static_cast<int>(draw() % n); };
        std::vector<float> pace;
        for (int i = 0; i < 24; ++i) {
            const int type = i == 7 ? ZOMBIE_BUNGEE : (i % 6 == 5 ? ZOMBIE_BALLOON : ZOMBIE_NORMAL);
            addZombie(type, i % NUM_LANES, 420.f + static_cast<float>(below(400)), 60 + below(400));
            pace.push_back(0.1f * static_cast<float>(below(8)));
        }
        std::vector<std::string> trace;
        for (int frame = 0; frame < kFrames; ++frame) {
            frames(1, [&] {
                updatePooledBullets();
                fire(below);
                countLaneChanges();
                clearLaneFlags();
                if (contacts == Contacts::Lanes) lanes.collect();
                ActorList<cZombie>& zombies = level->m_list_zombies;
                for (std::size_t i = 0; i < zombies.size(); ++i) {
                    cZombie* zombie = zombies.at(i);
                    zombie->m_posX -= pace[i];
                    zombie->update();
                    if (zombie->isDeadandRemove()) continue;
                    const float before = zombie->m_posX;
                    if (contacts == Contacts::Lanes)
                        lanes.applyTo(zombie, zombies);
                    else
                        applyBulletContacts(zombie, zombies);
                    if (zombie->m_posX > before) ++pushes;
                }
            });
            trace.push_back(stateLine());
        }
        return trace;
    }

    // Zero to three shots; a shot is sometimes a pair at the same x.
    template <class Below>
    void fire(Below& below) {
        static const int kKinds[] = {BULLET_PEA,      BULLET_PEA,     BULLET_SLOW,         BULLET_CARROT,
                                     BULLET_FIRE_PEA, BULLET_MISSILE, BULLET_HOMING_CARROT};
        for (int shots = below(4); shots > 0; --shots) {
            const int lane = below(NUM_LANES);
            // Some land at the lawn's end, to fly off it and come back out of the pool at once.
            const float x = 200.f + static_cast<float>(below(620));
            const bool pair = below(4) == 0;
            for (int k = pair ? 2 : 1; k > 0; --k) {
                const int type = kKinds[below(sizeof kKinds / sizeof kKinds[0])];
                const float y = 387.f - 81.f * static_cast<float>(lane);
                cBullet* bullet =
                    createPooledBullet(lane, columnAtX(x), engine::Vec2(x, y), static_cast<int>(y), type);
                if (!bullet) continue;
                const int twist = below(8);
                if (type == BULLET_PEA && twist == 0) bullet->m_speed = 2.5f;
                if (type == BULLET_PEA && twist == 1) bullet->m_speed = 7.f;
                if (type == BULLET_SLOW && twist < 3) bullet->boost();
                if (type == BULLET_CARROT) static_cast<cBulletCactus*>(bullet)->m_aimAtBalloon = twist < 3;
            }
        }
    }

    std::string stateLine() const {
        std::ostringstream out;
        out << std::hexfloat;
        for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
            const cZombie* z = level->m_list_zombies.at(i);
            out << 'z' << z->m_state << ',' << z->m_health << ',' << z->m_posX << ' ';
        }
        for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
            const cBullet* b = m_list_plant_bullets.at(i);
            out << 'b' << b->m_type << ',' << b->m_state << ',' << b->m_row << ',' << b->m_posX << ','
                << b->m_speed << ' ';
        }
        return out.str();
    }

    // The lawn taken away, for the next play to start from the same empty lawn.
    void clearLawn() {
        level->m_list_zombies.clear();
        releasePooledBullets();
        clearLaneFlags();
        flyingIn.clear();
    }

    static void expectSameFrames(const std::vector<std::string>& plain, const std::vector<std::string>& lanes,
                                 const char* which) {
        ASSERT_EQ(plain.size(), lanes.size());
        for (std::size_t frame = 0; frame < plain.size(); ++frame)
            ASSERT_EQ(plain[frame], lanes[frame]) << which << ": the first frame that differs is " << frame;
    }
};

TEST_F(BulletLanesTest, EveryFrameEndsAsThePlainPassOverThePoolEndsIt) {
    BulletLanes lanes;
    const std::vector<std::string> plain = play(Contacts::Plain, lanes);
    // A lawn where the order matters: zombies die with bullets still behind
    // them, boosted balls push, and bullets come back out of the pool in
    // another lane.
    EXPECT_GE(level->m_list_zombies.count([](cZombie* z) { return z->isDeadandRemove(); }), 10);
    EXPECT_GT(pushes, 0);
    EXPECT_GT(laneChanges, 0);
    clearLawn();

    expectSameFrames(plain, play(Contacts::Lanes, lanes), "the lanes");
    clearLawn();
    // The same lanes again: last play's lists name places of a pool that started afresh.
    expectSameFrames(plain, play(Contacts::Lanes, lanes), "the lanes played again");
}

}  // namespace
