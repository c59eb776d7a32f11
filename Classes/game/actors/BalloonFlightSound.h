#pragma once
// The helicopter loop that plays while balloon zombies fly: one loop for all
// of them, however many are up. The first balloon to take off starts it, the
// last to come down (popped, killed, run over, burnt, or gone with its level)
// stops it, so a balloon that lands never silences another still flying.

// A balloon takes off, or comes down.
void balloonFlightStarted();
void balloonFlightEnded();
// Balloons in the air.
int balloonsFlying();

// The pause menu: stops the loop and keeps the count; resuming starts it
// again when a balloon still flies.
void pauseBalloonFlightSound();
void resumeBalloonFlightSound();

// No balloon flies and nothing plays (tests, and a level's teardown).
void resetBalloonFlightSound();
