#include "engine/actions/scale.h"

#include "engine/actions/action_timing.h"
#include "engine/node.h"

namespace engine {
namespace {

// Exact at both ends: lerp(a, b, 1) == b.
float lerp(float a, float b, float t) {
    return a * (1.f - t) + b * t;
}

// A factor of 0 has no inverse; 0 is returned to avoid dividing by it.
float inverse(float f) {
    return f != 0.f ? 1.f / f : 0.f;
}

}  // namespace

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

ScaleTo::ScaleTo(float seconds, float scaleX, float scaleY)
    : IntervalAction(ActionTiming::checked(seconds, "ScaleTo")), to_(scaleX, scaleY) {}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, to_.x, to_.y);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target) from_ = Vec2(target->scaleX(), target->scaleY());
}

// Exactly 1 lands on the scale; an ease that overshoots (a back ease, a
// pop-up popping open) carries the scale past it on the way.
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.f)
        target_->setScale(to_.x, to_.y);
    else
        target_->setScale(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    return makeAutoreleased<ScaleBy>(seconds, factorX, factorY);
}

ScaleBy::ScaleBy(float seconds, float factorX, float factorY)
    : IntervalAction(ActionTiming::checked(seconds, "ScaleBy")), factor_(factorX, factorY) {}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factor_.x, factor_.y);
}
ScaleBy* ScaleBy::reverse() const {
    return create(duration_, inverse(factor_.x), inverse(factor_.y));
}

void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target ? Vec2(target->scaleX(), target->scaleY()) : Vec2(1, 1);
    previous_ = start_;
    others_ = Vec2(1, 1);
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // Fold in what others did to the scale; a scale of 0 carries no factor to fold.
    const Vec2 now(target_->scaleX(), target_->scaleY());
    // Compares with the scale written last: written 4 and found 8, others_ doubles. After a
    // written scale of 0 the ratio is undefined, so the change is not taken up.
    if (now.x != previous_.x && previous_.x != 0.f) others_.x *= now.x / previous_.x;
    if (now.y != previous_.y && previous_.y != 0.f) others_.y *= now.y / previous_.y;
    // With start 2, factor 3 and others_ 1, t = 0.5 gives 2 * 2 = 4; after that doubling, t = 1
    // gives 2 * 3 * 2 = 12.
    const Vec2 s(start_.x * lerp(1.f, factor_.x, t) * others_.x,
                 start_.y * lerp(1.f, factor_.y, t) * others_.y);
    target_->setScale(s.x, s.y);
    previous_ = s;
}

}  // namespace engine
