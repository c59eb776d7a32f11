/*
 * Turns finger drags into a velocity and that velocity into a scroll position. Placement sets the
 * point the first Movement measures from; Movement adds velocity and starts the motion, and Update
 * then runs one Scrolling step per call, also when no more points come in.
 */
#include "core/cSliding.h"

#include <algorithm>

namespace {
constexpr float kTouchGain = 0.7f;
constexpr float kDecay = 0.7f;
}  // namespace

cSliding::cSliding(int contentWidth, int contentHeight, int viewWidth, int viewHeight) {
    RecalculatingAll(contentWidth, contentHeight, viewWidth, viewHeight);
}

void cSliding::RecalculatingAll(int contentWidth, int contentHeight, int viewWidth, int viewHeight) {
    m_contentWidth = contentWidth;
    m_contentHeight = contentHeight;
    // Content smaller than the view has nowhere to go; a negative limit would
    // pull it past its start edge and leave it resting there.
    m_limitX = std::max(0, contentWidth - viewWidth);
    m_limitY = std::max(0, contentHeight - viewHeight);
}

void cSliding::Placement(int x, int y) {
    m_lastTouchX = x;
    m_lastTouchY = y;
}

void cSliding::Movement(int x, int y) {
    const int dx = x - m_lastTouchX;
    const int dy = m_lastTouchY - y;  // screen y grows upward, content y downward
    m_lastTouchX = x;
    m_lastTouchY = y;
    m_velX += dx * kTouchGain;
    m_velY += dy * kTouchGain;
    StartMoving();
}

void cSliding::Update() {
    if (m_moving) Scrolling();
}

// Takes away the elastic share of an overshoot. With elastic 0.7 and limit 200, 100 goes to 100 -
// 70 = 30, and -300 goes to -300 + 70 = -230.
int32_t cSliding::pullBack(int32_t pos, int32_t limit, float elastic) {
    if (pos > 0) return pos - static_cast<int32_t>(pos * elastic);
    if (pos < -limit) return pos - static_cast<int32_t>((limit + pos) * elastic);
    return pos;
}

void cSliding::Scrolling() {
    // The cast drops the fraction, so a velocity under 1 in size no longer moves the content while
    // it decays.
    m_posX += static_cast<int32_t>(m_velX);
    m_posY += static_cast<int32_t>(m_velY);
    if (m_horizontal) {
        m_posX = pullBack(m_posX, m_limitX, m_elastic);
        m_velX *= kDecay;
    }
    if (m_vertical) {
        m_posY = pullBack(m_posY, m_limitY, m_elastic);
        m_velY *= kDecay;
    }
}

void cSliding::Reset() {
    m_posX = m_posY = 0;
    m_velX = m_velY = 0.f;
    m_lastTouchX = m_lastTouchY = 0;
}
