// The puzzle's zombie pool: what it preloads and hands out, and a pooled
// zombie's round trip (taken, set on its lane, beaten, taken off the lawn and
// given back, taken again): it comes back with a body, whole, and its exit
// lets go of its look once however often the exit runs. Also the drag
// preview of the puzzle's zombie cards.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/armature.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cZombieDrop.h"
#include "game/actors/cZombieManager.h"
#include "zombie_test.h"

namespace {

class ZombiePool : public ZombieTest {
  protected:
    static cZombieManager& pool() { return *cZombieManager::GetInstance(); }
    // What the puzzle does with a zombie it takes: on its lane at the right edge.
    cZombie* send(int type, int lane) {
        cZombie* zombie = pool().GetZombie(type);
        zombie->ResetLane(lane);
        return putOnLawn(zombie);
    }
    // ... and once the zombie is removed: off the lawn with its list entry, free again.
    void giveBack(cZombie* zombie) {
        level->m_list_zombies.removeIf([zombie](cZombie* z) { return z == zombie; });
        zombie->SetUsed(false);
    }
};

TEST_F(ZombiePool, PreloadsAndGrowsByTheZombieAsked) {
    pool().PreloadZombie();
    ASSERT_EQ(pool().poolSize(), 14);
    int ofType[3] = {};
    for (int i = 0; i < 14; ++i) {
        EXPECT_FALSE(pool().at(i)->m_isInGame);
        EXPECT_FALSE(pool().at(i)->IsUsed());
        ++ofType[pool().at(i)->m_type];
    }
    EXPECT_EQ(ofType[0], 9);
    EXPECT_EQ(ofType[1], 3);
    EXPECT_EQ(ofType[2], 2);
    // Made on (lane 0, column 0), they stand there until taken.
    EXPECT_EQ(pool().at(0)->m_posX, 255.f);
    EXPECT_EQ(pool().at(0)->m_posY, 345.f);

    std::set<cZombie*> taken;
    for (int i = 0; i < 5; ++i) {
        cZombie* zombie = pool().GetZombie(ZOMBIE_BUCKET);
        ASSERT_NE(zombie, nullptr);
        EXPECT_TRUE(zombie->IsUsed());
        EXPECT_EQ(zombie->m_type, ZOMBIE_BUCKET);
        if (i < 3) {
            EXPECT_EQ(zombie, pool().at(9 + i)) << "the preloaded ones first";
        }
        taken.insert(zombie);
    }
    EXPECT_EQ(taken.size(), 5u);
    EXPECT_EQ(pool().poolSize(), 16);
    EXPECT_EQ(pool().GetZombie(42), nullptr);
    EXPECT_EQ(pool().poolSize(), 16);
}

TEST_F(ZombiePool, AZombieTakenAgainComesBackWholeWithABody) {
    cZombie* zombie = send(ZOMBIE_NORMAL, 2);
    EXPECT_GE(zombie->m_posX, 840.f);
    EXPECT_EQ(zombie->m_posY, 345.f - 80.f * 2);
    levelFrames(30);
    // Beaten: upgraded, slowed, tinted, its arm and head gone, then killed.
    zombie->levelUp();
    zombie->smellUp();
    zombie->m_isDeepSlowed = true;
    zombie->getHit(585, cZombie::HIT_SLOW);
    zombie->getHit(10, BULLET_PEA);
    ASSERT_TRUE(zombie->m_armLost && zombie->m_headLost);
    zombie->getHit(10, BULLET_PEA);
    ASSERT_GT(framesUntil([&] { return zombie->isDie(); }, 600), 0);
    engine::RefPtr<cZombie> keep(zombie);
    giveBack(zombie);
    EXPECT_EQ(zombie->getBody(), nullptr) << "off the lawn, it has let go of its look";
    zombie->onExit();  // a second exit lets go of nothing more

    cZombie* again = send(ZOMBIE_NORMAL, 4);
    ASSERT_EQ(again, zombie) << "the pool hands the same zombie out";
    ASSERT_NE(again->getBody(), nullptr);
    EXPECT_EQ(again->getBody()->parent(), again);
    EXPECT_EQ(again->m_lane, 4);
    EXPECT_EQ(again->m_state, cZombie::STATE_WALK);
    EXPECT_EQ(again->m_health, HEALTH_ZOMBIE[0]);
    EXPECT_EQ(again->m_maxHealth, HEALTH_ZOMBIE[0]);
    EXPECT_EQ(again->m_zombieLevel, 1);
    EXPECT_FALSE(again->m_headLost);
    EXPECT_FALSE(again->m_armLost);
    EXPECT_TRUE(again->m_biteWait);
    EXPECT_FALSE(again->m_isDeepSlowed);
    EXPECT_EQ(again->m_slowTimer, 0);
    EXPECT_EQ(again->m_armSprite.get(), nullptr);
    EXPECT_EQ(again->m_headSprite.get(), nullptr);
    EXPECT_EQ(again->getBody()->color(), engine::Color3::white());
    EXPECT_TRUE(again->IsUsed());
    EXPECT_FALSE(again->m_isInGame);
    // It walks, and bites as a zombie with its head does.
    const float x = again->m_posX;
    levelFrames(120);
    EXPECT_LT(again->m_posX, x - 10.f);
    again->setState(cZombie::STATE_EAT_BRAIN);
    again->m_biteWait = false;
    again->update();
    EXPECT_EQ(m_lost_health_brain.get(4), 100);
}

TEST_F(ZombiePool, ItsShieldedZombiesComeBackWithTheirShields) {
    cZombie* bucket = send(ZOMBIE_BUCKET, 1);
    bucket->hitHammer();
    ASSERT_TRUE(bucket->m_shieldLost);
    bucket->hitHammer();
    ASSERT_GT(framesUntil([&] { return bucket->isDie(); }, 600), 0);
    giveBack(bucket);
    cZombie* again = send(ZOMBIE_BUCKET, 3);
    ASSERT_EQ(again, bucket);
    EXPECT_FALSE(again->m_shieldLost);
    EXPECT_FALSE(again->m_shieldStage1);
    ASSERT_NE(again->m_shieldBone, nullptr);
    EXPECT_EQ(again->m_shieldSprite.get(), nullptr);
}

TEST_F(ZombiePool, ClearingItLetsGoOfZombiesOnAndOffTheLawn) {
    pool().PreloadZombie();
    cZombie* onLawn = send(ZOMBIE_NORMAL, 0);
    cZombie* gone = send(ZOMBIE_POT, 1);
    gone->getHit(5000, BULLET_PEA);
    ASSERT_GT(framesUntil([&] { return gone->isDie(); }, 600), 0);
    giveBack(gone);
    levelFrames(5);
    pool().RemoveAllZombie();
    EXPECT_EQ(pool().poolSize(), 0);
    EXPECT_EQ(onLawn->parent(), nullptr);  // the level's list still holds it
    level->m_list_zombies.clear();
    cZombieManager::DestroyInstance();
    // The fixture's end checks that nothing of theirs outlives the test.
}

// --- the drag preview ------------------------------------------------------------------------------

TEST_F(ZombieTest, ThePuzzlesDragPreviewDrawsALaneAndShowsEachKindsWalk) {
    const int before = m_currentIDZombie;
    engine::RefPtr<cZombieDrop> preview(cZombieDrop::create());
    EXPECT_EQ(m_currentIDZombie, before + 1);
    int drawn = 0;
    for (bool b : m_plant_slot_bought) drawn += b ? 1 : 0;
    EXPECT_EQ(drawn, 1) << "one lane of the shuffle drawn";

    struct Shown {
        int kind, type;
        bool flag;
        int movement;
    };
    for (const Shown& s : {Shown{5, 0, true, 7}, Shown{0, 0, false, 0}, Shown{3, 3, false, 4},
                           Shown{4, 4, false, 0}, Shown{1, 1, false, 0}, Shown{2, 2, false, 0}}) {
        SCOPED_TRACE("kind " + std::to_string(s.kind));
        preview->ChangeZombieType(s.kind, level);
        EXPECT_EQ(preview->m_type, s.type);
        EXPECT_EQ(preview->m_isFlag, s.flag);
        ASSERT_NE(preview->getBody(), nullptr);
        EXPECT_EQ(movementOf(preview.get()), s.movement);
        EXPECT_EQ(preview->getBody()->position(), engine::Vec2(0.f, 0.f));
        // One body at a time: the kind before has gone.
        int bodies = 0;
        for (engine::Node* child : preview->children())
            bodies += dynamic_cast<engine::Armature*>(child) ? 1 : 0;
        EXPECT_EQ(bodies, 1);
    }
    preview->ChangeZombieType(9, level);
    EXPECT_EQ(preview->m_type, ZOMBIE_NORMAL);
    EXPECT_EQ(errorsAbout("no puzzle zombie of kind 9"), 1u);
}

}  // namespace
