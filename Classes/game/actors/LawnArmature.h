#pragma once
// Skeletons and random draws as every lawn actor makes them.

namespace engine {
class Armature;
}

// The skeleton of animation id `animId` (ANIM_LIST), its export file
// registered first (registering again is harmless), sized by setScaleAnim.
// When the id or its files are missing it is an empty armature, after the
// engine's log line, so the actor still works. Autoreleased.
engine::Armature* createLawnArmature(int animId);

// The engine's uniform random fraction, in [0, 1).
float lawnRandom();
// A uniform draw in [-1, 1).
float lawnRandomMinus1To1();
