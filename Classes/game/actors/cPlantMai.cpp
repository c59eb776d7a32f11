#include "game/actors/cPlantMai.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"

namespace {
constexpr const char* kTag = "cPlantMai";
constexpr int kAnimHoaMai = 8;  // "animHoaMai"
}  // namespace

cPlantMai* cPlantMai::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantMai>("coin flower", row, col, use);
}

cPlantMai::cPlantMai(int row, int col, PlantUse use) : cPlant(row, col, PLANT_COIN_FLOWER, use) {
    makeGlowingBody(kAnimHoaMai, "Face_light");
    addPlantToLayer();
    addBoostToLayer();
    m_power = 1;
}

void cPlantMai::update() {
    cPlant::update();
    if (!advanceProduction()) return;
    setGlowOpacity(0);
    BoardServices* board = BoardServices::current();
    if (!board) {
        engine::Log::error(kTag, "no level to drop the coin flower's coin on");
        return;
    }
    board->createCoin(COIN_VALUE, engine::Vec2(static_cast<float>(m_posX + COIN_OFFSET_X),
                                               static_cast<float>(m_posY + COIN_OFFSET_Y)));
}
