#pragma once
// Touches in design space (y up). The host injects began/moved/ended/cancelled
// with an id and a point; listeners see a Touch for each.

#include "engine/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
