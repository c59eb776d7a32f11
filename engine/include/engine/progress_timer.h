#pragma once
// A node that shows part of a sprite according to a percentage: radial (a
// pie that sweeps clockwise from 12 o'clock, counter-clockwise when reversed)
// or bar (a rectangle that grows from a start point). It keeps the state a
// renderer needs and the outline of the part to show; the sprite is held, not
// a child, so it is never drawn whole.

#include <vector>

#include "engine/node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    // Starts radial at 0 percent. A null sprite gives an empty timer, with an error line.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;

    Sprite* sprite() const { return sprite_; }
    // Takes the sprite's content size.
    void setSprite(Sprite* sprite);

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }

    float percentage() const { return percentage_; }
    // Clamped to [0, 100]; not-a-number counts as 0.
    void setPercentage(float percent);

    // Radial: counter-clockwise. Bar: grows from the mirrored start point.
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    // Bar: where the bar grows from, in fractions of the content size ((0, 0.5)
    // grows rightwards from the left edge; (0.5, 0.5) grows out from the centre).
    Vec2 barStart() const { return barStart_; }
    void setBarStart(Vec2 start) { barStart_ = start; }
    // Bar: per axis, 1 to grow along it, 0 to keep it full; (1, 0) is a horizontal bar.
    Vec2 barGrowth() const { return barGrowth_; }
    void setBarGrowth(Vec2 growth) { barGrowth_ = growth; }

    // The part of the sprite to show, in the sprite's content space (texture
    // coordinates follow by dividing by its content size). Radial: a fan whose
    // first point is the centre, then the border points in sweep order; bar: the
    // four corners of a rectangle. Empty at 0 percent or without a sprite.
    std::vector<Vec2> visibleOutline() const;

    // Draws the outline's part of the sprite's picture, with this node's colour and opacity.
    void draw(RenderContext& ctx, const Affine& world) override;

  private:
    std::vector<Vec2> radialOutline(Size size) const;
    std::vector<Vec2> barOutline(Size size) const;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    float percentage_ = 0.f;
    bool reverse_ = false;
    Vec2 barStart_{0.f, 0.5f};
    Vec2 barGrowth_{1.f, 0.f};
};

}  // namespace engine
