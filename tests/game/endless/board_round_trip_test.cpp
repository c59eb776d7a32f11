// The board carried from one endless level to the next, as the lawn shows it:
// every kind of plant in each state it can be saved in, the suns, the cars,
// the craters and the tangle rings, saved at the end of a level and standing
// on the next level's lawn exactly as they stood. Below classic level 16 a
// run starts on an empty lawn; so does every fresh run.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/cDialogConfirm.h"
#include "endless_test_env.h"
#include "game/actors/cCar.h"
#include "game/actors/cNuclearHole.h"
#include "game/actors/cPlantStone.h"

namespace {

// One plant as a player sees it standing.
struct PlantSeen {
    int row, col, type, level, health, shield, look;
    bool ring;
    bool operator==(const PlantSeen& o) const {
        return row == o.row && col == o.col && type == o.type && level == o.level && health == o.health &&
               shield == o.shield && look == o.look && ring == o.ring;
    }
};
std::ostream& operator<<(std::ostream& out, const PlantSeen& p) {
    return out << "(" << p.row << "," << p.col << ") type " << p.type << " level " << p.level << " health "
               << p.health << " shield " << p.shield << " look " << p.look << (p.ring ? " ring" : "");
}

// The lawn as a player sees it: what stands on each cell, and where.
struct LawnSeen {
    std::vector<PlantSeen> plants;
    std::vector<std::vector<int>> craters;  // row, col, ticks left, stage
    int suns = 0;
    std::vector<bool> cars;
    std::vector<std::vector<bool>> cells;  // planted, crater, ring, by cell
    bool operator==(const LawnSeen& o) const {
        return plants == o.plants && craters == o.craters && suns == o.suns && cars == o.cars &&
               cells == o.cells;
    }
};
std::ostream& operator<<(std::ostream& out, const LawnSeen& l) {
    out << l.plants.size() << " plants:";
    for (const PlantSeen& p : l.plants) out << "\n  " << p;
    out << "\n" << l.craters.size() << " craters:";
    for (const auto& c : l.craters) out << " (" << c[0] << "," << c[1] << " t" << c[2] << " s" << c[3] << ")";
    out << "\nsuns " << l.suns << ", cars";
    for (bool c : l.cars) out << " " << c;
    return out;
}

LawnSeen seen(StateEndless* level) {
    LawnSeen out;
    for (std::size_t i = 0; i < level->m_list_plants.size(); ++i) {
        const cPlant* p = level->m_list_plants.at(i);
        if (p->isRemoved()) continue;
        out.plants.push_back({p->m_row, p->m_col, p->m_type, p->m_plantLevel, p->m_health, p->m_shieldHealth,
                              p->m_animIndex, p->isHaveTangle()});
    }
    for (std::size_t i = 0; i < level->m_list_holes.size(); ++i) {
        const cNuclearHole* h = level->m_list_holes.at(i);
        out.craters.push_back({h->getRow(), h->getCol(), h->m_timer, h->getState()});
    }
    out.suns = m_scoreSun;
    for (bool car : m_slot_have_car_endless) out.cars.push_back(car);
    for (int row = 0; row < NUM_LANES; ++row)
        for (int col = 0; col < NUM_COLUMNS; ++col)
            out.cells.push_back(
                {m_slot_plant.get(row, col), m_slot_nuclear.get(row, col), m_slot_tangle.get(row, col)});
    return out;
}

// A plant set on the lawn and brought to a state: what the table's rows do.
struct PlantCase {
    const char* name;
    int row, col, type;
    std::function<void(cPlant*)> bring;
    bool ring = false;
};
void PrintTo(const PlantCase& c, std::ostream* out) {
    *out << c.name;
}

void levelled(cPlant* p) {
    p->levelUp();
}
void bitten(int health, cPlant* p) {
    p->m_health = health;
}
void shielded(cPlant* p) {
    p->startBoost();
}

const std::vector<PlantCase>& plantCases() {
    static const std::vector<PlantCase> cases = {
        {"a_new_sun_flower", 0, 0, PLANT_SUN_FLOWER, [](cPlant*) {}},
        {"a_levelled_sun_flower", 1, 0, PLANT_SUN_FLOWER, levelled},
        {"a_bitten_gun", 0, 1, PLANT_GUN, [](cPlant* p) { bitten(120, p); }},
        {"a_levelled_gun_with_a_ring", 1, 1, PLANT_GUN, levelled, true},
        {"a_frozen_gun", 2, 1, PLANT_FROZEN_GUN, [](cPlant*) {}, true},
        {"a_levelled_carrot", 3, 1, PLANT_CARROT, levelled},
        {"a_coin_flower", 4, 0, PLANT_COIN_FLOWER, [](cPlant*) {}},
        {"a_cracked_wall", 0, 5, PLANT_WALL,
         [](cPlant* p) {
             bitten(2000, p);
             static_cast<cPlantStone*>(p)->updateStateHealth();
         }},
        {"a_broken_levelled_wall", 1, 5, PLANT_WALL,
         [](cPlant* p) {
             levelled(p);
             bitten(1000, p);
             static_cast<cPlantStone*>(p)->updateStateHealth();
         }},
        {"a_shielded_wall", 2, 5, PLANT_WALL, shielded, true},
        {"a_shielded_wall_bitten_into_its_shield", 3, 5, PLANT_WALL,
         [](cPlant* p) {
             shielded(p);
             p->m_health -= 2500;  // a bite takes from the health and the shield alike
             p->HandleEating(2500);
         }},
        {"a_shielded_levelled_wall", 4, 5, PLANT_WALL,
         [](cPlant* p) {
             levelled(p);
             shielded(p);
         }},
    };
    return cases;
}

}  // namespace

