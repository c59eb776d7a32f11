#pragma once
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Sprite;
}

// A fog patch for one cell. The level's fog is one big sprite of its own
// (StateGamePlay's fog); nothing in the game makes a patch. A patch keeps a
// picture that drifts in from the right and then pulses, retained but on no
// parent, and never reports itself removed.
class cFog : public engine::Node {
  public:
    static constexpr float DRIFT = 500.f;
    static constexpr float DRIFT_SECONDS = 1.2f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_SECONDS = 2.f;

    // A patch for (row, col); null, with a log line, for a cell off the board.
    static cFog* create(int row, int col);
    ~cFog() override;

    void update() {}
    bool isRemoved() const { return false; }

    int getRow() const { return m_row; }
    int getCol() const { return m_col; }
    engine::Sprite* getSprite() const { return m_sprite.get(); }

  private:
    cFog(int row, int col);
    void startPulse();

    int m_col;
    int m_row;
    float m_x;
    float m_y;
    engine::RefPtr<engine::Sprite> m_sprite;
};
