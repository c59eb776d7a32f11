#pragma once
#include <string>

#include "engine/node.h"

namespace engine {
class BitmapLabel;
}

// The level's score on screen: a panel sprite with the score in a bitmap font
// on it. The level states call update() once per frame.
class ScoreCounter : public engine::Node {
  public:
    static constexpr const char* FONT_FILE = "publish/fonts/victoria_normal.fnt";

    // `spriteFrameName` names a frame of an already loaded sprite sheet (the
    // levels pass "Panel_coins.png"); null, with a log line, when it is not loaded.
    static ScoreCounter* create(const std::string& spriteFrameName);
    bool init(const std::string& spriteFrameName);
    // Shows ScoreManager's score.
    void update();

    engine::BitmapLabel* label() const { return m_label; }

  private:
    engine::BitmapLabel* m_label = nullptr;
};