class BoardRoundTrip : public EndlessTest {
  protected:
    // Wins the level and runs to the frame whose end step saves the board;
    // the lawn as it stands then.
    LawnSeen winToTheEndStep(StateEndless* level) {
        winNow(level);
        tickUntil([level] { return level->m_delayAutoSun == StateEndless::END_FRAME; }, 400);
        return seen(level);
    }
};

TEST_F(BoardRoundTrip, TheNextLevelStandsOnTheLawnTheLevelBeforeLeft) {
    StateEndless* level = fightEndless(4, 16);
    ASSERT_NE(level, nullptr);
    for (const PlantCase& c : plantCases()) {
        SCOPED_TRACE(::testing::PrintToString(c));
        cPlant* p = level->insertPlantToGP(c.type, c.row, c.col);
        ASSERT_NE(p, nullptr);
        c.bring(p);
        if (c.ring) {
            p->addTangleToLayer();
            m_slot_tangle.set(c.row, c.col, true);
        }
    }
    level->createHoleNuclear(engine::Vec2(7, 0));
    level->createHoleNuclear(engine::Vec2(3, 2));
    level->m_list_holes.at(1)->m_timer = 400;  // nearly gone
    m_scoreSun = 325;
    level->m_list_cars.at(1)->setState(cCar::STATE_RUNNING);
    level->m_list_cars.at(3)->setState(cCar::STATE_RUNNING);
    tick(240);  // the cars are gone, the craters shrink
    const LawnSeen before = winToTheEndStep(level);
    ASSERT_EQ(before.plants.size(), plantCases().size());
    ASSERT_EQ(before.craters.size(), 2u);
    EXPECT_EQ(before.cars, std::vector<bool>({true, false, true, false, true}));

    StateEndless* next = followToNextLevel(level);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(m_level, 5);
    EXPECT_EQ(seen(next), before);
    LevelPlayer player([this] { tick(); });
    ASSERT_TRUE(player.chooseLoadout(next, 600));
    startBattle(next);
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_EQ(next->m_list_cars.at(static_cast<std::size_t>(lane))->isStand(), before.cars[lane]) << lane;
}

TEST_F(BoardRoundTrip, AShieldedWallKeepsItsHealthAndShieldFromLevelToLevel) {
    StateEndless* level = fightEndless(4, 16);
    ASSERT_NE(level, nullptr);
    cPlant* wall = level->insertPlantToGP(PLANT_WALL, 2, 2);
    wall->startBoost();
    wall->m_health -= 1000;
    wall->HandleEating(1000);
    const int health = wall->m_health, shield = wall->m_shieldHealth;
    for (int n = 5; n <= 7; ++n) {
        SCOPED_TRACE(n);
        winNow(level);
        level = followToNextLevel(level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(m_level, n);
        cPlant* back = level->getPlant(2, 2);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_health, health);
        EXPECT_EQ(back->m_shieldHealth, shield);
        LevelPlayer player([this] { tick(); });
        ASSERT_TRUE(player.chooseLoadout(level, 600));
        startBattle(level);
    }
}

struct StartCase {
    const char* name;
    int levelSave, endlessLevel;
    bool resetAsked;
    bool boardKept;
};
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

