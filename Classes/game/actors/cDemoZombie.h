#pragma once
#include "engine/node.h"

// The crowd of preview zombies shown before a level's fight. The loading state
// makes one per level pass; its zombies come with the zombie classes.
class cDemoZombie : public engine::Node {};
