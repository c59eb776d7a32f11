/*
 * Holds the row count of each zombie type and zeroes it.
 */
#include "game/actors/WaveGlobals.h"

int m_number_enemy[NUM_ZOMBIE_TYPES] = {};

void resetWaveGlobals() {
    for (int& rows : m_number_enemy) rows = 0;
}