TEST_F(BoardRoundTrip, BelowLevelSixteenAndOnEveryFreshRunTheLawnStartsEmpty) {
    const StartCase cases[] = {
        {"level_16_goes_on", 16, 4, false, true},
        {"level_40_goes_on", 40, 9, false, true},
        {"level_15_starts_empty", 15, 4, false, false},
        {"level_10_starts_empty", 10, 3, false, false},
        {"endless_level_1_is_a_fresh_run", 16, 1, false, false},
        {"a_new_run_asked_for", 16, 4, true, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        store().setString(endless_keys::PLANTS, "1,2,1,1,300|");
        store().setInt(endless_keys::SUNS, 275);
        store().setString(endless_keys::CARS, "1,0,1,1,1,");
        store().setString(endless_keys::CRATERS, R"({"data":[{"row":0,"col":7,"time":900}]})");
        store().setString(endless_keys::RINGS, R"({"data":[{"row":1,"col":2}]})");
        m_isResetEndless = c.resetAsked;
        StateEndless* level = enterEndless(c.endlessLevel, c.levelSave);
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(m_isResetEndless);
        EXPECT_EQ(level->m_list_plants.size(), c.boardKept ? 1u : 0u);
        EXPECT_EQ(level->m_list_holes.size(), c.boardKept ? 1u : 0u);
        EXPECT_EQ(m_slot_tangle.get(1, 2), c.boardKept);
        EXPECT_EQ(m_slot_have_car_endless[1], !c.boardKept);
        if (c.endlessLevel > 1) {
            EXPECT_EQ(m_scoreSun, c.boardKept ? 275 : 50);
        }
        EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), c.boardKept ? "1,2,1,1,300|" : "")
            << "a fresh run's store holds no older board";
        setGameState(STATE_MAIN_MENU);
        tick();
    }
}

TEST_F(BoardRoundTrip, AConfirmedRestartFromThePauseMenuStartsTheRunAgainOnAnEmptyLawn) {
    StateEndless* level = fightEndless(4, 16);
    ASSERT_NE(level, nullptr);
    store().setString(endless_keys::PLANTS, "1,2,1,1,300|");
    level->handleIGMTouch(2);  // the pause menu's restart
    ASSERT_TRUE(level->m_dialogConfirm->isVisible());
    EXPECT_EQ(level->m_dialogConfirm->getType(), 17);
    tick(30);
    tapOn(level->m_dialogConfirm, "btnYes");
    EXPECT_EQ(store().getString(endless_keys::PLANTS, "?"), "");
    EXPECT_EQ(m_levelEndlessSave, 1);
    StateEndless* fresh = followToNextLevel(level);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(m_level, 1);
    EXPECT_TRUE(fresh->m_list_plants.empty());
}

TEST_F(BoardRoundTrip, ResettingTheDataWipesTheWholeRunInOneGo) {
    store().setString(endless_keys::PLANTS, "1,2,1,1,300|");
    store().setString(endless_keys::CARS, "0,0,0,0,0,");
    m_levelEndlessSave = 9;
    m_isSavedTimeEndless = true;
    m_lastTimeEndless = 123456;
    m_isResetEndless = true;
    ASSERT_TRUE(store().commit());
    resetEndlessRun();
    EXPECT_EQ(m_levelEndlessSave, 1);
    EXPECT_FALSE(m_isSavedTimeEndless);
    EXPECT_FALSE(m_isResetEndless);
    for (const char* key : {endless_keys::PLANTS, endless_keys::CARS, endless_keys::COOLDOWNS,
                            endless_keys::CRATERS, endless_keys::RINGS})
        EXPECT_EQ(store().getString(key, "?"), "") << key;
    EXPECT_EQ(store().getInt(endless_keys::SUNS, 0), 50);
    EXPECT_EQ(store().getInt("levelEndlessSave", 0), 1);
    EXPECT_FALSE(store().getBool("savedTimeEndless", true));
}

TEST_F(BoardRoundTrip, AStoredBoardOfBadRecordsBringsWhatIsWholeAndALineForTheRest) {
    store().setString(endless_keys::PLANTS, "1,2,1,1,300|9,9,9,9,9|1,2,0,1,300|3,3,2,4,3000,900");
    store().setString(endless_keys::CARS, "1,0,");
    store().setString(endless_keys::CRATERS,
                      R"({"data":[{"row":1,"col":2,"time":900},{"row":2,"col":2,"time":900}]})");
    store().setString(endless_keys::RINGS, "{not json");
    logs.clear();
    StateEndless* level = enterEndless(4, 16);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_list_plants.size(), 2u);
    EXPECT_EQ(level->getPlant(1, 2)->m_type, PLANT_GUN);
    cPlant* wall = level->getPlant(3, 3);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->m_plantLevel, 2);
    EXPECT_EQ(wall->m_health, 3000);
    EXPECT_EQ(wall->m_shieldHealth, 900);
    ASSERT_EQ(level->m_list_holes.size(), 1u) << "not the one under the gun";
    EXPECT_EQ(level->m_list_holes.at(0)->getRow(), 2);
    EXPECT_FALSE(m_slot_have_car_endless[1]);
    EXPECT_TRUE(m_slot_have_car_endless[4]) << "a lane without a token keeps its car";
    EXPECT_EQ(logs.errors(), 5u);
}
