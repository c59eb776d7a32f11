/*
 * Resets the saved endless run by overwriting its keys in the store. Apart from m_levelEndlessSave
 * no global changes, so m_scoreSun keeps its value in memory.
 */
#include "game/states/StateEndless.h"

#include "core/SaveStore.h"
#include "engine/key_value_store.h"

void StateEndless::resetPlant() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setString("PlantTypeArray", "");
    m_levelEndlessSave = 1;
    RMS_Save(RMS_ENDLESS);
    store.setInt("ScoreSun", 50);
    store.setString("CarEndless", "");
    store.setString("CountDownPlantEndless", "");
    store.setString("nuclearHoleDetail", "");
    store.setString("tangleRingDetail", "");
}
