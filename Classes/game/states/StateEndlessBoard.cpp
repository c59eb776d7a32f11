// The endless level's board: taken off the lawn at the end of a level the run
// goes on from, and put back on the lawn of the next level's entry. Its
// stored form and the checks of what is read are EndlessBoard.cpp's.

#include <algorithm>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cNuclearHole.h"
#include "game/actors/cPlantStone.h"
#include "game/actors/cRowBatchNode.h"
#include "game/states/EndlessBoard.h"
#include "game/states/EndlessRun.h"
#include "game/states/StateEndless.h"

namespace {
constexpr const char* kTag = "StateEndless";
}  // namespace

EndlessBoard StateEndless::boardOnLawn() const {
    EndlessBoard board;
    board.suns = m_scoreSun;
    for (std::size_t i = 0; i < m_list_plants.size(); ++i) {
        const cPlant* plant = m_list_plants.at(i);
        if (plant->isRemoved()) continue;
        EndlessPlantRecord r;
        r.row = plant->m_row;
        r.col = plant->m_col;
        r.type = plant->m_type;
        r.level = std::clamp(plant->m_plantLevel, 1, 2);
        r.shielded = plant->m_type == PLANT_WALL && plant->m_shieldHealth > 0;
        r.health = plant->m_health;
        r.shield = r.shielded ? std::min(plant->m_shieldHealth, WALL_SHIELD_HEALTH) : 0;
        board.plants.push_back(r);
        if (plant->isHaveTangle()) board.rings.push_back({plant->m_row, plant->m_col});
    }
    for (int lane = 0; lane < NUM_LANES; ++lane) board.cars[lane] = m_slot_have_car_endless[lane];
    for (int i = 0; i < ENDLESS_COOLDOWNS; ++i) board.cooldowns[i] = m_time_buy_plant_countdown[i];
    for (std::size_t i = 0; i < m_list_holes.size(); ++i) {
        const cNuclearHole* hole = m_list_holes.at(i);
        if (!hole->isRemoved()) board.craters.push_back({hole->getRow(), hole->getCol(), hole->m_timer});
    }
    return board;
}

void StateEndless::savePlant() {
    saveEndlessLevelEnd(m_level, boardOnLawn());
}

void StateEndless::loadPlant() {
    const EndlessBoard board = loadEndlessBoard(engine::KeyValueStore::instance());
    m_scoreSun = board.suns;
    for (const EndlessPlantRecord& record : board.plants) restorePlant(record);
    for (int lane = 0; lane < NUM_LANES; ++lane) m_slot_have_car_endless[lane] = board.cars[lane];
    for (const EndlessCraterRecord& c : board.craters) {
        cRowBatchNode* lane = laneNode(c.row);
        if (m_slot_plant.get(c.row, c.col) || !lane) {
            engine::Log::error(kTag, "the crater on (row %d, column %d) has no free cell; left out", c.row,
                               c.col);
            continue;
        }
        cNuclearHole* hole =
            cNuclearHole::create(engine::Vec2(static_cast<float>(c.col), static_cast<float>(c.row)));
        if (!hole) continue;
        hole->m_timer = c.time;
        // The shrink stages its timer has reached, one a call: it comes back as it looked.
        for (int stage = hole->getState(); stage < cNuclearHole::STATE_REMOVED; stage = hole->getState()) {
            hole->updateState();
            if (hole->getState() == stage) break;
        }
        lane->addChild(hole, Z_NUCLEAR_HOLE);
        m_list_holes.add(hole);
    }
    for (const EndlessRingRecord& r : board.rings) {
        cPlant* plant = getPlant(r.row, r.col);
        if (!plant) {
            engine::Log::error(kTag, "the ring on (row %d, column %d) has no plant; left out", r.row, r.col);
            continue;
        }
        plant->addTangleToLayer();
        m_slot_tangle.set(r.row, r.col, true);
    }
}

cPlant* StateEndless::createPlantWithString(const std::string& text) {
    EndlessPlantRecord record;
    if (!readPlantRecord(text, record)) {
        engine::Log::error(kTag, "\"%s\" is no plant record; nothing planted", text.substr(0, 40).c_str());
        return nullptr;
    }
    if (m_slot_plant.get(record.row, record.col)) {
        engine::Log::error(kTag, "(row %d, column %d) holds a plant already; \"%s\" not planted", record.row,
                           record.col, text.c_str());
        return nullptr;
    }
    return restorePlant(record);
}

cPlant* StateEndless::restorePlant(const EndlessPlantRecord& record) {
    // The upgraded tomato is built upgraded, as when it is bought with the upgrade armed.
    const bool upgradedBomb = record.type == PLANT_TOMATO && record.level == 2;
    const bool bombUpArmed = m_isUsingBombUp;
    if (upgradedBomb) m_isUsingBombUp = true;
    cPlant* plant = insertPlantToGP(record.type, record.row, record.col);
    if (upgradedBomb) m_isUsingBombUp = bombUpArmed;
    if (!plant) return nullptr;
    // The level-up and the shield come back without their show, sound and analytics.
    plant->m_showEffects = false;
    if (record.level == 2 && !upgradedBomb) plant->levelUp();
    if (record.shielded) plant->startBoost();
    // The saved health, never more than a new plant of that level and shield has:
    // a run's plants never grow from level to level.
    plant->m_health = std::min(record.health, plant->m_health);
    if (auto* wall = dynamic_cast<cPlantStone*>(plant)) {
        if (record.shielded) wall->restoreShield(record.shield);
        // Its looks as its health has worn it, one a call.
        for (int look = -1; look != wall->m_animIndex;) {
            look = wall->m_animIndex;
            wall->updateStateHealth();
        }
    }
    plant->m_showEffects = true;
    return plant;
}
