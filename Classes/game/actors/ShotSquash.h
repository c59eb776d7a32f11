#pragma once
// The squash a gun bone makes as it fires: wide and short, short and wide,
// back to its size, each step `stepSeconds` long, then `fire`; after a wait of
// `delaySeconds` when there is one.

#include <functional>

namespace engine {
class Sequence;
}

engine::Sequence* shotSquash(float stepSeconds, std::function<void()> fire, float delaySeconds = 0.f);
