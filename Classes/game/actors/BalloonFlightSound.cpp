/*
 * Counts the balloons in the air and ties one looping sound to that count: the rise from 0 to 1
 * starts it, the fall from 1 to 0 stops it. A handle of 0 means no loop plays, so a second start
 * does nothing.
 */
#include "game/actors/BalloonFlightSound.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"

namespace {

int g_flying = 0;
int g_handle = 0;  // the loop's play, 0 while none plays

void startLoop() {
    if (g_handle == 0) g_handle = cSoundManagement::GetInstance()->playSound(SOUND_HELICOPTER, true);
}

void stopLoop() {
    if (g_handle != 0) cSoundManagement::GetInstance()->stopSoundHandle(g_handle);
    g_handle = 0;
}

}  // namespace

void balloonFlightStarted() {
    if (g_flying++ == 0) startLoop();
}

void balloonFlightEnded() {
    // An end without a matching start is ignored; a count of -1 would keep the next take-off from
    // starting the loop.
    if (g_flying <= 0) return;
    if (--g_flying == 0) stopLoop();
}

int balloonsFlying() {
    return g_flying;
}

void pauseBalloonFlightSound() {
    stopLoop();
}

void resumeBalloonFlightSound() {
    // Stopping first drops any old handle, without which startLoop would refuse to play.
    stopLoop();
    if (g_flying > 0) startLoop();
}

void resetBalloonFlightSound() {
    stopLoop();
    g_flying = 0;
}
