/*
 * Builds the touch test and the two timed action sequences that pickups run. A sequence plays its
 * steps in order, so a callback runs only after the steps before it have ended.
 */
#include "game/actors/Pickup.h"

#include "engine/actions.h"

bool isInPickupBox(engine::Vec2 centre, engine::Vec2 point) {
    // With a side of 100 the box reaches 50 each way: a centre at (200, 300) covers x 150 to 250
    // and y 250 to 350.
    const engine::Rect box(centre.x - PICKUP_TOUCH_BOX / 2, centre.y - PICKUP_TOUCH_BOX / 2, PICKUP_TOUCH_BOX,
                           PICKUP_TOUCH_BOX);
    return box.contains(point);
}

engine::FiniteTimeAction* pickupFadeOut(std::function<void()> faded) {
    return engine::Sequence::create(engine::DelayTime::create(PICKUP_LIFE_SECONDS),
                                    engine::FadeTo::create(PICKUP_FADE_SECONDS, 0),
                                    engine::CallFunc::create(std::move(faded)));
}

engine::FiniteTimeAction* pickupFlight(float seconds, engine::Vec2 target, std::function<void()> arrived,
                                       std::function<void()> faded) {
    return engine::Sequence::create(
        engine::MoveTo::create(seconds, target), engine::CallFunc::create(std::move(arrived)),
        engine::FadeTo::create(seconds, 0), engine::CallFunc::create(std::move(faded)));
}
