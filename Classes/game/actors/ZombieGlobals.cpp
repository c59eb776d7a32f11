/*
 * Holds the state that zombies and the lane shuffle share. The full reset goes through
 * resetLaneDraw, which alone starts a new cycle and leaves counts and positions untouched.
 */
#include "game/actors/ZombieGlobals.h"

int m_number_enemy[NUM_ZOMBIE_TYPES] = {};
int m_currentIDZombie = 0;
int m_lastZombiePositionX = 0;
int m_lastZombiePositionY = 0;
bool m_plant_slot_bought[NUM_LANES] = {};
int m_plant_slot_index[NUM_LANES] = {};

void resetLaneDraw() {
    for (bool& drawn : m_plant_slot_bought) drawn = false;
}

void resetZombieGlobals() {
    for (int& n : m_number_enemy) n = 0;
    m_currentIDZombie = 0;
    m_lastZombiePositionX = m_lastZombiePositionY = 0;
    resetLaneDraw();
    for (int& lane : m_plant_slot_index) lane = 0;
}
