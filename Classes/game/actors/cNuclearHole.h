#pragma once
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"

namespace engine {
class Sprite;
}

// The crater a tomato bomb leaves on a cell. It blocks planting there
// (m_slot_nuclear) for LIFE_TICKS ticks while it shrinks, then disappears;
// the timer runs down by m_game_speed a frame, so a crater lasts 180 seconds
// at normal speed and 90 at double speed.
//
// The level adds it to its lane's node at Z_NUCLEAR_HOLE and to its crater
// list, calls update() each frame while the fight runs and takes it away once
// isRemoved(); leaving the scene frees its cell.
class cNuclearHole : public engine::Layer {
  public:
    static constexpr int LIFE_TICKS = 10800;
    static constexpr int STATE_REMOVED = 5;
    static constexpr float SHOW_DELAY_SECONDS = 2.f;  // the most it waits before it shows

    // A crater on the cell (x column, y row); null, with a log line, for a
    // cell off the board.
    static cNuclearHole* create(engine::Vec2 cell);
    ~cNuclearHole() override;
    // Frees the cell's m_slot_nuclear flag and lets the picture go.
    void onExit() override;

    // One frame: the timer, then a shrink step when due.
    void update();
    // At most one shrink step, the one the timer has reached; a crater restored
    // with a low timer catches up one step per call.
    void updateState();
    void setState(int state);
    bool isRemoved() const { return m_state == STATE_REMOVED; }
    // The delayed appearance.
    void showAnim();

    int getRow() const { return static_cast<int>(m_cell.y); }
    int getCol() const { return static_cast<int>(m_cell.x); }
    int getState() const { return m_state; }
    engine::Vec2 getPosition() const { return m_position; }
    engine::Sprite* getCraterSprite() const { return m_craterSprite.get(); }

    // Ticks left; the endless board saves it and sets it on restore.
    int m_timer = LIFE_TICKS;

  private:
    explicit cNuclearHole(engine::Vec2 cell);

    int m_state = 0;
    engine::Vec2 m_position;
    engine::Vec2 m_cell;
    engine::RefPtr<engine::Sprite> m_craterSprite;
};
