#pragma once
#include <cstdint>

// Kinetic scrolling with elastic edges. The owner feeds it the finger's
// points, calls Update() once per frame and places its content at
// (m_posX, m_posY), which rests within -limit..0 on each axis.
class cSliding {
  public:
    cSliding(int contentWidth, int contentHeight, int viewWidth, int viewHeight);

    // Replaces the sizes and limits only.
    void RecalculatingAll(int contentWidth, int contentHeight, int viewWidth, int viewHeight);
    // A finger goes down.
    void Placement(int x, int y);
    // The finger moves: its motion adds to the velocity.
    void Movement(int x, int y);
    void StartMoving() { m_moving = true; }
    void Update();
    // One step of motion: move by the velocity, pull back past an edge, decay.
    void Scrolling();
    void Reset();

    int32_t m_posX = 0;
    int32_t m_posY = 0;
    bool m_horizontal = true;
    bool m_vertical = true;
    float m_velX = 0.f;
    float m_velY = 0.f;
    float m_elastic = 0.7f;
    int32_t m_lastTouchX = 0;
    int32_t m_lastTouchY = 0;
    int32_t m_contentWidth = 0;
    int32_t m_contentHeight = 0;
    int32_t m_limitX = 0;
    int32_t m_limitY = 0;
    bool m_moving = false;

  private:
    static int32_t pullBack(int32_t pos, int32_t limit, float elastic);
};
