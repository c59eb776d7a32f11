#pragma once
// What the pickups on the lawn (suns, coins, raw items) share: the touch box,
// the fade-out timer of coins and raw items, and the flight to a counter.

#include <functional>

#include "engine/geometry.h"

namespace engine {
class FiniteTimeAction;
}

constexpr float PICKUP_TOUCH_BOX = 100.f;  // the side of the touch box, centred on the pickup
constexpr float PICKUP_LIFE_SECONDS = 15.f;
constexpr float PICKUP_FADE_SECONDS = 0.3f;
constexpr float PICKUP_FLIGHT_SECONDS = 0.7f;  // the flight to the counter, then the fade

// The point lies in the touch box around centre, edges included.
bool isInPickupBox(engine::Vec2 centre, engine::Vec2 point);
// A wait of PICKUP_LIFE_SECONDS, a fade to nothing in PICKUP_FADE_SECONDS, then `faded`.
engine::FiniteTimeAction* pickupFadeOut(std::function<void()> faded);
// A move to `target` in `seconds`, `arrived`, a fade to nothing in `seconds`, then `faded`.
engine::FiniteTimeAction* pickupFlight(float seconds, engine::Vec2 target, std::function<void()> arrived,
                                       std::function<void()> faded);
