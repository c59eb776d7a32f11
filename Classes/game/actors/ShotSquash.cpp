/*
 * Builds the action list at run time because the leading wait is optional: a zero or negative
 * delay adds no step.
 */
#include "game/actors/ShotSquash.h"

#include <vector>

#include "engine/actions.h"

engine::Sequence* shotSquash(float stepSeconds, std::function<void()> fire, float delaySeconds) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (delaySeconds > 0.f) steps.push_back(engine::DelayTime::create(delaySeconds));
    steps.push_back(engine::ScaleTo::create(stepSeconds, 0.9f, 1.2f));
    steps.push_back(engine::ScaleTo::create(stepSeconds, 1.2f, 0.9f));
    steps.push_back(engine::ScaleTo::create(stepSeconds, 1.f, 1.f));
    // With steps of 0.1 s and a delay of 0.5 s, `fire` runs after 0.5 + 3 * 0.1 = 0.8 s.
    steps.push_back(engine::CallFunc::create(std::move(fire)));
    return engine::Sequence::create(steps);
}
