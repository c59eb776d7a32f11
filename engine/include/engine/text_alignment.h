#pragma once
// How the lines of a label sit in its box.

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// The share of the spare width that goes before a line.
constexpr float alignmentFactor(TextHAlign a) {
    return a == TextHAlign::Left ? 0.f : a == TextHAlign::Center ? 0.5f : 1.f;
}

}  // namespace engine
