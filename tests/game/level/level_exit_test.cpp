// Leaving a level: everything the level made goes with it, so a level left
// and entered again leaves nothing behind, and a level left before its fight
// (from the pause menu over the loadout) leaves as cleanly.

#include <string>

#include "core/cDialogConfirm.h"
#include "engine/anim/armature_data_manager.h"
#include "game/states/cDialogIGM.h"
#include "level_test_env.h"

class LevelExit : public LevelTest {
  protected:
    // The main menu, through the loading state.
    void toMainMenu() {
        setGameStateWithLoading(STATE_MAIN_MENU);
        tickUntil([] { return currentState == STATE_MAIN_MENU && curLayer && curLayer->isRunning(); }, 400);
    }
    // A fight with a bit of everything on the lawn: plants shooting, zombies
    // taking hits and dying with their drops, suns, a crater.
    void playAWhile(StateGamePlay* level) {
        startBattle(level);
        for (int row = 0; row < NUM_LANES; ++row) {
            level->insertPlantToGP(PLANT_GUN, row, 0);
            level->insertPlantToGP(PLANT_SUN_FLOWER, row, 1);
            FakeZombie* zombie = addZombie(level, 0, row, 700.f, 40);
            zombie->m_hasMoney = true;
        }
        level->createHoleNuclear(engine::Vec2(3, 2));
        for (int frame = 0; frame < 900; ++frame) {
            // A killed zombie's dying ends, as its animation would end it.
            for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
                cZombie* zombie = level->m_list_zombies.at(i);
                if (zombie->m_state == cZombie::STATE_KILLED) zombie->setState(cZombie::STATE_REMOVED);
            }
            tick();
        }
    }
    static bool lawnIsEmpty() {
        return m_list_plant_bullets.empty() && m_list_suns.empty() && laneNode(0) == nullptr &&
               _nodeGP == nullptr && !sprTextWarning && !m_demo_zombie && !m_batchNodeAnimSun;
    }
    static bool levelSkeletonsDropped() {
        engine::ArmatureDataManager& skeletons = engine::ArmatureDataManager::instance();
        for (const char* file : {"publish/animCar.ExportJson", "publish/animZombie.ExportJson",
                                 "publish/animCannon.ExportJson", "publish/animSun.ExportJson",
                                 "publish/animHammer.ExportJson"})
            if (skeletons.isFileRegistered(file)) return false;
        return true;
    }
};

TEST_F(LevelExit, ALevelLeftAndEnteredAgainLeavesNothingBehind) {
    tickUntil([] { return currentState == STATE_MAIN_MENU; }, 200);
    tick();
    const std::size_t atTheMenu = engine::Ref::liveObjects();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StateGamePlay* level = enterLevel(14, 14);
        ASSERT_NE(level, nullptr);
        playAWhile(level);
        EXPECT_FALSE(level->m_list_coins.empty()) << "the dead zombies paid";
        EXPECT_FALSE(m_list_plant_bullets.empty());
        toMainMenu();
        EXPECT_TRUE(lawnIsEmpty());
        EXPECT_TRUE(levelSkeletonsDropped());
        EXPECT_EQ(cWaveManagement::getInstance()->getWaveCount(), 0);
        EXPECT_EQ(StateGamePlay::getInstance(), nullptr) << "the level that went is nobody's level";
        EXPECT_EQ(engine::Ref::liveObjects(), atTheMenu) << "every object of the level went with it";
    }
}

TEST_F(LevelExit, AFogLevelLeftFromThePauseMenuOverTheLoadoutLeavesWithoutAFog) {
    StateGamePlay* level = enterLevel(11, 15);  // fog over two columns; the loadout dialog first
    tickUntil([] { return !isPlaying("showZombieBG"); }, 300);
    cDialogEquip* loadout = cDialogEquip::getInstance();
    ASSERT_EQ(loadout->parent(), level);
    tapOn(loadout, "btnPause");
    ASSERT_NE(level->m_dialogIGM, nullptr) << "the pause menu opens over the loadout";
    EXPECT_FALSE(level->m_isBattleStarted);
    tick(20);  // its show timeline
    tapOn(level->m_dialogIGM, "btnMainMenu");
    ASSERT_TRUE(level->m_dialogConfirm->isVisible());
    tick(20);
    tapOn(level->m_dialogConfirm, "btnYes");
    EXPECT_FALSE(level->m_sprFog) << "the fog was never made";
    tickUntil([] { return currentState == STATE_MAIN_MENU && curLayer && curLayer->isRunning(); }, 400);
    EXPECT_TRUE(lawnIsEmpty());
}
